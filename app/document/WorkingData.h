#pragma once
// The data that the runs of an open profile write: the working data folder
// beside its working copy (<base>.$xp-data, server/profile/RunDataFolders.h),
// and how a save makes it the profile's saved data (<base>-data, and the
// sweep table <base>.tbl beside the profile) together with the profile, so
// that a profile and the data beside it always come from the same runs,
// whatever ends the program and wherever the saved folder is.
//
// A working copy names the results of the runs made before it was written,
// while the runs write their data after the working copy written at their
// start. So each write of the working copy seals the working data (Seal):
// the files it holds then are linked into its ".named" folder (copied where
// the file system has no links), with the identity of that working copy.
// The runs replace their files by renaming new ones into place, never by
// writing into them, so the sealed files stay what the copy names; only
// they go where the working copy goes (made the profile, kept aside).
//
// A save commits the two in steps that a kill at any instant cannot tear:
//   1. BeginCommit writes a record into the working data, last, naming the
//      working copy the server wrote (and sealed for) by its file's identity;
//   2. the working copy takes the profile's place (ProfileFiles);
//   3. FinishCommit moves each sealed data file into the saved folder (a
//      rename on one file system; a copy into the target folder renamed
//      there from another, MoveOwnFile), removes there each file a run
//      removed, and puts the sweep table beside the profile; then the
//      record goes.
// The next open that holds the lock settles a record a kill left: the
// commit is finished when its working copy is the profile, and the record
// dropped when it is not (the working copy, still there with its data, is
// offered as any left behind). Nothing else writes into the saved folder.
// The program moves, replaces and removes only the files it names as its
// data, and never a file, folder or link it did not make: a link or a
// folder where a data file goes is left as it is and said.
//
//   WorkingData data(profilePath, steps);
//   data.Seal(workingCopy);                 // after each write of the copy
//   data.BeginCommit(workingCopy, reason);  // false: the save fails
//   promoted ? unkept = data.FinishCommit() : data.CancelCommit();

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/FileContents.h"

namespace corvant::app {

class WorkingData {
 public:
  // The working data of the profile at the path (as the program writes it);
  // the steps are those the profile is saved with.
  WorkingData(const std::string& profilePath, platform::ReplaceSteps& steps);

  const std::string& Folder() const { return m_folder; }
  bool Exists() const;

  // The working copy (the file at the path) has just been written: the data
  // files the working data holds now are the ones it names. Empty, or why
  // they could not be kept with it (a full disk): they would then not go
  // where the working copy goes.
  std::string Seal(const std::string& workingCopy) const;

  // Records that the data goes with the working copy the server has just
  // written. Without working data nothing is recorded and nothing is to
  // move. False, with the reason, when the record cannot be written.
  bool BeginCommit(const std::string& workingCopy, std::string& reason);
  // The working copy did not take the profile's place: the record goes,
  // and the data stays the session's.
  void CancelCommit();
  // What a commit could not do, each in a line of its own: data of the
  // saved runs that could not be kept beside the profile (the runs are
  // lost to it), or a file of someone else's it left as it is.
  struct Unkept {
    std::vector<std::string> lostData;
    std::vector<std::string> leftAlone;
  };
  // The working copy is the profile now: the data it names takes its place
  // beside it.
  Unkept FinishCommit();

  enum class LeftCommit { kNone, kFinished, kDropped };
  // What a kill left of a commit, at an open holding the lock.
  LeftCommit SettleLeftCommit(Unkept& unkept);

  // The working data goes: nothing of the runs that wrote it is saved.
  void Drop() const;
  // The data the working copy at the path names becomes the folder given,
  // beside it, at a name where nothing stands, and the rest of the working
  // data goes; true also when there is nothing to move.
  bool MoveTo(const std::string& workingCopy, const std::string& folder) const;

 private:
  // Where the record of a commit under way stands.
  std::string RecordPath() const;
  // The identity of a file as the seal and the record keep it.
  static std::optional<std::string> IdentityOf(const std::string& path);
  // The folder of the last seal whose working copy has the identity; none
  // when there is none, or it was made for another working copy.
  std::optional<std::string> SealOf(const std::string& copyIdentity) const;

  std::string m_profile;
  std::string m_folder;
  std::string m_savedFolder;
  std::string m_savedTable;
  platform::ReplaceSteps& m_steps;
};

}  // namespace corvant::app
