#pragma once
// One batch on the pool's workers: hands the jobs to the workers it holds,
// watches them with poll(2), ends the ones that fail or overrun, and delivers
// the outcomes in job order on the calling thread.
//
// Runs go to a worker several to a message, and a worker gets its next
// runs before it has finished those it holds, so that it never sleeps
// between runs waiting for the batch to wake up and send more; near the
// batch's end the shares shrink, so that no worker stands idle while
// another still holds several runs. A run that was queued on a worker that
// then ended never ran, and goes to another. A worker that does not start
// (it cannot be started, ends or says nothing before its Hello) costs no
// run; after kStartAttempts of them in a row the batch's remaining runs fail
// at once with WorkerUnavailable and the reason. A worker stopped by a
// signal (SIGSTOP, a debugger) while it holds runs would never answer: one
// that stays stopped is ended, and its run fails saying so.

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "server/sim/SimulatorPool.h"

namespace corvant::server {

class PoolBatch {
 public:
  static constexpr int kStartAttempts = 3;

  PoolBatch(SimulatorPool& pool, std::span<const SimJob> jobs, const OutcomeCallback& done,
            const std::atomic<bool>* cancel, std::vector<SimulatorPool::Slot> workers);

  // The number of outcomes delivered.
  std::size_t Run();
  // The workers, for the pool to keep; a slot whose worker was ended is
  // empty, and so is one whose runs never finished.
  std::vector<SimulatorPool::Slot> TakeSlots();

 private:
  using Clock = std::chrono::steady_clock;

  struct Slot {
    SimulatorPool::Slot worker;
    std::deque<std::size_t> jobs;  // sent to the worker: the first runs, the rest wait in its socket
    Clock::time_point deadline;    // of the first; before its Hello, of the worker's start
    const std::string* deck = nullptr;  // of the last run sent to the worker
    std::optional<Clock::time_point> stoppedSince{};  // when its worker was first seen stopped
  };

  bool Stopped() const;
  std::size_t Waiting() const { return retry_.size() + (jobs_.size() - next_); }
  std::size_t TakeJob();
  void Dispatch();
  bool Ready(Slot& slot);
  void Send(Slot& slot, std::size_t runs);
  std::size_t Share() const;
  void StartFailed(const std::string& why);
  bool Unavailable() const { return startFailures_ >= kStartAttempts; }
  std::chrono::milliseconds TimeLimit(std::size_t job) const;
  void Deliver();
  void Wait();
  void ReadFrom(Slot& slot);
  void ExpireDeadlines();
  void EndStoppedWorkers(Clock::time_point now);
  void Finished(Slot& slot, SimOutcome outcome);
  void EndWorker(Slot& slot, SimStatus status, const std::string& text);
  void WorkerGone(Slot& slot);
  void WriteFailed(Slot& slot);
  void Abandon(Slot& slot, SimOutcome failure);
  void EndUnfinishedRuns();
  static SimOutcome Failure(SimStatus status, std::string text);

  SimulatorPool& pool_;
  std::span<const SimJob> jobs_;
  const OutcomeCallback& done_;
  const std::atomic<bool>* cancel_;
  std::vector<Slot> slots_;
  std::vector<std::optional<SimOutcome>> outcomes_;
  std::size_t next_ = 0;           // the first job never sent
  std::deque<std::size_t> retry_;  // jobs sent to a worker that ended before running them
  std::size_t delivered_ = 0;
  Clock::time_point stopsChecked_{};
  int startFailures_ = 0;  // in a row
  std::string startError_;
};

}  // namespace corvant::server
