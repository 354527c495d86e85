#include "server/sim/SimulatorPool.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/win32/FileSystem.h"
#include "server/sim/PoolBatch.h"
#include "server/sim/WorkerLauncher.h"
#include "server/sim/WorkerProcess.h"

namespace corvant::server {

namespace {

// How often a batch waiting for a worker looks at its cancel flag.
constexpr std::chrono::milliseconds kWaitStep{20};

// The pool whose batch this thread is running, if any: a batch started from
// inside that batch's callback would wait for workers the outer batch holds.
thread_local const SimulatorPool* t_runningBatch = nullptr;

unsigned ProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

std::string DefaultWorkerProgram() {
  std::filesystem::path program = platform::ModuleFileName();
  return (program.parent_path() / "corvant_simworker").string();
}

SimulatorPool::SimulatorPool(SimulatorPoolOptions options)
    : options_(std::move(options)), workerCount_(options_.workers ? options_.workers : ProcessorCount()) {
  if (options_.workerProgram.empty()) options_.workerProgram = DefaultWorkerProgram();
  idle_.resize(workerCount_);
}

SimulatorPool::~SimulatorPool() { Shutdown(); }

std::size_t SimulatorPool::Run(std::span<const SimJob> jobs, const OutcomeCallback& done,
                               const std::atomic<bool>* cancel) {
  if (jobs.empty()) return 0;
  if (t_runningBatch == this) {
    for (std::size_t job = 0; job < jobs.size(); ++job) {
      SimOutcome refused;
      refused.status = SimStatus::WorkerUnavailable;
      refused.error = "a batch cannot start inside the callback of another batch of the same simulator";
      done(job, std::move(refused));
    }
    return jobs.size();
  }
  std::vector<Slot> slots = Acquire(jobs.size(), cancel);
  if (slots.empty()) return 0;
  PoolBatch batch(*this, jobs, done, cancel, std::move(slots));
  // The workers go back to the pool however the batch ends, so a shutdown
  // never waits for a batch that is gone.
  struct GiveBack {
    SimulatorPool& pool;
    PoolBatch& batch;
    const SimulatorPool* outer;
    ~GiveBack() {
      t_runningBatch = outer;
      pool.Release(batch.TakeSlots());
    }
  } giveBack{*this, batch, t_runningBatch};
  t_runningBatch = this;
  return batch.Run();
}

std::vector<SimulatorPool::Slot> SimulatorPool::Acquire(std::size_t wanted, const std::atomic<bool>* cancel) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (ShuttingDown() || (cancel && cancel->load())) return {};
    if (!idle_.empty()) break;
    changed_.wait_for(lock, kWaitStep);
  }
  if (!launcher_) launcher_ = std::make_unique<WorkerLauncher>();
  auto first = idle_.end() - static_cast<std::ptrdiff_t>(std::min(wanted, idle_.size()));
  std::vector<Slot> slots(std::make_move_iterator(first), std::make_move_iterator(idle_.end()));
  idle_.erase(first, idle_.end());
  ++activeBatches_;
  return slots;
}

void SimulatorPool::Release(std::vector<Slot> slots) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Slot& slot : slots) idle_.push_back(std::move(slot));
  --activeBatches_;
  changed_.notify_all();
}

bool SimulatorPool::WorkerInstalled() const { return ::access(options_.workerProgram.c_str(), X_OK) == 0; }

SimulatorPool::Slot SimulatorPool::Launch(std::string& error) {
  if (!WorkerInstalled()) {
    error = "the simulator worker " + options_.workerProgram + " is not installed";
    return nullptr;
  }
  // Only batches launch, and a batch runs between Acquire and Release, so the
  // launcher exists and Shutdown waits before it goes.
  Slot worker = launcher_->Launch(options_.workerProgram, options_.testHooks,
                                  [this](pid_t pid) { Forget(pid); }, error);
  if (worker) {
    std::lock_guard<std::mutex> lock(mutex_);
    live_.push_back(worker->Pid());
  }
  return worker;
}

void SimulatorPool::Forget(pid_t pid) {
  std::lock_guard<std::mutex> lock(mutex_);
  live_.erase(std::remove(live_.begin(), live_.end(), pid), live_.end());
}

std::vector<pid_t> SimulatorPool::WorkerProcessIds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return live_;
}

void SimulatorPool::Shutdown() {
  std::vector<Slot> slots;
  std::unique_ptr<WorkerLauncher> launcher;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    shuttingDown_.store(true, std::memory_order_release);
    changed_.notify_all();
    changed_.wait(lock, [this] { return activeBatches_ == 0; });
    slots = std::move(idle_);
    idle_.clear();
    launcher = std::move(launcher_);
  }
  // Ending a worker reports back through Forget, which takes the lock.
  slots.clear();
  launcher.reset();
}

}  // namespace corvant::server
