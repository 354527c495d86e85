/*
 * Checks the timer emulation against a scripted clock. SetTimer registers a timer per window and
 * id, clock_.Advance makes it due, and the queue then yields WM_TIMER for it. The fixture empties
 * the queue before and after each test, so no timer message crosses tests. Some tests use a worker
 * or owner thread, which hands values back through promises and has its own queue and windows.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/Message.h"
#include "platform/win32/Thread.h"
#include "platform/win32/Timer.h"
#include "platform/win32/tests/TestWindow.h"

namespace corvant::testing {
namespace {

class Timers : public ::testing::Test {
 protected:
  // Clears whatever earlier code left queued, so DueTimers sees only this test's messages.
  void SetUp() override { DrainQueue(); }
  void TearDown() override { DrainQueue(); }

  // The timer messages the queue has now.
  std::vector<MSG> DueTimers() {
    std::vector<MSG> timers;
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) timers.push_back(msg);
    return timers;
  }

  // Timers read this clock, so time moves only through Advance: 99 ms leaves the timer pending and
  // the 100th ms makes it due.
  ScriptedInteraction clock_;
};

TEST_F(Timers, AWindowTimerFiresEachPeriodOnTheSteppedClockUntilKilled) {
  TestWindow window;
  ASSERT_EQ(SetTimer(window.hwnd, 7, 100, nullptr), 7u);
  // The wait until the earliest timer is due: the full 100 ms right after setting.
  EXPECT_EQ(platform::TimeUntilNextTimer(), 100u);
  clock_.Advance(99);
  EXPECT_TRUE(DueTimers().empty());
  clock_.Advance(1);
  std::vector<MSG> due = DueTimers();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].hwnd, window.hwnd);
  EXPECT_EQ(due[0].wParam, 7u);
  // One message per due moment, however long the thread was away.
  clock_.Advance(1000);
  EXPECT_EQ(DueTimers().size(), 1u);
  // A second read is empty, so the 1000 ms step queued one message, not ten.
  EXPECT_TRUE(DueTimers().empty());
  EXPECT_TRUE(KillTimer(window.hwnd, 7));
  // The second KillTimer fails because the timer is already gone.
  EXPECT_FALSE(KillTimer(window.hwnd, 7));
  clock_.Advance(1000);
  EXPECT_TRUE(DueTimers().empty());
  // With no timers left, TimeUntilNextTimer gives 0.
  EXPECT_FALSE(platform::TimeUntilNextTimer());
}

TEST_F(Timers, SettingTheSameIdAgainRestartsTheTimer) {
  TestWindow window;
  SetTimer(window.hwnd, 1, 100, nullptr);
  clock_.Advance(80);
  // Setting it again at 80 ms restarts the period, so nothing is due at 160 ms and it fires at 180
  // ms.
  SetTimer(window.hwnd, 1, 100, nullptr);
  clock_.Advance(80);
  EXPECT_TRUE(DueTimers().empty());
  clock_.Advance(20);
  EXPECT_EQ(DueTimers().size(), 1u);
  KillTimer(window.hwnd, 1);
}

TEST_F(Timers, ACallbackTimerRunsItsCallbackThroughDispatch) {
  // Statics, because a captureless lambda converted to a TIMERPROC can reach no locals.
  // firedWindow starts non-null, so the later check shows the callback set it to null.
  static UINT_PTR firedId = 0;
  static HWND firedWindow = reinterpret_cast<HWND>(1);
  firedId = 0;
  // With no window, SetTimer returns a fresh nonzero id, and the callback receives that id.
  UINT_PTR id = SetTimer(nullptr, 0, 50, [](HWND hwnd, UINT message, UINT_PTR idEvent, DWORD) {
    EXPECT_EQ(message, WM_TIMER);
    firedWindow = hwnd;
    firedId = idEvent;
  });
  ASSERT_NE(id, 0u);
  clock_.Advance(50);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  // The callback is invoked here, through DispatchMessage of the peeked WM_TIMER.
  DispatchMessage(&msg);
  EXPECT_EQ(firedId, id);
  EXPECT_EQ(firedWindow, nullptr);
  EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(Timers, ADestroyedWindowsTimersStop) {
  auto window = std::make_unique<TestWindow>();
  SetTimer(window->hwnd, 3, 10, nullptr);
  // Destroying the window drops its timers, so ten periods later nothing is queued.
  window.reset();
  clock_.Advance(100);
  EXPECT_TRUE(DueTimers().empty());
}

TEST_F(Timers, PeriodsBelowTheMinimumCountAsTheMinimum) {
  TestWindow window;
  // A period of 0 is raised to USER_TIMER_MINIMUM: nothing is due at once, and exactly that much
  // time makes it due.
  SetTimer(window.hwnd, 1, 0, nullptr);
  EXPECT_TRUE(DueTimers().empty());
  clock_.Advance(USER_TIMER_MINIMUM);
  EXPECT_EQ(DueTimers().size(), 1u);
  KillTimer(window.hwnd, 1);
}

TEST_F(Timers, AnotherThreadsWindowCannotGetATimer) {
  std::promise<HWND> created;
  std::promise<void> done;
  std::thread owner([&] {
    TestWindow window;
    created.set_value(window.hwnd);
    done.get_future().wait();
  });
  HWND foreign = created.get_future().get();
  // A window of another thread is refused with 0, and KillTimer on it fails too.
  EXPECT_EQ(SetTimer(foreign, 1, 10, nullptr), 0u);
  EXPECT_FALSE(KillTimer(foreign, 1));
  // The owner thread keeps its window alive until here, so the refusal is not for a dead handle.
  done.set_value();
  owner.join();
}

TEST_F(Timers, AWaitingThreadSeesATimerAfterTheClockStepsAndAWake) {
  std::promise<DWORD> ready;
  std::promise<WPARAM> fired;
  std::thread worker([&] {
    TestWindow window;
    SetTimer(window.hwnd, 9, 500, nullptr);
    ready.set_value(GetCurrentThreadId());
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) && msg.message != WM_TIMER) {
    }
    fired.set_value(msg.wParam);
  });
  DWORD id = ready.get_future().get();
  clock_.Advance(500);
  // The clock step makes the timer due, and WakeThread on the worker's id lets its blocked
  // GetMessage return the WM_TIMER.
  platform::WakeThread(id);
  auto result = fired.get_future();
  // Waits at most ten seconds, so a worker that never wakes fails the test instead of hanging it.
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(result.get(), 9u);
  worker.join();
}

}  // namespace
}  // namespace corvant::testing
