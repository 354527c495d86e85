/*
 * Holds the program's OLE state: an atomic count of application locks, an atomic user-control
 * flag, and the calling thread's message filter, which is kept through ThreadMessageFilter.
 */
#include "platform/com/apartment/OleApp.h"

#include <atomic>
#include <utility>

#include "platform/com/apartment/Apartment.h"

namespace {

std::atomic<long> g_appLocks{0};
std::atomic<bool> g_userControl{true};

}  // namespace

BOOL AfxOleInit() {
  if (FAILED(OleInitialize(nullptr))) return FALSE;
  auto filter = std::make_unique<COleMessageFilter>();
  // The filter is handed to the thread only once it is registered; on failure it is deleted here,
  // unregistered, so its destructor revokes nothing.
  if (!filter->Register()) return FALSE;
  AfxOleSetMessageFilter(std::move(filter));
  return TRUE;
}

void AfxOleLockApp() { ++g_appLocks; }

void AfxOleUnlockApp() { --g_appLocks; }

// At or below zero counts as unlocked, so extra unlocks never block exit.
BOOL AfxOleCanExitApp() { return g_appLocks.load() <= 0; }

void AfxOleSetUserCtrl(BOOL bUserCtrl) { g_userControl = bUserCtrl != FALSE; }

BOOL AfxOleGetUserCtrl() { return g_userControl.load(); }

COleMessageFilter* AfxOleGetMessageFilter() { return corvant::com::ThreadMessageFilter().get(); }

std::unique_ptr<COleMessageFilter> AfxOleSetMessageFilter(std::unique_ptr<COleMessageFilter> filter) {
  return std::exchange(corvant::com::ThreadMessageFilter(), std::move(filter));
}
