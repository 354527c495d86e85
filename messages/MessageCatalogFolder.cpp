/*
 * Resolves the catalog folder from a process-wide override, and falls back to the installation's
 * folder on each call while the override is empty.
 */
#include "messages/MessageCatalogFolder.h"

#include "foundation/ini/MessageCatalogDir.h"

namespace corvant::messages {

namespace {
std::string& Override() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string MessageCatalogFolder() {
  if (!Override().empty()) return Override();
  return GetMessageCatalogDir(true);
}

void SetMessageCatalogFolder(const std::string& folder) { Override() = folder; }

}  // namespace corvant::messages
