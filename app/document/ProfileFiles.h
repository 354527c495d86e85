#pragma once
// The files beside an analysis profile P: its working copy (P's base, as
// the server names every file of the profile, plus ".$xp"), which the
// program opens and saves instead of the profile, and its backup (P plus
// ".bak"), the profile as it was before the last save.
//
// The working copy takes the profile's place in a way that a failure or a
// crash at any step leaves the last saved profile whole at its own path:
// the profile is first copied to the backup (a new file renamed over the
// old backup), and only then does the working copy replace the profile, in
// one rename. Until that rename the working copy is still there, so the
// next open finds it and offers to recover it.

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/FileContents.h"

namespace corvant::app {

class ProfileFiles {
 public:
  // The path as the program writes it ("\" or "/", a drive letter).
  explicit ProfileFiles(const std::string& profilePath);

  // The longest profile file name the program can keep its own files
  // beside: the lock and the temporary files of a save take longer names.
  static constexpr std::size_t kMaxNameLength = 232;
  // Why the program cannot work with a profile of that path (as the user
  // gave it), or empty: a name too long for the files beside it, a name
  // with a backslash, which the program reads as a folder separator, the
  // name of a working copy, or a name whose files another profile beside it
  // would share.
  static std::string NameProblem(const std::string& givenPath);

  // The profile a path names: the file that a symbolic link at the path
  // leads to (so that the design is found beside it, and its working copy,
  // backup, lock and data are kept there, and a save replaces it, not the
  // link), the path itself otherwise. A link that leads nowhere is the path.
  static std::string RealProfilePath(const std::string& givenPath);

  // Native paths.
  static std::string WorkingCopyOf(const std::string& profilePath);
  static std::string BackupOf(const std::string& profilePath);

  // Why a working copy is kept aside, which names its new file.
  enum class Aside { kRecovered, kUnreadable, kUnsaved };
  // Whether the native path (by whatever spelling: links, "..") is, or
  // would be once made, a working copy of the profile kept aside, or its
  // data folder or a file in that.
  static bool IsKeptAside(const std::string& profilePath, const std::string& nativePath);

  bool ProfileExists() const;
  bool WorkingCopyExists() const;
  // Whether the working copy holds exactly the profile's bytes.
  bool WorkingCopyMatchesProfile() const;
  // The working copy becomes a copy of the profile; false when it cannot,
  // or when `stopped`, asked as the profile is read, answered true
  // (ERROR_OPERATION_ABORTED: nothing is written).
  bool CopyProfileToWorkingCopy(platform::ReplaceSteps& steps, const std::function<bool()>& stopped = {}) const;
  bool DeleteWorkingCopy() const;
  // How a promotion ended: the working copy is not the profile (a step
  // failed: the files are as the steps before left them); it is; or it is,
  // but the folder could not be synced after the rename, so that a power
  // cut may still bring back the profile as it was.
  enum class Promoted { kNo, kYes, kNotSynced };
  // The profile (when there is one, and backUp says it is worth keeping) is
  // kept as the backup, then the working copy becomes the profile. The
  // reason (when asked for) names the file or folder of a failed step and
  // what kept it.
  Promoted PromoteWorkingCopy(platform::ReplaceSteps& steps, bool backUp = true, std::string* reason = nullptr) const;
  // Moves the working copy to a new name beside the profile, the profile's
  // base with the reason, as a profile ("d.qxp": "d.unreadable.qxp", then
  // "d.unreadable-2.qxp", ...; "d.v2": "d.v2.unsaved.qxp"), which nothing
  // else uses, and the data it names along as that profile's data folder
  // ("d.unreadable-data"), a name nothing uses either: the runs the copy
  // names stay beside it, those of earlier saves included (only the data
  // files of its simulation profiles, never a file of the user's), and a
  // copy without a seal made for it goes without any. The data goes
  // first, marked with the copy's fingerprint, so that a keep-aside a kill
  // cut short, or a power cut undid before the copy's rename was synced, is
  // finished under the same name by the next one. Nothing is
  // moved over or through what stands at a name. The new native path, or
  // empty when it could not be moved.
  std::string KeepWorkingCopyAside(Aside why, platform::ReplaceSteps& steps) const;
  // Removes what saves of the profile, its working copy and its backup cut
  // short left behind, and the data files a save staged in the folders of
  // its saved data folder that no record of a save names any longer (only
  // temporaries of the data files Corvant writes, never through a link).
  // Only while no other program may be saving them, and once a save a kill
  // left has been settled.
  void RemoveLeftoverTemporaries() const;
  // Whether the native path (by whatever spelling) is, or would be once
  // made, one of the files RemoveLeftoverTemporaries removes.
  bool IsLeftoverTemporary(const std::string& nativePath) const;

  // A working copy in a new folder of this process's own, for a program that
  // must not write beside the profile (it does not hold it, or must leave it
  // as it found it): the runs' data and logs go there. `write` writes the
  // copy of the profile, when there is one, naming the design from there so
  // that it is still found (the server writes it from what it read). The
  // copy's native path, or empty with the reason; RemovePrivateCopy removes
  // the copy's folder and all in it.
  using CopyWriter = std::function<bool(const std::string& profile, const std::string& copy, std::string& error)>;
  std::string MakePrivateCopy(const CopyWriter& write, std::string& error) const;
  static void RemovePrivateCopy(const std::string& copyPath);

 private:
  // The files whose saves' temporaries a later open removes.
  std::vector<std::string> SavedFiles() const;

  std::string profile_;
  std::string workingCopy_;
  std::string backup_;
};

}  // namespace corvant::app
