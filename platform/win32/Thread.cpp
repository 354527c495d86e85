/*
 * Thread ids come from one process-wide counter, taken on a thread's first GetCurrentThreadId
 * unless AdoptThreadId has already set one. Priorities live in a map keyed by that id and guarded
 * by one mutex. Only the GetCurrentThread pseudo handle is accepted, so a thread can set and read
 * only its own priority.
 */
#include "platform/win32/Thread.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace corvant::platform {

namespace {

// Starts at 1 so that 0 in t_threadId can mean that no id has been given yet.
std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

// Priorities are remembered per thread id so that they read back.
std::mutex g_priorityMutex;
std::unordered_map<DWORD, int>& Priorities() {
  // Entries are never erased, so a priority stays in the map after its thread ends; ids are not
  // handed out again.
  static std::unordered_map<DWORD, int> priorities;
  return priorities;
}

bool IsValidPriority(int priority) {
  switch (priority) {
    case THREAD_PRIORITY_IDLE:
    case THREAD_PRIORITY_LOWEST:
    case THREAD_PRIORITY_BELOW_NORMAL:
    case THREAD_PRIORITY_NORMAL:
    case THREAD_PRIORITY_ABOVE_NORMAL:
    case THREAD_PRIORITY_HIGHEST:
    case THREAD_PRIORITY_TIME_CRITICAL:
      return true;
    default:
      return false;
  }
}

// The pseudo handle of GetCurrentThread; any other handle is not a thread.
HANDLE CurrentThreadPseudoHandle() { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-2)); }

}  // namespace

void AdoptThreadId(DWORD threadId) { t_threadId = threadId; }

DWORD ReserveThreadId() { return g_nextThreadId.fetch_add(1); }

}  // namespace corvant::platform

DWORD GetCurrentThreadId() {
  using namespace corvant::platform;
  // An id set earlier by AdoptThreadId is kept; only a thread that has none reserves a new one.
  if (t_threadId == 0) t_threadId = ReserveThreadId();
  return t_threadId;
}

HANDLE GetCurrentThread() { return corvant::platform::CurrentThreadPseudoHandle(); }

BOOL SetThreadPriority(HANDLE thread, int priority) {
  using namespace corvant::platform;
  if (thread != CurrentThreadPseudoHandle() || !IsValidPriority(priority)) return FALSE;
  std::lock_guard lock(g_priorityMutex);
  Priorities()[GetCurrentThreadId()] = priority;
  return TRUE;
}

int GetThreadPriority(HANDLE thread) {
  using namespace corvant::platform;
  if (thread != CurrentThreadPseudoHandle()) return THREAD_PRIORITY_ERROR_RETURN;
  std::lock_guard lock(g_priorityMutex);
  auto found = Priorities().find(GetCurrentThreadId());
  // A thread that never set a priority reads back as normal.
  return found == Priorities().end() ? THREAD_PRIORITY_NORMAL : found->second;
}
