/*
 * Opens the extended help of a message quoted as "(PREFIX-NUMBER)" in a text.
 */
#include "messages/CatalogMessageBox.h"

#include <string>

int ShowCatalogMessageHelpForText(const char* text) {
  std::string prefix;
  unsigned long number = 0;
  if (ParseCatalogMessageRef(text, prefix, number) != 0) return 1;
  return ShowCatalogMessageHelp(prefix.c_str(), number);
}
