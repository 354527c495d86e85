#pragma once
// Where the files an optimizer run names are found: a path that is not
// absolute is looked for in the given folders (the profile's, the design's),
// then, for discrete tables, on the library path, the folders of the
// simulator ini file's "LIBPATH" key of section "TEVRA".

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What FindFile finds is read with ReadFoundFile, each kind of file with its own limit.
#include "server/engines/common/FoundFile.h"

namespace corvant::server::opt {

// The folders of the library path, in order; none without an ini file.
std::vector<std::filesystem::path> LibraryPathFolders();

// The first file of the name that is there, whatever it is (a folder or a
// FIFO is found, for its reader to refuse with the reason): as given when
// absolute, else in each folder in turn. "\" separators are read as "/".
std::optional<std::filesystem::path> FindFile(const std::string& name, const std::vector<std::filesystem::path>& folders);

}  // namespace corvant::server::opt
