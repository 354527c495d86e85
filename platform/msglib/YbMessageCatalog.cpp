/*
 * Looks up an entry by number and returns a pointer into the map, or null when the number is
 * absent.
 */
#include "platform/msglib/YbMessageCatalog.h"

const YbCatalogEntry* YbMessageCatalog::find(unsigned long number) const {
  auto found = entries_.find(number);
  return found == entries_.end() ? nullptr : &found->second;
}
