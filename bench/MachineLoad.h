#pragma once
// A machine as loaded as a shared build machine is while the object stands:
// processes that only keep a processor busy, so many for each processor
// (two on eight processors: a load of sixteen). The program measured gets
// its share of the machine, not the whole of it.

#include <sys/types.h>

#include <vector>

namespace corvant::bench {

class MachineLoad {
 public:
  explicit MachineLoad(unsigned perProcessor);
  // The busy processes end with it.
  ~MachineLoad();
  MachineLoad(const MachineLoad&) = delete;
  MachineLoad& operator=(const MachineLoad&) = delete;

 private:
  std::vector<pid_t> busy_;
};

}  // namespace corvant::bench
