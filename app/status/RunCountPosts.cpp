#include "app/status/RunCountPosts.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/win32/InteractionService.h"
#include "platform/win32/Message.h"
#include "platform/win32/Window.h"
#include "server/interface/QXStatus.h"

namespace corvant::app {

namespace {

struct Waiting {
  ULONGLONG posted = 0;
  bool held = false;
  UINT message = 0;
  long count = 0;
};

void Post(HWND target, UINT message, int code, long value) {
  PostMessage(target, message, static_cast<WPARAM>(code), static_cast<LPARAM>(value));
}

// The windows' waiting counts and the one thread that posts each when its
// interval has passed. Posting under the lock keeps a count and the code
// after it in the order they were reported.
class RunCountHolds {
 public:
  RunCountHolds() : thread_(&RunCountHolds::PostWhenDue, this) {}
  ~RunCountHolds() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_one();
    thread_.join();
  }
  RunCountHolds(const RunCountHolds&) = delete;
  RunCountHolds& operator=(const RunCountHolds&) = delete;

  void Count(HWND target, UINT message, long count) {
    std::lock_guard lock(mutex_);
    Waiting& waiting = waiting_[target];
    const ULONGLONG now = GetTickCount64();
    if (waiting.posted != 0 && now - waiting.posted < kRunCountInterval) {
      waiting.held = true;
      waiting.message = message;
      waiting.count = count;
      changed_.notify_one();
      return;
    }
    waiting = {now, false, 0, 0};
    Post(target, message, server::status::kRunCompleted, count);
  }

  void Other(HWND target, UINT message, int code, long value) {
    std::lock_guard lock(mutex_);
    auto found = waiting_.find(target);
    if (found != waiting_.end()) {
      const Waiting& waiting = found->second;
      if (waiting.held) Post(target, waiting.message, server::status::kRunCompleted, waiting.count);
      waiting_.erase(found);
    }
    Post(target, message, code, value);
  }

 private:
  void PostWhenDue() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      // The interval is counted on the service clock, which a test steps by
      // hand, so a wait ends at most one interval later to look again.
      if (std::optional<ULONGLONG> wait = PostDueLocked()) {
        changed_.wait_for(lock, std::chrono::milliseconds(*wait));
      } else {
        changed_.wait(lock);
      }
    }
  }

  // Milliseconds until the next waiting count is due; none when none waits.
  // A window that is gone takes its count with it.
  std::optional<ULONGLONG> PostDueLocked() {
    std::erase_if(waiting_, [](const auto& entry) { return !IsWindow(entry.first); });
    std::optional<ULONGLONG> next;
    for (auto& [target, waiting] : waiting_) {
      if (!waiting.held) continue;
      const ULONGLONG now = GetTickCount64();
      const ULONGLONG elapsed = now - waiting.posted;
      if (elapsed < kRunCountInterval) {
        const ULONGLONG left = kRunCountInterval - elapsed;
        if (!next || left < *next) next = left;
        continue;
      }
      Post(target, waiting.message, server::status::kRunCompleted, waiting.count);
      waiting = {now, false, 0, 0};
    }
    return next;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  // By window: a handful in a session (the manager's, an evaluation's).
  std::map<HWND, Waiting> waiting_;
  bool stopping_ = false;
  std::thread thread_;
};

RunCountHolds& Holds() {
  static RunCountHolds holds;
  return holds;
}

}  // namespace

void PostRunCount(HWND target, UINT message, long count) { Holds().Count(target, message, count); }

void PostAfterRunCount(HWND target, UINT message, int code, long value) {
  Holds().Other(target, message, code, value);
}

}  // namespace corvant::app
