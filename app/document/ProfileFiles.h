#pragma once
// The files beside an analysis profile P: its working copy (P without its
// extension, plus ".$xp"), which the program opens and saves instead of the
// profile, and its backup (P plus ".bak"), the profile as it was before
// the last save.
//
// The working copy takes the profile's place in a way that a failure or a
// crash at any step leaves the last saved profile whole at its own path:
// the profile is first copied to the backup (a new file renamed over the
// old backup), and only then does the working copy replace the profile, in
// one rename. Until that rename the working copy is still there, so the
// next open finds it and offers to recover it.

#include <string>

#include "platform/win32/FileContents.h"

namespace corvant::app {

class ProfileFiles {
 public:
  // The path as the program writes it ("\" or "/", a drive letter).
  explicit ProfileFiles(const std::string& profilePath);

  static std::string WorkingCopyOf(const std::string& profilePath);
  static std::string BackupOf(const std::string& profilePath);

  bool ProfileExists() const;
  bool WorkingCopyExists() const;
  // Whether the working copy holds exactly the profile's bytes.
  bool WorkingCopyMatchesProfile() const;
  // The working copy becomes a copy of the profile; false when it cannot.
  bool CopyProfileToWorkingCopy(platform::ReplaceSteps& steps) const;
  bool DeleteWorkingCopy() const;
  // The profile (when there is one, and backUp says it is worth keeping) is
  // kept as the backup, then the working copy becomes the profile. False
  // when a step failed; the files are then as the steps before left them.
  bool PromoteWorkingCopy(platform::ReplaceSteps& steps, bool backUp = true) const;
  // Moves the working copy to a new name beside the profile, the profile's
  // name with the tag ("d.qxp": "d.unreadable.qxp", then
  // "d.unreadable-2.qxp", ...), which nothing else uses; the new native
  // path, or empty when it could not be moved.
  std::string KeepWorkingCopyAside(const std::string& tag) const;
  // Removes what saves of the profile, its working copy and its backup cut
  // short left behind. Only while no other program may be saving them.
  void RemoveLeftoverTemporaries() const;

 private:
  std::string profile_;
  std::string workingCopy_;
  std::string backup_;
};

}  // namespace corvant::app
