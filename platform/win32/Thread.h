#pragma once
// Thread identities and priorities. Thread ids are small numbers handed out
// on a thread's first call, never 0 and never reused. Priorities are kept and
// read back but do not change scheduling.

#include "platform/win32/WinDef.h"

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

#define CREATE_SUSPENDED 0x00000004u

DWORD GetCurrentThreadId();
// A pseudo handle that stands for the calling thread.
HANDLE GetCurrentThread();
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);

namespace corvant::platform {
// Gives the calling thread an id handed out before it started (the id a
// creating thread already published); must come before any other call.
void AdoptThreadId(DWORD threadId);
// A fresh id for a thread not started yet.
DWORD ReserveThreadId();
}  // namespace corvant::platform
