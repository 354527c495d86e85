#include "app/document/ProfileLock.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "platform/win32/TempFile.h"

namespace corvant::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLockExtension = ".lock";
// What a stale lock is moved aside as while it is cleared: the lock's name,
// the clearer's process and this.
constexpr std::string_view kStaleSuffix = ".stale";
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
  const std::string aside = lockPath + "." + std::to_string(::getpid()) + std::string(kStaleSuffix);
  if (::rename(lockPath.c_str(), aside.c_str()) != 0) return;
  const std::optional<std::string> moved = platform::ReadFileContents(aside);
  if (moved && *moved != staleText) (void)::link(aside.c_str(), lockPath.c_str());
  ::unlink(aside.c_str());
}

// The process that moved a stale lock aside under this name, as ClearStale
// names it ("<lock>.<process>.stale"); 0 for any other name.
long ClearerOf(const std::string& name, const std::string& lockName) {
  if (!name.starts_with(lockName + ".") || !name.ends_with(kStaleSuffix)) return 0;
  const std::string number =
      name.substr(lockName.size() + 1, name.size() - lockName.size() - 1 - kStaleSuffix.size());
  if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::strtol(number.c_str(), nullptr, 10);
}

// Removes what lock takings and clearings of processes which ended meanwhile
// left beside the lock: the file a taker killed between writing and linking
// it wrote, and the stale lock a clearer killed before deleting it moved
// aside. Each names in its text the process whose lock it holds or was, and
// a stale one its clearer in its name: only when those have ended (on this
// host, where a stale lock is cleared) does it go. One that names no process
// yet may be a live program's, about to be linked: it stays.
void RemoveDeadLeftovers(const std::string& folder, const std::string& lockName) {
  const std::string prefix = "." + lockName + ".";
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    LockHolder clearer;
    clearer.host = HostName();
    clearer.process = ClearerOf(name, lockName);
    const bool taking = platform::IsExclusiveFileName(name, prefix, ".tmp");
    if ((!taking && clearer.process == 0) || fs::symlink_status(entry.path(), error).type() != fs::file_type::regular)
      continue;
    const std::optional<std::string> text = platform::ReadFileContents(entry.path().string());
    LockHolder holder;
    if (!text || !Parse(*text, holder) || !HasEnded(holder)) continue;
    if (taking || HasEnded(clearer)) ::unlink(entry.path().c_str());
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
      RemoveDeadLeftovers(folder, fs::path(lockPath).filename().string());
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
