// Watching a started process without waiting for it: the watching thread
// hears how it ended and no zombie stays behind, whether it ends at once,
// later, or by a signal. Real processes; the timers run on the scripted
// clock, stepped while the thread serves its queue.

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/Message.h"

namespace corvant::testing {
namespace {

// Whether the process is still a child of ours to reap: false once it was reaped.
bool StillOurs(platform::ProcessId process) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

class ProcessWatchTest : public ::testing::Test {
 protected:
  // Serves the thread's queue with the clock stepped until the watch has
  // heard the end, for at most ten seconds of real time.
  std::optional<DWORD> ServeUntilHeard(const std::optional<DWORD>& heard) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!heard && std::chrono::steady_clock::now() < deadline) {
      clock_.Advance(250);
      MSG msg;
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return heard;
  }

  ScriptedInteraction clock_;
};

TEST_F(ProcessWatchTest, TheWatchingThreadHearsTheExitAndTheProcessIsReaped) {
  struct Case {
    const char* what;
    const char* script;
    DWORD exitCode;
  };
  const Case cases[] = {
      {"a viewer that ends well", "sleep 0.3; exit 0", 0},
      {"an opener that fails after starting", "sleep 0.3; echo 'x-terminal-emulator: not found' >&2; exit 4", 4},
      {"a process ended by a signal", "sleep 0.3; kill -9 $$", 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::ProcessId process = platform::Interaction().StartProcess({"/bin/sh", {"-c", c.script}});
    ASSERT_NE(process, 0);
    std::optional<DWORD> heard;
    platform::Interaction().WatchProcess(process, [&](DWORD exitCode) { heard = exitCode; });
    EXPECT_FALSE(heard) << "the watch does not wait";
    ASSERT_TRUE(ServeUntilHeard(heard)) << "never heard of the end";
    EXPECT_EQ(*heard, c.exitCode);
    EXPECT_FALSE(StillOurs(process)) << "no zombie stays behind";
  }
}

TEST_F(ProcessWatchTest, AProcessThatHasEndedIsHeardAtOnce) {
  const platform::ProcessId process = platform::Interaction().StartProcess({"/bin/sh", {"-c", "exit 3"}});
  ASSERT_NE(process, 0);
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOWAIT), 0);
  std::optional<DWORD> heard;
  platform::Interaction().WatchProcess(process, [&](DWORD exitCode) { heard = exitCode; });
  EXPECT_EQ(heard, 3u);
  EXPECT_FALSE(StillOurs(process));
}

}  // namespace
}  // namespace corvant::testing
