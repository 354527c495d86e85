/*
 * Gets the installation root from the installation library, initialising the library only when a
 * first question gives nothing, and names the running program's file and folder from its module
 * path.
 */
#include "foundation/ini/InstallRoot.h"

#include <cstdlib>
#include <memory>

#include "platform/install/InstallLibrary.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

using corvant::platform::IsPathSeparator;

std::optional<std::string> AskInstallRoot() {
  // The library's string is released with free when root goes out of scope; a null result means no
  // root.
  std::unique_ptr<char, decltype(&std::free)> root(nvsGetInstallRoot(), &std::free);
  if (!root) return std::nullopt;
  return std::string(root.get());
}

std::optional<std::string> QueryInstallRoot() {
  if (auto root = AskInstallRoot()) return root;
  // argv must hold writable char pointers, so the name lives in a static array.
  static char program[] = "nvs_root.exe";
  char* argv[] = {program, nullptr};
  int argc = 1;
  nvsInit(&argc, argv);
  return AskInstallRoot();
}

std::string ProgramFolder() {
  auto parts = corvant::platform::SplitPath(corvant::platform::ModuleFileName());
  return parts.drive + parts.dir;
}

std::string ProgramFileName() {
  auto parts = corvant::platform::SplitPath(corvant::platform::ModuleFileName());
  return parts.fname + parts.ext;
}

std::string JoinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  bool left = IsPathSeparator(a.back());
  bool right = IsPathSeparator(b.front());
  // Example: "a/" and "/b" give "a/b"; "a/" and "b" give "a/b"; "a" and "b" give "a/b".
  if (left && right) return a + b.substr(1);
  return left || right ? a + b : a + "/" + b;
}
