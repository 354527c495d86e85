/*
 * Starts real programs with SpawnProcess and waits for them with AwaitProcess. The tests check
 * that each argument reaches the program as one word with no shell in between. Given variables
 * override inherited ones in the child only, and the child inherits no open descriptor. A missing
 * program fails with ERROR_FILE_NOT_FOUND, and a wait stops at its time limit.
 */
#include "platform/win32/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "platform/win32/LastError.h"

namespace {

using corvant::platform::AwaitProcess;
using corvant::platform::ProcessRequest;
using corvant::platform::SpawnProcess;

// Starts the program and waits for it without a limit, returning its exit code. The starting value
// only shows when the wait never filled the code in.
DWORD RunToEnd(const ProcessRequest& request) {
  auto process = SpawnProcess(request);
  EXPECT_NE(process, 0);
  DWORD exitCode = 12345;
  EXPECT_EQ(AwaitProcess(process, INFINITE, &exitCode), WAIT_OBJECT_0);
  return exitCode;
}

TEST(Process, PassesEachArgumentAsOneWordWithoutAShell) {
  // A shell would split the word at its blank and run the command behind ";".
  EXPECT_EQ(RunToEnd({"/bin/sh", {"-c", "test \"$0\" = 'a b; exit 7'", "a b; exit 7"}}), 0u);
  // The child's exit status comes back as the exit code.
  EXPECT_EQ(RunToEnd({"/bin/sh", {"-c", "exit 3"}}), 3u);
}

// The child sees the given value over ours and inherits every other variable, while our own value
// stays as it was.
TEST(Process, GetsTheGivenVariablesOnTopOfOursWithoutChangingOurs) {
  corvant::platform::EnvironmentSnapshot snapshot;
  corvant::platform::SetEnv("CORVANT_TEST_GIVEN", "ours");
  corvant::platform::SetEnv("CORVANT_TEST_INHERITED", "ours");
  ProcessRequest request{"/bin/sh", {"-c", "test \"$CORVANT_TEST_GIVEN/$CORVANT_TEST_INHERITED\" = theirs/ours"}};
  request.environment["CORVANT_TEST_GIVEN"] = "theirs";
  EXPECT_EQ(RunToEnd(request), 0u);
  EXPECT_EQ(corvant::platform::GetEnv("CORVANT_TEST_GIVEN"), "ours");
}

TEST(Process, InheritsNoOpenFileOfTheCaller) {
  corvant::testing::TempDir dir;
  int fd = ::open((dir / "open.txt").c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  // Descriptor 47 would show under the child's /proc/self/fd if it were inherited. test -e exits
  // with 1 when it is not there.
  ASSERT_EQ(::dup2(fd, 47), 47);
  EXPECT_EQ(RunToEnd({"/bin/sh", {"-c", "test -e /proc/self/fd/47"}}), 1u);
  ::close(47);
  ::close(fd);
}

TEST(Process, ReportsAProgramThatCannotStart) {
  corvant::testing::TempDir dir;
  SetLastError(0);
  // A start that fails returns 0 and sets the last error.
  EXPECT_EQ(SpawnProcess({(dir / "missing").string(), {}}), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Process, StopsWaitingAtTheTimeLimit) {
  auto process = SpawnProcess({"/bin/sleep", {"30"}});
  ASSERT_NE(process, 0);
  // A 20 ms limit runs out long before the 30 s sleep ends. After the kill, a wait without limit
  // collects the process, and a later wait on it fails.
  EXPECT_EQ(AwaitProcess(process, 20, nullptr), WAIT_TIMEOUT);
  ::kill(static_cast<pid_t>(process), SIGKILL);
  EXPECT_EQ(AwaitProcess(process, INFINITE, nullptr), WAIT_OBJECT_0);
  EXPECT_EQ(AwaitProcess(process, 0, nullptr), WAIT_FAILED);
}

}  // namespace
