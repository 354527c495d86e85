#pragma once
// The two folders the run data of an open profile live in. The saved data
// folder (<base>-data) holds what the last save kept, and only a save writes
// there: the runs of the open profile write into the working data folder
// beside the working copy the server opened (<base>.$xp-data), which the
// program's document moves into the saved folder when the profile is saved
// and drops when it is not.
//
// A read of run data looks in the working data first, then in the saved
// folder, unless a run of this session removed the file (a Monte Carlo
// analysis that keeps no data, an optimizer start that does not go on from
// the kept runs): that is recorded by an empty "<file>.removed" in the
// working data where the file would stand, so that the saved file does not
// pass for this session's, and a save removes the saved one.
//
// The saved folder is read only where it is a folder of the program's: a
// link or a file in its place, or in a simulation profile's folder's place,
// holds no run data the program wrote, and is read as no data at all.
//
// Each simulation profile keeps its runs in a folder of its own in both,
// the same whichever of its names the runs give (the file's "Tran.sim" or
// the profile's "tran"): the name its runs go under (SimulationProfileKey),
// which for the names of files is the name these folders have always had.
// The working data keeps its own records under names that begin with ".",
// so a folder never does: a name that begins with "." has "%2e" in its
// place, and one that begins with "%" "%25", so that no two simulation
// profiles have one folder (".hidden.sim" keeps its runs in "%2ehidden").
// A list that names one simulation profile twice ("response.sim" and
// "response") would have two entries take each other's runs: it is refused,
// naming both (SimulationProfilesApart).
//
//   const RunDataFolders folders = RunDataFoldersOf("/p/filter.$xp");
//   std::string path;
//   if (FindRunDataFile(folders, "tran.sim", "mc.dat", path)) ...read path...

#include <string>
#include <vector>

namespace corvant::server {

struct RunDataFolders {
  std::string working;
  std::string saved;
};

// The folders of the runs of the file the server opened (the working copy,
// or a copy of it elsewhere); the saved folder is the one given (the
// profile's, for a copy elsewhere) or, when none is, the one beside the file.
RunDataFolders RunDataFoldersOf(const std::string& serverFile, const std::string& savedFolder = {});

// The name a simulation profile's runs go under, whichever of its names an
// item gives: without ".sim", in lower case ("Tran.sim" and "tran" are one).
std::string SimulationProfileKey(const std::string& profileName);
// The name of the simulation profile's data folder; empty for a name that
// is empty or would leave the data folder (a separator, "." or "..").
std::string SimulationDataFolderName(const std::string& simulationProfile);
// That folder in the data folder given; false for such a name.
bool SimulationDataDirectory(const std::string& dataFolder, const std::string& simulationProfile,
                             std::string& directory);
// False, with a text naming both, when the list names one simulation
// profile twice.
bool SimulationProfilesApart(const std::vector<std::string>& simulationProfiles, std::string& error);

// The names of the data files runs keep in a simulation profile's folder
// ("mc.dat", "opt.dat" and its live file, "pp.dat", "smoke.dat"): the only
// files a save puts into, or removes from, a saved folder of the program's,
// where the user may keep files of other names.
const std::vector<std::string>& RunDataFileNames();
bool IsRunDataFileName(const std::string& name);

// "<file>.removed", the record that a run removed the file of that name.
std::string RemovedRecordName(const std::string& fileName);
// Whether the name is such a record; the removed file's name then.
bool IsRemovedRecord(const std::string& name, std::string& fileName);

// The data file a read takes: the working data's when it is there, else the
// saved folder's when no run removed it and it is a file there. False when
// there is none; the path is then the working data's place of the file.
// False also for a name that is not a plain file name, with an empty path.
bool FindRunDataFile(const RunDataFolders& folders, const std::string& simulationProfile,
                     const std::string& fileName, std::string& path);

// The same for a simulation profile's folder in the working data, as the
// program's profile object hands it out: the file in it when it is there,
// else the saved folder's file of that simulation profile as above. A folder
// that is no simulation profile's folder of the working data gives the file
// in it as it stands.
std::string FindRunDataFileIn(const RunDataFolders& folders, const std::string& directory,
                              const std::string& fileName);

}  // namespace corvant::server
