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
// How many decks a worker holds at most: the one it runs and the next.
constexpr std::size_t kDecksPerWorker = 2;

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
  // Every worker gets a deck first; a second only while there is more work
  // waiting than workers to share it, so the batch's last decks are not
  // queued behind others while a worker stands idle.
  for (Slot& slot : slots_) {
    while (slot.jobs.empty() && Waiting() > 0 && !Stopped()) {
      std::string error;
      if (Ready(slot, error)) Send(slot);
      else outcomes_[TakeJob()] = Failure(SimStatus::WorkerUnavailable, error);
    }
  }
  for (Slot& slot : slots_) {
    if (slot.worker && slot.jobs.size() < kDecksPerWorker && Waiting() > slots_.size() && !Stopped()) Send(slot);
  }
}

// A worker fit to take a run: the slot's own, unless it has died or gone
// wrong while idle, else a new one.
bool PoolBatch::Ready(Slot& slot, std::string& error) {
  if (slot.worker) ReadFrom(slot);
  if (!slot.worker) slot.worker = pool_.Launch(error);
  return slot.worker != nullptr;
}

void PoolBatch::Send(Slot& slot) {
  std::size_t job = TakeJob();
  if (slot.jobs.empty()) slot.deadline = Clock::now() + TimeLimit(job);
  slot.jobs.push_back(job);
  if (!slot.worker->Send(EncodeRunRequest(job, jobs_[job]))) WorkerGone(slot);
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
    if ((events & POLLOUT) && slot.worker && !slot.worker->Flush()) WorkerGone(slot);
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
    if (frame.type == FrameType::Hello) {
      HelloMessage hello;
      if (slot.worker->HelloSeen() || !DecodeHello(frame.payload, hello))
        return EndWorker(slot, SimStatus::ProtocolError, "the simulator worker greeted twice or garbled");
      if (hello.version != kProtocolVersion)
        return EndWorker(slot, SimStatus::ProtocolError,
                         "the simulator worker speaks protocol " + std::to_string(hello.version) + ", not " +
                             std::to_string(kProtocolVersion) + ": is it from another build?");
      slot.worker->SetHelloSeen();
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
    Finished(slot, std::move(outcome));
    open = open && !result.retiring;
  }
  if (!open) WorkerGone(slot);
}

void PoolBatch::ExpireDeadlines() {
  auto now = Clock::now();
  for (Slot& slot : slots_) {
    if (slot.jobs.empty() || !slot.worker || now < slot.deadline) continue;
    EndWorker(slot, SimStatus::TimedOut,
              "the simulation did not finish within " + Seconds(TimeLimit(slot.jobs.front())));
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

void PoolBatch::WorkerGone(Slot& slot) {
  WorkerEnd end = slot.worker->Reap(kExitGrace);
  Abandon(slot, Failure(end.status, end.text));
}

// The worker is gone: the run it was doing fails, the decks waiting behind
// it never ran and go to another worker.
void PoolBatch::Abandon(Slot& slot, SimOutcome failure) {
  slot.worker.reset();
  if (slot.jobs.empty()) return;
  outcomes_[slot.jobs.front()] = std::move(failure);
  slot.jobs.pop_front();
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
