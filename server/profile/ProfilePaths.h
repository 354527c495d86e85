#pragma once
// The files that belong to an open profile, by the kinds the program asks
// for, and the folders where the simulation data of each simulation profile
// go. Every path is absolute and native; a path the program has turned to
// "\" separators is accepted back everywhere (ToNativePath).
//
// Every file the program keeps for a profile is named from the profile's
// base, <folder>/<base>: the profile's file name less ".qxp" of any case
// (the names profiles have always had: "f.qxp" gives "f"), and the whole
// file name for any other name ("f.v2" gives "f.v2", "f.qxp~" gives
// "f.qxp~", ".qxp" gives ".qxp"), so that two profiles of one folder share
// no file. Its working copy is <base>.$xp, whose base is the profile's
// again. The only names with one base are "N" and "N.qxp" in its cases:
// ProfilesSharingBase names them, for the program to refuse such a pair.
//
// With the profile (or its working copy) at <folder>/<base>.<ext>:
//   1  the design's netlist (the alias service reads it; the parametric
//      plotter's files go to its folder)
//   3  <folder>/<base>.opt, the legacy optimizer data
//   5  the design's netlist again: the design property map the smoke check
//      compares its data file's time with
//   6  <folder>/<base>.opt.log     7  <base>.monte.log   8  <base>.sens.log
//   9  <base>.smoke.log           10  <base>.pplot.log
//  11  the parametric plotter's sweep table: the run values as the last
//      sweep or edit left them, for the waveform viewer and other programs
//      to read; the profile's own values are what the profile says. The
//      runs write it into the working data (<base>.$xp-data/<base>.tbl),
//      and a save puts it beside the profile as <folder>/<base>.tbl
//      (SavedSweepTablePath)
// The data folder of simulation profile "tran" (or "Tran.sim") is
// <folder>/<base>-data/tran (RunDataFolders.h names it): what the last save
// kept. The runs of an open
// profile write into the working data folder <folder>/<base>.$xp-data
// instead, which only a save makes the saved data (RunDataFolders.h).

#include <string>
#include <string_view>
#include <vector>

namespace corvant::server {

inline constexpr std::string_view kProfileExtension = ".qxp";
inline constexpr std::string_view kWorkingCopyExtension = ".$xp";

// <folder>/<base> of a profile or of its working copy (native).
std::string ProfileBase(const std::string& profilePath);
// <folder>/<base>.$xp, the working copy of the profile (native).
std::string WorkingCopyPath(const std::string& profilePath);
// Whether the file name ends in ".qxp" of any case and keeps a name before it.
bool HasProfileExtension(const std::string& path);
// The other profile paths beside it whose files would have this profile's
// names: "N" and "N.qxp" in each of its cases, less the path itself; none
// for a name that ends as a working copy's.
std::vector<std::string> ProfilesSharingBase(const std::string& profilePath);
// Whether the path's name ends as a working copy's does: such a file is no
// profile of its own, since the base of its files would be another's.
bool IsWorkingCopyName(const std::string& path);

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
// The folder the runs of the open profile write their data into until a
// save: <folder>/<base>.$xp-data, the working copy's.
std::string WorkingDataFolder(const std::string& profilePath);
// Where a save puts the sweep table the runs wrote: <folder>/<base>.tbl.
std::string SavedSweepTablePath(const std::string& profilePath);

// Whether the name stays one entry of its folder: not empty, "." or "..",
// and without a separator ("/" or "\") or a NUL.
bool IsPlainFileName(const std::string& name);

// A file in a data folder; false for a name that is not a plain file name.
bool DataFilePath(const std::string& directory, const std::string& fileName, std::string& path);

// The name of the file a curve-fit reference is converted into for the
// waveform viewer: its name without its folder ("/" or "\"), its last "."
// made "_", and ".csd" ("refs/meas.txt" gives "meas_txt.csd"); empty for a
// path without a name.
std::string ConvertedReferenceName(std::string_view referenceFile);
// Where the runs of the profile (or the copy of it the server opened) at
// profilePath have it converted: in their working data, a folder of the
// program's own where no file of the user's stands and which goes with the
// session, under the converted name after a "." (one of the working data's
// own names, which a save neither seals nor keeps: the file is made again
// for each display); empty for a path without a name.
std::string ConvertedReferencePath(const std::string& profilePath, std::string_view referenceFile);

}  // namespace corvant::server
