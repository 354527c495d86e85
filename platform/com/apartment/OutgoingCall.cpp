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

// What the caller learns about one attempt of the call.
struct Attempt {
  std::mutex mutex;
  bool settled = false;
  CallOutcome outcome = CallOutcome::kDisconnected;
  HRESULT detail = S_OK;
};

std::shared_ptr<Attempt> Send(const std::shared_ptr<Apartment>& self, const std::shared_ptr<Apartment>& target,
                              const std::function<HRESULT()>& work) {
  auto attempt = std::make_shared<Attempt>();
  std::weak_ptr<Apartment> waiting = self;
  auto finish = [attempt, waiting](CallOutcome outcome, HRESULT detail) {
    {
      std::lock_guard lock(attempt->mutex);
      attempt->settled = true;
      attempt->outcome = outcome;
      attempt->detail = detail;
    }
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
  OutgoingScope scope(*self);
  const HTASK callee = TaskOfThread(target->ThreadId());
  const DWORD start = GetTickCount();
  DWORD lastPending = start;
  std::uint64_t seen = 0;
  std::shared_ptr<Attempt> attempt = Send(self, target, work);
  for (;;) {
    self->ServeIncomingCalls();
    bool settled;
    CallOutcome outcome;
    HRESULT detail;
    {
      std::lock_guard lock(attempt->mutex);
      settled = attempt->settled;
      outcome = attempt->outcome;
      detail = attempt->detail;
    }
    if (settled) {
      if (outcome == CallOutcome::kRan) return detail;
      if (outcome == CallOutcome::kDisconnected) return RPC_E_DISCONNECTED;
      IMessageFilter* filter = self->Filter();
      const DWORD delay =
          filter ? filter->RetryRejectedCall(callee, GetTickCount() - start, static_cast<DWORD>(detail)) : kCancel;
      if (delay == kCancel) return RPC_E_CALL_REJECTED;
      if (delay > 0) Sleep(delay);
      attempt = Send(self, target, work);
      continue;
    }
    self->WaitForActivity(seen, kWaitSliceMs);
    const DWORD now = GetTickCount();
    if (now - lastPending < kPendingIntervalMs) continue;
    lastPending = now;
    if (IMessageFilter* filter = self->Filter()) {
      const DWORD kind = self->InIncomingCall() ? PENDINGTYPE_NESTED : PENDINGTYPE_TOPLEVEL;
      if (filter->MessagePending(callee, now - start, kind) == PENDINGMSG_CANCELCALL) return RPC_E_CALL_CANCELED;
    }
  }
}

}  // namespace corvant::com
