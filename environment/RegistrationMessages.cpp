/*
 * Fills the common catalog's success or failure message with the mode word and the server's path.
 */
#include "environment/RegistrationMessages.h"

#include "messages/CatalogMessageText.h"

std::string RegistrationOutcomeText(bool succeeded, const std::string& mode, const std::string& path) {
  std::string text;
  GetCatalogMessageText(text, "ZKGENRL", succeeded ? 11077ul : 11078ul, mode.c_str(), path.c_str());
  return text;
}
