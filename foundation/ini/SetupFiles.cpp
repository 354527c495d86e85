/*
 * Finds or makes a user's read-write copy of an installed setup file, and lists where copies of a
 * setup file are. Searches go through one lazily made search context of the installation library,
 * after HOME may have been derived from HOMEPATH. GetUserSetupFileCopy tries search results first.
 * It then makes $HOME/nvssetup/<product>/<version> level by level, repairs its owner permissions
 * or falls back to a private folder under the temporary folder, and copies the installed file
 * there only when no copy exists yet.
 */
#include "foundation/ini/SetupFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "foundation/ini/InstallRoot.h"
#include "platform/install/InstallLibrary.h"
#include "platform/win32/Environment.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

using corvant::platform::GetEnv;
using corvant::platform::ToNativePath;

namespace {

// Room for the found path, terminator included, handed to csfSearch.
constexpr int kSearchBufferSize = 2048;

bool CanReadAndWrite(const std::string& path) {
  std::string native = ToNativePath(path);
  return ::access(native.c_str(), R_OK) == 0 && corvant::platform::IsWritableFile(native);
}

// A folder counts only when it exists, is a directory and can be read and written.
bool IsUsableFolder(const std::string& path) {
  DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) && CanReadAndWrite(path);
}

std::string FileNameOf(const std::string& path) {
  corvant::platform::PathParts parts = corvant::platform::SplitPath(path);
  return parts.fname + parts.ext;
}

// A search that runs without HOME but with HOMEPATH puts HOME into the
// environment, on the given drive unless HOMEPATH names one itself.
void SetHomeFromHomePath(const std::string& drive) {
  if (GetEnv("HOME")) return;
  auto homePath = GetEnv("HOMEPATH");
  if (!homePath) return;
  // Example: drive "C:" and HOMEPATH "\Users\me" give HOME "C:\Users\me"; HOMEPATH "D:\home" holds
  // a colon and is used as it is.
  corvant::platform::SetEnv("HOME", homePath->find(':') == std::string::npos ? drive + *homePath : *homePath);
}

csfHandle SearchContext() {
  static csfHandle context = nullptr;
  // A failed initialisation leaves the context null, so the next call tries again instead of
  // keeping a bad handle.
  if (!context && csfInitialize(&context) != 0) context = nullptr;
  return context;
}

void MakeFolder(const std::string& path) {
  if (!PathFileExists(path.c_str())) CreateDirectory(path.c_str(), nullptr);
}

// The folder for copies when the user's own cannot be written: one of this
// user's own below the temporary folder, which nobody else may own, enter or
// replace. Empty when it cannot be had.
std::string PrivateFallbackFolder(const std::string& version) {
  const std::string base = PrivateSetupFolder();
  // EEXIST is accepted because the folder may already be there; the lstat checks below decide
  // whether it can be used.
  if (::mkdir(base.c_str(), S_IRWXU) != 0 && errno != EEXIST) return {};
  struct stat info {};
  // lstat does not follow a link, so a link in the folder's place fails S_ISDIR; the folder must
  // also belong to the effective user and give group and others no rights.
  if (::lstat(base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    return {};
  std::string folder = base + "/" + version;
  MakeFolder(folder);
  return IsUsableFolder(folder) ? folder : std::string();
}

// out changes only when the search succeeded and the found file can be read and written.
bool FoundReadWrite(bool found, const std::string& path, std::string& out) {
  if (!found || !CanReadAndWrite(path)) return false;
  out = path;
  return true;
}

}  // namespace

std::string UserSetupFolder(const std::string& product) {
  auto home = GetEnv("HOME");
  return home && !home->empty() ? *home + "/nvssetup/" + product : std::string();
}

// The effective user id in the name keeps each user's private folder apart.
std::string PrivateSetupFolder() { return corvant::platform::TempPath() + "corvant-setup-" + std::to_string(::geteuid()); }

bool FindSetupFile(const std::string& relativePath, std::string& out) {
  csfHandle context = SearchContext();
  if (!context) return false;
  char buffer[kSearchBufferSize];
  // A nonzero result is a failed search, and out is then left unchanged.
  if (csfSearch(context, relativePath.c_str(), buffer, sizeof buffer) != 0) return false;
  out = buffer;
  return true;
}

bool FindProductSetupFile(const std::string& product, const std::string& fileName, std::string& out) {
  std::string relative = product + "/" + kSetupVersion;
  if (!fileName.empty()) relative += "/" + fileName;
  // HOME is derived before searching, always on drive C: here.
  SetHomeFromHomePath("C:");
  return FindSetupFile(relative, out);
}

bool GetUserSetupFileCopy(const std::string& product, const std::string& version, const std::string& installedPath,
                          std::string& out) {
  const std::string fileName = FileNameOf(installedPath);
  std::string found;
  if (FoundReadWrite(FindProductSetupFile(product, fileName, found), found, out)) return true;

  auto home = GetEnv("HOME");
  if (!home) return false;
  // The program's own version folder has just been searched.
  if (version != kSetupVersion &&
      FoundReadWrite(FindSetupFile(product + "/" + version + "/" + fileName, found), found, out))
    return true;

  // Each level is made in turn because none of them need exist yet; MakeFolder skips one that
  // does.
  std::string folder = *home + "/nvssetup";
  MakeFolder(folder);
  folder += "/" + product;
  MakeFolder(folder);
  folder += "/" + version;
  MakeFolder(folder);
  if (!IsUsableFolder(folder)) {
    std::string native = ToNativePath(folder);
    struct stat info {};
    // Masking with 07777 keeps the permission and special bits and adds read, write and search for
    // the owner; the folder is then checked again.
    bool repaired = ::stat(native.c_str(), &info) == 0 &&
                    ::chmod(native.c_str(), (info.st_mode & 07777) | S_IRWXU) == 0 && IsUsableFolder(folder);
    // The fallback is taken when stat or chmod fails or the folder still cannot be used.
    if (!repaired) folder = PrivateFallbackFolder(version);
    if (folder.empty()) return false;
  }

  // out names the target from here on, even when the function then returns false.
  out = folder + "/" + fileName;
  if (!PathFileExists(out.c_str())) {
    // Nothing may stand in for a copy that failed: whatever is found here is
    // the user's copy from then on.
    if (!CopyFile(installedPath.c_str(), out.c_str(), TRUE)) return false;
    // The copy can carry the installed file's attributes, such as read-only; they are reset so the
    // copy can be written.
    SetFileAttributes(out.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  return CanReadAndWrite(out);
}

bool GetInstallToolsDir(std::string& out) {
  auto root = QueryInstallRoot();
  out = root ? JoinPath(*root, "tools") : ProgramFolder();
  return true;
}

bool CollectSetupFileLocations(const std::string& product, const std::string& subFolder, const std::string& fileName,
                               std::list<std::string>& locations) {
  // An empty file name collects nothing; the caller's list is only appended to, never cleared.
  if (fileName.empty()) return false;
  std::string tools;
  GetInstallToolsDir(tools);
  const std::string installed = JoinPath(JoinPath(tools, subFolder), fileName);

  auto drive = GetEnv("HOMEDRIVE");
  // Unlike FindProductSetupFile, HOMEDRIVE supplies the drive, with C: only when it is unset.
  SetHomeFromHomePath(drive ? *drive : std::string("C:"));
  if (csfHandle context = SearchContext()) {
    const std::string productFolder = "nvssetup/" + product;
    const std::string versionFolder = productFolder + "/" + kSetupVersion;
    char** matches = nullptr;
    // The matches come back as a null-terminated array; each string is copied and freed, then the
    // array itself.
    if (csfFullSearchDirList(context, fileName.c_str(), versionFolder.c_str(), productFolder.c_str(), &matches) == 0 &&
        matches) {
      for (char** match = matches; *match; ++match) {
        locations.emplace_back(*match);
        std::free(*match);
      }
      std::free(matches);
    }
  }
  // The installed file is appended last, after every match the search returned.
  if (PathFileExists(installed.c_str())) locations.push_back(installed);
  return true;
}

std::string FindFirstSetupFileLocation(const std::string& product, const std::string& subFolder,
                                       const std::string& fileName) {
  std::list<std::string> locations;
  CollectSetupFileLocations(product, subFolder, fileName, locations);
  // The front is the first search match when there is one, else the installed file.
  return locations.empty() ? std::string() : locations.front();
}

bool HasUserSetupFile(const std::string& product, const std::string& version, const std::string& path) {
  // A path that can itself be read and written counts as the user's own copy.
  if (CanReadAndWrite(path)) return true;
  auto home = GetEnv("HOME");
  if (!home) return false;
  const std::string fileName = FileNameOf(path);
  std::string found;
  if (FindSetupFile(product + "/" + version + "/" + fileName, found) && CanReadAndWrite(found)) return true;
  // This last check needs the file only to exist, not to be writable.
  return PathFileExists((*home + "/nvssetup/" + product + "/" + version + "/" + fileName).c_str());
}
