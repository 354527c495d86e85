#pragma once
// The simulator the engines use: a pool of corvant_simworker processes, each
// hosting ngspice and running one deck at a time. Batches run on the pool's
// workers in parallel and hand their outcomes over in job order. A worker
// that crashes, exits, passes the time limit or talks nonsense is ended and
// replaced, and only the run it was doing fails. The pool starts nothing
// until its first batch; shutting it down (or destroying it) ends every
// worker and returns promptly even while batches run.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/sim/Simulator.h"

namespace corvant::server {

class WorkerLauncher;
class WorkerProcess;

struct SimulatorPoolOptions {
  unsigned workers = 0;  // 0: one per processor this process may run on
  std::chrono::milliseconds timeLimit{std::chrono::minutes(2)};  // per run, unless the job says otherwise
  std::string workerProgram;  // empty: corvant_simworker in the running program's folder
  bool testHooks = false;     // let decks ask the workers for faults (tests only)
  // Workers keep a deck's circuit loaded and set each run's changes in it;
  // false: every run is a deck of its own, loaded afresh (for tests that
  // compare the two).
  bool keepCircuits = true;
  // How long a started worker has to say Hello.
  std::chrono::milliseconds startLimit{std::chrono::seconds(20)};
};

class SimulatorPool final : public ISimulator {
 public:
  explicit SimulatorPool(SimulatorPoolOptions options = {});
  ~SimulatorPool() override;
  SimulatorPool(const SimulatorPool&) = delete;
  SimulatorPool& operator=(const SimulatorPool&) = delete;

  // Concurrent batches share the workers: a batch takes the workers idle when
  // it starts (waiting for one when none is), and gives them back at its end.
  std::size_t Run(std::span<const SimJob> jobs, const OutcomeCallback& done,
                  const std::atomic<bool>* cancel) override;
  SimulatorFeatures Features() const override { return {options_.keepCircuits, true}; }

  // Ends the batches in progress (they return without their remaining
  // outcomes), ends and reaps every worker, and refuses later batches.
  void Shutdown();

  unsigned WorkerCount() const { return workerCount_; }
  const std::string& WorkerProgram() const { return options_.workerProgram; }
  // The worker processes alive now (for tests that look after them).
  std::vector<pid_t> WorkerProcessIds() const;

 private:
  friend class PoolBatch;

  using Slot = std::unique_ptr<WorkerProcess>;

  std::vector<Slot> Acquire(std::size_t wanted, const std::atomic<bool>* cancel);
  void Release(std::vector<Slot> slots);
  // A started worker, or null with a text.
  Slot Launch(std::string& error);
  bool WorkerInstalled() const;
  void Forget(pid_t pid);
  bool ShuttingDown() const { return shuttingDown_.load(std::memory_order_acquire); }

  SimulatorPoolOptions options_;
  unsigned workerCount_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> idle_;  // a slot may hold no process yet
  int activeBatches_ = 0;
  std::vector<pid_t> live_;
  std::unique_ptr<WorkerLauncher> launcher_;
  std::atomic<bool> shuttingDown_{false};
};

// The worker program beside the running program.
std::string DefaultWorkerProgram();

}  // namespace corvant::server
