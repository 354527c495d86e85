#pragma once
// Lock files as a program of some host and process would leave them, for
// the tests of what a lock left behind means.

#include <fstream>
#include <string>

namespace corvant::app::testing {

// The text of a lock file that names the process of the host.
inline std::string LockText(const std::string& host, long process, unsigned long long started) {
  return "user=someone\nhost=" + host + "\nprocess=" + std::to_string(process) +
         "\nstarted=" + std::to_string(started) + "\n";
}

// A process number no process can have: above the highest the system gives.
inline long NoSuchProcess() {
  std::ifstream limit("/proc/sys/kernel/pid_max");
  long highest = 4194304;
  limit >> highest;
  return highest + 1;
}

}  // namespace corvant::app::testing
