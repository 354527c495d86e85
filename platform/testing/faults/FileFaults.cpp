// A library a test preloads (LD_PRELOAD) into a program it starts, so that
// the program meets what a machine does to it while it changes its files:
//
// - CORVANT_FAULT_FOLDER: the folder whose files count; nothing happens
//   without it, nor in a process whose program is not named
//   CORVANT_FAULT_PROGRAM (when set: the programs it starts inherit the
//   library too). A change is a rename onto or off a path in it, or the
//   removal of one (rename, renameat, renameat2, unlink, unlinkat, rmdir,
//   remove), counted once it has succeeded.
// - CORVANT_FAULT_KILL_AFTER=n: the program is killed (SIGKILL, as by a
//   power cut or the out-of-memory killer) right after the n-th change,
//   counted from the first rename onto a file named CORVANT_FAULT_ARM when
//   that is set (that rename itself is the first), else from the start, up
//   to the removal of a file of that name (the last one counted).
//   Each change counted is written to standard error as
//   "file fault: change N: <call> <path>" so that a test can tell how many
//   steps there were.
// - CORVANT_FAULT_SIGNAL=number: that signal is raised instead of SIGKILL
//   (SIGTERM, say, to stop the program between two changes as a user does).
// - CORVANT_FAULT_OTHER_FILE_SYSTEM=folder: a rename from outside that
//   folder onto a path in it fails with EXDEV, as one between two file
//   systems does.
// - CORVANT_FAULT_SIGNAL_AT_READ=name: the first time the program opens a
//   file of that name in the folder for reading, it gets the signal
//   CORVANT_FAULT_SIGNAL (by the thread that opens it, before the open), so
//   that the read which follows meets a signal that has come, as a user's
//   Ctrl+C or kill meets a read of a large file.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <string>

namespace {

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool Within(const char* path, const char* folder) {
  if (!path || !folder) return false;
  const std::size_t length = strlen(folder);
  return strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

bool NamedAs(const char* path, const char* name) {
  if (!path || !name) return false;
  const char* slash = strrchr(path, '/');
  return strcmp(slash ? slash + 1 : path, name) == 0;
}

int g_changes = 0;
bool g_armed = false;
bool g_disarmed = false;

// The folder whose files count in this process; null when none does.
const char* Folder() {
  static const bool thisProgram = [] {
    const char* program = Setting("CORVANT_FAULT_PROGRAM");
    if (!program) return true;
    char self[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 && NamedAs(self, program);
  }();
  return thisProgram ? Setting("CORVANT_FAULT_FOLDER") : nullptr;
}

// A change that succeeded: counted, said, and maybe the last one.
void Changed(const char* call, const char* path, const char* other = nullptr) {
  const char* folder = Folder();
  if (!Within(path, folder) && !Within(other, folder)) return;
  const char* arm = Setting("CORVANT_FAULT_ARM");
  if (!g_armed) g_armed = !arm || (other && NamedAs(other, arm));
  if (!g_armed || g_disarmed) return;
  ++g_changes;
  g_disarmed = arm && !other && NamedAs(path, arm);
  const std::string line = "file fault: change " + std::to_string(g_changes) + ": " + call + " " +
                           (other ? other : path) + "\n";
  [[maybe_unused]] const ssize_t written = ::write(2, line.data(), line.size());
  const char* killAfter = Setting("CORVANT_FAULT_KILL_AFTER");
  const char* signal = Setting("CORVANT_FAULT_SIGNAL");
  if (killAfter && g_changes == std::atoi(killAfter)) ::kill(::getpid(), signal ? std::atoi(signal) : SIGKILL);
}

// Whether the rename is one between two file systems.
bool Foreign(const char* from, const char* target) {
  const char* other = Setting("CORVANT_FAULT_OTHER_FILE_SYSTEM");
  if (!Folder() || !Within(target, other) || Within(from, other)) return false;
  errno = EXDEV;
  return true;
}

template <class Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

std::atomic<bool> g_signalledAtRead = false;

// An open of the path with the flags is about to be made.
void Opening(const char* path, int flags) {
  const char* name = Setting("CORVANT_FAULT_SIGNAL_AT_READ");
  const char* signal = Setting("CORVANT_FAULT_SIGNAL");
  if (!name || !signal || (flags & O_ACCMODE) != O_RDONLY || !Within(path, Folder()) || !NamedAs(path, name)) return;
  if (!g_signalledAtRead.exchange(true)) ::raise(std::atoi(signal));
}

// The mode an open passes on when it may make the file.
mode_t ModeOf(int flags, va_list arguments) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  static const auto real = Real<int (*)(const char*, int, ...)>("open");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  Opening(path, flags);
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  static const auto real = Real<int (*)(const char*, int, ...)>("open64");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  Opening(path, flags);
  return real(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  Opening(path, flags);
  return real(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
  static const auto real = Real<int (*)(int, const char*, int, ...)>("openat64");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  Opening(path, flags);
  return real(folder, path, flags, mode);
}

int rename(const char* from, const char* to) {
  static const auto real = Real<int (*)(const char*, const char*)>("rename");
  if (Foreign(from, to)) return -1;
  const int result = real(from, to);
  if (result == 0) Changed("rename", from, to);
  return result;
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
  if (Foreign(from, to)) return -1;
  const int result = real(fromFolder, from, toFolder, to);
  if (result == 0) Changed("renameat", from, to);
  return result;
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
  static const auto real = Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  if (Foreign(from, to)) return -1;
  const int result = real(fromFolder, from, toFolder, to, flags);
  if (result == 0) Changed("renameat2", from, to);
  return result;
}

int unlink(const char* path) {
  static const auto real = Real<int (*)(const char*)>("unlink");
  const int result = real(path);
  if (result == 0) Changed("unlink", path);
  return result;
}

int unlinkat(int folder, const char* path, int flags) {
  static const auto real = Real<int (*)(int, const char*, int)>("unlinkat");
  const int result = real(folder, path, flags);
  if (result == 0) Changed("unlinkat", path);
  return result;
}

int rmdir(const char* path) {
  static const auto real = Real<int (*)(const char*)>("rmdir");
  const int result = real(path);
  if (result == 0) Changed("rmdir", path);
  return result;
}

int remove(const char* path) {
  static const auto real = Real<int (*)(const char*)>("remove");
  const int result = real(path);
  if (result == 0) Changed("remove", path);
  return result;
}

}  // extern "C"
