/*
 * Checks the per-thread message queues, which hold posted messages, thread messages, quit and
 * cross-thread sends. TestWindow records what reaches its window and can run a handler, while
 * PumpUntil and DrainQueue serve the calling thread's queue. A send to another thread waits until
 * that thread pumps, and the waiting sender must still serve sends addressed to it.
 * ScopedFixedInputState and the scripted clock supply the keys, cursor and time the queue reports.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <set>
#include <thread>

#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/InputState.h"
#include "platform/win32/Message.h"
#include "platform/win32/ThreadQueue.h"
#include "platform/win32/Thread.h"
#include "platform/win32/tests/TestWindow.h"

namespace corvant::testing {
namespace {

class MessageQueue : public ::testing::Test {
 protected:
  // Draining before and after each test keeps leftover messages from reaching the next one.
  void SetUp() override { DrainQueue(); }
  void TearDown() override { DrainQueue(); }
};

TEST_F(MessageQueue, PostsFromAnotherThreadArriveInOrder) {
  TestWindow window;
  constexpr int kCount = 200;
  // A failing ASSERT inside this thread leaves only the lambda, not the test.
  std::thread poster([&] {
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(PostMessage(window.hwnd, WM_USER + 1, static_cast<WPARAM>(i), 0));
  });
  // The poster runs concurrently, so pumping continues until all 200 have arrived, and their
  // wParams must come back as 0..199 in order.
  ASSERT_TRUE(PumpUntil([&] { return window.received.size() == kCount; }));
  poster.join();
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(window.received[static_cast<std::size_t>(i)].wParam, static_cast<WPARAM>(i));
}

TEST_F(MessageQueue, PostedMessagesComeBeforeQuitAndQuitCarriesItsCode) {
  TestWindow window;
  // Quit is posted first but comes last: GetMessage hands it over only once no other posted
  // message is waiting.
  PostQuitMessage(3);
  PostMessage(window.hwnd, WM_USER, 1, 0);
  // A post with a null window is a thread message, so it arrives with msg.hwnd null.
  PostMessage(nullptr, WM_USER, 2, 0);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.hwnd, window.hwnd);
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(msg.wParam, 2u);
  // GetMessage returns FALSE for quit, and the quit's wParam carries the code given to
  // PostQuitMessage.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageQueue, PeekHonoursWindowAndRangeFiltersAndCanLeaveTheMessage) {
  TestWindow first;
  TestWindow second;
  PostMessage(first.hwnd, WM_USER + 5, 0, 0);
  PostMessage(second.hwnd, WM_USER + 1, 0, 0);
  PostMessage(nullptr, WM_USER + 2, 0, 0);
  MSG msg;
  // A window filter finds only that window's message, and PM_NOREMOVE leaves it in the queue for
  // the last peek.
  ASSERT_TRUE(PeekMessage(&msg, second.hwnd, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  // With a range, the first matching message in post order wins: first's WM_USER+5 was posted
  // before the thread message WM_USER+2.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 2, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5);
  // A window of -1 selects only thread messages, those posted with a null window.
  ASSERT_TRUE(PeekMessage(&msg, reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, ThreadMessagesReachAThreadOnceItHasAQueue) {
  // The test expects a post to this thread id to fail.
  EXPECT_FALSE(PostThreadMessage(0x7FFFFFF0, WM_USER, 0, 0));
  std::promise<DWORD> ready;
  std::promise<WPARAM> got;
  std::thread worker([&] {
    // A thread can receive thread messages only after it has a queue; ready is set afterwards, so
    // the post below cannot come too early.
    platform::EnsureMessageQueue();
    ready.set_value(GetCurrentThreadId());
    MSG msg;
    GetMessage(&msg, nullptr, 0, 0);
    got.set_value(msg.wParam);
  });
  DWORD id = ready.get_future().get();
  EXPECT_TRUE(platform::HasMessageQueue(id));
  EXPECT_TRUE(PostThreadMessage(id, WM_USER, 42, 0));
  auto answer = got.get_future();
  // The wait is bounded to 10 seconds.
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(answer.get(), 42u);
  worker.join();
  // When the thread ends, its queue goes away and further posts fail.
  EXPECT_FALSE(platform::HasMessageQueue(id));
  EXPECT_FALSE(PostThreadMessage(id, WM_USER, 0, 0));
}

TEST_F(MessageQueue, SendToAnotherThreadReturnsTheHandlersResult) {
  std::promise<HWND> created;
  std::atomic<bool> stop{false};
  std::thread owner([&] {
    TestWindow window;
    window.handler = [](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
      return message == WM_USER ? static_cast<LRESULT>(wParam * 2) : 0;
    };
    created.set_value(window.hwnd);
    PumpUntil([&] { return stop.load(); });
  });
  HWND hwnd = created.get_future().get();
  EXPECT_FALSE(InSendMessage());
  // The send blocks until the owner thread's pump runs the handler, and it returns the handler's
  // value: 21 * 2 = 42.
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 21, 0), 42);
  stop = true;
  owner.join();
}

TEST_F(MessageQueue, AThreadWaitingInASendServesSendsAddressedToIt) {
  // local belongs to this thread, which will be blocked inside SendMessage when the remote handler
  // sends to it.
  TestWindow local;
  local.handler = [](UINT, WPARAM wParam, LPARAM) -> LRESULT {
    EXPECT_TRUE(InSendMessage());
    return static_cast<LRESULT>(wParam + 1);
  };
  std::promise<HWND> created;
  std::atomic<bool> stop{false};
  std::thread owner([&] {
    TestWindow remote;
    // The remote handler asks the waiting sender before it answers.
    remote.handler = [&](UINT, WPARAM wParam, LPARAM) -> LRESULT {
      return SendMessage(local.hwnd, WM_USER, wParam, 0) * 10;
    };
    created.set_value(remote.hwnd);
    PumpUntil([&] { return stop.load(); });
  });
  HWND remote = created.get_future().get();
  // This thread must serve the nested send while it waits, or both threads would wait forever.
  // local returns 4 + 1 = 5 and remote returns 5 * 10 = 50.
  EXPECT_EQ(SendMessage(remote, WM_USER, 4, 0), 50);
  ASSERT_EQ(local.received.size(), 1u);
  stop = true;
  owner.join();
}

TEST_F(MessageQueue, SendToAWindowWhoseThreadEndsReturnsZero) {
  struct Silent : platform::WindowProcedure {
    // The handler returns 1, so a result of 0 shows that it never ran.
    LRESULT HandleWindowMessage(HWND, UINT, WPARAM, LPARAM) override { return 1; }
  } procedure;
  std::promise<HWND> created;
  std::thread owner([&] {
    platform::WindowRecordInit init;
    init.procedure = &procedure;
    created.set_value(platform::CreateWindowRecord(init));
    // Once the send has reached the queue, the thread ends without handling
    // anything; its window record stays behind.
    platform::CurrentQueue()->WaitForWork();
    platform::CloseMessageQueue();
  });
  HWND hwnd = created.get_future().get();
  // A send whose target thread ends unanswered returns 0 instead of waiting forever.
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 1, 0), 0);
  owner.join();
  EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
  // The record outlives its thread, so the test removes it itself.
  platform::DestroyWindowRecord(hwnd);
}

TEST_F(MessageQueue, RegisteredMessagesHaveOneNumberPerNameWhateverTheCase) {
  UINT first = RegisterWindowMessage("Corvant_Test_Message");
  // Registered numbers fall in the Win32 range for registered messages, 0xC000 to 0xFFFF.
  EXPECT_GE(first, 0xC000u);
  EXPECT_LE(first, 0xFFFFu);
  // Names are compared without case, while different names get different numbers.
  EXPECT_EQ(RegisterWindowMessage("corvant_test_MESSAGE"), first);
  EXPECT_NE(RegisterWindowMessage("Corvant_Other_Message"), first);
  // An empty or null name is refused with 0.
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);

  std::vector<std::thread> threads;
  std::vector<UINT> numbers(8);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // Eight threads register the same new name at once, and all of them must get one number.
    threads.emplace_back([&, i] { numbers[i] = RegisterWindowMessage("Corvant_Raced_Message"); });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(std::set<UINT>(numbers.begin(), numbers.end()).size(), 1u);
}

TEST_F(MessageQueue, MessageTimeAndPositionAreThoseOfThePost) {
  ScriptedInteraction interaction;
  platform::ScopedFixedInputState input;
  input.SetCursorPos(POINT{-5, 600});
  interaction.Advance(250);
  TestWindow window;
  PostMessage(window.hwnd, WM_USER, 0, 0);
  interaction.Advance(1000);
  MSG msg;
  // Time and position are read after PeekMessage removes the message.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetMessageTime(), 1250);
  DWORD pos = GetMessagePos();
  // The position packs x in the low word and y in the high word as signed 16-bit values, so -5
  // comes back only through the SHORT cast.
  EXPECT_EQ(static_cast<SHORT>(LOWORD(pos)), -5);
  EXPECT_EQ(static_cast<SHORT>(HIWORD(pos)), 600);
}

TEST(ThreadIdentity, IdsAreDistinctAndPrioritiesReadBack) {
  DWORD main = GetCurrentThreadId();
  EXPECT_NE(main, 0u);
  EXPECT_EQ(GetCurrentThreadId(), main);
  DWORD other = 0;
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, main);
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_ABOVE_NORMAL);
  // The value 7 is refused.
  EXPECT_FALSE(SetThreadPriority(GetCurrentThread(), 7));
  // Puts the priority back so later tests on this thread do not inherit it.
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL));
}

TEST(InputState, KeysAndCursorComeFromTheInstalledSource) {
  // With no input source installed, keys read as 0.
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  {
    platform::ScopedFixedInputState input;
    input.SetKeyDown(VK_RCONTROL, true);
    input.SetKeyToggled(VK_CAPITAL, true);
    input.SetCursorPos(POINT{3, 4});
    // The generic control key is down when either side is down, and a down key sets the sign bit,
    // so the value reads negative.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetAsyncKeyState(VK_RCONTROL), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // The toggled state of a key sits in the low bit.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    POINT point;
    ASSERT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point.x, 3);
    EXPECT_EQ(point.y, 4);
  }
  // When the scope ends, the fixed state goes with it.
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

}  // namespace
}  // namespace corvant::testing
