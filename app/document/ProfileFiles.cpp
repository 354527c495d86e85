#include "app/document/ProfileFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/document/ProfileLock.h"
#include "app/document/WorkingData.h"
#include "platform/mfc/String.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/LastError.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"
#include "platform/win32/TempFile.h"
#include "server/profile/ProfileFile.h"
#include "server/profile/ProfilePaths.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::app {

namespace {

// Extension of the backup: string 3702.
constexpr UINT kBackupExtensionId = 3702;
// How many names a working copy kept aside may try.
constexpr int kAsideNames = 1000;
// What a working copy kept aside is called after, by ProfileFiles::Aside.
constexpr const char* kAsideTags[] = {"recovered", "unreadable", "unsaved"};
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

// What stands at the path, a link taken as a link.
std::filesystem::file_type KindAt(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type();
}

// The run data files a save puts into a simulation profile's folder, by
// their paths there.
std::vector<std::string> RunDataFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  for (const std::string& name : server::RunDataFileNames()) files.push_back((folder / name).string());
  return files;
}

// A file the program made beside the profile: a link in its place (which
// someone else may have put there) is none, and nothing is read through it.
bool OwnFileExists(const std::string& nativePath) { return KindAt(nativePath) == std::filesystem::file_type::regular; }

// A profile file's bytes, as long as the server reads them; the read gives
// up when `stopped` answers true.
std::optional<std::string> ProfileBytes(const std::string& path, const std::function<bool()>& stopped = {}) {
  return platform::ReadFileContents(path, server::kMaxProfileSize, stopped);
}

// The source's bytes become the program's own file at the target, all or
// nothing, as private as the source is (its mode and group); false with the
// last error set. The read gives up, writing nothing, when `stopped`
// answers true.
bool CopyContents(const std::string& source, const std::string& target, platform::ReplaceSteps& steps,
                  const std::function<bool()>& stopped = {}) {
  std::optional<std::string> contents = ProfileBytes(source, stopped);
  if (!contents) return false;
  const DWORD result = platform::ReplaceOwnFile(target, *contents, steps, source);
  if (result != ERROR_SUCCESS) SetLastError(result);
  return result == ERROR_SUCCESS;
}

// <base>.<tag>, the name of a working copy kept aside less its number and
// extension.
std::string AsideStem(const std::string& profilePath, ProfileFiles::Aside why) {
  return server::ProfileBase(profilePath) + "." + kAsideTags[static_cast<int>(why)];
}

std::string AsideName(const std::string& stem, int number) {
  return stem + (number == 1 ? std::string() : "-" + std::to_string(number)) + std::string(server::kProfileExtension);
}

// Whether the name is the stem's with a number or none, as AsideName makes it.
bool IsAsideName(const std::string& name, const std::string& stem) {
  const std::string_view extension = server::kProfileExtension;
  if (!name.starts_with(stem) || !name.ends_with(extension)) return false;
  const std::string number = name.substr(stem.size(), name.size() - stem.size() - extension.size());
  if (number.empty()) return true;
  if (number.size() < 2 || number[0] != '-' || number[1] == '0' ||
      number.find_first_not_of("0123456789", 1) != std::string::npos)
    return false;
  return number.size() <= 4 && std::stoi(number.substr(1)) < kAsideNames;
}

// Why the profile cannot have files of its own beside it: "N" and "N.qxp"
// (in any case) name their files alike. A ".qxp" name has always had those
// names, so "N" gives way to any such profile beside it, two such profiles
// to each other, and "N.qxp" to "N" only while "N" is open, as its lock says.
std::string SharedNamesProblem(const std::string& nativePath) {
  const bool plainName = !server::HasProfileExtension(nativePath);
  std::error_code error;
  for (const std::string& other : server::ProfilesSharingBase(nativePath)) {
    const bool profileBeside = server::HasProfileExtension(other) && std::filesystem::is_regular_file(other, error) &&
                               !platform::SameFile(other, nativePath);
    const bool openBeside = !plainName && !server::HasProfileExtension(other) && ProfileLock::IsHeld(other);
    if (!profileBeside && !openBeside) continue;
    const std::string name = std::filesystem::path(nativePath).filename().string();
    const std::string otherName = std::filesystem::path(other).filename().string();
    const std::string base = std::filesystem::path(server::ProfileBase(nativePath)).filename().string();
    return "The profiles " + name + " and " + otherName + " beside it would share their working copy " + base +
           std::string(server::kWorkingCopyExtension) + ", their data folder " + base + "-data and their logs" +
           (openBeside ? ", and " + otherName + " is open: close it, or rename one of them, to open " + name + "."
                       : ": rename " + name + " to open it.");
  }
  return {};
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
  const std::string native = platform::ToNativePath(givenPath);
  const std::string name = std::filesystem::path(native).filename().string();
  if (name.size() > kMaxNameLength) {
    return "The profile name " + name + " is " + std::to_string(name.size()) +
           " bytes long: Corvant keeps its lock and the temporary files of a save beside the profile under longer "
           "names, so a profile name may have " +
           std::to_string(kMaxNameLength) + " bytes at most. Rename the file to open it.";
  }
  if (server::IsWorkingCopyName(native)) {
    return "The profile name " + name + " ends in " + std::string(server::kWorkingCopyExtension) +
           ", as the working copies of Corvant's profiles do: such a file is a working copy, not a profile. Rename "
           "the file to open it.";
  }
  return SharedNamesProblem(native);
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
  return server::WorkingCopyPath(profilePath);
}

std::string ProfileFiles::BackupOf(const std::string& profilePath) {
  return platform::ToNativePath(profilePath) + Loaded(kBackupExtensionId);
}

bool ProfileFiles::IsKeptAside(const std::string& profilePath, const std::string& nativePath) {
  const std::filesystem::path profile = platform::RealPath(platform::ToNativePath(profilePath));
  const std::filesystem::path path = platform::RealPath(nativePath);
  // The copy itself, or its data folder or a file in it at any depth.
  for (std::filesystem::path entry = path; entry.has_relative_path(); entry = entry.parent_path()) {
    if (entry.parent_path() != profile.parent_path()) continue;
    std::string name = entry.filename().string();
    if (constexpr std::string_view kData = "-data"; name.ends_with(kData))
      name = name.substr(0, name.size() - kData.size()) + std::string(server::kProfileExtension);
    for (const Aside why : {Aside::kRecovered, Aside::kUnreadable, Aside::kUnsaved}) {
      if (IsAsideName(name, std::filesystem::path(AsideStem(profile.string(), why)).filename().string())) return true;
    }
    return false;
  }
  return false;
}

bool ProfileFiles::ProfileExists() const { return Exists(profile_); }

bool ProfileFiles::WorkingCopyExists() const { return OwnFileExists(workingCopy_); }

bool ProfileFiles::WorkingCopyMatchesProfile() const {
  std::optional<std::string> working = ProfileBytes(workingCopy_);
  std::optional<std::string> profile = ProfileBytes(profile_);
  return working && profile && *working == *profile;
}

bool ProfileFiles::CopyProfileToWorkingCopy(platform::ReplaceSteps& steps, const std::function<bool()>& stopped) const {
  return CopyContents(profile_, workingCopy_, steps, stopped);
}

// The program's own file, whatever access it took from a read-only profile.
bool ProfileFiles::DeleteWorkingCopy() const { return ::unlink(workingCopy_.c_str()) == 0; }

ProfileFiles::Promoted ProfileFiles::PromoteWorkingCopy(platform::ReplaceSteps& steps, bool backUp,
                                                        std::string* reason) const {
  const auto failed = [reason](const std::string& file, DWORD error, Promoted end) {
    if (reason) *reason = file + ": " + platform::FileErrorText(error);
    return end;
  };
  if (backUp && ProfileExists() && !CopyContents(profile_, backup_, steps))
    return failed(backup_, GetLastError(), Promoted::kNo);
  if (!steps.Rename(workingCopy_, profile_))
    return failed(profile_, platform::Win32ErrorFromErrno(errno), Promoted::kNo);
  const std::string folder = platform::FolderOf(profile_);
  if (!steps.SyncFolder(folder)) return failed(folder, platform::Win32ErrorFromErrno(errno), Promoted::kNotSynced);
  return Promoted::kYes;
}

std::string ProfileFiles::KeepWorkingCopyAside(Aside why, platform::ReplaceSteps& steps) const {
  const std::string stem = AsideStem(profile_, why);
  WorkingData data(profile_, steps);
  const std::optional<std::string> copy = WorkingData::FingerprintOf(workingCopy_);
  std::error_code error;
  const auto taken = [&error](const std::string& path) {
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
  };
  // The copy goes beside its data, which forgets whose it is once that
  // rename is on the disk: a power cut that undid it leaves the copy where
  // it was, and its mark still leads it to its data.
  const auto moveCopy = [this, &steps](const std::string& aside, const std::string& asideData) {
    if (!platform::RenameNoReplace(workingCopy_, aside)) return std::string();
    if (steps.SyncFolder(platform::FolderOf(aside))) WorkingData::ForgetKeptAsideFingerprint(asideData);
    return aside;
  };
  for (int number = 1; number < kAsideNames; ++number) {
    const std::string aside = AsideName(stem, number);
    const std::string asideData = server::DataFolder(aside);
    // A keep-aside of this very copy that a kill cut short after its data
    // moved: the copy joins it.
    if (copy && !taken(aside) && WorkingData::KeptAsideFingerprint(asideData) == copy) {
      data.Drop();
      return moveCopy(aside, asideData);
    }
    // A name in use, even only by a data folder (or a link of that name), is
    // never reused nor written through.
    if (taken(aside) || taken(asideData)) continue;
    // The data first, marked with the copy's fingerprint: a working copy
    // that is still where it was finds it again, while data without its copy
    // would be dropped.
    if (!data.MoveTo(workingCopy_, asideData)) {
      if (errno == EEXIST) continue;
      return {};
    }
    return moveCopy(aside, asideData);
  }
  return {};
}

std::string ProfileFiles::MakePrivateCopy(const CopyWriter& write, std::string& error) const {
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
  if (!ProfileExists() || write(profile_, copy, error)) return copy;
  RemovePrivateCopy(copy);
  return {};
}

void ProfileFiles::RemovePrivateCopy(const std::string& copyPath) {
  std::error_code error;
  std::filesystem::remove_all(std::filesystem::path(copyPath).parent_path(), error);
}

std::vector<std::string> ProfileFiles::SavedFiles() const {
  return {profile_, workingCopy_, backup_, server::SavedSweepTablePath(profile_)};
}

void ProfileFiles::RemoveLeftoverTemporaries() const {
  for (const std::string& file : SavedFiles()) platform::RemoveLeftoverTemporaries(file);
  // A save stages the data files beside their places in the saved data
  // folder's folders, which are the program's own only where no link stands:
  // nothing is removed through one.
  std::error_code error;
  const std::filesystem::path saved = server::DataFolder(profile_);
  if (KindAt(saved) != std::filesystem::file_type::directory) return;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(saved, error)) {
    if (KindAt(entry.path()) != std::filesystem::file_type::directory) continue;
    for (const std::string& file : RunDataFilesIn(entry.path())) {
      if (KindAt(file) != std::filesystem::file_type::symlink) platform::RemoveLeftoverTemporaries(file);
    }
  }
}

bool ProfileFiles::IsLeftoverTemporary(const std::string& nativePath) const {
  std::vector<std::string> files = SavedFiles();
  const std::filesystem::path folder = std::filesystem::path(platform::RealPath(nativePath)).parent_path();
  if (folder.parent_path() == std::filesystem::path(platform::RealPath(server::DataFolder(profile_)))) {
    const std::vector<std::string> data = RunDataFilesIn(folder);
    files.insert(files.end(), data.begin(), data.end());
  }
  return std::any_of(files.begin(), files.end(),
                     [&](const std::string& file) { return platform::IsLeftoverTemporary(file, nativePath); });
}

}  // namespace corvant::app
