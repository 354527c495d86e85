/*
 * Finds or makes the user's folder for the sockets and checks that a folder is private: a real
 * directory owned by the effective user with mode exactly 0700. PrivateRuntimeFolder prefers a
 * private XDG_RUNTIME_DIR and falls back to a per-uid folder in /tmp; either way the result passes
 * IsPrivateFolder or is refused.
 */
#include "platform/instance/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace corvant::instance {

namespace {

constexpr mode_t kPrivateMode = 0700;

bool Refuse(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

bool IsPrivateFolder(const std::string& folder, std::string* error) {
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) return Refuse(error, folder + ": " + std::strerror(errno));
  if (!S_ISDIR(info.st_mode)) return Refuse(error, folder + " is not a folder");
  if (info.st_uid != geteuid()) return Refuse(error, folder + " belongs to another user");
  // Masking with 07777 includes the setuid, setgid and sticky bits, so 01700 is refused just as
  // 0710 is.
  if ((info.st_mode & 07777) != kPrivateMode) return Refuse(error, folder + " is open to other users");
  return true;
}

bool PrivateRuntimeFolder(std::string& folder, std::string* error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // The runtime folder is used only when it is absolute and itself private.
  if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime)) {
    folder = std::string(runtime) + "/corvant";
  } else {
    folder = "/tmp/corvant-" + std::to_string(geteuid());
  }
  // Made here, it gets exactly the private mode whatever the umask says; a
  // folder that was there already must be private as it is.
  if (mkdir(folder.c_str(), kPrivateMode) == 0) {
    chmod(folder.c_str(), kPrivateMode);
  } else if (errno != EEXIST) {
    return Refuse(error, folder + ": " + std::strerror(errno));
  }
  // The folder is checked again even after being made here, which covers one that already existed.
  return IsPrivateFolder(folder, error);
}

}  // namespace corvant::instance
