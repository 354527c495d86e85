#include "app/document/ProfileFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/mfc/String.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/LastError.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"
#include "platform/win32/TempFile.h"
#include "server/profile/ProfileFile.h"
#include "server/profile/QxpFormat.h"

namespace corvant::app {

namespace {

// Extensions of the working copy and the backup: strings 3703 and 3702.
constexpr UINT kWorkingCopyExtensionId = 3703;
constexpr UINT kBackupExtensionId = 3702;
// How many names a working copy kept aside may try.
constexpr int kAsideNames = 1000;
// The folders of private working copies, in the process's private folder.
constexpr const char* kPrivateCopyFolder = "profile-XXXXXX";

std::string Loaded(UINT id) {
  CString text;
  text.LoadString(id);
  return text.str();
}

bool Exists(const std::string& nativePath) {
  std::error_code error;
  return std::filesystem::is_regular_file(nativePath, error);
}

// A file the program made beside the profile: a link in its place (which
// someone else may have put there) is none, and nothing is read through it.
bool OwnFileExists(const std::string& nativePath) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(nativePath, error));
}

// A profile file's bytes, as long as the server reads them.
std::optional<std::string> ProfileBytes(const std::string& path) {
  return platform::ReadFileContents(path, server::kMaxProfileSize);
}

// The source's bytes become the program's own file at the target, all or
// nothing, as private as the source is (its mode and group); false with the
// last error set.
bool CopyContents(const std::string& source, const std::string& target, platform::ReplaceSteps& steps) {
  std::optional<std::string> contents = ProfileBytes(source);
  if (!contents) return false;
  const DWORD result = platform::ReplaceOwnFile(target, *contents, steps, source);
  if (result != ERROR_SUCCESS) SetLastError(result);
  return result == ERROR_SUCCESS;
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

std::string ProfileFiles::NameProblem(const std::string& givenPath) {
  std::error_code error;
  if (givenPath.find('\\') != std::string::npos && std::filesystem::exists(givenPath, error) &&
      !std::filesystem::exists(platform::ToNativePath(givenPath), error)) {
    return "The profile name " + givenPath +
           " holds a backslash, which Corvant reads as a folder separator: rename the file to open it.";
  }
  const std::string name = std::filesystem::path(platform::ToNativePath(givenPath)).filename().string();
  if (name.size() <= kMaxNameLength) return {};
  return "The profile name " + name + " is " + std::to_string(name.size()) +
         " bytes long: Corvant keeps its lock and the temporary files of a save beside the profile under longer "
         "names, so a profile name may have " +
         std::to_string(kMaxNameLength) + " bytes at most. Rename the file to open it.";
}

std::string ProfileFiles::RealProfilePath(const std::string& givenPath) {
  const std::string native = platform::ToNativePath(givenPath);
  std::error_code error;
  if (!std::filesystem::is_symlink(native, error)) return givenPath;
  // A profile that is no link keeps the folders the user named it by; a link
  // is followed to the file, whose folders then are what they really are
  // (a link's "../Y" counts from where the link stands).
  const std::filesystem::path real = std::filesystem::canonical(native, error);
  return error || !std::filesystem::is_regular_file(real, error) ? givenPath : real.string();
}

std::string ProfileFiles::WorkingCopyOf(const std::string& profilePath) {
  const platform::PathParts parts = platform::SplitPath(profilePath);
  return parts.drive + parts.dir + parts.fname + Loaded(kWorkingCopyExtensionId);
}

std::string ProfileFiles::BackupOf(const std::string& profilePath) { return profilePath + Loaded(kBackupExtensionId); }

bool ProfileFiles::ProfileExists() const { return Exists(profile_); }

bool ProfileFiles::WorkingCopyExists() const { return OwnFileExists(workingCopy_); }

bool ProfileFiles::WorkingCopyMatchesProfile() const {
  std::optional<std::string> working = ProfileBytes(workingCopy_);
  std::optional<std::string> profile = ProfileBytes(profile_);
  return working && profile && *working == *profile;
}

bool ProfileFiles::CopyProfileToWorkingCopy(platform::ReplaceSteps& steps) const {
  return CopyContents(profile_, workingCopy_, steps);
}

bool ProfileFiles::DeleteWorkingCopy() const { return ::DeleteFile(workingCopy_.c_str()) != FALSE; }

bool ProfileFiles::PromoteWorkingCopy(platform::ReplaceSteps& steps, bool backUp, std::string* reason) const {
  const auto failed = [reason](const std::string& file, DWORD error) {
    if (reason) *reason = file + ": " + platform::FileErrorText(error);
    return false;
  };
  if (backUp && ProfileExists() && !CopyContents(profile_, backup_, steps)) return failed(backup_, GetLastError());
  if (!steps.Rename(workingCopy_, profile_)) return failed(profile_, platform::Win32ErrorFromErrno(errno));
  const std::string folder = FolderOf(profile_);
  return steps.SyncFolder(folder) || failed(folder, platform::Win32ErrorFromErrno(errno));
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

std::string ProfileFiles::MakePrivateCopy(std::string& error) const {
  const std::string temporary = platform::PrivateTempDirectory();
  if (temporary.empty()) {
    error = "no temporary folder: " + platform::FileErrorText(GetLastError());
    return {};
  }
  std::string folder = (std::filesystem::path(temporary) / kPrivateCopyFolder).string();
  if (::mkdtemp(folder.data()) == nullptr) {
    error = folder + ": " + platform::FileErrorText(platform::Win32ErrorFromErrno(errno));
    return {};
  }
  const std::string copy = (std::filesystem::path(folder) / std::filesystem::path(workingCopy_).filename()).string();
  if (!ProfileExists()) return copy;
  // Read as the program reads it and written from the new place, so that
  // the design keeps being the one beside the profile.
  server::ProfileContents contents;
  platform::ReplaceSteps steps;
  if (server::ReadProfileFile(profile_, contents, error) &&
      server::WriteProfileText(copy, server::FormatProfile(contents, folder), steps, error))
    return copy;
  RemovePrivateCopy(copy);
  return {};
}

void ProfileFiles::RemovePrivateCopy(const std::string& copyPath) {
  std::error_code error;
  std::filesystem::remove_all(std::filesystem::path(copyPath).parent_path(), error);
}

void ProfileFiles::RemoveLeftoverTemporaries() const {
  for (const std::string* file : {&profile_, &workingCopy_, &backup_}) platform::RemoveLeftoverTemporaries(*file);
}

}  // namespace corvant::app
