#include "bench/MachineLoad.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace corvant::bench {

MachineLoad::MachineLoad(unsigned perProcessor) {
  const unsigned count = perProcessor * std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < count; ++i) {
    const pid_t pid = ::fork();
    // The child of a process with threads calls nothing: it only spins.
    if (pid == 0) {
      for (volatile unsigned long spin = 0;; spin = spin + 1) {
      }
    }
    if (pid > 0) busy_.push_back(pid);
  }
}

MachineLoad::~MachineLoad() {
  for (const pid_t pid : busy_) ::kill(pid, SIGKILL);
  for (const pid_t pid : busy_) ::waitpid(pid, nullptr, 0);
}

}  // namespace corvant::bench
