#include "platform/win32/Shell.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/WinUser.h"

namespace {

using corvant::testing::TempDir;

// Records the programs it is asked to start; they "end" with a chosen code.
class OpenerInteraction : public corvant::testing::ScriptedInteraction {
 public:
  corvant::platform::ProcessId StartProcess(const corvant::platform::ProcessRequest& request) override {
    started.push_back(request);
    return 77;
  }
  DWORD WaitForProcess(corvant::platform::ProcessId, DWORD, DWORD* exitCode) override {
    *exitCode = exitCode_;
    return WAIT_OBJECT_0;
  }
  std::vector<corvant::platform::ProcessRequest> started;
  DWORD exitCode_ = 0;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opener = tools_.WriteFile("xdg-open", "#!/bin/sh\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    corvant::platform::SetEnv("PATH", "/nonexistent:" + tools_.Path().string());
  }
  static INT_PTR Open(LPCSTR verb, LPCSTR file) {
    return reinterpret_cast<INT_PTR>(ShellExecute(nullptr, verb, file, nullptr, nullptr, SW_SHOWNORMAL));
  }

  corvant::testing::ScopedEnvironment environment_;
  TempDir tools_;
  OpenerInteraction interaction_;
};

TEST_F(ShellTest, OpenHandsTheFileToTheDesktopsOpenerAsOneArgument) {
  EXPECT_GT(Open("open", "/tmp/a page.html"), 32);
  EXPECT_GT(Open(nullptr, "https://example.com/?a=1;b"), 32);
  ASSERT_EQ(interaction_.started.size(), 2u);
  EXPECT_EQ(interaction_.started[0].program, (tools_ / "xdg-open").string());
  EXPECT_EQ(interaction_.started[0].arguments, std::vector<std::string>{"/tmp/a page.html"});
  EXPECT_EQ(interaction_.started[1].arguments, std::vector<std::string>{"https://example.com/?a=1;b"});
}

TEST_F(ShellTest, ANameLikeAnOptionIsPassedAsAPath) {
  Open("open", "-h.html");
  ASSERT_EQ(interaction_.started.size(), 1u);
  EXPECT_EQ(interaction_.started[0].arguments, std::vector<std::string>{"./-h.html"});
}

TEST_F(ShellTest, FailuresAreReportedAsWindowsDoes) {
  interaction_.exitCode_ = 2;
  EXPECT_EQ(Open("open", "/missing.pdf"), SE_ERR_FNF);
  interaction_.exitCode_ = 4;
  EXPECT_EQ(Open("open", "/x.pdf"), SE_ERR_NOASSOC);
  EXPECT_EQ(Open("print", "/x.pdf"), SE_ERR_NOASSOC);
  EXPECT_EQ(Open("open", ""), SE_ERR_NOASSOC);
  corvant::platform::SetEnv("PATH", "/nonexistent");
  EXPECT_EQ(Open("open", "/x.pdf"), SE_ERR_NOASSOC);
  EXPECT_EQ(interaction_.started.size(), 2u);
}

}  // namespace
