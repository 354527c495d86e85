/*
 * Implements the per-thread message queue and the registry that maps thread ids to queues. Any
 * thread adds posts, sends, quit requests and wakes under the queue's mutex, then notifies the
 * condition variable and the wake handler. Only the owning thread serves sends, retrieves messages
 * and waits. Payload deleters and send completions run after the queue's lock is released. A
 * thread_local holder unregisters and closes the calling thread's queue when that thread ends.
 */
#include "platform/win32/ThreadQueue.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "platform/win32/InteractionService.h"
#include "platform/win32/Thread.h"
#include "platform/win32/Window.h"

namespace corvant::platform {

namespace {

// Thread messages carry no window; -1 asks for them alone.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));

std::mutex g_registryMutex;
std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>>& Registry() {
  // Never freed, so QueueHolder destructors that run during process exit can still reach it.
  static auto* registry = new std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>>;
  return *registry;
}

std::shared_ptr<ThreadQueue> Unregister(DWORD threadId) {
  std::lock_guard lock(g_registryMutex);
  auto found = Registry().find(threadId);
  if (found == Registry().end()) return nullptr;
  // The queue is moved out and returned, so the caller closes it after the registry lock is
  // released.
  std::shared_ptr<ThreadQueue> queue = std::move(found->second);
  Registry().erase(found);
  return queue;
}

std::shared_ptr<ThreadQueue> FindOrCreate(DWORD threadId) {
  std::lock_guard lock(g_registryMutex);
  // operator[] inserts a null slot for an unknown id, which is then filled under the lock, so
  // racing callers get the same queue.
  std::shared_ptr<ThreadQueue>& slot = Registry()[threadId];
  if (!slot) slot = std::make_shared<ThreadQueue>(threadId);
  return slot;
}

// Closes the thread's queue when the thread ends.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  // Runs when the owning thread exits. Unregistering first stops FindQueue from returning the
  // queue, and Close makes later posts from threads that still hold it fail.
  ~QueueHolder() {
    if (!queue) return;
    Unregister(queue->ThreadId());
    queue->Close();
  }
};
thread_local QueueHolder t_holder;
// A window procedure run by ServeSends may itself send and wait, which serves more sends, so this
// is a nesting depth rather than a flag.
thread_local int t_servedSendDepth = 0;

std::uint64_t Now() { return Interaction().TickCount(); }

UINT ClampedElapse(UINT elapse) { return std::max(elapse, USER_TIMER_MINIMUM); }

}  // namespace

bool MessageFilter::Matches(HWND target, UINT message) const {
  // (HWND)-1 accepts only messages without a window, null accepts any window, and any other handle
  // needs an exact match.
  if (hwnd == kThreadMessagesOnly) {
    if (target) return false;
  } else if (hwnd && target != hwnd) {
    return false;
  }
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

ThreadQueue::~ThreadQueue() { Close(); }

void ThreadQueue::NotifyLocked() {
  changed_.notify_all();
  // The handler is called with the mutex held, so it cannot call back into this queue without
  // blocking on the same lock.
  if (wakeHandler_) wakeHandler_(wakeContext_);
}

bool ThreadQueue::Post(const MSG& msg, PayloadDeleter deleter) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  posted_.push_back({msg, deleter});
  NotifyLocked();
  return true;
}

bool ThreadQueue::Send(const std::shared_ptr<PendingSend>& send) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  sends_.push_back(send);
  NotifyLocked();
  return true;
}

void ThreadQueue::PostQuit(int exitCode) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  quit_ = true;
  quitCode_ = exitCode;
  NotifyLocked();
}

void ThreadQueue::Wake() {
  std::lock_guard lock(mutex_);
  woken_ = true;
  NotifyLocked();
}

void ThreadQueue::SetWakeHandler(QueueWakeHandler handler, void* context) {
  std::lock_guard lock(mutex_);
  wakeHandler_ = handler;
  wakeContext_ = context;
  // Present work or timers trigger one immediate call, so the new handler does not wait for the
  // next change.
  if (handler && (!posted_.empty() || !sends_.empty() || quit_ || !timers_.empty())) handler(context);
}

void ThreadQueue::Complete(PendingSend& send, LRESULT result) {
  std::lock_guard lock(mutex_);
  send.result = result;
  // Called on the sender's queue, not the target's; notify_all wakes the sender blocked in
  // WaitForSend.
  send.done = true;
  changed_.notify_all();
}

bool ThreadQueue::ServeSends() {
  bool served = false;
  for (;;) {
    std::shared_ptr<PendingSend> send;
    {
      std::lock_guard lock(mutex_);
      // Sends are taken one at a time and the lock is released before the window procedure runs,
      // so sends that arrive meanwhile are served in this same loop.
      if (sends_.empty()) return served;
      send = std::move(sends_.front());
      sends_.pop_front();
    }
    served = true;
    ++t_servedSendDepth;
    LRESULT result = CallWindowProcedure(send->hwnd, send->message, send->wParam, send->lParam);
    --t_servedSendDepth;
    send->sender->Complete(*send, result);
  }
}

bool ThreadQueue::RetrievePostedLocked(MSG* out, const MessageFilter& filter, bool remove, std::vector<Posted>& dead) {
  for (auto it = posted_.begin(); it != posted_.end();) {
    if (!filter.Matches(it->msg.hwnd, it->msg.message)) {
      ++it;
      continue;
    }
    // A message for a window that no longer exists is set aside for disposal instead of being
    // delivered, and the search goes on.
    if (it->msg.hwnd && !IsWindow(it->msg.hwnd)) {
      dead.push_back(*it);
      it = posted_.erase(it);
      continue;
    }
    *out = it->msg;
    if (remove) {
      out->payloadDeleter = it->deleter;
      posted_.erase(it);
    } else {
      // Still queued, so still owned by the queue.
      out->payloadDeleter = nullptr;
    }
    return true;
  }
  return false;
}

bool ThreadQueue::RetrieveTimerLocked(MSG* out, const MessageFilter& filter, bool remove) {
  if (timers_.empty()) return false;
  std::uint64_t now = Now();
  for (Timer& timer : timers_) {
    if (timer.due > now || !filter.Matches(timer.hwnd, WM_TIMER)) continue;
    *out = MSG{};
    out->hwnd = timer.hwnd;
    out->message = WM_TIMER;
    out->wParam = timer.id;
    out->lParam = reinterpret_cast<LPARAM>(timer.callback);
    out->time = static_cast<DWORD>(now);
    // The next due time counts from now, not from the old due time, so a late timer fires once and
    // does not catch up. With elapse 10 and now 1005, due becomes 1015.
    if (remove) timer.due = now + timer.elapse;
    return true;
  }
  return false;
}

bool ThreadQueue::Retrieve(MSG* out, const MessageFilter& filter, bool remove) {
  std::vector<Posted> dead;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    // Posted messages come first, then the quit request, then due timers; timers are checked only
    // when neither of the others matched.
    if (RetrievePostedLocked(out, filter, remove, dead)) {
      found = true;
    } else if (quit_ && filter.Matches(nullptr, WM_QUIT)) {
      *out = MSG{};
      out->message = WM_QUIT;
      out->wParam = static_cast<WPARAM>(quitCode_);
      if (remove) quit_ = false;
      found = true;
    } else {
      found = RetrieveTimerLocked(out, filter, remove);
    }
  }
  for (const Posted& message : dead) DisposeUndelivered(message.msg, message.deleter);
  return found;
}

void ThreadQueue::WaitForWork() {
  // Read before locking, because TimeUntilNextTimer takes the same mutex.
  std::optional<std::uint64_t> timerDelay = TimeUntilNextTimer();
  std::unique_lock lock(mutex_);
  auto ready = [this] { return !posted_.empty() || !sends_.empty() || quit_ || woken_ || closed_; };
  if (timerDelay) {
    changed_.wait_for(lock, std::chrono::milliseconds(*timerDelay), ready);
  } else {
    changed_.wait(lock, ready);
  }
  woken_ = false;
}

void ThreadQueue::WaitForSend(const PendingSend& send) {
  for (;;) {
    ServeSends();
    std::unique_lock lock(mutex_);
    if (send.done) return;
    if (!sends_.empty()) continue;
    // Waking on new sends as well as on done lets this thread serve a send from the thread it is
    // waiting on, which would otherwise leave both blocked.
    changed_.wait(lock, [&] { return send.done || !sends_.empty(); });
    if (send.done) return;
  }
}

void ThreadQueue::PurgeWindow(HWND hwnd) {
  std::vector<Posted> dropped;
  {
    std::lock_guard lock(mutex_);
    for (auto it = posted_.begin(); it != posted_.end();) {
      if (it->msg.hwnd == hwnd) {
        dropped.push_back(*it);
        it = posted_.erase(it);
      } else {
        ++it;
      }
    }
    std::erase_if(timers_, [hwnd](const Timer& timer) { return timer.hwnd == hwnd; });
  }
  for (const Posted& message : dropped) DisposeUndelivered(message.msg, message.deleter);
}

void ThreadQueue::Close() {
  std::deque<Posted> dropped;
  std::deque<std::shared_ptr<PendingSend>> refused;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    closed_ = true;
    // Swapping empties the queue under the lock; the payloads and waiting senders are handled once
    // the lock is released.
    dropped.swap(posted_);
    refused.swap(sends_);
    timers_.clear();
    quit_ = false;
    wakeHandler_ = nullptr;
    changed_.notify_all();
  }
  for (const Posted& message : dropped) DisposeUndelivered(message.msg, message.deleter);
  for (const auto& send : refused) send->sender->Complete(*send, 0);
}

UINT_PTR ThreadQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC callback) {
  static std::atomic<UINT_PTR> nextThreadTimerId{1};
  std::lock_guard lock(mutex_);
  if (closed_) return 0;
  auto existing = std::find_if(timers_.begin(), timers_.end(),
                               [&](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; });
  // Thread timers get a new id from a process-wide counter unless the caller names one that
  // already exists. SetTimer(nullptr, 0, ...) returns a fresh id, and passing that id later
  // restarts the same timer. Window timers keep the caller's id.
  if (!hwnd && (id == 0 || existing == timers_.end())) {
    id = nextThreadTimerId.fetch_add(1);
    existing = timers_.end();
  }
  Timer timer{hwnd, id, ClampedElapse(elapse), callback, Now() + ClampedElapse(elapse)};
  if (existing != timers_.end()) {
    *existing = timer;
  } else {
    timers_.push_back(timer);
  }
  NotifyLocked();
  return id;
}

bool ThreadQueue::KillTimer(HWND hwnd, UINT_PTR id) {
  std::lock_guard lock(mutex_);
  return std::erase_if(timers_, [&](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; }) > 0;
}

std::optional<std::uint64_t> ThreadQueue::TimeUntilNextTimer() {
  std::lock_guard lock(mutex_);
  if (timers_.empty()) return std::nullopt;
  std::uint64_t now = Now();
  std::uint64_t next = UINT64_MAX;
  for (const Timer& timer : timers_) next = std::min(next, timer.due);
  return next <= now ? 0 : next - now;
}

std::shared_ptr<ThreadQueue> FindQueue(DWORD threadId) {
  std::lock_guard lock(g_registryMutex);
  auto found = Registry().find(threadId);
  return found == Registry().end() ? nullptr : found->second;
}

std::shared_ptr<ThreadQueue> CurrentQueue() {
  // Kept in the thread_local holder, so the thread's exit closes this queue.
  if (!t_holder.queue) t_holder.queue = FindOrCreate(GetCurrentThreadId());
  return t_holder.queue;
}

bool InServedSend() { return t_servedSendDepth > 0; }

void DisposeUndelivered(const MSG& msg, PayloadDeleter deleter) {
  if (deleter) deleter(msg.wParam, msg.lParam);
}

void EnsureMessageQueue() { CurrentQueue(); }

bool HasMessageQueue(DWORD threadId) { return FindQueue(threadId) != nullptr; }

void CreateMessageQueueFor(DWORD threadId) { FindOrCreate(threadId); }

void CloseMessageQueueOf(DWORD threadId) {
  if (std::shared_ptr<ThreadQueue> queue = Unregister(threadId)) queue->Close();
}

void CloseMessageQueue() {
  // This does nothing when the thread has no queue. Afterwards, the next CurrentQueue call makes
  // and registers a new one.
  if (!t_holder.queue) return;
  Unregister(t_holder.queue->ThreadId());
  t_holder.queue->Close();
  t_holder.queue.reset();
}

}  // namespace corvant::platform
