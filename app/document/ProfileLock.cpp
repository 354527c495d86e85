#include "app/document/ProfileLock.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "platform/win32/TempFile.h"

namespace corvant::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLockExtension = ".lock";
// How often a stale lock is cleared away and the lock tried again.
constexpr int kTakeAttempts = 3;
// Others may read who holds a profile.
constexpr mode_t kLockMode = 0644;

std::string UserName() {
  if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name) return entry->pw_name;
  return std::to_string(::geteuid());
}

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

// The start time of the process (field 22 of its stat line, after the name
// in parentheses, which may itself hold blanks); 0 when it cannot be read.
unsigned long long StartTimeOf(long process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  const std::size_t nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return 0;
  std::istringstream fields(line.substr(nameEnd + 1));
  std::string field;
  constexpr int kFieldsBeforeStart = 19;  // fields 3 to 21
  for (int i = 0; i < kFieldsBeforeStart; ++i) fields >> field;
  unsigned long long started = 0;
  return fields >> started ? started : 0;
}

std::string Format(const LockHolder& holder) {
  return "user=" + holder.user + "\nhost=" + holder.host + "\nprocess=" + std::to_string(holder.process) +
         "\nstarted=" + std::to_string(holder.started) + "\n";
}

// False when the text names no holder (a file some other tool made or cut short).
bool Parse(const std::string& text, LockHolder& holder) {
  LockHolder read;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "user") read.user = value;
    if (key == "host") read.host = value;
    if (key == "process") read.process = std::strtol(value.c_str(), nullptr, 10);
    if (key == "started") read.started = std::strtoull(value.c_str(), nullptr, 10);
  }
  holder = read;
  return !read.host.empty() && read.process > 0;
}

// Only a process of this host can be known to have ended: it is gone, or
// its number now belongs to a process started at another time.
bool HasEnded(const LockHolder& holder) {
  if (holder.host != HostName()) return false;
  if (::kill(static_cast<pid_t>(holder.process), 0) != 0 && errno == ESRCH) return true;
  return holder.started != 0 && StartTimeOf(holder.process) != holder.started;
}

// Moves the stale lock aside before deleting it, so that of two programs
// clearing it only one does; a lock that a third took meanwhile (the text
// moved is not the stale one) is put back.
void ClearStale(const std::string& lockPath, const std::string& staleText) {
  const std::string aside = lockPath + "." + std::to_string(::getpid()) + ".stale";
  if (::rename(lockPath.c_str(), aside.c_str()) != 0) return;
  const std::optional<std::string> moved = platform::ReadFileContents(aside);
  if (moved && *moved != staleText) (void)::link(aside.c_str(), lockPath.c_str());
  ::unlink(aside.c_str());
}

// Removes the files that lock takings of processes which ended meanwhile
// (killed between writing and linking) left beside the lock. One that names
// no process yet may be a live program's, about to be linked: it stays.
void RemoveDeadTemporaries(const std::string& folder, const std::string& prefix) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!platform::IsExclusiveFileName(name, prefix, ".tmp") || !entry.is_regular_file(error)) continue;
    const std::optional<std::string> text = platform::ReadFileContents(entry.path().string());
    LockHolder holder;
    if (text && Parse(*text, holder) && HasEnded(holder)) ::unlink(entry.path().c_str());
  }
}

std::string Failure(const std::string& lockPath, int error) { return lockPath + ": " + std::strerror(error); }

}  // namespace

std::string LockHolder::Describe() const {
  if (!NamesProgram()) {
    return "the lock file " + lockFile +
           " names no program; if no program has the profile open, that file is left over and can be removed";
  }
  return (user.empty() ? std::string("someone") : user) + " on host " + host + ", process " + std::to_string(process);
}

std::string ProfileLock::LockPathOf(const std::string& profilePath) { return profilePath + kLockExtension; }

bool ProfileLock::IsHeld(const std::string& profilePath) {
  const std::string lockPath = LockPathOf(profilePath);
  std::error_code error;
  if (!fs::exists(fs::symlink_status(lockPath, error))) return false;
  const std::optional<std::string> text = platform::ReadFileContents(lockPath);
  LockHolder holder;
  return !text || !Parse(*text, holder) || !HasEnded(holder);
}

LockHolder ProfileLock::ThisProcess() {
  LockHolder self;
  self.user = UserName();
  self.host = HostName();
  self.process = static_cast<long>(::getpid());
  self.started = StartTimeOf(self.process);
  return self;
}

ProfileLock::Result ProfileLock::Take(const std::string& profilePath, LockHolder& holder, std::string& error) {
  Release();
  const std::string lockPath = LockPathOf(profilePath);
  const fs::path folderPath = fs::path(lockPath).parent_path();
  const std::string folder = folderPath.empty() ? "." : folderPath.string();
  const std::string contents = Format(ThisProcess());
  const std::string prefix = "." + fs::path(lockPath).filename().string() + ".";
  for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
    std::string written;
    const int fd = platform::OpenExclusiveFile(folder, prefix, ".tmp", written);
    if (fd < 0) {
      error = Failure(lockPath, errno);
      return Result::kFailed;
    }
    int failure = platform::WriteAll(fd, contents) && ::fchmod(fd, kLockMode) == 0 ? 0 : errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::link(written.c_str(), lockPath.c_str()) != 0) failure = errno;
    ::unlink(written.c_str());
    if (failure == 0) {
      m_path = lockPath;
      m_contents = contents;
      RemoveDeadTemporaries(folder, prefix);
      return Result::kTaken;
    }
    if (failure != EEXIST) {
      error = Failure(lockPath, failure);
      return Result::kFailed;
    }
    const std::optional<std::string> found = platform::ReadFileContents(lockPath);
    // Released since the link failed: try again.
    if (!found && GetLastError() == ERROR_FILE_NOT_FOUND) continue;
    if (!found || !Parse(*found, holder) || !HasEnded(holder)) {
      holder.lockFile = lockPath;
      return Result::kHeld;
    }
    ClearStale(lockPath, *found);
  }
  holder.lockFile = lockPath;
  return Result::kHeld;
}

void ProfileLock::Release() {
  if (m_path.empty()) return;
  // A lock cleared by someone who took this one for stale is theirs now.
  const std::optional<std::string> found = platform::ReadFileContents(m_path);
  if (found && *found == m_contents) ::unlink(m_path.c_str());
  m_path.clear();
  m_contents.clear();
}

}  // namespace corvant::app
