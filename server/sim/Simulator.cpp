/*
 * Collects a batch's outcomes into a vector in the order the simulator delivers them.
 */
#include "server/sim/Simulator.h"

namespace corvant::server {

std::vector<SimOutcome> RunAll(ISimulator& simulator, std::span<const SimJob> jobs, const std::atomic<bool>* cancel) {
  std::vector<SimOutcome> outcomes;
  outcomes.reserve(jobs.size());
  // The index is ignored because outcomes arrive in job order, so a stopped batch leaves a shorter
  // prefix.
  simulator.Run(jobs, [&](std::size_t, SimOutcome&& outcome) { outcomes.push_back(std::move(outcome)); }, cancel);
  return outcomes;
}

}  // namespace corvant::server
