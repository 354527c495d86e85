#pragma once
// The message queue of one thread: posted messages in arrival order, sends
// from other threads waiting to be run, the quit request and the thread's
// timers. Other threads only add to it; the owning thread takes from it.
// Used by the queue functions of Message.h and Timer.h.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/win32/Message.h"
#include "platform/win32/Timer.h"

namespace corvant::platform {

class ThreadQueue;

// A send from another thread: filled in and marked done by the target thread.
struct PendingSend {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadQueue> sender;
};

struct MessageFilter {
  HWND hwnd = nullptr;  // null: all; (HWND)-1: thread messages only
  UINT first = 0;
  UINT last = 0;  // first and last 0: every message

  bool Matches(HWND target, UINT message) const;
};

class ThreadQueue {
 public:
  explicit ThreadQueue(DWORD threadId) : threadId_(threadId) {}
  ~ThreadQueue();
  ThreadQueue(const ThreadQueue&) = delete;
  ThreadQueue& operator=(const ThreadQueue&) = delete;

  DWORD ThreadId() const { return threadId_; }

  // From any thread. Each returns false, and frees nothing, when the queue
  // is closed; the caller then disposes of the message itself.
  bool Post(const MSG& msg, PayloadDeleter deleter);
  bool Send(const std::shared_ptr<PendingSend>& send);
  void PostQuit(int exitCode);
  void Wake();
  void SetWakeHandler(QueueWakeHandler handler, void* context);
  // Marks a send of this thread done and wakes the thread.
  void Complete(PendingSend& send, LRESULT result);

  // On the owning thread.
  // Runs every send that is waiting; returns whether there was any.
  bool ServeSends();
  // The next message that passes the filter: a posted one, else the quit
  // request, else a due timer. Posted messages to windows that are gone are
  // freed on the way.
  bool Retrieve(MSG* out, const MessageFilter& filter, bool remove);
  // Blocks until something may be there: a post, a send, a quit, a wake, or
  // the next timer's due time.
  void WaitForWork();
  // Blocks until the send is done, running sends addressed to this thread
  // meanwhile.
  void WaitForSend(const PendingSend& send);
  // Drops the posted messages and timers of a window that is being destroyed.
  void PurgeWindow(HWND hwnd);
  // Refuses everything from now on: waiting senders get 0, payloads are freed.
  void Close();

  UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC callback);
  bool KillTimer(HWND hwnd, UINT_PTR id);
  std::optional<std::uint64_t> TimeUntilNextTimer();

 private:
  struct Posted {
    MSG msg;
    PayloadDeleter deleter;
  };
  struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC callback;
    std::uint64_t due;
  };

  void NotifyLocked();
  bool RetrievePostedLocked(MSG* out, const MessageFilter& filter, bool remove, std::vector<Posted>& dead);
  bool RetrieveTimerLocked(MSG* out, const MessageFilter& filter, bool remove);

  const DWORD threadId_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Posted> posted_;
  std::deque<std::shared_ptr<PendingSend>> sends_;
  std::vector<Timer> timers_;
  bool quit_ = false;
  int quitCode_ = 0;
  bool woken_ = false;
  bool closed_ = false;
  QueueWakeHandler wakeHandler_ = nullptr;
  void* wakeContext_ = nullptr;
};

// The queue of a thread, or null when it has none.
std::shared_ptr<ThreadQueue> FindQueue(DWORD threadId);
// The calling thread's queue, made on first use.
std::shared_ptr<ThreadQueue> CurrentQueue();
// Whether the calling thread is running a send from another thread.
bool InServedSend();
// Frees the payload of a message that will never be delivered.
void DisposeUndelivered(const MSG& msg, PayloadDeleter deleter);

}  // namespace corvant::platform
