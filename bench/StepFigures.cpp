#include "bench/StepFigures.h"

#include <chrono>
#include <fstream>
#include <string>

namespace corvant::bench {

namespace {

// Starts a new peak from what the process holds now.
void ResetPeakMemory() {
  // Linux starts the peak anew from what is resident when "5" is written here.
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The most the process held since the last reset, in MB.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024 / 1e6;
  }
  return 0;
}

}  // namespace

bool Step(benchmark::State& state, const char* name, const std::function<bool()>& step) {
  using Clock = std::chrono::steady_clock;
  ResetPeakMemory();
  const Clock::time_point start = Clock::now();
  const bool done = step();
  state.counters[std::string(name) + "_s"] = std::chrono::duration<double>(Clock::now() - start).count();
  state.counters[std::string(name) + "_MB"] = PeakMegabytes();
  return done;
}

}  // namespace corvant::bench
