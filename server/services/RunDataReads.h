#pragma once
// Which data file a read of run data takes (the folders are
// server/profile/RunDataFolders.h): the one whose stamp is the stamp its
// results name, this session's in the working data or the last save's.
//
// Each data file carries its stamp in its header (SimDataCodec.h), so
// telling files apart reads a file's first bytes, never its runs. The
// results name a stamp from the moment their run committed them (or, as the
// profile opens, the one it recorded): a file in a data file's place whose
// stamp is another (a working file removed and put back, a file rewritten in
// place, a profile put back from its backup over a newer save's data, a file
// copied in from another project or an older copy of the folder) is of
// another save, and no read takes it; the results are then without their
// data. So is a file with a stamp where the results name none. A saved file
// without a stamp, where the profile records none either, was written
// before files had one, and is read as it always was, unless a run of this
// session left no data in its place.
//
// The saved folder is read only where it is a folder of the program's: a
// link or a file in its place, or in a simulation profile's folder's place,
// holds no run data the program wrote, and is read as no data at all.
//
//   const RunDataFolders folders = profile.DataFolders();
//   std::string path;
//   if (FindRunDataFile(folders, "tran.sim", "mc.dat", path)) ...read path...
//   else if (std::string why = RunDataProblem(folders, "tran.sim", "mc.dat"); !why.empty()) ...say why...

#include <string>
#include <vector>

#include "server/interface/IQXServer.h"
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

// The data file a read takes. False when there is none; the path is then
// the working data's place of the file. False also for a name that is not a
// plain file name, with an empty path.
bool FindRunDataFile(const RunDataFolders& folders, const std::string& simulationProfile,
                     const std::string& fileName, std::string& path);

// The same for a simulation profile's folder in the working data, as the
// program's profile object hands it out: the file a read takes, else the
// working data's place of the file. A folder that is no simulation
// profile's folder of the working data gives the file in it as it stands.
std::string FindRunDataFileIn(const RunDataFolders& folders, const std::string& directory,
                              const std::string& fileName);

// Why a read finds no data file for the simulation profile where its
// results name one: the file is gone, or of another save. Empty when a read
// finds the file, or the results name none.
std::string RunDataProblem(const RunDataFolders& folders, const std::string& simulationProfile,
                           const std::string& fileName);
// The same for a simulation profile's folder as FindRunDataFileIn takes it,
// naming the simulation profile as the profile's list does.
std::string RunDataProblemIn(const RunDataFolders& folders, const std::string& directory, const std::string& fileName,
                             const std::vector<std::string>& simulationProfiles);

// What an open says of the data of the simulation profiles it lists: a text
// for each data file their results name that is missing, of another save or
// does not read whole, and for each file of another save in the saved
// folder; one text for a saved folder that is gone. Each names the
// simulation profile (as the list names it) and the file. Only the files'
// headers and indexes are read.
std::vector<std::string> RunDataProblems(const RunDataFolders& folders,
                                         const std::vector<std::string>& simulationProfiles);

// What a save seals with the working copy (IQXProfileObject::GetRunDataFiles):
// the places of the listed simulation profiles whose results name a file, and
// those a run of this session wrote or left empty, each with the file a read
// takes there and why its results are without their data, by place.
std::vector<QXRunDataFile> BoundRunDataFiles(const RunDataFolders& folders,
                                             const std::vector<std::string>& simulationProfiles);

}  // namespace corvant::server
