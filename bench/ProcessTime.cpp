#include "bench/ProcessTime.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace corvant::bench {

namespace {

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

double Usage(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// User and system time of the running children, from /proc/<pid>/stat.
double LiveChildren() {
  const pid_t self = ::getpid();
  const double tick = static_cast<double>(::sysconf(_SC_CLK_TCK));
  double total = 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    std::ifstream file(entry.path() / "stat");
    std::string line;
    if (!std::getline(file, line)) continue;
    // The command sits in parentheses and may hold blanks.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 2));
    std::string state;
    long parent = 0;
    fields >> state >> parent;
    if (parent != self) continue;
    // Fields 14 and 15 of the line; 4 is the parent, so 9 further on.
    unsigned long skipped = 0, user = 0, system = 0;
    for (int i = 0; i < 9; ++i) fields >> skipped;
    fields >> user >> system;
    total += static_cast<double>(user + system) / tick;
  }
  return total;
}

}  // namespace

double ProcessTreeCpuSeconds() { return Usage(RUSAGE_SELF) + Usage(RUSAGE_CHILDREN) + LiveChildren(); }

}  // namespace corvant::bench
