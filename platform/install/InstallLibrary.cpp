/*
 * Implements the installation library's C interface. The install root comes from an environment
 * setting or from where the running program lives; the setup searches build paths under $HOME.
 * Every text handed out is a malloc'd copy for the caller to free. nvsGetInstallRoot answers only
 * after nvsInit, and csfInitialize hands out one shared context that the searches only check for
 * null.
 */
#include "platform/install/InstallLibrary.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/win32/Environment.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

namespace fs = std::filesystem;

// Searches read the environment afresh each time, so a context holds nothing
// and every caller shares the one.
struct csfContext {};

namespace {

// Set by nvsInit and never cleared.
bool g_initialised = false;

std::optional<std::string> InstallRoot() {
  if (auto configured = corvant::platform::GetEnv("CORVANT_INSTALL_ROOT")) {
    std::error_code error;
    // An empty setting means no root at all; it does not fall back to the program's folder.
    if (configured->empty()) return std::nullopt;
    fs::path root = fs::path(corvant::platform::ToNativePath(*configured)).lexically_normal();
    if (!fs::is_directory(root, error)) return std::nullopt;
    // lexically_normal keeps a trailing separator as an empty filename, so "/x/" becomes "/x"
    // here. A bare root such as "/" stays as it is.
    if (!root.has_filename() && root.has_parent_path() && root != root.root_path()) root = root.parent_path();
    return root.string();
  }
  fs::path program = corvant::platform::ModuleFileName();
  fs::path folder = program.parent_path();
  // A program at /opt/c/bin/app gives /opt/c; a program anywhere else gives no root.
  if (folder.filename() != "bin" || !folder.has_parent_path()) return std::nullopt;
  return folder.parent_path().string();
}

std::optional<fs::path> HomeFolder() {
  auto home = corvant::platform::GetEnv("HOME");
  if (!home || home->empty()) return std::nullopt;
  return fs::path(corvant::platform::ToNativePath(*home));
}

char* CopyText(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  // Copies the terminator too; the result is null when malloc fails.
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  // The error_code overload makes an unreadable path count as absent instead of throwing.
  return fs::exists(path, error);
}

}  // namespace

extern "C" {

int nvsInit(int*, char**) {
  g_initialised = true;
  return 0;
}

char* nvsGetInstallRoot(void) {
  if (!g_initialised) return nullptr;
  auto root = InstallRoot();
  return root ? CopyText(*root) : nullptr;
}

int csfInitialize(csfHandle* context) {
  if (!context) return -1;
  static csfContext shared;
  *context = &shared;
  return 0;
}

int csfSearch(csfHandle context, const char* relativePath, char* buffer, int bufferSize) {
  if (!context || !relativePath || !*relativePath || !buffer || bufferSize <= 0) return -1;
  auto home = HomeFolder();
  if (!home) return 1;
  // relative_path drops any leading root, so "/P/a.ini" is still looked up below nvssetup.
  fs::path candidate = *home / "nvssetup" / fs::path(relativePath).relative_path();
  if (!Exists(candidate)) return 1;
  std::string found = candidate.lexically_normal().string();
  // The terminator needs one more byte, so an 8-byte buffer holds at most 7 characters; on 2 the
  // buffer is left untouched.
  if (found.size() >= static_cast<std::size_t>(bufferSize)) return 2;
  std::memcpy(buffer, found.c_str(), found.size() + 1);
  return 0;
}

int csfFullSearchDirList(csfHandle context, const char* fileName, const char* dir1, const char* dir2,
                         char*** result) {
  if (!context || !fileName || !*fileName || !result) return -1;
  std::vector<std::string> matches;
  if (auto home = HomeFolder()) {
    for (const char* dir : {dir1, dir2}) {
      if (!dir) continue;
      fs::path candidate = *home / fs::path(dir).relative_path() / fileName;
      std::error_code error;
      // Only regular files count here, whereas csfSearch also accepts folders.
      if (fs::is_regular_file(candidate, error)) matches.push_back(candidate.lexically_normal().string());
    }
  }
  // The extra calloc'd slot is zero and ends the list; with no matches the array holds only that
  // null.
  char** list = static_cast<char**>(std::calloc(matches.size() + 1, sizeof(char*)));
  if (!list) return -1;
  for (std::size_t i = 0; i < matches.size(); ++i) list[i] = CopyText(matches[i]);
  *result = list;
  return 0;
}

}  // extern "C"
