#pragma once
// Collects what a controller's callbacks receive, with the thread and the
// controller's running state at each call, and waits (bounded) for a code.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvant::server::testing {

struct CallbackRecorder {
  struct Code {
    int code;
    long value;
    bool running;
    std::thread::id thread;
  };

  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Code> codes;
  std::vector<std::string> texts;
  // Asked at every code: is the controller running?
  std::function<bool()> isRunning;

  static void OnProgress(int code, long value, void* context) {
    auto& self = *static_cast<CallbackRecorder*>(context);
    bool running = self.isRunning ? self.isRunning() : false;
    std::lock_guard lock(self.mutex);
    self.codes.push_back({code, value, running, std::this_thread::get_id()});
    self.changed.notify_all();
  }
  static void OnText(int severity, const char* text, void* context) {
    auto& self = *static_cast<CallbackRecorder*>(context);
    std::lock_guard lock(self.mutex);
    self.texts.push_back(std::to_string(severity) + " " + text);
    self.changed.notify_all();
  }

  // True once the code arrived `times` times; false after two minutes
  // without it. The bound only keeps a broken engine from hanging the test:
  // long runs under the sanitizers on a small, busy machine take well over
  // ten seconds.
  bool WaitFor(int code, std::size_t times = 1) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(120), [&] {
      return static_cast<std::size_t>(std::count_if(codes.begin(), codes.end(), [&](const Code& received) {
               return received.code == code;
             })) >= times;
    });
  }
  std::vector<int> CodeList() {
    std::lock_guard lock(mutex);
    std::vector<int> list;
    for (const Code& received : codes) list.push_back(received.code);
    return list;
  }
  std::size_t CodeCount() {
    std::lock_guard lock(mutex);
    return codes.size();
  }
};

// A flag a test raises for a job that waits on it.
class Gate {
 public:
  void Open() { open_ = true; }
  // Polls until the gate opens or `stopping` says the job must end; false
  // after ten seconds, so that no test can hang.
  bool Await(const std::function<bool()>& stopping) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!open_) {
      if (stopping() || std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

 private:
  std::atomic<bool> open_{false};
};

// Runs the action on a thread of its own and reports whether it finished
// within ten seconds; a test that would hang fails instead.
inline bool FinishesInTime(const std::function<void()>& action) {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::thread runner([&] {
    action();
    std::lock_guard lock(mutex);
    finished = true;
    done.notify_all();
  });
  bool inTime = false;
  {
    std::unique_lock lock(mutex);
    inTime = done.wait_for(lock, std::chrono::seconds(10), [&] { return finished; });
  }
  if (inTime) {
    runner.join();
  } else {
    // The action is stuck; leaving its thread is all a failing test can do.
    runner.detach();
  }
  return inTime;
}

}  // namespace corvant::server::testing
