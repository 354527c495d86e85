/*
 * Starts programs with posix_spawn and waits for or signals them as children of this process.
 * SpawnProcess returns the child's pid as the ProcessId, and AwaitProcess reaps the child by
 * polling. TerminateChild signals a child only while it has not been reaped, so it must come
 * before the AwaitProcess that reports the end; after that the id is no child of ours.
 */
#include "platform/win32/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/win32/Environment.h"
#include "platform/win32/LastError.h"
#include "platform/win32/PathName.h"

namespace corvant::platform {

ProcessId SpawnProcess(const ProcessRequest& request) {
  std::string program = ToNativePath(request.program);
  std::vector<char*> argv;
  argv.push_back(program.data());
  // argv needs writable char pointers, so the arguments are copied into words that live until the
  // spawn returns.
  std::vector<std::string> words = request.arguments;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // A copy taken under the environment's lock, never environ itself, which
  // another thread of ours may be changing.
  std::vector<std::string> entries = EnvironmentEntries(request.environment);
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Closes every descriptor from 3 upward in the child, leaving only standard input, output and
  // error.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    SetLastError(Win32ErrorFromErrno(error));
    return 0;
  }
  return pid;
}

DWORD AwaitProcess(ProcessId process, DWORD milliseconds, DWORD* exitCode) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    int status = 0;
    // WNOHANG returns 0 at once while the child runs, so the loop polls every 5 ms. With 0
    // milliseconds it checks once and then reports WAIT_TIMEOUT.
    pid_t done = ::waitpid(static_cast<pid_t>(process), &status, WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return WAIT_FAILED;
    if (done > 0) {
      // A child ended by a signal has no exit status and reports 0xFFFFFFFF.
      if (exitCode) *exitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status)) : 0xFFFFFFFFu;
      return WAIT_OBJECT_0;
    }
    if (milliseconds != INFINITE && Clock::now() >= deadline) return WAIT_TIMEOUT;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool TerminateChild(ProcessId process) {
  // A child not yet waited for keeps its id, ended or not: the signal
  // cannot reach another process that took the number over.
  siginfo_t state{};
  // WNOWAIT only looks at the child's state, so the id stays reserved for a later AwaitProcess. A
  // failing waitid means the id is no unreaped child.
  if (process <= 0 || ::waitid(P_PID, static_cast<id_t>(process), &state, WEXITED | WNOHANG | WNOWAIT) != 0)
    return false;
  return ::kill(static_cast<pid_t>(process), SIGTERM) == 0;
}

}  // namespace corvant::platform
