/*
 * Gives each initialised thread a single-threaded apartment backed by a hidden message-only
 * window. Other threads hand it work with Post, which queues an IncomingCall as a window message
 * and wakes waiters. The thread runs these calls when its message loop dispatches them or when
 * ServeIncomingCalls drains them, asking the message filter first. A thread-local holder counts
 * initialisations and closes the apartment on the last CoUninitialize or at thread exit.
 */
#include "platform/com/apartment/Apartment.h"

#include <chrono>

#include "platform/com/activation/ClassTable.h"
#include "platform/com/apartment/OleMessageFilter.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/Message.h"
#include "platform/win32/Thread.h"

namespace corvant::com {

namespace {

// Incoming calls travel as this message to the apartment's hidden window.
constexpr UINT kIncomingCall = WM_USER + 0x100;

// The calling thread's apartment and how often it was initialised; the
// apartment ends with the thread when nobody ended it before.
struct ApartmentHolder {
  std::unique_ptr<COleMessageFilter> filter;
  std::shared_ptr<Apartment> apartment;
  int initialisations = 0;
  ~ApartmentHolder() {
    // The thread's filter goes before the apartment closes.
    filter.reset();
    if (apartment) apartment->Close();
  }
};
thread_local ApartmentHolder t_holder;

}  // namespace

std::unique_ptr<COleMessageFilter>& ThreadMessageFilter() { return t_holder.filter; }

IncomingCall::IncomingCall(DWORD callerThread, Work work, Finish finish, bool housekeeping)
    : callerThread_(callerThread), work_(std::move(work)), finish_(std::move(finish)), housekeeping_(housekeeping) {}

// A call freed without having run, whether dropped from the queue or never queued, still reports
// to its finisher once.
IncomingCall::~IncomingCall() { Settle(CallOutcome::kDisconnected, RPC_E_DISCONNECTED); }

void IncomingCall::Settle(CallOutcome outcome, HRESULT detail) {
  // Both Run and the destructor settle the call; this flag makes finish run at most once.
  if (settled_) return;
  settled_ = true;
  if (finish_) finish_(outcome, detail);
}

void IncomingCall::Run(IMessageFilter* filter, DWORD callType) {
  DWORD verdict = SERVERCALL_ISHANDLED;
  // Housekeeping calls, and threads without a filter, always count as handled.
  if (filter && !housekeeping_)
    verdict = filter->HandleInComingCall(callType, TaskOfThread(callerThread_), GetTickCount(), nullptr);
  if (verdict != SERVERCALL_ISHANDLED) {
    // Any other filter answer, such as SERVERCALL_REJECTED, becomes the rejection's detail as an
    // HRESULT.
    Settle(CallOutcome::kRejected, static_cast<HRESULT>(verdict));
    return;
  }
  Settle(CallOutcome::kRan, work_());
}

Apartment::Apartment(DWORD threadId) : threadId_(threadId) {
  platform::WindowRecordInit init;
  init.procedure = this;
  // HWND_MESSAGE makes a message-only window: it receives posted messages but is never shown.
  init.parent = HWND_MESSAGE;
  init.text = "corvant.com.apartment";
  window_ = platform::CreateWindowRecord(init);
}

Apartment::~Apartment() { Close(); }

std::shared_ptr<Apartment> Apartment::Current() { return t_holder.apartment; }

bool Apartment::Post(std::unique_ptr<IncomingCall> call) {
  // A call that cannot be queued is freed here, which settles it as disconnected.
  const bool queued = platform::PostMessageWithPayload(window_, kIncomingCall, 0, std::move(call));
  // Wakes a thread sleeping in WaitForActivity so it can serve the new call.
  if (queued) Signal();
  return queued;
}

IMessageFilter* Apartment::ExchangeFilter(IMessageFilter* filter) {
  // The new filter gets its reference before the swap. The old one's reference passes to the
  // caller, who must release it.
  if (filter) filter->AddRef();
  return std::exchange(filter_, filter);
}

void Apartment::ServeIncomingCalls() {
  // PeekMessage removes only kIncomingCall messages for this window, so other messages stay queued
  // for the thread's own loop.
  MSG msg;
  while (PeekMessage(&msg, window_, kIncomingCall, kIncomingCall, PM_REMOVE)) DispatchMessage(&msg);
}

void Apartment::WaitForActivity(std::uint64_t& seen, unsigned sliceMilliseconds) {
  std::unique_lock lock(signalMutex_);
  // The predicate holds at once when signals_ already moved past seen, so a Signal that came
  // before the wait is not lost. For example, with seen 3 and signals_ 4 there is no wait, and
  // seen becomes 4.
  signal_.wait_for(lock, std::chrono::milliseconds(sliceMilliseconds), [&] { return signals_ != seen; });
  seen = signals_;
}

void Apartment::Signal() {
  {
    std::lock_guard lock(signalMutex_);
    // Raised under the mutex, so a waiter cannot test the predicate between the change and the
    // notify and miss it.
    ++signals_;
  }
  signal_.notify_all();
}

DWORD Apartment::AddStub(IDispatch* object) {
  object->AddRef();
  // Ids start at 1 and are never reused, so a stale id given back after RemoveStub finds nothing.
  const DWORD id = nextStub_++;
  stubs_[id] = object;
  return id;
}

IDispatch* Apartment::FindStub(DWORD id) const {
  auto found = stubs_.find(id);
  return found == stubs_.end() ? nullptr : found->second;
}

void Apartment::RemoveStub(DWORD id) {
  auto found = stubs_.find(id);
  if (found == stubs_.end()) return;
  IDispatch* object = found->second;
  // The entry is erased before Release, so code run by Release sees the map without it.
  stubs_.erase(found);
  object->Release();
}

void Apartment::Close() {
  // A second Close, such as the destructor after CoUninitialize, returns here once the window is
  // gone.
  if (!window_ || !IsWindow(window_)) return;
  RevokeClassObjectsOf(threadId_);
  // Releasing a lent object may run code that lends or releases others.
  while (!stubs_.empty()) RemoveStub(stubs_.begin()->first);
  if (IMessageFilter* filter = ExchangeFilter(nullptr)) filter->Release();
  // Destroying the window frees the calls still queued, which settles them.
  platform::DestroyWindowRecord(window_);
}

LRESULT Apartment::HandleWindowMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message != kIncomingCall) return 0;
  // Takes back ownership of the call Post queued. The call is freed when this returns, after Run
  // has settled it.
  std::unique_ptr<IncomingCall> call = platform::TakePayload<IncomingCall>(lParam);
  ++incomingCalls_;
  // CALLTYPE_TOPLEVEL_CALLPENDING tells the filter the thread is itself waiting on an outgoing
  // call.
  call->Run(filter_, outgoingCalls_ > 0 ? CALLTYPE_TOPLEVEL_CALLPENDING : CALLTYPE_TOPLEVEL);
  --incomingCalls_;
  return 0;
}

}  // namespace corvant::com

using corvant::com::Apartment;

HRESULT CoInitialize(LPVOID) {
  auto& holder = corvant::com::t_holder;
  if (holder.apartment) {
    // Nested initialisation: only the count grows, and the caller gets S_FALSE.
    ++holder.initialisations;
    return S_FALSE;
  }
  holder.apartment = std::make_shared<Apartment>(GetCurrentThreadId());
  holder.initialisations = 1;
  return S_OK;
}

HRESULT OleInitialize(LPVOID reserved) { return CoInitialize(reserved); }

void CoUninitialize() {
  auto& holder = corvant::com::t_holder;
  // Only the call that balances the first CoInitialize closes the apartment. Calls on a thread
  // without an apartment do nothing.
  if (!holder.apartment || --holder.initialisations > 0) return;
  // The holder lets go before Close, so Current returns null on this thread from here on.
  std::shared_ptr<Apartment> apartment = std::move(holder.apartment);
  apartment->Close();
}

void OleUninitialize() { CoUninitialize(); }

HRESULT CoRegisterMessageFilter(LPMESSAGEFILTER filter, LPMESSAGEFILTER* previous) {
  std::shared_ptr<Apartment> apartment = Apartment::Current();
  if (previous) *previous = nullptr;
  if (!apartment) return CO_E_NOTINITIALIZED;
  IMessageFilter* old = apartment->ExchangeFilter(filter);
  // With previous given, the old filter's reference passes to the caller; otherwise it is released
  // here.
  if (previous) {
    *previous = old;
  } else if (old) {
    old->Release();
  }
  return S_OK;
}
