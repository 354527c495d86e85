#pragma once
// The data that the runs of an open profile write: the working data folder
// beside its working copy (<base>.$xp-data, server/profile/RunDataFolders.h),
// and how a save makes it the profile's saved data (<base>-data, and the
// sweep table <base>.tbl beside the profile) together with the profile, so
// that a profile and the data beside it always come from the same save,
// whatever ends the program, wherever the saved folder is, and whatever a
// copy, a link, a full disk, a cleaner or a second program does.
//
// The data of a profile are the run data files (RunDataFileNames) in the
// folders of its simulation profiles, and the sweep table: nothing else in
// a data folder is the program's, and no other file is sealed, saved,
// carried to another profile, kept aside or removed.
//
// A working copy names the results of the runs made before it was written,
// each bound to the stamp of the data file its own run wrote (RunDataFolders.h),
// while the runs write their data after the working copy written at their
// start. So every write of the working copy seals the working data (Seal),
// from the open on (Begin, which makes the working data folder): the files
// this session's runs wrote that are still the ones their results name are
// linked into its ".named" folder (copied where the file system has no
// links), synced, beside a folder for each simulation profile the copy
// names, with the fingerprint of that working copy's contents; where such a
// file is gone (removed, the whole folder with it, or written over), the
// seal holds the record that the saved file of that place goes, since no
// results name it any more, and the results are saved without their data,
// as on a full disk. A copy of no runs has a seal of empty folders. The
// runs replace their files by renaming new ones into place, never by
// writing into them, so the sealed files stay what the copy names; only
// they go where the working copy goes (made the profile, kept aside), and a
// working copy without a seal made for it (a kill between its write and its
// seal) is never made the profile and takes no data aside. A copy is known
// by its contents, not by where it is stored: a file put back with cp, a
// reused inode or a folder copied elsewhere is known for what it holds.
// Nothing of this is kept in the program's memory, which a kill loses.
//
// Data that goes to another profile (a save to another name, a copy kept
// aside) is that profile's own file, never a second link to this one's, so
// that a tool writing one file in place never changes the other profile.
//
// A save commits the two so that everything that can fail is done before
// the profile is replaced, and after it only renames within one folder are
// left, which the next open finishes when a kill comes between:
//   1. PrepareCommit checks the seal and every place the data goes (folders
//      of the program's own, no link in the way), writes the record of the
//      commit (the working copy's fingerprint, each staged file and its
//      place, each file a run removed), and stages each data file beside
//      its place (a link, or a copy from another file system), synced;
//      a failure takes back all it did, and the save does not happen;
//   2. the working copy takes the profile's place (ProfileFiles);
//   3. SettleCommit renames each staged file into its place and removes
//      what runs removed when the profile is the working copy the record
//      names, and takes back the staged files when it is not; then the
//      record goes. The next open that holds the lock settles a record a
//      kill left the same way (SettleLeftCommit), and so does the next save.
// Nothing else writes into the saved folder. The program moves, replaces
// and removes only the files it names as its data, and never a file, folder
// or link it did not make, and a data file only when its header says the
// program wrote it: a link, a folder or a user's file where a data file
// goes refuses the save, naming it, a user's file where a data file would
// be removed stays, and a file of the user's where the sweep table goes is
// left as it is and said.
//
//   WorkingData data(profilePath, steps);
//   data.Begin(workingCopy, simulationProfiles); // as the profile opens
//   data.Seal(workingCopy, simulationProfiles, dataFiles);  // after each write of the copy
//   data.PrepareCommit(workingCopy, reason);     // false: the save fails
//   ...the working copy becomes the profile...
//   data.SettleCommit(why);                      // finished or taken back

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/FileContents.h"
#include "server/interface/IQXServer.h"

namespace corvant::app {

class WorkingData {
 public:
  // The working data of the profile at the path (as the program writes it);
  // the steps are those the profile is saved with.
  WorkingData(const std::string& profilePath, platform::ReplaceSteps& steps);

  const std::string& Folder() const { return m_folder; }
  bool Exists() const;

  // What a seal and a commit's record know a working copy by: the digest of
  // its contents; none when the file cannot be read.
  static std::optional<std::string> FingerprintOf(const std::string& path);

  // The working data folder, made again where it was removed (the data of
  // the runs in it is then gone): empty, or why there is none (a link or a
  // file in its place, which is never written through).
  std::string Restore() const;
  // The working data of a session that opens the profile, where no earlier
  // session's is left: the folder made, and the working copy the open wrote
  // (none for a new profile) sealed in it. Empty or why not.
  std::string Begin(const std::string& workingCopy, const std::vector<std::string>& simulationProfiles) const;
  // The working copy (the file at the path), naming the simulation profiles
  // given, has just been written with the results the data files given are
  // bound to (IQXProfileObject::GetRunDataFiles): of the places this
  // session's runs left results at, the file each wrote is sealed where it
  // is still the one its results name, and elsewhere the removal of the
  // saved file, which the results no longer name; their results go without
  // data, as on a full disk. A working data folder removed since is made
  // again. Empty, or why the data could not be kept with the copy (a full
  // disk, a link where the folder goes): a save of it then fails.
  std::string Seal(const std::string& workingCopy, const std::vector<std::string>& simulationProfiles,
                   const std::vector<QXRunDataFile>& dataFiles) const;
  // Whether the working copy at the path was sealed as it is now: it names
  // no data but what is there for it. A copy without working data, or whose
  // seal is for another (a kill between its write and its seal, a seal that
  // failed), may name data that is gone.
  bool IsSealedFor(const std::string& workingCopy) const;
  // For a save to another profile, before its working copy is written: the
  // data that copy names (the files the data files given name of the
  // simulation profiles given, and the sweep table) made ready as a seal in
  // the other's working data, each a file of its own (a clone of its blocks
  // where the file system makes one, else a copy), with the removal of the
  // data files of those simulation profiles that an earlier save of the
  // other left and the copy does not name. Empty or why not.
  std::string SealFor(const WorkingData& other, const std::vector<std::string>& simulationProfiles,
                      const std::vector<QXRunDataFile>& dataFiles) const;
  // The working copy at the path has just been written: the seal made ready
  // for it (SealFor) becomes its own. Empty or why not.
  std::string SealPrepared(const std::string& workingCopy) const;

  // Step 1 of a save. False with the reason, and nothing changed, when the
  // data cannot follow the working copy (or a commit an earlier save left
  // still cannot be finished); `leftAlone` gets what is not saved and why
  // (a file of the user's where the sweep table goes).
  bool PrepareCommit(const std::string& workingCopy, std::string& reason, std::vector<std::string>& leftAlone);
  enum class LeftCommit { kNone, kFinished, kDropped, kUnfinished };
  // Step 3, after the working copy's rename, whether it was done or not:
  // kFinished when the profile is the working copy and its data is in
  // place, kDropped when it is not and the staged files are gone again,
  // kUnfinished (with why) when the data could not be put in place: the
  // record stays for the next open to finish.
  LeftCommit SettleCommit(std::string& why);
  // What a kill left of a commit, at an open holding the lock: the same.
  LeftCommit SettleLeftCommit(std::string& why) { return SettleCommit(why); }

  // The working data goes: nothing of the runs that wrote it is saved. A
  // commit that is not finished keeps it for the next open.
  void Drop();
  // The data the working copy at the path names (the files of its seal and
  // the saved files of its simulation profiles no run of it replaced or
  // removed) becomes the folder given, beside it, at a name where nothing
  // stands, and the rest of the working data goes; true also when there is
  // nothing to move, and for a copy without a seal made for it, which takes
  // no data along. The folder
  // keeps the copy's fingerprint (KeptAsideFingerprint) until the caller has
  // moved the copy beside it (ForgetKeptAsideFingerprint).
  bool MoveTo(const std::string& workingCopy, const std::string& folder);
  // The fingerprint of the working copy whose data a keep-aside cut short
  // moved to the folder; none when it was finished or there is none.
  static std::optional<std::string> KeptAsideFingerprint(const std::string& folder);
  static void ForgetKeptAsideFingerprint(const std::string& folder);

 private:
  // A data file staged beside its place.
  struct Move {
    std::string staged;
    std::string place;
  };
  // The record of a commit: the working copy's fingerprint, the files to
  // put in place and those runs removed.
  struct Plan {
    std::string copy;
    std::vector<Move> moves;
    std::vector<std::string> removals;
    // Folders this commit made, to go again when it is taken back.
    std::vector<std::string> madeFolders;
  };

  std::string RecordPath() const;
  // The data files of the folder (the working data, or a seal) by their
  // paths in it: those of the folders given, and beside them the sweep table.
  std::vector<std::string> DataFilesIn(const std::string& folder, const std::vector<std::string>& folders) const;
  // The folder of the last seal made for the fingerprint; none when there
  // is none, or it was made for another working copy.
  std::optional<std::string> SealOf(const std::string& fingerprint) const;
  // A new seal under .named.new with a folder for each of the folders
  // given, whatever one was there before; the path of the folder made, or
  // empty with why not.
  std::string MakeNewSeal(const std::vector<std::string>& folders, std::string& why) const;
  // The new seal under .named.new, made for the fingerprint, takes the
  // place of the one before. Empty or why not.
  std::string PlaceNewSeal(const std::string& fingerprint) const;
  // What the commit of the seal does; false with the reason when a place
  // the data goes is not one the program may write.
  bool PlanCommit(const std::string& seal, std::string& reason, std::vector<std::string>& leftAlone);
  bool WriteRecord(std::string& reason);
  bool ReadRecord();
  // Stages every file of the plan; false with the reason.
  bool Stage(std::string& reason);
  // Puts the staged files in place; empty or why some are not.
  std::string Finish();
  // Takes the staged files and the record back.
  void TakeBack();

  std::string m_profile;
  std::string m_folder;
  std::string m_savedFolder;
  std::string m_savedTable;
  platform::ReplaceSteps& m_steps;
  Plan m_plan;
  // The sealed file each move of the plan stages.
  std::vector<std::string> m_sources;
};

}  // namespace corvant::app
