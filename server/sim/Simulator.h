#pragma once
// What runs simulations for the engines: the pool of simulator workers, or a
// deterministic stand-in in tests.

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "server/sim/SimJob.h"

namespace corvant::server {

// Receives the outcome of the job at that index of the batch.
using OutcomeCallback = std::function<void(std::size_t job, SimOutcome&& outcome)>;

// What a simulator does besides running whole decks.
struct SimulatorFeatures {
  bool circuitChanges = false;  // sets a job's changes in its deck's loaded circuit
  bool measures = false;        // evaluates a job's measurements, and leaves its vectors out when asked
};

class ISimulator {
 public:
  virtual ~ISimulator() = default;

  virtual SimulatorFeatures Features() const { return {}; }

  // Runs the jobs and hands each outcome to `done` on the calling thread in
  // job order, however the runs finish, and returns when every outcome is
  // delivered. Every job gets exactly one outcome, unless the batch stops
  // early: when *cancel becomes true (checked often; may be null) or the
  // simulator shuts down, the runs in progress are ended and no further
  // outcome is delivered. Returns the number delivered, a prefix of the jobs.
  // A batch started from inside `done` of the same simulator fails its jobs
  // at once instead of waiting for workers the outer batch holds.
  virtual std::size_t Run(std::span<const SimJob> jobs, const OutcomeCallback& done,
                          const std::atomic<bool>* cancel) = 0;
};

// Runs the jobs and returns their outcomes in job order; shorter than the
// jobs when the batch stopped early.
std::vector<SimOutcome> RunAll(ISimulator& simulator, std::span<const SimJob> jobs,
                               const std::atomic<bool>* cancel = nullptr);

}  // namespace corvant::server
