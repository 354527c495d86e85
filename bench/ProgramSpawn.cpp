/*
 * Starts an external program through posix_spawnp with its standard output and error going to one
 * file, then collects its wall time, processor time, peak memory and how it ended from wait4.
 * StartedProgram::Start must come before Wait; Wait sets pid_ back to -1, so Signal does nothing
 * afterwards. RunProgram does both steps and turns a nonzero exit status into an error naming the
 * output file.
 */
#include "bench/ProgramSpawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace corvant::bench {

namespace {

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

}  // namespace

bool StartedProgram::Start(std::vector<std::string> arguments, const std::vector<std::string>& environment,
                           const std::filesystem::path& output, std::string& error) {
  std::vector<char*> argv;
  // argv points into the strings of arguments, which is taken by value, so the pointers stay valid
  // until the spawn.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = environment;
  // The given variables come first, before the inherited ones.
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // The clock starts before the spawn, so the wall time includes the process start.
  start_ = std::chrono::steady_clock::now();
  const int failure = ::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (failure == 0) return true;
  // Marking pid_ as -1 makes Signal a no-op after a failed start.
  pid_ = -1;
  error = "cannot start " + arguments[0];
  return false;
}

void StartedProgram::Signal(int signal) const {
  if (pid_ > 0) ::kill(pid_, signal);
}

double StartedProgram::SecondsSinceStart() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void StartedProgram::Wait(Usage& usage) {
  int status = 0;
  rusage used{};
  ::wait4(pid_, &status, 0, &used);
  pid_ = -1;
  usage.wall = SecondsSinceStart();
  usage.user = Seconds(used.ru_utime);
  usage.system = Seconds(used.ru_stime);
  // On Linux ru_maxrss is in kilobytes, so × 1024 / 1e6 gives decimal MB.
  usage.peakMB = static_cast<double>(used.ru_maxrss) * 1024 / 1e6;
  // A program killed by a signal gets exitStatus -1, with the signal in endSignal.
  usage.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  usage.endSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

bool RunProgram(std::vector<std::string> arguments, const std::vector<std::string>& environment,
                const std::filesystem::path& output, Usage& usage, std::string& error) {
  StartedProgram program;
  if (!program.Start(arguments, environment, output, error)) return false;
  program.Wait(usage);
  // The nonzero check also catches the -1 of a signalled program.
  if (usage.exitStatus != 0) {
    error = arguments[0] + " failed; its output is in " + output.string();
    return false;
  }
  return true;
}

}  // namespace corvant::bench
