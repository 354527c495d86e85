#pragma once
// Simulation data of the shipped filter example for the viewer's tests: the
// design's profiles run through the simulator pool and written as the
// analyses write their data files.

#include <filesystem>
#include <string>
#include <vector>

namespace corvant::waveview::testing {

// Runs the profile ("response" or "step") of examples/sallen_key `runs`
// times, keeping v(in) and v(out), and writes the runs into file; false
// with the reason.
bool WriteExampleData(const std::string& profile, int runs, const std::filesystem::path& file, std::string& error);

}  // namespace corvant::waveview::testing
