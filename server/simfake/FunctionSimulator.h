#pragma once
// A simulator whose runs are computed, not simulated: the test's function
// turns each job into its outcome. Jobs may be worked on by several threads,
// finishing out of order, yet outcomes are delivered in job order as the
// worker pool does, so engines see the same order rules.

#include <functional>

#include "server/sim/Simulator.h"

namespace corvant::server {

class FunctionSimulator final : public ISimulator {
 public:
  using RunFunction = std::function<SimOutcome(const SimJob& job)>;

  // threads: how many jobs are computed at once (at least 1).
  explicit FunctionSimulator(RunFunction run, int threads = 1);

  std::size_t Run(std::span<const SimJob> jobs, const OutcomeCallback& done,
                  const std::atomic<bool>* cancel) override;

  // How many jobs were computed in all, for tests that count simulations.
  std::size_t RunCount() const { return runs_.load(); }

 private:
  RunFunction run_;
  int threads_;
  std::atomic<std::size_t> runs_{0};
};

}  // namespace corvant::server
