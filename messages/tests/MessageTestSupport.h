#pragma once
// What the message tests share: a fresh error manager and message service
// reading the catalogs of the source tree (or a test's own), a scripted
// interaction service that also records what the shell was asked to open,
// and the environment restored afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/MessageCatalogFolder.h"
#include "messages/zkErrorManager.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/WinUser.h"

namespace corvant::messages::testing {

// Records every program it is asked to start instead of starting it; the
// started program "ends" with the exit code the test chose.
class RecordingInteraction : public corvant::testing::ScriptedInteraction {
 public:
  platform::ProcessId StartProcess(const platform::ProcessRequest& request) override {
    started.push_back(request);
    return startSucceeds ? 4242 : 0;
  }
  DWORD WaitForProcess(platform::ProcessId, DWORD, DWORD* exitCode) override {
    if (exitCode) *exitCode = exitCodeOfStarted;
    return WAIT_OBJECT_0;
  }

  std::vector<platform::ProcessRequest> started;
  bool startSucceeds = true;
  DWORD exitCodeOfStarted = 0;
};

class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override { UseCatalogs(corvant::testing::SourceDir() / "messages" / "catalogs" / "ENU"); }
  void TearDown() override {
    zkErrorManager::ResetForTesting();
    SetMessageCatalogFolder("");
  }

  // Starts afresh with the catalogs of the folder.
  void UseCatalogs(const std::filesystem::path& folder) {
    zkErrorManager::ResetForTesting();
    SetMessageCatalogFolder(folder.string());
  }

  // Makes the desktop's opener findable on $PATH.
  void ProvideOpener() {
    auto opener = tools_.WriteFile("xdg-open", "#!/bin/sh\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    platform::SetEnv("PATH", tools_.Path().string());
  }

  corvant::testing::ScopedEnvironment environment_;
  RecordingInteraction interaction_;
  corvant::testing::TempDir tools_;
};

// The lines of a file, each without its line end.
std::vector<std::string> ReadLines(const std::filesystem::path& path);

}  // namespace corvant::messages::testing
