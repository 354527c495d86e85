#pragma once
// A test's own world: home folder, installation root, registry, Windows
// folder and temporary folder, and an environment put back after the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"

namespace corvant::environment::testing {

class EnvironmentSandbox : public ::testing::Test {
 protected:
  EnvironmentSandbox() {
    platform::SetEnv("HOME", home_.Path().string());
    platform::SetEnv("CORVANT_INSTALL_ROOT", root_.Path().string());
    platform::SetEnv("CORVANT_REGISTRY_DIR", registry_.Path().string());
    platform::SetEnv("CORVANT_WINDOWS_DIR", windows_.Path().string());
    platform::SetEnv("TMPDIR", temp_.Path().string());
    for (const char* name : {"TEVRAINIPATH", "HOMEPATH", "HOMEDRIVE", "BINROOTDIR", "OAPERUSERTLIBREG",
                             "KELVO_REGISTER_IN_HKLM", "NVN_KELVO_DISABLE_ADMIN_MODE", "systemroot", "LC_ALL",
                             "LC_MESSAGES", "LANG"})
      platform::UnsetEnv(name);
  }

  std::string Home() const { return home_.Path().string(); }
  std::string Root() const { return root_.Path().string(); }
  std::string Temp() const { return temp_.Path().string(); }
  std::string WindowsFolder() const { return windows_.Path().string(); }
  // Writes a file below the installation root.
  std::string Install(const std::string& relative, const std::string& text) const {
    return root_.WriteFile(relative, text).string();
  }
  std::string WriteHome(const std::string& relative, const std::string& text) const {
    return home_.WriteFile(relative, text).string();
  }
  void NoInstallRoot() const { platform::SetEnv("CORVANT_INSTALL_ROOT", (root_ / "missing").string()); }

  // Declared first so that it puts the environment back last.
  corvant::testing::ScopedEnvironment environment_;
  corvant::testing::TempDir home_;
  corvant::testing::TempDir root_;
  corvant::testing::TempDir registry_;
  corvant::testing::TempDir windows_;
  corvant::testing::TempDir temp_;
};

}  // namespace corvant::environment::testing
