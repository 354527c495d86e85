/*
 * Holds the test-controlled state behind the fake objects: per-call statuses and actions, the log
 * of calls, server counts, and scripted controller steps. Record is the one entry every fake call
 * passes through. Enqueue turns a controller start or stop into steps that are delivered at once
 * in Synchronous mode or queued for a worker thread started on first need; the test then releases
 * queued steps one at a time with FireNext or all with FireAll. This state is guarded by mutex_,
 * and changed_ wakes both the worker and FireNext.
 */
#include "server/fake/FakeServer.h"

#include <algorithm>

#include "server/fake/FakeObjects.h"
#include "server/fake/FakeRunner.h"
#include "server/interface/FactoryOverrides.h"
#include "server/interface/QXStatus.h"

namespace corvant::server::fake {

namespace {

// FireNext gives up and returns false if no step is delivered within this time.
constexpr auto kFireTimeout = std::chrono::seconds(10);

}  // namespace

FakeServer::FakeServer() = default;

// Uninstall runs first so no more fake objects are made; quitting_ is set under the lock and
// waiters are woken before the join, or the worker would wait forever.
FakeServer::~FakeServer() {
  Uninstall();
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// Each factory captures this, so the FakeServer must outlive every object made through the
// overrides.
void FakeServer::Install() {
  FactoryOverrides overrides;
  overrides.server = [this] { return MakeFakeServer(*this); };
  overrides.curveFit = [this] { return MakeFakeCurveFit(*this); };
  overrides.alias = [this] { return MakeFakeAlias(*this); };
  overrides.simData = [this] { return MakeFakeSimData(*this); };
  SetFactoryOverrides(std::move(overrides));
  std::lock_guard lock(mutex_);
  installed_ = true;
}

// Returns early when not installed, so a test may uninstall before the destructor does it again.
void FakeServer::Uninstall() {
  std::lock_guard lock(mutex_);
  if (!installed_) return;
  SetFactoryOverrides({});
  installed_ = false;
}

void FakeServer::SetResult(const std::string& call, int status) {
  std::lock_guard lock(mutex_);
  results_[call] = status;
}

void FakeServer::Script(FakeController controller, std::vector<Step> steps) {
  std::lock_guard lock(mutex_);
  scripts_[controller] = std::move(steps);
}

void FakeServer::ScriptStop(FakeController controller, std::vector<Step> steps) {
  std::lock_guard lock(mutex_);
  stopScripts_[controller] = std::move(steps);
}

void FakeServer::SetDelivery(Delivery delivery) {
  std::lock_guard lock(mutex_);
  delivery_ = delivery;
}

// The status and action are read under the lock, but the action runs after it is released, so an
// action may itself call Record, SetResult or OnCall without deadlock; it runs as a copy, so
// replacing it meanwhile does not change this call.
int FakeServer::Record(const std::string& name, std::vector<std::string> arguments) {
  std::function<void()> action;
  int answer = status::kOk;
  {
    std::lock_guard lock(mutex_);
    calls_.push_back({name, std::move(arguments)});
    if (auto result = results_.find(name); result != results_.end()) answer = result->second;
    if (auto found = actions_.find(name); found != actions_.end()) action = found->second;
  }
  if (action) action();
  return answer;
}

// An empty action removes any action set for that call name.
void FakeServer::OnCall(const std::string& call, std::function<void()> action) {
  std::lock_guard lock(mutex_);
  if (action) {
    actions_[call] = std::move(action);
  } else {
    actions_.erase(call);
  }
}

std::vector<Call> FakeServer::Calls() {
  std::lock_guard lock(mutex_);
  return calls_;
}

bool FakeServer::WasCalled(const std::string& name) { return !CallsOf(name).empty(); }

std::vector<Call> FakeServer::CallsOf(const std::string& name) {
  std::lock_guard lock(mutex_);
  std::vector<Call> found;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found), [&](const Call& call) { return call.name == name; });
  return found;
}

void FakeServer::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

int FakeServer::ServersMade() {
  std::lock_guard lock(mutex_);
  return made_;
}

int FakeServer::ServersAlive() {
  std::lock_guard lock(mutex_);
  return alive_;
}

// made_ only grows while alive_ moves both ways: two servers made and one destroyed give 2 made
// and 1 alive.
void FakeServer::CountServer(int change) {
  std::lock_guard lock(mutex_);
  if (change > 0) made_ += change;
  alive_ += change;
}

// A kComplete progress step clears running before its callback runs, so the callback already sees
// the controller as stopped.
void FakeServer::Deliver(Runner& runner, const Step& step) {
  if (step.isText) {
    runner.text.Invoke(step.code, step.text.c_str());
    return;
  }
  if (step.code == status::kComplete) runner.running = false;
  runner.progress.Invoke(step.code, step.value);
}

// A start marks the runner running and uses its script, or no steps if none was given; a stop uses
// its own script or kStopped then kComplete, and first drops this runner's queued steps so no
// start step arrives after the stop. Synchronous delivery calls the callbacks while mutex_ is
// held.
void FakeServer::Enqueue(Runner& runner, FakeController controller, bool stopping) {
  std::unique_lock lock(mutex_);
  std::vector<Step> steps;
  if (stopping) {
    auto script = stopScripts_.find(controller);
    steps = script != stopScripts_.end()
                ? script->second
                : std::vector<Step>{Step::Code(status::kStopped), Step::Code(status::kComplete)};
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.runner == &runner; }),
                   pending_.end());
  } else {
    runner.running = true;
    auto script = scripts_.find(controller);
    if (script != scripts_.end()) steps = script->second;
  }
  if (delivery_ == Delivery::Synchronous) {
    for (const Step& step : steps) Deliver(runner, step);
    return;
  }
  for (Step& step : steps) pending_.push_back({&runner, std::move(step)});
  // The worker is started once, on the first queued delivery.
  if (!worker_.joinable()) worker_ = std::thread(&FakeServer::WorkerLoop, this);
}

// Waking waiters lets a FireNext waiting on this runner's step see the queue shrink and return.
void FakeServer::Forget(Runner& runner) {
  std::lock_guard lock(mutex_);
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.runner == &runner; }),
                 pending_.end());
  changed_.notify_all();
}

// Each permit lets exactly one step out, in queue order; steps are delivered with mutex_ held, and
// the wake-up lets FireNext see the permit used.
void FakeServer::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return quitting_ || (permits_ > 0 && !pending_.empty()); });
    if (quitting_) return;
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    --permits_;
    Deliver(*next.runner, next.step);
    changed_.notify_all();
  }
}

// Grants one permit and waits until the worker uses it or the queue shrinks, as after Forget;
// permits are reset to zero afterwards so a permit left after a timeout cannot release a later
// step.
bool FakeServer::FireNext() {
  std::unique_lock lock(mutex_);
  if (pending_.empty()) return false;
  std::size_t waiting = pending_.size();
  ++permits_;
  changed_.notify_all();
  bool delivered = changed_.wait_for(lock, kFireTimeout, [&] { return permits_ == 0 || pending_.size() < waiting; });
  permits_ = 0;
  return delivered;
}

// Stops when nothing is queued or a step was not delivered in time.
void FakeServer::FireAll() {
  while (FireNext()) {
  }
}

std::size_t FakeServer::StepsWaiting() {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace corvant::server::fake
