/*
 * Calls the library's start function from a folder where ngspice can read its start-up file. If
 * the current folder holds the file or the user has an account entry, start runs in place.
 * Otherwise the function uses HOME when it is absolute and holds the file, or else makes a private
 * temporary folder with an empty file. It changes into that folder, calls start, and returns to
 * the original folder through a descriptor. PrivateFolder's destructor removes whatever it made
 * when the function returns.
 */
#include "server/worker/StartupFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "server/sim/SimulatorStartup.h"

namespace corvant::server {

namespace {

constexpr const char* kStartupFile = kSimulatorStartupFile;

// Must be called before anything else changes errno.
std::string Reason() { return ::strerrordesc_np(errno); }

bool HoldsStartupFile(const char* folder) {
  // An unset or relative HOME is never used.
  return folder && *folder == '/' && ::access((std::string(folder) + "/" + kStartupFile).c_str(), F_OK) == 0;
}

// A private folder with an empty start-up file, removed again once the
// library has read it.
class PrivateFolder {
 public:
  // The text says what could not be done, and where.
  bool Make(std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR falls back to /tmp as well.
    std::string root = tmp && *tmp ? tmp : "/tmp";
    std::string pattern = root + "/corvant-simworker-XXXXXX";
    // mkdtemp replaces the XXXXXX suffix in place, so pattern becomes the folder's path.
    if (!::mkdtemp(pattern.data())) {
      error = "it cannot make one in " + root + ": " + Reason();
      return false;
    }
    path_ = pattern;
    // O_EXCL makes the call fail rather than reuse an existing file.
    int file = ::open(StartupFile().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
      error = "it cannot write its start-up file in " + path_ + ": " + Reason();
      return false;
    }
    ::close(file);
    return true;
  }
  ~PrivateFolder() {
    // If Make never made the folder, there is nothing to remove. If only the file failed, rmdir
    // still removes the empty folder.
    if (path_.empty()) return;
    ::unlink(StartupFile().c_str());
    ::rmdir(path_.c_str());
  }
  const std::string& Path() const { return path_; }

 private:
  std::string StartupFile() const { return path_ + "/" + kStartupFile; }
  std::string path_;
};

}  // namespace

bool InStartupFolder(const std::function<void()>& start, std::string& error) {
  // An account entry means the library can find a home folder, so no folder change is needed.
  if (::access(kStartupFile, F_OK) == 0 || ::getpwuid(::getuid()) != nullptr) {
    start();
    return true;
  }
  const std::string why = "user id " + std::to_string(::getuid()) +
                          " has no account entry, so the simulator must start in a folder holding its start-up "
                          "file, and ";
  const char* home = std::getenv("HOME");
  // Declared before the folder is chosen, so its cleanup runs only at return, after start and
  // fchdir.
  PrivateFolder made;
  std::string folder;
  if (HoldsStartupFile(home)) {
    folder = home;
  } else if (made.Make(error)) {
    folder = made.Path();
  } else {
    error = why + error;
    return false;
  }
  // The descriptor lets the process return to the original folder without relying on its path.
  int current = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (current < 0) {
    error = why + "it cannot note the folder it runs in: " + Reason();
    return false;
  }
  if (::chdir(folder.c_str()) != 0) {
    error = why + "it cannot enter " + folder + ": " + Reason();
    ::close(current);
    return false;
  }
  start();
  bool back = ::fchdir(current) == 0;
  if (!back) error = "the simulator cannot return from " + folder + " to the folder it runs in: " + Reason();
  ::close(current);
  return back;
}

}  // namespace corvant::server
