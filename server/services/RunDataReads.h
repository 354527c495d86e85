#pragma once
// Which data file a read of run data takes (the folders are
// server/profile/RunDataFolders.h): this session's in the working data, else
// the last save's, and that one only when it is the file the profile's
// results were saved with.
//
// A profile records the stamp of each data file its results name in the
// saved folder, and each data file carries its stamp in its header
// (SimDataCodec.h), so telling the two apart reads a file's first bytes,
// never its runs. A file in a data file's place whose stamp is not the one
// recorded (a profile put back from its backup over a newer save's data, a
// file copied in from another project or an older copy of the folder) is of
// another save: no read takes it, and results that name it are without their
// data. So is a file with a stamp where the profile records none. A file
// without a stamp, where the profile records none either, was written
// before files had one, and is read as it always was.
//
// The saved folder is read only where it is a folder of the program's: a
// link or a file in its place, or in a simulation profile's folder's place,
// holds no run data the program wrote, and is read as no data at all.
//
// A profile written records what its results name then (StampsToRecord):
// the stamps of the files this session's runs wrote, and the saved files'
// as the profile recorded them, whether they are there or not, so that a
// save never starts to vouch for a file of another save.
//
//   const RunDataFolders folders = profile.DataFolders();
//   std::string path;
//   if (FindRunDataFile(folders, "tran.sim", "mc.dat", path)) ...read path...
//   else if (std::string why = RunDataProblem(folders, "tran.sim", "mc.dat"); !why.empty()) ...say why...

#include <string>
#include <vector>

#include "server/profile/RunDataFolders.h"

namespace corvant::server {

// What stands at a data file's place in the saved folder, for the profile.
enum class SavedDataFile {
  // No file, and the profile names none.
  kNone,
  // The file the profile's results name (or, where the profile records no
  // stamp, a file written before files had one).
  kOwn,
  // The profile's results name a file that is not there.
  kMissing,
  // A file of another save.
  kOther,
};
SavedDataFile CheckSavedDataFile(const RunDataFolders& folders, const std::string& folderName,
                                 const std::string& fileName);

// The data file a read takes: the working data's when it is there, else the
// saved folder's when no run removed it and it is the profile's own file
// there (kOwn). False when there is none; the path is then the working
// data's place of the file. False also for a name that is not a plain file
// name, with an empty path.
bool FindRunDataFile(const RunDataFolders& folders, const std::string& simulationProfile,
                     const std::string& fileName, std::string& path);

// The same for a simulation profile's folder in the working data, as the
// program's profile object hands it out: the file in it when it is there,
// else the saved folder's file of that simulation profile as above. A folder
// that is no simulation profile's folder of the working data gives the file
// in it as it stands.
std::string FindRunDataFileIn(const RunDataFolders& folders, const std::string& directory,
                              const std::string& fileName);

// Why a read finds no data file for the simulation profile where the
// profile's results name one: the saved file is missing or of another save.
// Empty when a read finds the file, or the results name none.
std::string RunDataProblem(const RunDataFolders& folders, const std::string& simulationProfile,
                           const std::string& fileName);
// The same for a simulation profile's folder as FindRunDataFileIn takes it,
// naming the simulation profile as the profile's list does.
std::string RunDataProblemIn(const RunDataFolders& folders, const std::string& directory, const std::string& fileName,
                             const std::vector<std::string>& simulationProfiles);

// What an open says of the profile's data: a text for each data file its
// results name that is missing or of another save, and for each file of
// another save in the saved folder; one text for a saved folder that is
// gone. Each names the simulation profile (as the list names it) and the
// file. Only the files' headers are read.
std::vector<std::string> RunDataProblems(const RunDataFolders& folders,
                                         const std::vector<std::string>& simulationProfiles);

// The stamps a profile written now records: those of the data files the
// working data holds, none for a file a run of this session removed, and
// for every other place what the profile recorded.
DataFileStamps StampsToRecord(const RunDataFolders& folders);

}  // namespace corvant::server
