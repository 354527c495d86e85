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
#include "platform/testing/ProcessRecordingInteraction.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/WinUser.h"

namespace corvant::messages::testing {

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
  void ProvideOpener() { corvant::testing::ProvideFakeOpener(tools_); }

  corvant::testing::ScopedEnvironment environment_;
  corvant::testing::ProcessRecordingInteraction interaction_;
  corvant::testing::TempDir tools_;
};

// The lines of a file, each without its line end.
std::vector<std::string> ReadLines(const std::filesystem::path& path);

}  // namespace corvant::messages::testing
