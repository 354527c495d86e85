#include "app/status/RunCountPosts.h"

#include <map>
#include <mutex>

#include "platform/win32/InteractionService.h"
#include "platform/win32/Message.h"
#include "server/interface/QXStatus.h"

namespace corvant::app {

namespace {

struct Waiting {
  ULONGLONG posted = 0;
  bool held = false;
  long count = 0;
};

// By window: a handful in a session (the manager's, an evaluation's), each
// gone once a code other than a count has gone through.
std::mutex g_mutex;
std::map<HWND, Waiting> g_waiting;

void Post(HWND target, UINT message, int code, long value) {
  PostMessage(target, message, static_cast<WPARAM>(code), static_cast<LPARAM>(value));
}

}  // namespace

void PostRunCount(HWND target, UINT message, long count) {
  std::lock_guard lock(g_mutex);
  Waiting& waiting = g_waiting[target];
  const ULONGLONG now = GetTickCount64();
  if (waiting.posted != 0 && now - waiting.posted < kRunCountInterval) {
    waiting.held = true;
    waiting.count = count;
    return;
  }
  waiting = {now, false, 0};
  Post(target, message, server::status::kRunCompleted, count);
}

void PostAfterRunCount(HWND target, UINT message, int code, long value) {
  std::lock_guard lock(g_mutex);
  auto found = g_waiting.find(target);
  if (found != g_waiting.end()) {
    if (found->second.held) Post(target, message, server::status::kRunCompleted, found->second.count);
    g_waiting.erase(found);
  }
  Post(target, message, code, value);
}

}  // namespace corvant::app
