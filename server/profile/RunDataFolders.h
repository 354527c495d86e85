#pragma once
// The two folders the run data of an open profile live in. The saved data
// folder (<base>-data) holds what the last save kept, and only a save writes
// there: the runs of the open profile write into the working data folder
// beside the working copy the server opened (<base>.$xp-data), which the
// program's document moves into the saved folder when the profile is saved
// and drops when it is not.
//
// Results are bound to the data file their own run wrote: a run that
// commits its results records the stamp of the file it wrote (which every
// data file carries in its header, server/services/SimDataCodec.h), or that
// it left none (a Monte Carlo analysis that keeps no data, an optimizer
// start that does not go on from the kept runs, a file that could not be
// written), and a profile records, for each data file its results name,
// that stamp (DataFileStamps). A read takes a file, in the working data or
// the saved folder, only when it carries the stamp its results name
// (server/services/RunDataReads.h): a file removed, replaced or rewritten
// beside the open profile never passes for the one a run wrote.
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
//   std::string directory;
//   if (SimulationDataDirectory(folders.working, "tran.sim", directory)) ...the runs write there...

#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/datamodel/KeyedTexts.h"

namespace corvant::server {

// The stamp of each data file a profile's results name in its saved data
// folder, by the file's place there (DataFileKey: "response/mc.dat").
using DataFileStamps = std::map<std::string, std::string>;

struct RunDataFolders {
  std::string working;
  std::string saved;
  // The stamp of each data file the open profile's results name: as the
  // profile recorded them, and where a run of this session committed its
  // results, the stamp of the file that run wrote.
  DataFileStamps stamps;
  // The places (DataFileKey) where a run of this session wrote a data file
  // or left none: their stamps are the runs' own, and such a place without
  // a stamp names no data at all, whatever a saved folder holds there.
  std::set<std::string> written;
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
// Those of them whose runs results name, and so whose stamps a profile
// records: all but the live file, which shows a run only while its
// analysis goes on.
const std::vector<std::string>& ResultDataFileNames();

// "<file>.removed", the record that the file of that name is no more: in a
// seal, that a save removes the saved one (app/document/WorkingData.h).
std::string RemovedRecordName(const std::string& fileName);
// Whether the name is such a record; the removed file's name then.
bool IsRemovedRecord(const std::string& name, std::string& fileName);

// A data file's place in a data folder, as a profile records its stamp:
// the simulation profile's folder name, "/", the file's name.
std::string DataFileKey(const std::string& folderName, const std::string& fileName);
// The two again; false for a text that is no such place (a file name that is
// none of ResultDataFileNames, a folder name that is none of a simulation
// profile's).
bool SplitDataFileKey(const std::string& key, std::string& folderName, std::string& fileName);

// The stamps the profile's "dataFiles" member keeps.
DataFileStamps DataFileStampsOf(const datamodel::KeyedTexts& recorded);
// False, with a text naming the entry, when a recorded entry is no data
// file's place or its stamp no stamp (32 lower-case hexadecimal digits).
bool CheckRecordedStamps(const datamodel::KeyedTexts& recorded, std::string& error);

}  // namespace corvant::server
