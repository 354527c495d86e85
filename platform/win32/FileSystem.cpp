/*
 * Maps the Win32 file calls onto POSIX and std::filesystem. Each Win32 function that takes a path
 * turns it into a native one through Native, does the work with stat, open, rename and the like,
 * and reports failure through FailWith or FailWithErrno, so GetLastError holds a Win32 code. The
 * read-only attribute is the owner-write bit throughout, so GetFileAttributes, SetFileAttributes,
 * DeleteFile, CopyFile and MoveFileEx agree on what read-only means. CopyFile and the
 * cross-file-system path of MoveFileEx share CopyNativeFile, which opens both ends without
 * blocking and checks their type before any byte moves. RealPath and SameFile resolve links by
 * walking the path one component at a time.
 */
#include "platform/win32/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <system_error>

#include "platform/win32/Environment.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "platform/win32/PathName.h"
#include "platform/win32/TextBuffer.h"

namespace fs = std::filesystem;

namespace corvant::platform {

namespace {

std::string Native(LPCSTR path) { return ToNativePath(path ? path : ""); }

bool HasOwnerWriteBit(const struct stat& info) { return (info.st_mode & S_IWUSR) != 0; }

// True only for an entry that exists, is not a folder and lacks its owner-write bit. stat follows
// links, so the answer is about the file a link names, and a missing file is not read-only.
bool IsReadOnlyFile(const std::string& nativePath) {
  struct stat info {};
  return ::stat(nativePath.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && !HasOwnerWriteBit(info);
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  // Takes the descriptor over; a negative value from a failed open is held but never closed.
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Copies in 64 KiB blocks on the stack until read reports end of file (true) or an error (false).
// Interrupted calls are retried, and the inner loop keeps writing until short writes have put the
// whole block.
bool CopyBytes(int from, int to) {
  char block[65536];
  for (;;) {
    ssize_t got = ::read(from, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    for (ssize_t done = 0; done < got;) {
      ssize_t put = ::write(to, block + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return false;
      done += put;
    }
  }
}

// Opens the file without waiting for a FIFO's other end, refuses it unless
// it is a regular file (or, for a source, a folder, which Windows refuses
// as access denied), and turns the descriptor back to blocking.
BOOL CheckCopyEnd(int fd, struct stat& info) {
  // A negative fd means the open itself failed, and errno still holds its reason.
  if (fd < 0 || ::fstat(fd, &info) != 0) return FailWithErrno();
  if (S_ISDIR(info.st_mode)) return FailWith(ERROR_ACCESS_DENIED);
  if (FileTypeProblem(info.st_mode) != ERROR_SUCCESS) return FailWith(ERROR_BAD_FILE_TYPE);
  // The ends were opened with O_NONBLOCK only so that opening a FIFO would not wait. Clearing the
  // status flags makes the copy's reads and writes block normally.
  return ::fcntl(fd, F_SETFL, 0) == 0 ? TRUE : FailWithErrno();
}

// As many links as the system follows in one path (its ELOOP limit).
constexpr int kMaxLinkHops = 40;

// Every check that can refuse runs before the target is opened with O_TRUNC, since that open is
// what destroys the old contents.
BOOL CopyNativeFile(const std::string& source, const std::string& target, bool failIfExists) {
  FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat from {};
  if (!CheckCopyEnd(in.get(), from)) return FALSE;
  struct stat to {};
  // stat follows links, so the checks below look at the file a link at the target names.
  bool targetExists = ::stat(target.c_str(), &to) == 0;
  if (targetExists && failIfExists) return FailWith(ERROR_FILE_EXISTS);
  // Truncating the target would destroy a source that is the same file.
  if (targetExists && (to.st_dev == from.st_dev && to.st_ino == from.st_ino)) return FailWith(ERROR_ACCESS_DENIED);
  // A FIFO, device or socket target is refused by its type before the open, so the caller gets
  // ERROR_BAD_FILE_TYPE.
  if (targetExists && FileTypeProblem(to.st_mode) == ERROR_BAD_FILE_TYPE) return FailWith(ERROR_BAD_FILE_TYPE);
  // A target without its owner-write bit is read-only in Win32 terms and is not replaced, even
  // where the process could write it.
  if (targetExists && !HasOwnerWriteBit(to)) return FailWith(ERROR_ACCESS_DENIED);
  // O_EXCL repeats the failIfExists check inside the open itself. A file made at the name after
  // the stat above therefore still fails the copy with ERROR_FILE_EXISTS.
  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | (failIfExists ? O_EXCL : 0);
  // A new file starts readable only by its owner while the bytes go in; the fchmod below then
  // gives it the source's bits.
  FileDescriptor out(::open(target.c_str(), flags, 0600));
  if (out.get() < 0) return errno == EEXIST ? FailWith(ERROR_FILE_EXISTS) : FailWithErrno();
  if (!CheckCopyEnd(out.get(), to)) return FALSE;
  // Masking with 07777 keeps the source's permission, setuid, setgid and sticky bits, so a
  // read-only source gives a read-only copy.
  if (!CopyBytes(in.get(), out.get()) || ::fchmod(out.get(), from.st_mode & 07777) != 0) {
    // The error is taken before unlink, which may change errno. Only a file this copy created is
    // removed; a target that existed before is not.
    DWORD error = Win32ErrorFromErrno(errno);
    if (!targetExists) ::unlink(target.c_str());
    return FailWith(error);
  }
  return TRUE;
}

}  // namespace

std::string CurrentDirectory() {
  std::error_code error;
  fs::path current = fs::current_path(error);
  if (error) {
    SetLastError(Win32ErrorFromErrno(error.value()));
    return {};
  }
  return current.string();
}

// /proc/self/exe is the Linux procfs link to the running program, so reading the link gives its
// path.
std::string ModuleFileName() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) {
    SetLastError(Win32ErrorFromErrno(error.value()));
    return {};
  }
  return program.string();
}

std::string TempPath() {
  auto folder = GetEnv("TMPDIR");
  std::string path = (folder && !folder->empty()) ? *folder : std::string("/tmp");
  // path is never empty here, because /tmp stands in for an unset or empty TMPDIR.
  if (path.back() != '/') path += '/';
  return path;
}

std::string WindowsDirectoryPath() {
  // The variables are tried in order, and an empty one counts as unset. Only CORVANT_WINDOWS_DIR
  // is a program path passed through ToNativePath; the other two are taken as native.
  if (auto chosen = GetEnv("CORVANT_WINDOWS_DIR"); chosen && !chosen->empty()) return ToNativePath(*chosen);
  if (auto state = GetEnv("XDG_STATE_HOME"); state && !state->empty()) return *state + "/corvant";
  if (auto home = GetEnv("HOME"); home && !home->empty()) return *home + "/.local/state/corvant";
  return {};
}

std::string WindowsDirectory() {
  const std::string folder = WindowsDirectoryPath();
  if (folder.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return {};
  }
  std::error_code error;
  // create_directories also makes missing parents and reports no error for a folder that already
  // exists.
  fs::create_directories(folder, error);
  if (error) {
    SetLastError(Win32ErrorFromErrno(error.value()));
    return {};
  }
  return folder;
}

bool IsWritableFile(const std::string& nativePath) {
  std::error_code error;
  fs::path path = fs::absolute(nativePath.empty() ? "." : nativePath, error);
  if (error) return false;
  for (;;) {
    struct stat info {};
    // The first entry that exists decides, and it needs both the owner-write bit and write access
    // for this process.
    if (::stat(path.c_str(), &info) == 0) return HasOwnerWriteBit(info) && ::access(path.c_str(), W_OK) == 0;
    // Only a missing entry moves the test up a level; any other stat error answers false. Example:
    // for /home/u/new/sub/a.ini with only /home/u present, the test falls to /home/u.
    if (errno != ENOENT || !path.has_relative_path()) return false;
    path = path.parent_path();
  }
}

// `left` holds the components still to walk and `reached` the prefix already resolved. This way,
// parts that do not exist yet are kept as written.
std::string RealPath(const std::string& nativePath) {
  std::error_code error;
  const fs::path absolute = fs::absolute(nativePath.empty() ? "." : nativePath, error);
  if (error) return nativePath;
  fs::path reached = absolute.root_path();
  const fs::path relative = absolute.relative_path();
  std::deque<fs::path> left(relative.begin(), relative.end());
  int hops = kMaxLinkHops;
  while (!left.empty()) {
    const fs::path part = std::move(left.front());
    left.pop_front();
    // A trailing separator yields an empty part ("a/b/" iterates as a, b and ""), and "." changes
    // nothing.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // ".." is applied to the resolved prefix, so it leaves the folder a link led to, not the one
      // written before the link.
      reached = reached.parent_path();
      continue;
    }
    const fs::path next = reached / part;
    // When the hops run out, or the entry cannot be looked at, the part is taken as a plain name.
    // symlink_status does not follow the link, so a dangling link is still seen and followed.
    if (hops > 0 && fs::is_symlink(fs::symlink_status(next, error))) {
      const fs::path target = fs::read_symlink(next, error);
      if (!error) {
        --hops;
        // The link's target stands in its place, read from the link's folder.
        const fs::path within = target.relative_path();
        // The target's components go in front of what is left while `reached` stays the link's
        // folder, so a relative target resolves from there. Example: /a/b with b -> ../c leaves
        // reached at /a and left as [.., c], giving /c.
        left.insert(left.begin(), within.begin(), within.end());
        if (target.is_absolute()) reached = target.root_path();
        continue;
      }
    }
    reached = next;
  }
  return reached.string();
}

bool SameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  // When both exist, equivalent compares device and inode, so hard links count as one file.
  // Otherwise the RealPath strings are compared, which also covers a file not yet made.
  if (fs::exists(first, error) && fs::exists(second, error)) return fs::equivalent(first, second, error);
  return RealPath(first) == RealPath(second);
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  // RENAME_NOREPLACE makes the kernel refuse an existing target in the same step as the rename.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL or ENOSYS mean the flag or the call is not supported here; any other failure, EEXIST
  // included, is final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot refuse in the rename itself: what stands at
  // the name is looked for first.
  struct stat entry {};
  // lstat rather than stat, so that even a dangling link at the name counts as something there.
  if (::lstat(to.c_str(), &entry) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace corvant::platform

using namespace corvant::platform;

// stat follows links, so a dangling link reports nothing. Example: a 0644 file gives
// FILE_ATTRIBUTE_NORMAL, a 0444 file FILE_ATTRIBUTE_READONLY, and a 0555 folder DIRECTORY |
// READONLY.
DWORD GetFileAttributes(LPCSTR path) {
  if (!path) {
    FailWith(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  struct stat info {};
  if (::stat(Native(path).c_str(), &info) != 0) {
    FailWithErrno();
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (!HasOwnerWriteBit(info)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL SetFileAttributes(LPCSTR path, DWORD attributes) {
  if (!path) return FailWith(ERROR_INVALID_PARAMETER);
  std::string native = Native(path);
  struct stat info {};
  if (::stat(native.c_str(), &info) != 0) return FailWithErrno();
  mode_t mode = info.st_mode & 07777;
  // Example: 0664 with READONLY becomes 0444, and 0444 without it becomes 0644, since only the
  // owner's bit comes back. Every other attribute bit is ignored.
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  return ::chmod(native.c_str(), mode) == 0 ? TRUE : FailWithErrno();
}

BOOL PathFileExists(LPCSTR path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path) return FailWith(ERROR_INVALID_PARAMETER);
  // Mode 0777 leaves the final bits to the umask; the security attributes are not used.
  if (::mkdir(Native(path).c_str(), 0777) == 0) return TRUE;
  return errno == ENOENT ? FailWith(ERROR_PATH_NOT_FOUND) : FailWithErrno();
}

BOOL DeleteFile(LPCSTR path) {
  if (!path) return FailWith(ERROR_INVALID_PARAMETER);
  std::string native = Native(path);
  // The read-only test follows a link to its target, while unlink removes the link itself.
  if (IsReadOnlyFile(native)) return FailWith(ERROR_ACCESS_DENIED);
  return ::unlink(native.c_str()) == 0 ? TRUE : FailWithErrno();
}

BOOL CopyFile(LPCSTR existing, LPCSTR target, BOOL failIfExists) {
  if (!existing || !target) return FailWith(ERROR_INVALID_PARAMETER);
  return CopyNativeFile(Native(existing), Native(target), failIfExists != FALSE);
}

BOOL MoveFileEx(LPCSTR existing, LPCSTR target, DWORD flags) {
  if (!existing || !target) return FailWith(ERROR_INVALID_PARAMETER);
  std::string from = Native(existing);
  std::string to = Native(target);
  const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
  struct stat info {};
  // lstat judges a link at the target as the link, not as what it names. Folders skip the
  // owner-write test, and rename decides for them.
  if (::lstat(to.c_str(), &info) == 0) {
    if (!replace) return FailWith(ERROR_ALREADY_EXISTS);
    if (!S_ISDIR(info.st_mode) && !HasOwnerWriteBit(info)) return FailWith(ERROR_ACCESS_DENIED);
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return TRUE;
  // Only a move across file systems (EXDEV) may fall back to copying, and only with
  // MOVEFILE_COPY_ALLOWED.
  if (errno != EXDEV || !(flags & MOVEFILE_COPY_ALLOWED)) return FailWithErrno();
  // Without MOVEFILE_REPLACE_EXISTING the copy refuses an existing target. The source is removed
  // only after a whole copy, and a failed unlink leaves both files.
  if (!CopyNativeFile(from, to, !replace)) return FALSE;
  return ::unlink(from.c_str()) == 0 ? TRUE : FailWithErrno();
}

DWORD GetCurrentDirectory(DWORD size, LPSTR buffer) {
  std::string current = CurrentDirectory();
  return current.empty() ? 0 : CopyOrNeeded(current, buffer, size);
}

BOOL SetCurrentDirectory(LPCSTR path) {
  if (!path) return FailWith(ERROR_INVALID_PARAMETER);
  return ::chdir(Native(path).c_str()) == 0 ? TRUE : FailWithErrno();
}

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
  if (module) return FailWith(ERROR_INVALID_HANDLE);
  std::string program = ModuleFileName();
  if (program.empty()) return 0;
  // The name fits only with room for its terminator, so size must exceed the length.
  if (buffer && size > program.size()) return CopyOrNeeded(program, buffer, size);
  CopyTruncated(program, buffer, size);
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  // Example: a 20-character name and size 20 give the truncated name, a return of 20 and
  // ERROR_INSUFFICIENT_BUFFER.
  return size;
}

DWORD GetTempPath(DWORD size, LPSTR buffer) { return CopyOrNeeded(TempPath(), buffer, size); }

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  std::string folder = WindowsDirectory();
  return folder.empty() ? 0 : CopyOrNeeded(folder, buffer, size);
}
