#pragma once
// Where an analysis window's dump goes and how: a text file beside the
// profile, named after it, appended to unless the environment asks that
// each dump replace it.

#include <string>
#include <string_view>

namespace corvant::app {

// The dumps of the Monte Carlo graphs and of the Smoke window.
inline constexpr const char* kMonteCarloDumpSuffix = "_MC_dump.txt";
inline constexpr const char* kSmokeDumpSuffix = "_Smoke_dump.txt";

// The profile's path with its file name's extension (of any case) replaced
// by the suffix, or the suffix appended to a name without one (a dot that
// starts the name begins none); so it is never the profile's own file nor
// its working copy, whatever the folders are called. Empty for an empty path.
std::string AnalysisDumpPath(const std::string& profilePath, const char* suffix);

// Whether a dump replaces its file ("TEVRA_DUMP_OVERRIDE" is exactly "ON")
// rather than being appended to it.
bool AnalysisDumpOverwrites();

// Writes the dump's text into its file, a file of the program's own beside
// the profile (OwnFile.h: never through a link, never into a FIFO or a
// device): appended, or replacing what it held when overwrite is set, with
// the access of the profile it is made for. Empty, or the line that says why
// it could not be written.
std::string WriteAnalysisDump(const std::string& path, std::string_view text, bool overwrite,
                              const std::string& profilePath);

}  // namespace corvant::app
