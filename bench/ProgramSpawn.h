#pragma once
// A program run by a benchmark as a user starts it: to its end, its output
// in a file, with the wall time it took and the processor time it and the
// children it reaped used.

#include <filesystem>
#include <string>
#include <vector>

namespace corvant::bench {

struct Usage {
  double wall = 0;
  double user = 0;
  double system = 0;
  double Cpu() const { return user + system; }
};

// Runs the program (found on the PATH when named without a folder) with the
// variables given added to this process's environment, its standard output
// and error to `output`. False, with the reason, when it could not start or
// did not end with 0.
bool RunProgram(std::vector<std::string> arguments, const std::vector<std::string>& environment,
                const std::filesystem::path& output, Usage& usage, std::string& error);

}  // namespace corvant::bench
