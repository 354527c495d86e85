#include "platform/win32/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/win32/FileSystem.h"
#include "platform/win32/LastError.h"
#include "platform/win32/TempFile.h"

namespace fs = std::filesystem;

namespace corvant::platform {

namespace {

// The process's file-creation mask, read without changing it (umask(2) can
// only be read by setting it, which would race with other threads).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
  }
  return 022;
}

// The file a write must replace: the target of a symbolic link, else the path.
std::string ReplacedFile(const std::string& nativePath) {
  std::error_code error;
  if (!fs::is_symlink(nativePath, error)) return nativePath;
  fs::path resolved = fs::weakly_canonical(nativePath, error);
  return error ? nativePath : resolved.string();
}

// Gives the new file the model's group and permission bits. Only a superuser
// can give it the model's owner as well; others keep it theirs. A group the
// file cannot be given loses its rights rather than pass them to the
// writer's own group.
bool TakeAccess(int fd, const struct stat& model) {
  mode_t mode = model.st_mode & 07777;
  if (model.st_uid != ::geteuid() || model.st_gid != ::getegid()) {
    if (::fchown(fd, model.st_uid, model.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), model.st_gid) != 0)
      mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);
  }
  return ::fchmod(fd, mode) == 0;
}

// The temporary file of a replacement is named after the file it replaces.
constexpr std::string_view kTemporarySuffix = ".tmp";

// Whether a name in the target's folder is one a replacement of the target
// gives its new file.
bool IsLeftoverName(const std::string& target, const std::string& name) {
  return IsExclusiveFileName(name, TemporaryPrefix(target), kTemporarySuffix);
}

}  // namespace

std::string FolderOf(const std::string& target) {
  fs::path folder = fs::path(target).parent_path();
  return folder.empty() ? "." : folder.string();
}

std::string TemporaryPrefix(const std::string& target) { return "." + fs::path(target).filename().string() + "."; }

bool TakeAccessOf(int fd, const std::string& modelPath, bool folder) {
  struct stat model {};
  if (::stat(modelPath.c_str(), &model) != 0) return false;
  const mode_t readable = model.st_mode & (S_IRGRP | S_IROTH);
  // The program keeps writing its own files, also those of a read-only
  // profile; the model says who else may read or change them.
  model.st_mode = (model.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) | S_IRUSR | S_IWUSR;
  // A folder is entered by whoever may read what it holds.
  if (folder) model.st_mode |= S_IXUSR | readable >> 2;
  return TakeAccess(fd, model);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    // A write that takes nothing would never finish the text.
    if (put <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

DWORD FileTypeProblem(unsigned mode) {
  if (S_ISREG(mode)) return ERROR_SUCCESS;
  if (S_ISDIR(mode)) return ERROR_DIRECTORY_NOT_SUPPORTED;
  if (S_ISLNK(mode)) return ERROR_STOPPED_ON_SYMLINK;
  return ERROR_BAD_FILE_TYPE;
}

std::optional<std::string> ReadFileContents(const std::string& nativePath, std::size_t maxSize,
                                            const std::function<bool()>& stopped) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer for ever.
  int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    FailWithErrno();
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    FailWithErrno();
    ::close(fd);
    return std::nullopt;
  }
  // A FIFO, a device or a socket is no text file: reading it may never end.
  if (DWORD problem = FileTypeProblem(info.st_mode); problem != ERROR_SUCCESS) {
    ::close(fd);
    SetLastError(problem);
    return std::nullopt;
  }
  std::string text;
  bool ok = true;
  // Room for the whole file at once, so that a large one is not copied as it grows.
  text.reserve(std::min(static_cast<std::size_t>(info.st_size), maxSize));
  char block[65536];
  while (ok) {
    ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    if (text.size() + static_cast<std::size_t>(got) > maxSize) {
      errno = EFBIG;
      ok = false;
      break;
    }
    text.append(block, static_cast<std::size_t>(got));
    if (stopped && stopped()) {
      errno = ECANCELED;
      ok = false;
      break;
    }
  }
  int readError = errno;
  ::close(fd);
  if (!ok) {
    SetLastError(readError == EFBIG        ? ERROR_INVALID_DATA
                 : readError == ECANCELED ? ERROR_OPERATION_ABORTED
                                           : Win32ErrorFromErrno(readError));
    return std::nullopt;
  }
  return text;
}

int ReplaceSteps::CreateTemporary(const std::string& folder, const std::string& prefix, std::string& path) {
  return OpenExclusiveFile(folder, prefix, kTemporarySuffix, path);
}

bool ReplaceSteps::Write(int fd, std::string_view text) { return WriteAll(fd, text); }

bool ReplaceSteps::Sync(int fd) { return ::fsync(fd) == 0; }

bool ReplaceSteps::Close(int fd) { return ::close(fd) == 0; }

bool ReplaceSteps::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool ReplaceSteps::SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  int error = errno;
  ::close(fd);
  errno = error;
  return ok;
}

DWORD ReplaceFileContents(const std::string& nativePath, std::string_view contents) {
  ReplaceSteps steps;
  return ReplaceFileContents(nativePath, contents, steps);
}

DWORD ReplaceFileContents(const std::string& nativePath, std::string_view contents, ReplaceSteps& steps,
                          LinkAtPath link, const std::string& accessOf) {
  std::string target = link == LinkAtPath::Refuse ? nativePath : ReplacedFile(nativePath);
  struct stat old {};
  const bool present = ::lstat(target.c_str(), &old) == 0;
  DWORD problem = present ? FileTypeProblem(old.st_mode) : ERROR_SUCCESS;
  // A link that names no file yet is replaced by the new file, as before.
  if (problem == ERROR_STOPPED_ON_SYMLINK && link == LinkAtPath::ReplaceTarget) problem = ERROR_SUCCESS;
  if (problem != ERROR_SUCCESS) return problem;
  std::string folder = FolderOf(target);
  std::string temporary;
  int fd = steps.CreateTemporary(folder, TemporaryPrefix(target), temporary);
  if (fd < 0) return GetLastError();
  // What is replaced is a regular file here (a dangling link is none).
  struct stat original {};
  const bool copying = !accessOf.empty() && ::stat(accessOf.c_str(), &original) == 0 && S_ISREG(original.st_mode);
  const bool replacing = present && S_ISREG(old.st_mode);
  bool ok = steps.Write(fd, contents);
  if (copying || replacing)
    ok = ok && TakeAccess(fd, copying ? original : old);
  else
    ok = ok && ::fchmod(fd, 0666 & ~CurrentUmask()) == 0;
  ok = ok && steps.Sync(fd);
  int error = ok ? 0 : errno;
  if (!steps.Close(fd) && ok) {
    error = errno;
    ok = false;
  }
  if (ok && !steps.Rename(temporary, target)) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return Win32ErrorFromErrno(error);
  }
  return steps.SyncFolder(folder) ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
}

int RemoveLeftoverTemporaries(const std::string& nativePath) {
  const std::string target = ReplacedFile(nativePath);
  std::error_code error;
  int removed = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(FolderOf(target), error)) {
    // A replacement leaves files, never symbolic links.
    if (IsLeftoverName(target, entry.path().filename().string()) &&
        entry.symlink_status(error).type() == fs::file_type::regular &&
        ::unlink(entry.path().c_str()) == 0)
      ++removed;
  }
  return removed;
}

bool IsLeftoverTemporary(const std::string& nativePath, const std::string& candidate) {
  const std::string target = ReplacedFile(nativePath);
  const fs::path real(RealPath(candidate));
  return IsLeftoverName(target, real.filename().string()) &&
         real.parent_path() == fs::path(RealPath(FolderOf(target)));
}

std::string FileErrorText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "the file does not exist";
    case ERROR_ACCESS_DENIED:
      return "access is denied";
    case ERROR_DISK_FULL:
      return "the disk is full";
    case ERROR_INVALID_DATA:
      return "the file is too large";
    case ERROR_FILE_TOO_LARGE:
      return "the file would grow beyond the size allowed";
    case ERROR_DISK_QUOTA_EXCEEDED:
      return "the disk quota is used up";
    case ERROR_WRITE_PROTECT:
      return "the file system is read-only";
    case ERROR_BAD_FILE_TYPE:
      return "it is no regular file (a FIFO, a device or a socket)";
    case ERROR_DIRECTORY_NOT_SUPPORTED:
      return "it is a folder";
    case ERROR_DIRECTORY:
      return "a file stands where a folder is needed";
    case ERROR_STOPPED_ON_SYMLINK:
      return "it is a symbolic link, which Corvant does not write through";
    case ERROR_CANT_RESOLVE_FILENAME:
      return "its symbolic links lead round in a loop";
    case ERROR_OPERATION_ABORTED:
      return "the read was stopped";
    default:
      return "system error " + std::to_string(error);
  }
}

bool MayBeOutOfSpace(DWORD error) {
  return error == ERROR_DISK_FULL || error == ERROR_DISK_QUOTA_EXCEEDED || error == ERROR_GEN_FAILURE;
}

}  // namespace corvant::platform
