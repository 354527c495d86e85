#pragma once
// For tests of what other programs the code starts: a scripted interaction
// service that records each program it is asked to start instead of starting
// it, and a desktop opener for the shell to find.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/Environment.h"
#include "platform/win32/Process.h"

namespace corvant::testing {

// A started program "ends" at once with the exit code the test chose, or
// runs on while stillRunning is set; with startSucceeds false, starting
// fails. Each wait that found it ended counts as its reaping.
class ProcessRecordingInteraction : public ScriptedInteraction {
 public:
  platform::ProcessId StartProcess(const platform::ProcessRequest& request) override {
    started.push_back(request);
    return startSucceeds ? kRecordedProcess : 0;
  }
  DWORD WaitForProcess(platform::ProcessId, DWORD, DWORD* exitCode) override {
    if (stillRunning) return WAIT_TIMEOUT;
    if (exitCode) *exitCode = exitCodeOfStarted;
    ++reaped;
    return WAIT_OBJECT_0;
  }

  std::vector<platform::ProcessRequest> started;
  bool startSucceeds = true;
  bool stillRunning = false;
  DWORD exitCodeOfStarted = 0;
  int reaped = 0;

 private:
  static constexpr platform::ProcessId kRecordedProcess = 4242;
};

// Writes a do-nothing "xdg-open" into the folder and sets $PATH to
// searchedBefore (folders ending in ":", searched first) and then the folder,
// so that the shell finds the desktop's opener there.
inline void ProvideFakeOpener(const TempDir& folder, std::string_view searchedBefore = {}) {
  std::filesystem::path opener = folder.WriteFile("xdg-open", "#!/bin/sh\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  platform::SetEnv("PATH", std::string(searchedBefore) + folder.Path().string());
}

}  // namespace corvant::testing
