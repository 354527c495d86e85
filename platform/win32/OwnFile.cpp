#include "platform/win32/OwnFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/win32/LastError.h"

namespace corvant::platform {

namespace {

// The code of an open that failed on the entry itself.
DWORD OpenError(int error) {
  switch (error) {
    // O_NOFOLLOW met a link.
    case ELOOP:
      return ERROR_STOPPED_ON_SYMLINK;
    case EISDIR:
      return ERROR_DIRECTORY_NOT_SUPPORTED;
    // A FIFO without a reader, a socket, a device without its driver.
    case ENXIO:
      return ERROR_BAD_FILE_TYPE;
    default:
      return Win32ErrorFromErrno(error);
  }
}

// What the descriptor of a write open turned out to be, made ready for
// plain blocking writes; ERROR_SUCCESS for a regular file.
DWORD PrepareOpenFile(int fd, OwnFileWrite how) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return Win32ErrorFromErrno(errno);
  if (DWORD problem = FileTypeProblem(info.st_mode); problem != ERROR_SUCCESS) return problem;
  // Only a file known to be regular loses its old contents.
  if (how == OwnFileWrite::Replace && ::ftruncate(fd, 0) != 0) return Win32ErrorFromErrno(errno);
  if (::fcntl(fd, F_SETFL, how == OwnFileWrite::Append ? O_APPEND : 0) != 0) return Win32ErrorFromErrno(errno);
  return ERROR_SUCCESS;
}

// The source's bytes into the new file, with its mode and time of writing,
// synced: ERROR_SUCCESS or why not.
DWORD CopyContents(int source, int copy, const struct stat& info, ReplaceSteps& steps) {
  std::string block(std::size_t{1} << 20, '\0');
  for (;;) {
    const ssize_t got = ::read(source, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Win32ErrorFromErrno(errno);
    if (got == 0) break;
    if (!steps.Write(copy, std::string_view(block.data(), static_cast<std::size_t>(got))))
      return Win32ErrorFromErrno(errno);
  }
  // The time of writing tells whether data is older than what it was made from.
  const struct timespec times[2] = {info.st_atim, info.st_mtim};
  if (::fchmod(copy, info.st_mode & 07777) != 0 || ::futimens(copy, times) != 0) return Win32ErrorFromErrno(errno);
  return steps.Sync(copy) ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
}

}  // namespace

DWORD OwnFilePlaceProblem(const std::string& nativePath) {
  struct stat entry {};
  if (::lstat(nativePath.c_str(), &entry) == 0) return FileTypeProblem(entry.st_mode);
  return errno == ENOENT ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
}

DWORD ReplaceOwnFile(const std::string& nativePath, std::string_view contents) {
  ReplaceSteps steps;
  return ReplaceOwnFile(nativePath, contents, steps);
}

DWORD ReplaceOwnFile(const std::string& nativePath, std::string_view contents, ReplaceSteps& steps,
                     const std::string& accessOf) {
  return ReplaceFileContents(nativePath, contents, steps, LinkAtPath::Refuse, accessOf);
}

DWORD MoveOwnFile(const std::string& from, const std::string& to, ReplaceSteps& steps) {
  if (const DWORD problem = OwnFilePlaceProblem(to); problem != ERROR_SUCCESS) return problem;
  const std::string folder = FolderOf(to);
  RemoveLeftoverTemporaries(to);
  if (steps.Rename(from, to)) return steps.SyncFolder(folder) ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
  if (errno != EXDEV) return Win32ErrorFromErrno(errno);
  const int source = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (source < 0) return OpenError(errno);
  struct stat info {};
  std::string temporary;
  int copy = -1;
  DWORD result = ::fstat(source, &info) == 0 ? FileTypeProblem(info.st_mode) : Win32ErrorFromErrno(errno);
  if (result == ERROR_SUCCESS) {
    copy = steps.CreateTemporary(folder, TemporaryPrefix(to), temporary);
    if (copy < 0) result = GetLastError();
  }
  if (copy >= 0) {
    result = CopyContents(source, copy, info, steps);
    if (!steps.Close(copy) && result == ERROR_SUCCESS) result = Win32ErrorFromErrno(errno);
    if (result == ERROR_SUCCESS && !steps.Rename(temporary, to)) result = Win32ErrorFromErrno(errno);
    if (result != ERROR_SUCCESS) ::unlink(temporary.c_str());
  }
  ::close(source);
  if (result != ERROR_SUCCESS) return result;
  if (!steps.SyncFolder(folder)) return Win32ErrorFromErrno(errno);
  return ::unlink(from.c_str()) == 0 ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
}

namespace {

// A new file at `to` holding what `from` holds, synced: with `mayLink` a
// second link to it where the file system has links, else a file of its own
// (a clone of its blocks where the file system makes one, else a copy).
DWORD PlaceFileAt(const std::string& from, const std::string& to, ReplaceSteps& steps, bool mayLink) {
  const int source = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (source < 0) return OpenError(errno);
  struct stat info {};
  DWORD result = ::fstat(source, &info) == 0 ? FileTypeProblem(info.st_mode) : Win32ErrorFromErrno(errno);
  int staged = -1;
  bool made = false;
  if (result == ERROR_SUCCESS && mayLink && ::link(from.c_str(), to.c_str()) == 0) {
    made = true;
    // The same file under a second name: what it holds must be on the disk
    // before anything relies on that name.
    staged = ::open(to.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    result = staged < 0 ? Win32ErrorFromErrno(errno) : steps.Sync(staged) ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
  } else if (result == ERROR_SUCCESS && mayLink && errno != EXDEV && errno != EPERM && errno != EOPNOTSUPP &&
             errno != EMLINK) {
    result = Win32ErrorFromErrno(errno);
  } else if (result == ERROR_SUCCESS) {
    // Another file system, one without links, or a file of its own asked for.
    staged = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    made = staged >= 0;
    if (staged < 0) {
      result = OpenError(errno);
    } else if (::ioctl(staged, FICLONE, source) == 0) {
      const struct timespec times[2] = {info.st_atim, info.st_mtim};
      result = ::fchmod(staged, info.st_mode & 07777) == 0 && ::futimens(staged, times) == 0 && steps.Sync(staged)
                   ? ERROR_SUCCESS
                   : Win32ErrorFromErrno(errno);
    } else {
      result = CopyContents(source, staged, info, steps);
    }
  }
  if (staged >= 0 && !steps.Close(staged) && result == ERROR_SUCCESS) result = Win32ErrorFromErrno(errno);
  ::close(source);
  // A name this call did not make (something stood there) is not removed.
  if (result != ERROR_SUCCESS && made) ::unlink(to.c_str());
  return result;
}

}  // namespace

DWORD StageOwnFile(const std::string& from, const std::string& to, ReplaceSteps& steps) {
  return PlaceFileAt(from, to, steps, true);
}

DWORD CopyOwnFile(const std::string& from, const std::string& to, ReplaceSteps& steps) {
  return PlaceFileAt(from, to, steps, false);
}

StdioFile OpenOwnFile(const std::string& nativePath, OwnFileWrite how, unsigned mode, const std::string& accessOf) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a reader.
  const int flags =
      O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (how == OwnFileWrite::Append ? O_APPEND : 0);
  const int fd = ::open(nativePath.c_str(), flags, static_cast<mode_t>(mode));
  if (fd < 0) {
    SetLastError(OpenError(errno));
    return nullptr;
  }
  DWORD problem = PrepareOpenFile(fd, how);
  // As far as this user may give it (a file someone else made stays theirs).
  if (problem == ERROR_SUCCESS && !accessOf.empty()) (void)TakeAccessOf(fd, accessOf);
  std::FILE* file = problem == ERROR_SUCCESS ? ::fdopen(fd, how == OwnFileWrite::Append ? "a" : "w") : nullptr;
  if (!file && problem == ERROR_SUCCESS) problem = Win32ErrorFromErrno(errno);
  if (!file) {
    ::close(fd);
    SetLastError(problem);
  }
  return StdioFile(file);
}

DWORD MakeOwnFolder(const std::string& nativePath, const std::string& accessOf) {
  const std::filesystem::path path(nativePath);
  const std::string parent = path.has_parent_path() ? path.parent_path().string() : std::string(".");
  const std::string name = path.filename().string();
  const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Win32ErrorFromErrno(errno);
  DWORD result = ERROR_SUCCESS;
  struct stat entry {};
  if (::mkdirat(folder, name.c_str(), 0777) != 0 && errno != EEXIST) {
    result = Win32ErrorFromErrno(errno);
  } else if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    result = Win32ErrorFromErrno(errno);
  } else if (!S_ISDIR(entry.st_mode)) {
    result = S_ISLNK(entry.st_mode) ? ERROR_STOPPED_ON_SYMLINK : ERROR_DIRECTORY;
  } else if (!accessOf.empty()) {
    // A folder someone else made stays as they made it.
    if (const int made = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); made >= 0) {
      if (entry.st_uid == ::geteuid()) (void)TakeAccessOf(made, accessOf, true);
      ::close(made);
    }
  }
  ::close(folder);
  return result;
}

}  // namespace corvant::platform
