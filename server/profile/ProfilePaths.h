#pragma once
// The files that belong to an open profile, by the kinds the program asks
// for, and the folders where the simulation data of each simulation profile
// go. Every path is absolute and native; a path the program has turned to
// "\" separators is accepted back everywhere (ToNativePath).
//
// With the profile (or its working copy) at <folder>/<stem>.<ext>:
//   1  the design's netlist (the alias service reads it; the parametric
//      plotter's files go to its folder)
//   3  <folder>/<stem>.opt, the legacy optimizer data
//   5  the design's netlist again: the design property map the smoke check
//      compares its data file's time with
//   6  <folder>/<stem>.opt.log     7  <stem>.monte.log   8  <stem>.sens.log
//   9  <stem>.smoke.log           10  <stem>.pplot.log
//  11  <folder>/<stem>.tbl, the parametric plotter's sweep table: the run
//      values as the last sweep or edit left them, for other programs to
//      read; the profile's own values are what the profile says
// The data folder of simulation profile "tran" (or "tran.sim") is
// <folder>/<stem>-data/tran.

#include <string>
#include <string_view>

namespace corvant::server {

enum ProfileFileKind {
  kDesignNetlistFile = 1,
  kLegacyOptimizerFile = 3,
  kDesignPropertyMapFile = 5,
  kOptimizerLogFile = 6,
  kMonteCarloLogFile = 7,
  kSensitivityLogFile = 8,
  kSmokeLogFile = 9,
  kPPlotLogFile = 10,
  kSweepTableFile = 11,
};

// The path of a file of the profile; false for an unknown kind and for the
// design's kinds when the profile names no design.
bool ProfileFilePath(const std::string& profilePath, const std::string& designPath, int kind, std::string& path);

// The folder that holds the data folders of every simulation profile,
// <folder>/<stem>-data.
std::string DataFolder(const std::string& profilePath);

// The data folder of a simulation profile; false for a name that is empty or
// would leave the data folder (a separator, "." or "..").
bool DataDirectory(const std::string& profilePath, const std::string& simulationProfile, std::string& directory);

// A file in a data folder; false for a name that is not a plain file name.
bool DataFilePath(const std::string& directory, const std::string& fileName, std::string& path);

// The name of the file a curve-fit reference is converted into for the
// waveform viewer: its name without its folder ("/" or "\"), its last "."
// made "_", and ".csd" ("refs/meas.txt" gives "meas_txt.csd"); empty for a
// path without a name.
std::string ConvertedReferenceName(std::string_view referenceFile);
// Where the runs of the profile (or the copy of it the server opened) at
// profilePath have it converted: beside that file, with the converted name;
// empty for a path without a name. The one rule for the program that has it
// written and for the command line that keeps an output file off it.
std::string ConvertedReferencePath(const std::string& profilePath, std::string_view referenceFile);

}  // namespace corvant::server
