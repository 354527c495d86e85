#include "bench/PeakMemory.h"

#include <fstream>
#include <string>

namespace corvant::bench {

void ResetPeakMemory() {
  // Linux starts the peak anew from what is resident when "5" is written here.
  std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024 / 1e6;
  }
  return 0;
}

}  // namespace corvant::bench
