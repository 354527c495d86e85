#include "app/document/ProfileFiles.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/mfc/String.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

namespace corvant::app {

namespace {

// Extensions of the working copy and the backup: strings 3703 and 3702.
constexpr UINT kWorkingCopyExtensionId = 3703;
constexpr UINT kBackupExtensionId = 3702;
// How many names a working copy kept aside may try.
constexpr int kAsideNames = 1000;

std::string Loaded(UINT id) {
  CString text;
  text.LoadString(id);
  return text.str();
}

bool Exists(const std::string& nativePath) {
  std::error_code error;
  return std::filesystem::is_regular_file(nativePath, error);
}

// The source's bytes become the target, all or nothing.
bool CopyContents(const std::string& source, const std::string& target, platform::ReplaceSteps& steps) {
  std::optional<std::string> contents = platform::ReadFileContents(source);
  return contents && platform::ReplaceFileContents(target, *contents, steps) == ERROR_SUCCESS;
}

std::string FolderOf(const std::string& nativePath) {
  std::filesystem::path folder = std::filesystem::path(nativePath).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

ProfileFiles::ProfileFiles(const std::string& profilePath)
    : profile_(platform::ToNativePath(profilePath)),
      workingCopy_(platform::ToNativePath(WorkingCopyOf(profilePath))),
      backup_(platform::ToNativePath(BackupOf(profilePath))) {}

std::string ProfileFiles::WorkingCopyOf(const std::string& profilePath) {
  const platform::PathParts parts = platform::SplitPath(profilePath);
  return parts.drive + parts.dir + parts.fname + Loaded(kWorkingCopyExtensionId);
}

std::string ProfileFiles::BackupOf(const std::string& profilePath) { return profilePath + Loaded(kBackupExtensionId); }

bool ProfileFiles::ProfileExists() const { return Exists(profile_); }

bool ProfileFiles::WorkingCopyExists() const { return Exists(workingCopy_); }

bool ProfileFiles::WorkingCopyMatchesProfile() const {
  std::optional<std::string> working = platform::ReadFileContents(workingCopy_);
  std::optional<std::string> profile = platform::ReadFileContents(profile_);
  return working && profile && *working == *profile;
}

bool ProfileFiles::CopyProfileToWorkingCopy(platform::ReplaceSteps& steps) const {
  return CopyContents(profile_, workingCopy_, steps);
}

bool ProfileFiles::DeleteWorkingCopy() const { return ::DeleteFile(workingCopy_.c_str()) != FALSE; }

bool ProfileFiles::PromoteWorkingCopy(platform::ReplaceSteps& steps, bool backUp) const {
  if (backUp && ProfileExists() && !CopyContents(profile_, backup_, steps)) return false;
  return steps.Rename(workingCopy_, profile_) && steps.SyncFolder(FolderOf(profile_));
}

std::string ProfileFiles::KeepWorkingCopyAside(const std::string& tag) const {
  const std::filesystem::path profile(profile_);
  const std::string stem = (profile.parent_path() / profile.stem()).string() + "." + tag;
  std::error_code error;
  for (int number = 1; number < kAsideNames; ++number) {
    const std::string aside = stem + (number == 1 ? std::string() : "-" + std::to_string(number)) +
                              profile.extension().string();
    if (std::filesystem::exists(aside, error)) continue;
    return ::rename(workingCopy_.c_str(), aside.c_str()) == 0 ? aside : std::string();
  }
  return {};
}

void ProfileFiles::RemoveLeftoverTemporaries() const {
  for (const std::string* file : {&profile_, &workingCopy_, &backup_}) platform::RemoveLeftoverTemporaries(*file);
}

}  // namespace corvant::app
