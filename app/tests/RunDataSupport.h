#pragma once
// What tests of a profile's run data look at: how many runs a data file
// holds and how many results a profile keeps, so that a profile and the
// data beside it can be told to come from one save; and an analysis run in
// the window as its Start command runs it; and the files a kill of the window
// would leave.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

class CCorvantDoc;

namespace corvant::app::testing {

// The filter's Monte Carlo analysis, a few runs keeping their data, and the
// sensitivity of its corner frequency, whose start writes the working copy.
inline constexpr const char* kFilterRunsProfile =
    "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [\"response.sim\"],\n"
    " \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"3\", \"seed\": \"1\"},\n"
    "  \"dataCollection\": {\"saveMode\": 0},\n"
    "  \"specifications\": [{\"state\": true, \"profileName\": \"response.sim\",\n"
    "   \"name\": \"HighCutoff(V(out),3)\"}]},\n"
    " \"sensitivity\": {\"settings\": {\"sensVar\": \"1\"}, \"specifications\": [{\"state\": true,\n"
    "  \"profileName\": \"response.sim\", \"name\": \"HighCutoff(V(out),3)\"}]}}\n";

// How many runs the data file holds; 0 for one that does not read.
std::size_t RunsIn(const std::filesystem::path& dataFile);
// How many values the profile keeps at the place the JSON pointer names
// ("/monteCarlo/specifications/0/results"); 0 where it keeps none.
std::size_t ValuesAt(const std::filesystem::path& profile, const std::string& pointer);

// The stamp the data file carries (as a profile records it); empty where
// no data file reads, or one of the former format.
std::string StampOf(const std::filesystem::path& dataFile);
// The stamp the profile records for the data file at its place in the data
// folder ("response/mc.dat"); empty where it records none.
std::string RecordedStamp(const std::filesystem::path& profile, const std::string& place);

// Runs the analysis of the window's profile as its Start command does, and
// serves the program until the run has ended.
void RunInTheWindow(CCorvantDoc& document, int type);

// The window opens the project's filter profile; `session` works on it, and
// the window then closes, its changes not saved.
void SessionInTheWindow(const std::filesystem::path& folder,
                        const std::function<void(CCorvantDoc& document)>& session);

// The files of the project as a kill at this instant leaves them, in a
// folder of their own beside it (its name plus "-killed"; cp -a keeps which
// of them are one file), less the lock, which the next open takes over from
// a program that ended.
std::filesystem::path KilledHere(const std::filesystem::path& folder);

}  // namespace corvant::app::testing
