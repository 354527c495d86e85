#pragma once
// The files that belong to a profile, for whoever must not write over them:
// those its text names, and those its runs read and write.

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

// The design, and every text member that names an existing file (a
// discrete table, a sweep table, a derate file), read as the program reads
// them, relative to the profile's folder. Native paths, normalised; none
// when the text is no JSON document (or nests deeper than the program reads).
NamedFiles FilesNamedInProfile(std::string_view text, const std::string& folder);

struct RunFiles {
  // What the text names (above).
  NamedFiles named;
  // The design's netlist and every file it includes (found or not: a run
  // would read it), each simulation profile of the design's folder with its
  // measurements file (made when a measurement is stored), the profile's log
  // files and its legacy optimizer file.
  std::vector<std::string> files;
  // The folders of the runs' simulation data, the saved one and the one the
  // runs of the open profile write into (with the curve-fit references
  // converted for a live display): whatever is in them is theirs.
  std::string dataFolder;
  std::string workingDataFolder;
};

// What the runs of the profile at the native path (relative to the current
// folder, or absolute), with that text, read or write; absolute paths. The
// files named after the profile are there whatever the text holds.
RunFiles FilesOfProfile(std::string_view text, const std::string& profilePath);

}  // namespace corvant::server
