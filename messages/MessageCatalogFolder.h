#pragma once
// Where the message library reads the catalog files from: the installation's
// message-catalog folder of the system's language, unless a folder was set.

#include <string>

namespace corvant::messages {

// The folder set with SetMessageCatalogFolder, else the installation's
// catalog folder of the system's language.
std::string MessageCatalogFolder();
// Replaces the installation's folder (tests use their own catalogs); an empty
// folder goes back to the installation's.
void SetMessageCatalogFolder(const std::string& folder);

}  // namespace corvant::messages
