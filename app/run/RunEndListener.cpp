/*
 * Stands in for the manager's callbacks on one analysis's controller while a stop waits, and
 * records what the run reports. The constructor registers the static OnProgress and OnText with
 * this object as their context; they append to end_ under mutex_, and a completion code wakes
 * ended_. Finish may wait up to a second for that code, then unregisters and returns a copy of
 * what was heard. The destructor unregisters only if Finish has not.
 */
#include "app/run/RunEndListener.h"

#include <chrono>

#include "app/manager/QXServerLink.h"
#include "server/interface/IQXServer.h"
#include "server/interface/QXStatus.h"

namespace corvant::app {

namespace {

namespace status = corvant::server::status;

// The controller says its end right after it stops counting as running.
constexpr std::chrono::seconds kEndSaidWithin{1};

}  // namespace

RunEndListener::RunEndListener(const CQXServerLink& link, AnalysisType type) : link_(link), type_(type) {
  // listening_ keeps SetCallbacks' answer; when it is false, Finish does not wait and Clear does
  // nothing.
  listening_ = link_.SetCallbacks(type_, &OnProgress, &OnText, this);
}

RunEndListener::~RunEndListener() { Clear(); }

void RunEndListener::Clear() {
  if (!listening_) return;
  // A cleared callback is no longer under way when the call returns.
  link_.SetCallbacks(type_, nullptr, nullptr, nullptr);
  listening_ = false;
}

RunEndListener::End RunEndListener::Finish(bool wait) {
  if (wait && listening_) {
    std::unique_lock lock(mutex_);
    // The predicate is checked first, so an end heard before the wait returns at once; after a
    // second the wait gives up with heard still false.
    ended_.wait_for(lock, kEndSaidWithin, [this] { return end_.heard; });
  }
  // Unregistering before end_ is copied means no callback can still add to it.
  Clear();
  std::lock_guard lock(mutex_);
  return end_;
}

void RunEndListener::OnProgress(int code, long, void* context) {
  auto& listener = *static_cast<RunEndListener*>(context);
  {
    std::lock_guard lock(listener.mutex_);
    listener.end_.codes.push_back(code);
    // A pause code counts as stopped as well.
    if (code == status::kStopped || code == status::kPaused) listener.end_.stopped = true;
    if (code == status::kComplete) listener.end_.heard = true;
  }
  // The notify comes after the lock is released, so the woken waiter does not block on it again.
  if (code == status::kComplete) listener.ended_.notify_all();
}

void RunEndListener::OnText(int severity, const char* text, void* context) {
  auto& listener = *static_cast<RunEndListener*>(context);
  std::lock_guard lock(listener.mutex_);
  // A null text is stored as an empty line, so the lines keep their order and count.
  listener.end_.lines.emplace_back(severity, text != nullptr ? text : "");
}

}  // namespace corvant::app
