#pragma once
// A program run by a benchmark as a user starts it: to its end, its output
// in a file, with the wall time it took, the processor time it and the
// children it reaped used, and the most memory it held.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace corvant::bench {

struct Usage {
  double wall = 0;
  double user = 0;
  double system = 0;
  // The most memory the program held at once (its resident peak), in MB.
  double peakMB = 0;
  // How it ended: its exit status, or the signal that ended it.
  int exitStatus = -1;
  int endSignal = 0;
  double Cpu() const { return user + system; }
};

// A program started and not yet waited for.
class StartedProgram {
 public:
  // Starts the program (found on the PATH when named without a folder) with
  // the variables given added to this process's environment, its standard
  // output and error to `output`. False, with the reason, when it could not
  // start.
  bool Start(std::vector<std::string> arguments, const std::vector<std::string>& environment,
             const std::filesystem::path& output, std::string& error);
  // Sends the signal; the wall time of Wait counts from the start.
  void Signal(int signal) const;
  // Waits for its end and takes its figures.
  void Wait(Usage& usage);
  double SecondsSinceStart() const;

 private:
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point start_;
};

// Runs the program to its end. False, with the reason, when it could not
// start or did not end with 0.
bool RunProgram(std::vector<std::string> arguments, const std::vector<std::string>& environment,
                const std::filesystem::path& output, Usage& usage, std::string& error);

}  // namespace corvant::bench
