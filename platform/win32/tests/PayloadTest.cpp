/*
 * Checks who frees a payload posted with a message. It is the handler that takes it on delivery,
 * or else the message layer, when the post fails, the window or thread goes first, or dispatch
 * finds no handler. CountedPayload::alive counts the live payloads. The fixture drains the queue
 * before and after each test and expects the count back at zero, so a leak or a double free shows
 * at teardown.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/win32/Message.h"
#include "platform/win32/Thread.h"
#include "platform/win32/tests/TestWindow.h"

namespace corvant::testing {
namespace {

class Payload : public ::testing::Test {
 protected:
  // Payloads of messages left queued by an earlier test are freed here, so they are not counted in
  // this one.
  void SetUp() override { DrainQueue(); }
  void TearDown() override {
    DrainQueue();
    EXPECT_EQ(CountedPayload::alive, 0) << "a payload leaked or was freed twice";
  }
  static std::unique_ptr<CountedPayload> Make(int value) { return std::make_unique<CountedPayload>(value); }
};

TEST_F(Payload, TheReceiverOwnsADeliveredPayload) {
  TestWindow window;
  int seen = 0;
  window.handler = [&](UINT, WPARAM, LPARAM lParam) -> LRESULT {
    // Taking the payload makes the handler its owner; the teardown's check of the count shows that
    // it was freed.
    seen = platform::TakePayload<CountedPayload>(lParam)->value;
    return 0;
  };
  ASSERT_TRUE(platform::PostMessageWithPayload(window.hwnd, WM_USER, 0, Make(7)));
  // Until delivery, the queued message holds the payload.
  EXPECT_EQ(CountedPayload::alive, 1);
  DrainQueue();
  EXPECT_EQ(seen, 7);
}

TEST_F(Payload, IsFreedWhenItsWindowIsDestroyedBeforeDelivery) {
  auto window = std::make_unique<TestWindow>();
  ASSERT_TRUE(platform::PostMessageWithPayload(window->hwnd, WM_USER, 0, Make(1)));
  ASSERT_TRUE(platform::PostMessageWithPayload(window->hwnd, WM_USER, 0, Make(2)));
  // Destroying the window drops both of its queued messages, and their payloads with them.
  window.reset();
  EXPECT_EQ(CountedPayload::alive, 0);
}

TEST_F(Payload, IsFreedWhenPostedToAWindowThatIsGone) {
  // The temporary window is destroyed at the end of this statement, which leaves a handle to a
  // window that is gone.
  HWND gone = TestWindow().hwnd;
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_FALSE(platform::PostMessageWithPayload(gone, WM_USER, 0, Make(1)));
  // A post that fails frees its payload at once instead of leaving it to the caller.
  EXPECT_FALSE(platform::PostThreadMessageWithPayload(0x7FFFFFF1, WM_USER, 0, Make(2)));
  EXPECT_EQ(CountedPayload::alive, 0);
}

TEST_F(Payload, IsFreedWhenTheWindowGoesBetweenRetrievalAndDispatch) {
  auto window = std::make_unique<TestWindow>();
  platform::PostMessageWithPayload(window->hwnd, WM_USER, 0, Make(1));
  MSG msg;
  // The message is out of the queue but not yet dispatched when its window goes, so dispatch has
  // to free the payload without calling a handler.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  window.reset();
  DispatchMessage(&msg);
  EXPECT_EQ(CountedPayload::alive, 0);
}

TEST_F(Payload, AnUnhandledThreadMessageIsFreedByDispatch) {
  // With no window there is no handler, and dispatch frees the payload itself.
  platform::PostThreadMessageWithPayload(GetCurrentThreadId(), WM_USER, 0, Make(1));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  DispatchMessage(&msg);
  EXPECT_EQ(CountedPayload::alive, 0);
}

TEST_F(Payload, IsFreedWhenTheReceivingThreadEndsWithoutHandlingIt) {
  std::promise<DWORD> ready;
  std::promise<void> posted;
  // The worker makes its queue, reports its id, waits until the post is done, and then ends
  // without reading its queue.
  std::thread worker([&] {
    platform::EnsureMessageQueue();
    ready.set_value(GetCurrentThreadId());
    posted.get_future().wait();
  });
  ASSERT_TRUE(platform::PostThreadMessageWithPayload(ready.get_future().get(), WM_USER, 0, Make(3)));
  posted.set_value();
  worker.join();
  EXPECT_EQ(CountedPayload::alive, 0);
}

TEST_F(Payload, APeekThatLeavesTheMessageQueuedDoesNotHandOverOwnership) {
  TestWindow window;
  platform::PostMessageWithPayload(window.hwnd, WM_USER, 0, Make(1));
  MSG msg;
  // A peek that leaves the message queued leaves ownership with the queue, so it hands over no
  // deleter. Only the removing peek hands one over, and the test calls it because no handler takes
  // the payload.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.payloadDeleter, nullptr);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_NE(msg.payloadDeleter, nullptr);
  msg.payloadDeleter(msg.wParam, msg.lParam);
}

}  // namespace
}  // namespace corvant::testing
