/*
 * Checks the ShellExecute emulation, which hands a file or link to the desktop's opener program.
 * The fixture sets up a fake opener in tools_, and interaction_ records each process started,
 * supplies its exit code and says whether it is still running. The tests then read the recorded
 * program and arguments, or the returned code, where values above 32 mean success as on Windows.
 */
#include "platform/win32/Shell.h"

#include <gtest/gtest.h>

#include "platform/testing/ProcessRecordingInteraction.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Message.h"
#include "platform/win32/WinUser.h"

namespace {

using corvant::testing::TempDir;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { corvant::testing::ProvideFakeOpener(tools_, "/nonexistent:"); }
  // Calls with no window, parameters or folder, and casts the HINSTANCE result to a number so it
  // can be compared with 32 and the SE_ERR codes.
  static INT_PTR Open(LPCSTR verb, LPCSTR file) {
    return reinterpret_cast<INT_PTR>(ShellExecute(nullptr, verb, file, nullptr, nullptr, SW_SHOWNORMAL));
  }

  corvant::testing::ScopedEnvironment environment_;
  TempDir tools_;
  corvant::testing::ProcessRecordingInteraction interaction_;
};

TEST_F(ShellTest, OpenHandsTheFileToTheDesktopsOpenerAsOneArgument) {
  EXPECT_GT(Open("open", "/tmp/a page.html"), 32);
  // A null verb acts as "open", and a link holding ';' reaches the opener unchanged as a single
  // argument.
  EXPECT_GT(Open(nullptr, "https://example.com/?a=1;b"), 32);
  ASSERT_EQ(interaction_.started.size(), 2u);
  EXPECT_EQ(interaction_.started[0].program, (tools_ / "xdg-open").string());
  EXPECT_EQ(interaction_.started[0].arguments, std::vector<std::string>{"/tmp/a page.html"});
  EXPECT_EQ(interaction_.started[1].arguments, std::vector<std::string>{"https://example.com/?a=1;b"});
}

TEST_F(ShellTest, ANameLikeAnOptionIsPassedAsAPath) {
  Open("open", "-h.html");
  ASSERT_EQ(interaction_.started.size(), 1u);
  // A name starting with '-' gets a "./" prefix, so the opener cannot read it as an option.
  EXPECT_EQ(interaction_.started[0].arguments, std::vector<std::string>{"./-h.html"});
}

TEST_F(ShellTest, FailuresAreReportedAsWindowsDoes) {
  // The opener's exit code is mapped: 2 gives SE_ERR_FNF and 4 gives SE_ERR_NOASSOC.
  interaction_.exitCodeOfStarted = 2;
  EXPECT_EQ(Open("open", "/missing.pdf"), SE_ERR_FNF);
  interaction_.exitCodeOfStarted = 4;
  EXPECT_EQ(Open("open", "/x.pdf"), SE_ERR_NOASSOC);
  EXPECT_EQ(Open("print", "/x.pdf"), SE_ERR_NOASSOC);
  EXPECT_EQ(Open("open", ""), SE_ERR_NOASSOC);
  corvant::platform::SetEnv("PATH", "/nonexistent");
  EXPECT_EQ(Open("open", "/x.pdf"), SE_ERR_NOASSOC);
  // Only the two open calls on /missing.pdf and /x.pdf started a process. The "print" verb, the
  // empty name and a PATH without the opener each failed before starting one.
  EXPECT_EQ(interaction_.started.size(), 2u);
}

// An opener that runs the viewer itself ends only when the viewer does: the
// caller does not wait for that, and the opener is reaped once it ends.
TEST_F(ShellTest, AnOpenerStillRunningIsWatchedAndReapedWhenItEnds) {
  // The opener reports that it has not ended, yet Open returns success at once and does not reap
  // it.
  interaction_.stillRunning = true;
  EXPECT_GT(Open("open", "/tmp/a.pdf"), 32);
  EXPECT_EQ(interaction_.reaped, 0);
  interaction_.stillRunning = false;
  // Up to ten half-second clock steps, dispatching queued messages after each, so that whatever
  // watches the opener runs on this thread.
  for (int step = 0; step < 10 && interaction_.reaped == 0; ++step) {
    interaction_.Advance(500);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  EXPECT_EQ(interaction_.reaped, 1);
}

}  // namespace
