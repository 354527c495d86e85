#include "server/simfake/FunctionSimulator.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace corvant::server {

FunctionSimulator::FunctionSimulator(RunFunction run, int threads)
    : run_(std::move(run)), threads_(std::max(1, threads)) {}

std::size_t FunctionSimulator::Run(std::span<const SimJob> jobs, const OutcomeCallback& done,
                                   const std::atomic<bool>* cancel) {
  auto cancelled = [cancel] { return cancel != nullptr && cancel->load(); };
  std::vector<std::optional<SimOutcome>> outcomes(jobs.size());
  std::mutex mutex;
  std::condition_variable ready;
  std::size_t next = 0;

  // Workers take jobs in index order and finish them in any order.
  auto work = [&] {
    for (;;) {
      std::size_t index;
      {
        std::lock_guard lock(mutex);
        if (next == jobs.size() || cancelled()) return;
        index = next++;
      }
      SimOutcome outcome = run_(jobs[index]);
      ++runs_;
      std::lock_guard lock(mutex);
      outcomes[index] = std::move(outcome);
      ready.notify_all();
    }
  };
  std::vector<std::jthread> workers;
  for (int i = 0; i < threads_; ++i) workers.emplace_back(work);

  std::size_t delivered = 0;
  for (; delivered < jobs.size(); ++delivered) {
    std::unique_lock lock(mutex);
    // The cancel flag is set from outside without a notification: look at it
    // now and then while waiting.
    while (!outcomes[delivered].has_value() && !cancelled()) {
      ready.wait_for(lock, std::chrono::milliseconds(5));
    }
    if (cancelled()) break;
    SimOutcome outcome = std::move(*outcomes[delivered]);
    lock.unlock();
    done(delivered, std::move(outcome));
  }
  {
    // Workers still computing stop after their current job.
    std::lock_guard lock(mutex);
    next = jobs.size();
  }
  return delivered;
}

}  // namespace corvant::server
