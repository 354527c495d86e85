#include "bench/ProgramSpawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>

extern char** environ;

namespace corvant::bench {

namespace {

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

}  // namespace

bool RunProgram(std::vector<std::string> arguments, const std::vector<std::string>& environment,
                const std::filesystem::path& output, Usage& usage, std::string& error) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = environment;
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  int failure = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) {
    error = "cannot start " + arguments[0];
    return false;
  }
  int status = 0;
  rusage used{};
  ::wait4(pid, &status, 0, &used);
  usage.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  usage.user = Seconds(used.ru_utime);
  usage.system = Seconds(used.ru_stime);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = arguments[0] + " failed; its output is in " + output.string();
    return false;
  }
  return true;
}

}  // namespace corvant::bench
