#pragma once
// The files a profile's text names, for whoever must not write over them:
// its design, and every text member that names an existing file (a discrete
// table, a sweep table, a derate file), read as the program reads them,
// relative to the profile's folder.

#include <string>
#include <string_view>
#include <vector>

namespace corvant::server {

struct NamedFiles {
  // Empty when the profile names none.
  std::string design;
  // The other files, the design again when it exists.
  std::vector<std::string> files;
};

// Native paths, normalised; none when the text is no JSON document (or
// nests deeper than the program reads).
NamedFiles FilesNamedInProfile(std::string_view text, const std::string& folder);

}  // namespace corvant::server
