#pragma once
// Where the files an optimizer run names are found: a path that is not
// absolute is looked for in the given folders (the profile's, the design's),
// then, for discrete tables, on the library path, the folders of the
// simulator ini file's "LIBPATH" key of section "TEVRA".

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvant::server::opt {

// The folders of the library path, in order; none without an ini file.
std::vector<std::filesystem::path> LibraryPathFolders();

// The first existing file of the name: as given when absolute, else in each
// folder in turn. "\" separators are read as "/".
std::optional<std::filesystem::path> FindFile(const std::string& name, const std::vector<std::filesystem::path>& folders);

}  // namespace corvant::server::opt
