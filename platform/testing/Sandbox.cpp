/*
 * Gives each test process a private folder under the system temporary directory and points HOME,
 * TMPDIR, XDG_RUNTIME_DIR and the program's registry and windows variables at subfolders of it. It
 * also clears the user's own settings variables. An atexit handler removes the folder, but only in
 * the process that made it. PrepareFuzzProcess may first point TMPDIR at /dev/shm so that the
 * private folder is made there, then adds a "fuzz" subfolder. TempDir makes its own folder the
 * same way and removes it on destruction.
 */
#include "platform/testing/Sandbox.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corvant::testing {

namespace {
std::filesystem::path MakePrivateDir() {
  std::filesystem::path base = std::filesystem::temp_directory_path();
  std::string pattern = (base / "corvant-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place in the string's buffer and creates the folder with mode
  // 0700, so the returned string is the made folder's path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a private test folder");
  return pattern;
}

// A function-local static is built on first use, so any static initializer may reach it whatever
// the order of initialization.
std::filesystem::path& ProcessRoot() {
  static std::filesystem::path root;
  return root;
}

pid_t rootOwner = 0;

void RemoveProcessRoot() {
  // A forked child that exits must not take the test process's folder away.
  if (::getpid() != rootOwner) return;
  std::error_code ignored;
  std::filesystem::remove_all(ProcessRoot(), ignored);
}
}  // namespace

void PrepareTestProcess() {
  // A second call changes nothing: the first folder and environment stay.
  if (!ProcessRoot().empty()) return;
  ProcessRoot() = MakePrivateDir();
  rootOwner = ::getpid();
  std::atexit(RemoveProcessRoot);
  const auto& root = ProcessRoot();
  for (const char* sub : {"home", "tmp", "registry", "windows", "runtime"}) std::filesystem::create_directories(root / sub);
  // The XDG base directory rules require the runtime folder to be accessible by its owner alone
  // (0700).
  std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
  platform::SetEnv("HOME", (root / "home").string());
  platform::SetEnv("TMPDIR", (root / "tmp").string());
  platform::SetEnv("CORVANT_REGISTRY_DIR", (root / "registry").string());
  platform::SetEnv("CORVANT_WINDOWS_DIR", (root / "windows").string());
  platform::SetEnv("XDG_RUNTIME_DIR", (root / "runtime").string());
  // The user's own settings folders would otherwise leak into the tests.
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TEVRAINIPATH",
                           "CORVANT_INSTALL_ROOT"})
    platform::UnsetEnv(name);
}

const std::filesystem::path& PrepareFuzzProcess() {
  static const std::filesystem::path folder = [] {
    std::error_code error;
    // Only before the root exists: temp_directory_path reads TMPDIR, so MakePrivateDir then
    // creates the root in /dev/shm. PrepareTestProcess later resets TMPDIR to the root's tmp
    // subfolder.
    if (ProcessRoot().empty() && std::filesystem::is_directory("/dev/shm", error)) platform::SetEnv("TMPDIR", "/dev/shm");
    PrepareTestProcess();
    std::filesystem::path files = ProcessRoot() / "fuzz";
    std::filesystem::create_directories(files);
    return files;
  }();
  return folder;
}

TempDir::TempDir() : path_(MakePrivateDir()) {}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::WriteFile(const std::filesystem::path& name, const std::string& text) const {
  std::filesystem::path full = path_ / name;
  // Creates the parents, so a name such as "a/b.txt" works in an empty folder.
  std::filesystem::create_directories(full.parent_path());
  testing::WriteFile(full, text);
  return full;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::filesystem::path SourceDir() {
  auto dir = platform::GetEnv("CORVANT_TEST_SOURCE_DIR");
  // The environment variable, when set, overrides the folder fixed at build time.
  return dir ? std::filesystem::path(*dir) : std::filesystem::path(CORVANT_SOURCE_DIR);
}

}  // namespace corvant::testing
