#pragma once
// A simulation profile: a small file "<name>.sim" in the design folder that
// names one analysis of the design. It holds SPICE lines: exactly one
// analysis line (".tran", ".ac" or ".dc" with one swept source) and any
// number of ".options", ".temp", ".ic" and ".nodeset" lines; "*" comments,
// "+" continuations and end-of-line comments as in a netlist. Its stored
// measurements are in "<name>.vtl" beside it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "server/waveform/WaveformSet.h"

namespace corvant::server {

struct SimulationProfile {
  std::string name;  // the file's name without ".sim", as written
  std::filesystem::path path;
  AnalysisKind kind = AnalysisKind::Transient;
  std::string analysisLine;              // ".tran 1u 5m", continuations joined
  std::vector<std::string> optionLines;  // in file order
  std::string sweepSource;               // a DC profile's swept source, lower case

  // "<name>.vtl" beside the profile.
  std::filesystem::path MeasurementsPath() const;
  // What the run's scale is called: "time", "frequency" or the swept source.
  std::string ScaleName() const;
};

// The extension of simulation profile files.
inline constexpr std::string_view kSimulationProfileExtension = ".sim";

// Reads a profile file; false with a text naming the file and line at fault.
bool ReadSimulationProfile(const std::filesystem::path& file, SimulationProfile& profile, std::string& error);
// The same over text already read.
bool ParseSimulationProfile(std::string_view text, const std::filesystem::path& file, SimulationProfile& profile,
                            std::string& error);

// The profile files of a design folder, sorted by name: every entry of the
// extension but a folder, also one that is no regular file (which does not
// read); empty when the folder cannot be listed.
std::vector<std::filesystem::path> FindSimulationProfiles(const std::filesystem::path& designFolder);

}  // namespace corvant::server
