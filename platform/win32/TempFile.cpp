#include "platform/win32/TempFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>

#include "platform/win32/FileSystem.h"
#include "platform/win32/LastError.h"

namespace corvant::platform {

namespace {

constexpr int kNameAttempts = 100;
// The random part of a name: its length and its letters.
constexpr std::size_t kRandomLength = 12;
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string RandomLetters(std::size_t count) {
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string letters;
  for (std::size_t i = 0; i < count; ++i) letters += kAlphabet[pick(source)];
  return letters;
}

bool HoldsSeparator(std::string_view text) { return text.find_first_of("/\\") != std::string_view::npos; }

// The file in a private folder that its process holds locked while it
// lives: a folder whose lock can be had belongs to a process that is gone
// (killed before it could remove it), wherever that process ran.
constexpr const char* kOwnerFile = ".owner";
constexpr std::string_view kFolderPrefix = "corvant-";

struct PrivateFolder {
  std::mutex mutex;
  std::string path;
  pid_t owner = 0;
  int lock = -1;
};

PrivateFolder& Folder() {
  static PrivateFolder folder;
  return folder;
}

void RemovePrivateFolder() {
  PrivateFolder& folder = Folder();
  // A forked child that exits must not take its parent's folder away.
  if (folder.path.empty() || folder.owner != ::getpid()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder.path, ignored);
}

// The folder's owner lock, held for as long as the process lives; -1 when
// it cannot be had.
int LockOwnerFile(const std::string& folder) {
  const std::string owner = folder + "/" + kOwnerFile;
  const int fd = ::open(owner.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  ::close(fd);
  return -1;
}

// The new folder's owner file, locked before it takes its name, so that no
// other process ever finds it unlocked while this one lives; -1 when the
// file system has no such locks (the folder then has no owner file).
int MakeOwnerFile(const std::string& folder) {
  std::string made;
  const int fd = OpenExclusiveFile(folder, ".owner-", ".tmp", made);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::rename(made.c_str(), (folder + "/" + kOwnerFile).c_str()) == 0)
    return fd;
  ::unlink(made.c_str());
  ::close(fd);
  return -1;
}

}  // namespace

int OpenExclusiveFile(const std::string& folder, std::string_view prefix, std::string_view suffix, std::string& path) {
  if (folder.empty() || HoldsSeparator(prefix) || HoldsSeparator(suffix)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  std::string base = folder.back() == '/' ? folder : folder + '/';
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string candidate = base + std::string(prefix) + RandomLetters(kRandomLength) + std::string(suffix);
    int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      path = candidate;
      return fd;
    }
    if (errno != EEXIST) break;
  }
  FailWithErrno();
  return -1;
}

bool IsExclusiveFileName(std::string_view name, std::string_view prefix, std::string_view suffix) {
  if (name.size() != prefix.size() + kRandomLength + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return false;
  return name.substr(prefix.size(), kRandomLength).find_first_not_of(kAlphabet) == std::string_view::npos;
}

std::string ExclusiveFileName(std::string_view prefix, std::string_view suffix) {
  return std::string(prefix) + RandomLetters(kRandomLength) + std::string(suffix);
}

void RemoveAbandonedPrivateFolders(const std::string& temporary) {
  std::error_code error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(temporary, error)) {
    const std::string path = entry.path().string();
    struct stat info {};
    if (!entry.path().filename().string().starts_with(kFolderPrefix) || ::lstat(path.c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
      continue;
    const int lock = LockOwnerFile(path);
    if (lock < 0) continue;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    ::close(lock);
  }
}

std::string PrivateTempDirectory() {
  PrivateFolder& folder = Folder();
  std::lock_guard lock(folder.mutex);
  if (!folder.path.empty()) return folder.path;
  RemoveAbandonedPrivateFolders(TempPath());
  std::string pattern = TempPath() + std::string(kFolderPrefix) + "XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    FailWithErrno();
    return {};
  }
  folder.lock = MakeOwnerFile(pattern);
  static const bool registered = std::atexit(RemovePrivateFolder) == 0;
  (void)registered;
  folder.path = pattern;
  folder.owner = ::getpid();
  return folder.path;
}

std::string CreateExclusiveTempFile(std::string_view prefix, std::string_view suffix) {
  std::string folder = PrivateTempDirectory();
  if (folder.empty()) return {};
  std::string path;
  int fd = OpenExclusiveFile(folder, prefix, suffix, path);
  if (fd < 0) return {};
  ::close(fd);
  return path;
}

}  // namespace corvant::platform
