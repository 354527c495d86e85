#pragma once
// A window below the framework for the queue tests: it records what reaches
// its procedure and answers with an optional handler.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/win32/Message.h"
#include "platform/win32/Window.h"

namespace corvant::testing {

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class TestWindow final : public platform::WindowProcedure {
 public:
  explicit TestWindow(HWND parent = nullptr, DWORD style = 0, UINT id = 0) {
    platform::WindowRecordInit init;
    init.procedure = this;
    init.parent = parent;
    init.style = style;
    init.id = id;
    hwnd = platform::CreateWindowRecord(init);
  }
  ~TestWindow() {
    if (IsWindow(hwnd)) platform::DestroyWindowRecord(hwnd);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  LRESULT HandleWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) override {
    received.push_back({message, wParam, lParam});
    return handler ? handler(message, wParam, lParam) : 0;
  }

  HWND hwnd = nullptr;
  std::vector<Received> received;
  std::function<LRESULT(UINT, WPARAM, LPARAM)> handler;
};

// Dispatches the calling thread's messages until done() holds or the time
// limit passes; false on time-out, so that no test can hang.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Handles whatever the calling thread still has queued, so one test's
// messages never reach the next.
inline void DrainQueue() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

// Counts live instances, to show that payloads are freed exactly once.
struct CountedPayload {
  static inline std::atomic<int> alive{0};
  explicit CountedPayload(int v) : value(v) { ++alive; }
  ~CountedPayload() { --alive; }
  int value;
};

}  // namespace corvant::testing
