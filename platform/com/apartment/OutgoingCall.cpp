/*
 * Carries a call to another apartment as a QueuedAttempt. Send posts an IncomingCall to the
 * target's queue, and its finish callback settles the attempt and wakes the caller's apartment.
 * WaitForOutgoingCall loops: it serves the caller's own queue, polls the attempt, lets the filter
 * retry rejections, and asks it periodically whether to keep waiting. OutgoingScope marks the
 * apartment as in an outgoing call for the whole wait, early returns included.
 */
#include "platform/com/apartment/OutgoingCall.h"

#include <mutex>

#include "platform/win32/InteractionService.h"
#include "platform/win32/Thread.h"

namespace corvant::com {

namespace {

// How long one wait lasts before the caller looks at its own queue again.
constexpr unsigned kWaitSliceMs = 10;
// How often, on the service clock, the filter hears that the call still waits.
constexpr DWORD kPendingIntervalMs = 500;
constexpr DWORD kCancel = 0xFFFFFFFFu;

// An attempt carried by the target apartment's queue.
class QueuedAttempt final : public CallAttempt {
 public:
  // Called on the target's thread while the waiting thread polls Settled, hence the mutex.
  void Settle(CallOutcome outcome, HRESULT detail) {
    std::lock_guard lock(mutex_);
    settled_ = true;
    outcome_ = outcome;
    detail_ = detail;
  }
  bool Settled(CallOutcome* outcome, HRESULT* detail) override {
    std::lock_guard lock(mutex_);
    *outcome = outcome_;
    *detail = detail_;
    return settled_;
  }

 private:
  std::mutex mutex_;
  bool settled_ = false;
  // Read only after settled_ is set; before that Settled returns false and the caller ignores the
  // values.
  CallOutcome outcome_ = CallOutcome::kDisconnected;
  HRESULT detail_ = S_OK;
};

std::shared_ptr<CallAttempt> Send(const std::shared_ptr<Apartment>& self, const std::shared_ptr<Apartment>& target,
                                  const std::function<HRESULT()>& work) {
  auto attempt = std::make_shared<QueuedAttempt>();
  // Weak, so a pending attempt does not keep the caller's apartment alive; once it has ended the
  // attempt is still settled but nobody is signalled.
  std::weak_ptr<Apartment> waiting = self;
  auto finish = [attempt, waiting](CallOutcome outcome, HRESULT detail) {
    attempt->Settle(outcome, detail);
    if (auto apartment = waiting.lock()) apartment->Signal();
  };
  target->Post(std::make_unique<IncomingCall>(self->ThreadId(), work, finish));
  return attempt;
}

class OutgoingScope {
 public:
  explicit OutgoingScope(Apartment& apartment) : apartment_(apartment) { apartment_.EnterOutgoingCall(); }
  ~OutgoingScope() { apartment_.LeaveOutgoingCall(); }
  OutgoingScope(const OutgoingScope&) = delete;
  OutgoingScope& operator=(const OutgoingScope&) = delete;

 private:
  Apartment& apartment_;
};

}  // namespace

HRESULT CallAcrossApartments(const std::shared_ptr<Apartment>& target, const std::function<HRESULT()>& work) {
  std::shared_ptr<Apartment> self = Apartment::Current();
  if (!self) return CO_E_NOTINITIALIZED;
  if (!target) return RPC_E_DISCONNECTED;
  // The send function captures by reference, which holds because the wait returns before these
  // locals go.
  return WaitForOutgoingCall(TaskOfThread(target->ThreadId()), [&] { return Send(self, target, work); });
}

HRESULT WaitForOutgoingCall(HTASK callee, const SendAttempt& send, std::chrono::milliseconds limit) {
  std::shared_ptr<Apartment> self = Apartment::Current();
  if (!self) return CO_E_NOTINITIALIZED;
  OutgoingScope scope(*self);
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + limit;
  // Elapsed times are unsigned DWORD differences, so they stay right across a tick-count wrap.
  const DWORD start = GetTickCount();
  DWORD lastPending = start;
  std::uint64_t seen = 0;
  std::shared_ptr<CallAttempt> attempt = send();
  for (;;) {
    // A null attempt, whether from the first send or a retry, ends the call as disconnected.
    if (!attempt) return RPC_E_DISCONNECTED;
    // Serving first lets the server call back into this apartment while this call waits, so the
    // two cannot block each other.
    self->ServeIncomingCalls();
    CallOutcome outcome;
    HRESULT detail;
    if (attempt->Settled(&outcome, &detail)) {
      if (outcome == CallOutcome::kRan) return detail;
      if (outcome == CallOutcome::kDisconnected) return RPC_E_DISCONNECTED;
      IMessageFilter* filter = self->Filter();
      const DWORD delay =
          filter ? filter->RetryRejectedCall(callee, GetTickCount() - start, static_cast<DWORD>(detail)) : kCancel;
      if (delay == kCancel) return RPC_E_CALL_REJECTED;
      if (limit > limit.zero() && Clock::now() >= deadline) return RPC_E_TIMEOUT;
      // Sleep blocks without serving incoming calls.
      if (delay > 0) Sleep(delay);
      attempt = send();
      continue;
    }
    if (limit > limit.zero() && Clock::now() >= deadline) return RPC_E_TIMEOUT;
    self->WaitForActivity(seen, kWaitSliceMs);
    const DWORD now = GetTickCount();
    // The filter hears of the wait at most once per 500 ms of ticks, the first time when 500 ms
    // have passed since start.
    if (now - lastPending < kPendingIntervalMs) continue;
    lastPending = now;
    if (IMessageFilter* filter = self->Filter()) {
      // Nested when this apartment is itself serving an incoming call while it makes this one.
      const DWORD kind = self->InIncomingCall() ? PENDINGTYPE_NESTED : PENDINGTYPE_TOPLEVEL;
      if (filter->MessagePending(callee, now - start, kind) == PENDINGMSG_CANCELCALL) return RPC_E_CALL_CANCELED;
    }
  }
}

}  // namespace corvant::com
