#pragma once
// Single-threaded apartments. A thread that calls CoInitialize or
// OleInitialize gets one: the objects it creates live there, and calls from
// other threads reach them only as incoming calls, which the thread runs
// when it serves its message queue (in its message loop, in any modal loop,
// and while it waits for an outgoing call of its own). Before an incoming
// call runs, the thread's message filter may turn it away.
//
// The apartment ends with the last CoUninitialize or with its thread: class
// objects it registered are revoked, objects it lent to other apartments are
// released, and calls still waiting for it fail as disconnected.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/com/apartment/MessageFilterInterface.h"
#include "platform/com/types/Dispatch.h"
#include "platform/win32/Window.h"

#define COINIT_APARTMENTTHREADED 0x2u

class COleMessageFilter;

// S_FALSE when the thread already has its apartment.
HRESULT CoInitialize(LPVOID reserved);
HRESULT OleInitialize(LPVOID reserved);
void CoUninitialize();
void OleUninitialize();

namespace corvant::com {

// The message filter the calling thread owns (see AfxOleSetMessageFilter);
// it goes with the thread, before the thread's apartment ends.
std::unique_ptr<COleMessageFilter>& ThreadMessageFilter();

enum class CallOutcome {
  kRan,           // the work ran; its status is the detail
  kRejected,      // the filter turned it away; the detail is its answer
  kDisconnected,  // the apartment ended before the call ran
};

// A call into an apartment from elsewhere. finish is called exactly once,
// on whichever thread settles the call.
class IncomingCall {
 public:
  using Work = std::function<HRESULT()>;
  using Finish = std::function<void(CallOutcome outcome, HRESULT detail)>;

  // Housekeeping calls (releasing a lent object) are not put to the filter.
  IncomingCall(DWORD callerThread, Work work, Finish finish, bool housekeeping = false);
  ~IncomingCall();
  IncomingCall(const IncomingCall&) = delete;
  IncomingCall& operator=(const IncomingCall&) = delete;

  // On the apartment's thread: asks the filter, then runs the work.
  void Run(IMessageFilter* filter, DWORD callType);

 private:
  void Settle(CallOutcome outcome, HRESULT detail);

  DWORD callerThread_;
  Work work_;
  Finish finish_;
  bool housekeeping_;
  bool settled_ = false;
};

class Apartment final : public platform::WindowProcedure {
 public:
  explicit Apartment(DWORD threadId);
  ~Apartment();
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;

  // The calling thread's apartment; null when it has none.
  static std::shared_ptr<Apartment> Current();

  DWORD ThreadId() const { return threadId_; }
  // From any thread. When the apartment has ended the call settles at once
  // as disconnected; returns whether it was queued.
  bool Post(std::unique_ptr<IncomingCall> call);

  // The rest runs on the apartment's own thread.
  IMessageFilter* Filter() const { return filter_; }
  // Takes a reference to the new filter and hands the old one's to the caller.
  IMessageFilter* ExchangeFilter(IMessageFilter* filter);
  // Runs the incoming calls waiting now (and sends from other threads).
  void ServeIncomingCalls();
  // Waits at most the slice, or until an incoming call arrives or Signal is
  // called (an outgoing call settled).
  void WaitForActivity(std::uint64_t& seen, unsigned sliceMilliseconds);
  void Signal();
  // While the thread waits for calls of its own, incoming calls are told so.
  void EnterOutgoingCall() { ++outgoingCalls_; }
  void LeaveOutgoingCall() { --outgoingCalls_; }
  // Whether the thread is running an incoming call now.
  bool InIncomingCall() const { return incomingCalls_ > 0; }
  // Objects lent to other apartments, held until they are given back or the
  // apartment ends.
  DWORD AddStub(IDispatch* object);
  IDispatch* FindStub(DWORD id) const;
  void RemoveStub(DWORD id);

  // Ends the apartment; see the file comment.
  void Close();

 private:
  LRESULT HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  const DWORD threadId_;
  HWND window_ = nullptr;
  IMessageFilter* filter_ = nullptr;
  int outgoingCalls_ = 0;
  int incomingCalls_ = 0;
  std::map<DWORD, IDispatch*> stubs_;
  DWORD nextStub_ = 1;

  std::mutex signalMutex_;
  std::condition_variable signal_;
  std::uint64_t signals_ = 0;
};

}  // namespace corvant::com
