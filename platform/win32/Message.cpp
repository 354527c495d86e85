/*
 * Implements posting, sending, retrieval and dispatch of window messages over per-thread
 * ThreadQueue objects looked up by thread id. A post builds a MSG stamped with the tick count and
 * cursor position, then hands it to the target thread's queue. A message that no queue accepts
 * goes to DisposeUndelivered with its deleter. A send to a window of the calling thread calls the
 * window procedure directly; otherwise it queues a PendingSend on the owner's queue and waits on
 * the caller's own queue. PeekMessage serves pending sends before it retrieves, and GetMessage and
 * WaitMessage loop over PeekMessage and WaitForWork.
 */
#include "platform/win32/Message.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/win32/InputState.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/Thread.h"
#include "platform/win32/ThreadQueue.h"
#include "platform/win32/Timer.h"
#include "platform/win32/Window.h"

namespace corvant::platform {

namespace {

struct MessageInfo {
  DWORD time = 0;
  POINT pt;
};
// Thread-local, so GetMessageTime and GetMessagePos report the last message removed by the calling
// thread; the time is 0 until one is.
thread_local MessageInfo t_lastMessage;

MSG MakePosted(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  // Stamped at posting time, so GetMessageTime reports when a message was posted, not when it was
  // retrieved.
  msg.time = GetTickCount();
  GetCursorPos(&msg.pt);
  return msg;
}

BOOL PostToThread(DWORD threadId, const MSG& msg, PayloadDeleter deleter) {
  std::shared_ptr<ThreadQueue> queue = FindQueue(threadId);
  if (queue && queue->Post(msg, deleter)) return TRUE;
  // A missing queue and a refused Post both end here, so the payload is disposed of and the caller
  // never frees it.
  DisposeUndelivered(msg, deleter);
  return FALSE;
}

BOOL PostToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, PayloadDeleter deleter) {
  MSG msg = MakePosted(hwnd, message, wParam, lParam);
  if (!hwnd) return PostToThread(GetCurrentThreadId(), msg, deleter);
  DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
  // A zero owner means the handle is not a live window, so the message has nowhere to go.
  if (owner == 0) {
    DisposeUndelivered(msg, deleter);
    return FALSE;
  }
  return PostToThread(owner, msg, deleter);
}

// Window-message names compare without regard to case, as the system's do.
std::string FoldCase(const char* name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return folded;
}

}  // namespace

BOOL PostOwnedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, PayloadDeleter deleter) {
  return PostToWindow(hwnd, message, wParam, lParam, deleter);
}

BOOL PostOwnedThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam, PayloadDeleter deleter) {
  return PostToThread(threadId, MakePosted(nullptr, message, wParam, lParam), deleter);
}

void SetQueueWakeHandler(QueueWakeHandler handler, void* context) {
  CurrentQueue()->SetWakeHandler(handler, context);
}

void WakeThread(DWORD threadId) {
  if (std::shared_ptr<ThreadQueue> queue = FindQueue(threadId)) queue->Wake();
}

void SetCurrentMessageInfo(DWORD time, POINT pt) { t_lastMessage = {time, pt}; }

}  // namespace corvant::platform

using corvant::platform::CurrentQueue;
using corvant::platform::FindQueue;
using corvant::platform::MessageFilter;
using corvant::platform::PendingSend;
using corvant::platform::ThreadQueue;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return corvant::platform::PostToWindow(hwnd, message, wParam, lParam, nullptr);
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  return corvant::platform::PostOwnedThreadMessage(threadId, message, wParam, lParam, nullptr);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
  if (owner == 0) return 0;
  // A send within one thread calls the procedure at once; queueing it and waiting on its own queue
  // would never return.
  if (owner == GetCurrentThreadId()) return corvant::platform::CallWindowProcedure(hwnd, message, wParam, lParam);
  std::shared_ptr<ThreadQueue> target = FindQueue(owner);
  if (!target) return 0;
  std::shared_ptr<ThreadQueue> self = CurrentQueue();
  auto send = std::make_shared<PendingSend>();
  send->hwnd = hwnd;
  send->message = message;
  send->wParam = wParam;
  send->lParam = lParam;
  send->sender = self;
  if (!target->Send(send)) return 0;
  // Blocks until the owner has run the message and filled in result; returns 0 if the target
  // refused it.
  self->WaitForSend(*send);
  return send->result;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  std::shared_ptr<ThreadQueue> queue = CurrentQueue();
  // Sends are served before posted messages, so a loop that only peeks still answers threads
  // blocked in SendMessage.
  queue->ServeSends();
  MSG found;
  if (!queue->Retrieve(&found, MessageFilter{hwnd, filterMin, filterMax}, (removeFlags & PM_REMOVE) != 0)) {
    return FALSE;
  }
  // Only a removed message becomes the current one; a PM_NOREMOVE peek leaves time and position as
  // they were.
  if (removeFlags & PM_REMOVE) corvant::platform::SetCurrentMessageInfo(found.time, found.pt);
  *msg = found;
  return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  std::shared_ptr<ThreadQueue> queue = CurrentQueue();
  while (!PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE)) queue->WaitForWork();
  // The WM_QUIT message is still copied into msg; only the return value ends the loop.
  return msg->message != WM_QUIT;
}

BOOL WaitMessage() {
  std::shared_ptr<ThreadQueue> queue = CurrentQueue();
  MSG msg;
  while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) queue->WaitForWork();
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  // A WM_TIMER with a nonzero lParam carries its TIMERPROC, which runs with the current tick count
  // in place of the window procedure.
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    auto callback = reinterpret_cast<TIMERPROC>(msg->lParam);
    callback(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  // Thread messages and messages for windows of other threads, or for destroyed windows, are never
  // delivered here, so their payload is disposed of.
  bool deliverable = msg->hwnd && GetWindowThreadProcessId(msg->hwnd, nullptr) == GetCurrentThreadId();
  if (!deliverable) {
    corvant::platform::DisposeUndelivered(*msg, msg->payloadDeleter);
    return 0;
  }
  return corvant::platform::CallWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

void PostQuitMessage(int exitCode) { CurrentQueue()->PostQuit(exitCode); }

UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || !*name) return 0;
  static std::mutex mutex;
  // Allocated and never freed, so the map stays usable while statics are destroyed.
  static auto* numbers = new std::unordered_map<std::string, UINT>;
  static UINT next = 0xC000;
  std::lock_guard lock(mutex);
  auto [it, inserted] = numbers->try_emplace(corvant::platform::FoldCase(name), next);
  if (inserted) {
    // Numbers run from 0xC000 to 0xFFFE. The first new name gets 0xC000 and the next 0xC001, and a
    // name differing only in case gets its earlier number. Once next reaches 0xFFFF, a new name is
    // removed again and gets 0.
    if (next == 0xFFFF) {
      numbers->erase(it);
      return 0;
    }
    ++next;
  }
  return it->second;
}

DWORD GetMessagePos() {
  const POINT& pt = corvant::platform::t_lastMessage.pt;
  // Each coordinate is cut to 16 bits, so x = -5 becomes 0xFFFB in the low word.
  return MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

LONG GetMessageTime() { return static_cast<LONG>(corvant::platform::t_lastMessage.time); }

BOOL InSendMessage() { return corvant::platform::InServedSend(); }
