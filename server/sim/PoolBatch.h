#pragma once
// One batch on the pool's workers: hands the jobs to the workers it holds,
// watches them with poll(2), ends the ones that fail or overrun, and delivers
// the outcomes in job order on the calling thread.

#include <chrono>
#include <optional>
#include <vector>

#include "server/sim/SimulatorPool.h"

namespace corvant::server {

class PoolBatch {
 public:
  PoolBatch(SimulatorPool& pool, std::span<const SimJob> jobs, const OutcomeCallback& done,
            const std::atomic<bool>* cancel, std::vector<SimulatorPool::Slot> workers);

  // The number of outcomes delivered.
  std::size_t Run();
  // The workers, for the pool to keep; a slot whose worker was ended is
  // empty, and so is one whose run never finished.
  std::vector<SimulatorPool::Slot> TakeSlots();

 private:
  using Clock = std::chrono::steady_clock;

  struct Slot {
    SimulatorPool::Slot worker;
    std::optional<std::size_t> job;
    Clock::time_point deadline;
  };

  bool Stopped() const;
  void EndUnfinishedRuns();
  void Dispatch();
  bool Ready(Slot& slot);
  std::chrono::milliseconds TimeLimit(std::size_t job) const;
  void Deliver();
  void Wait();
  void ReadFrom(Slot& slot);
  void ExpireDeadlines();
  void Settle(Slot& slot, SimOutcome outcome);
  void EndWorker(Slot& slot, SimStatus status, const std::string& text);
  void WorkerGone(Slot& slot);
  static SimOutcome Failure(SimStatus status, std::string text);

  SimulatorPool& pool_;
  std::span<const SimJob> jobs_;
  const OutcomeCallback& done_;
  const std::atomic<bool>* cancel_;
  std::vector<Slot> slots_;
  std::vector<std::optional<SimOutcome>> outcomes_;
  std::size_t next_ = 0;
  std::size_t delivered_ = 0;
};

}  // namespace corvant::server
