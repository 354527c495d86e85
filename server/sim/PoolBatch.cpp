#include "server/sim/PoolBatch.h"

#include <poll.h>

#include <algorithm>

#include "server/sim/WorkerProcess.h"

namespace corvant::server {

namespace {

// The longest a batch sleeps before it looks at its cancel flag again.
constexpr std::chrono::milliseconds kPollStep{20};
// How long a worker that closed its socket gets to finish exiting.
constexpr std::chrono::milliseconds kExitGrace{200};
// Runs go to a worker up to this many to a message, whenever it holds no
// more than kRefillBelow: it has work for a while, and the pool is woken to
// send more only every few runs.
constexpr std::size_t kRunsPerMessage = 8;
constexpr std::size_t kRefillBelow = 4;
// A worker seen stopped this long is ended: a whole program stopped and
// continued (Ctrl+Z, then fg) continues its workers with it, and is past
// its stop long before.
constexpr std::chrono::milliseconds kStopGrace{1000};

std::string Seconds(std::chrono::milliseconds limit) {
  double seconds = std::chrono::duration<double>(limit).count();
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text + " s";
}

}  // namespace

PoolBatch::PoolBatch(SimulatorPool& pool, std::span<const SimJob> jobs, const OutcomeCallback& done,
                     const std::atomic<bool>* cancel, std::vector<SimulatorPool::Slot> workers)
    : pool_(pool), jobs_(jobs), done_(done), cancel_(cancel), outcomes_(jobs.size()) {
  for (SimulatorPool::Slot& worker : workers) slots_.push_back(Slot{std::move(worker), {}, {}});
}

std::vector<SimulatorPool::Slot> PoolBatch::TakeSlots() {
  EndUnfinishedRuns();
  std::vector<SimulatorPool::Slot> workers;
  for (Slot& slot : slots_) workers.push_back(std::move(slot.worker));
  slots_.clear();
  return workers;
}

bool PoolBatch::Stopped() const { return pool_.ShuttingDown() || (cancel_ && cancel_->load()); }

std::size_t PoolBatch::Run() {
  while (delivered_ < jobs_.size() && !Stopped()) {
    Dispatch();
    Deliver();
    if (delivered_ == jobs_.size() || Stopped()) break;
    Wait();
    ExpireDeadlines();
  }
  EndUnfinishedRuns();
  return delivered_;
}

void PoolBatch::EndUnfinishedRuns() {
  // Their workers are in the middle of a deck and would answer runs nobody
  // waits for.
  for (Slot& slot : slots_) {
    if (slot.jobs.empty()) continue;
    slot.worker.reset();
    slot.jobs.clear();
  }
}

std::size_t PoolBatch::TakeJob() {
  if (retry_.empty()) return next_++;
  std::size_t job = retry_.front();
  retry_.pop_front();
  return job;
}

void PoolBatch::Dispatch() {
  for (Slot& slot : slots_) {
    // Every worker gets runs first; more only while more wait than there
    // are workers, so that the last runs are not queued behind others while
    // a worker stands idle.
    while (slot.jobs.empty() && Waiting() > 0 && !Stopped()) {
      if (Unavailable()) {
        outcomes_[TakeJob()] = Failure(SimStatus::WorkerUnavailable, startError_);
      } else if (Ready(slot)) {
        Send(slot, Share());
      }
    }
  }
  for (Slot& slot : slots_) {
    if (slot.worker && !slot.jobs.empty() && slot.jobs.size() <= kRefillBelow && Waiting() > slots_.size() &&
        !Stopped())
      Send(slot, Share());
  }
}

std::size_t PoolBatch::Share() const {
  return std::clamp<std::size_t>(Waiting() / (2 * slots_.size()), 1, kRunsPerMessage);
}

// A worker fit to take runs: the slot's own, unless it has died or gone
// wrong while idle, else a new one.
bool PoolBatch::Ready(Slot& slot) {
  if (slot.worker) ReadFrom(slot);
  if (slot.worker) return true;
  std::string error;
  slot.worker = pool_.Launch(error);
  slot.deck = nullptr;
  slot.stoppedSince.reset();
  if (!slot.worker) {
    // A program that is not there will not be there on the next try either.
    if (!pool_.WorkerInstalled()) startFailures_ = kStartAttempts - 1;
    StartFailed(error);
    return false;
  }
  if (!slot.worker->HelloSeen()) slot.deadline = Clock::now() + pool_.options_.startLimit;
  return true;
}

void PoolBatch::StartFailed(const std::string& why) {
  if (Unavailable()) return;
  startError_ = why;
  if (++startFailures_ == kStartAttempts && pool_.WorkerInstalled()) {
    startError_ = "the simulator worker failed to start " + std::to_string(kStartAttempts) +
                  " times in a row; the last time: " + why;
  }
}

void PoolBatch::Send(Slot& slot, std::size_t runs) {
  RunFrameWriter frame;
  for (std::size_t i = 0; i < runs && Waiting() > 0; ++i) {
    std::size_t job = TakeJob();
    const SimJob& sent = jobs_[job];
    bool sameDeck = slot.deck != nullptr && *slot.deck == sent.deck;
    frame.Add(job, sent, sameDeck);
    slot.deck = &sent.deck;
    if (slot.jobs.empty() && slot.worker->HelloSeen()) slot.deadline = Clock::now() + TimeLimit(job);
    slot.jobs.push_back(job);
  }
  if (!slot.worker->Send(frame.Finish())) WriteFailed(slot);
}

std::chrono::milliseconds PoolBatch::TimeLimit(std::size_t job) const {
  return jobs_[job].timeLimit.count() > 0 ? jobs_[job].timeLimit : pool_.options_.timeLimit;
}

void PoolBatch::Deliver() {
  while (delivered_ < outcomes_.size() && outcomes_[delivered_] && !Stopped()) {
    SimOutcome outcome = std::move(*outcomes_[delivered_]);
    outcomes_[delivered_].reset();
    done_(delivered_, std::move(outcome));
    ++delivered_;
  }
}

void PoolBatch::Wait() {
  std::vector<pollfd> watched;
  std::vector<Slot*> owners;
  auto now = Clock::now();
  auto timeout = kPollStep;
  for (Slot& slot : slots_) {
    if (!slot.worker || slot.jobs.empty()) continue;
    short events = POLLIN;
    if (slot.worker->WantsToWrite()) events |= POLLOUT;
    watched.push_back(pollfd{slot.worker->Socket(), events, 0});
    owners.push_back(&slot);
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(slot.deadline - now) + std::chrono::milliseconds(1);
    timeout = std::clamp(left, std::chrono::milliseconds(0), timeout);
  }
  if (::poll(watched.data(), watched.size(), static_cast<int>(timeout.count())) <= 0) return;
  for (std::size_t i = 0; i < watched.size(); ++i) {
    Slot& slot = *owners[i];
    short events = watched[i].revents;
    if ((events & POLLOUT) && slot.worker && !slot.worker->Flush()) WriteFailed(slot);
    if ((events & (POLLIN | POLLHUP | POLLERR)) && slot.worker) ReadFrom(slot);
  }
}

void PoolBatch::ReadFrom(Slot& slot) {
  bool open = slot.worker->Receive();
  Frame frame;
  std::string error;
  for (;;) {
    FrameReader::State state = slot.worker->Frames().Next(frame, error);
    if (state == FrameReader::State::NeedMore) break;
    if (state == FrameReader::State::Malformed)
      return EndWorker(slot, SimStatus::ProtocolError, "the simulator worker sent something unreadable: " + error);
    if (frame.type == FrameType::StartFailure) {
      std::string reason;
      if (slot.worker->HelloSeen() || !DecodeStartFailure(frame.payload, reason))
        return EndWorker(slot, SimStatus::ProtocolError, "the simulator worker gave up after it greeted, or garbled");
      return EndWorker(slot, SimStatus::WorkerUnavailable, reason);
    }
    if (frame.type == FrameType::Hello) {
      HelloMessage hello;
      if (slot.worker->HelloSeen() || !DecodeHello(frame.payload, hello))
        return EndWorker(slot, SimStatus::ProtocolError, "the simulator worker greeted twice or garbled");
      if (hello.version != kProtocolVersion)
        return EndWorker(slot, SimStatus::ProtocolError,
                         "the simulator worker speaks protocol " + std::to_string(hello.version) + ", not " +
                             std::to_string(kProtocolVersion) + ": is it from another build?");
      slot.worker->SetHelloSeen();
      startFailures_ = 0;
      // The first run's time starts now that the worker is ready.
      if (!slot.jobs.empty()) slot.deadline = Clock::now() + TimeLimit(slot.jobs.front());
      continue;
    }
    RunResult result;
    if (frame.type != FrameType::Result || !slot.worker->HelloSeen() || !DecodeRunResult(frame.payload, result) ||
        slot.jobs.empty() || result.id != slot.jobs.front())
      return EndWorker(slot, SimStatus::ProtocolError, "the simulator worker answered out of turn or garbled");
    SimOutcome outcome;
    outcome.status = result.ok ? SimStatus::Ok : SimStatus::SimulationFailed;
    outcome.waveforms = std::move(result.waveforms);
    outcome.error = std::move(result.error);
    outcome.messages = std::move(result.messages);
    outcome.values = std::move(result.values);
    Finished(slot, std::move(outcome));
    open = open && !result.retiring;
  }
  if (!open) WorkerGone(slot);
}

void PoolBatch::ExpireDeadlines() {
  auto now = Clock::now();
  if (now - stopsChecked_ >= kPollStep) EndStoppedWorkers(now);
  for (Slot& slot : slots_) {
    if (slot.jobs.empty() || !slot.worker || now < slot.deadline) continue;
    if (!slot.worker->HelloSeen()) {
      EndWorker(slot, SimStatus::WorkerUnavailable,
                "the simulator worker " + pool_.options_.workerProgram + " started but did not answer within " +
                    Seconds(pool_.options_.startLimit));
      continue;
    }
    EndWorker(slot, SimStatus::TimedOut,
              "the simulation did not finish within " + Seconds(TimeLimit(slot.jobs.front())));
  }
}

void PoolBatch::EndStoppedWorkers(Clock::time_point now) {
  stopsChecked_ = now;
  for (Slot& slot : slots_) {
    if (slot.jobs.empty() || !slot.worker || !slot.worker->HelloSeen()) continue;
    const int signal = slot.worker->StopSignal();
    if (signal == 0) {
      slot.stoppedSince.reset();
    } else if (!slot.stoppedSince) {
      slot.stoppedSince = now;
    } else if (now - *slot.stoppedSince >= kStopGrace) {
      EndWorker(slot, SimStatus::WorkerStopped,
                "the simulator worker was stopped by " + SignalText(signal) + " and answered no more, so it was ended");
    }
  }
}

void PoolBatch::Finished(Slot& slot, SimOutcome outcome) {
  outcomes_[slot.jobs.front()] = std::move(outcome);
  slot.jobs.pop_front();
  // The next deck starts now, and its time with it.
  if (!slot.jobs.empty()) slot.deadline = Clock::now() + TimeLimit(slot.jobs.front());
}

void PoolBatch::EndWorker(Slot& slot, SimStatus status, const std::string& text) {
  slot.worker->Kill();
  Abandon(slot, Failure(status, text));
}

// A worker that can no longer be written to has gone, and may have
// answered runs before it went: those answers are taken first, so that only
// the run it was doing fails.
void PoolBatch::WriteFailed(Slot& slot) {
  ReadFrom(slot);
  if (slot.worker) WorkerGone(slot);
}

void PoolBatch::WorkerGone(Slot& slot) {
  WorkerEnd end = slot.worker->Reap(kExitGrace);
  Abandon(slot, Failure(end.status, end.text));
}

// The worker is gone: the run it was doing fails, the runs waiting behind
// it never ran and go to another worker. A worker that never said Hello ran
// nothing: its failure is a failed start.
void PoolBatch::Abandon(Slot& slot, SimOutcome failure) {
  bool started = slot.worker->HelloSeen();
  slot.worker.reset();
  slot.deck = nullptr;
  slot.stoppedSince.reset();
  if (!started) StartFailed(failure.error);
  if (slot.jobs.empty()) return;
  if (started) {
    outcomes_[slot.jobs.front()] = std::move(failure);
    slot.jobs.pop_front();
  }
  retry_.insert(retry_.begin(), slot.jobs.begin(), slot.jobs.end());
  slot.jobs.clear();
}

SimOutcome PoolBatch::Failure(SimStatus status, std::string text) {
  SimOutcome outcome;
  outcome.status = status;
  outcome.error = std::move(text);
  return outcome;
}

}  // namespace corvant::server
