#pragma once
// Where an analysis window's dump goes and how: a text file beside the
// profile, named after it, appended to unless the environment asks that
// each dump replace it.

#include <string>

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

}  // namespace corvant::app
