/*
 * Runs a COM server thread. The constructor blocks until the thread has an apartment and a message
 * queue, so posted work is never lost. Run posts a closure as a thread message and waits until it
 * has run. End posts WM_QUIT and joins the thread. threadId_ is the one link between the caller
 * and the loop.
 */
#include "platform/com/tests/ServerThread.h"

#include <chrono>
#include <future>
#include <memory>

#include "platform/com/apartment/Apartment.h"
#include "platform/win32/Message.h"
#include "platform/win32/Thread.h"

namespace corvant::com::testing {

namespace {
// A private thread message. Its lParam carries a heap-allocated Work.
constexpr UINT kRunWork = WM_APP + 1;
using Work = std::function<void()>;
}  // namespace

ServerThread::ServerThread() {
  std::promise<DWORD> started;
  std::future<DWORD> id = started.get_future();
  // started is captured by reference. This holds because the constructor waits in id.get() until
  // set_value has run.
  thread_ = std::thread([&started] {
    CoInitialize(nullptr);
    // The queue must exist before the id is published, since PostThreadMessage fails for a thread
    // that has none.
    platform::EnsureMessageQueue();
    started.set_value(GetCurrentThreadId());
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      // Only thread messages with kRunWork are work. All others are dispatched, so COM's own
      // window messages reach their windows.
      if (!msg.hwnd && msg.message == kRunWork) {
        (*platform::TakePayload<Work>(msg.lParam))();
        continue;
      }
      DispatchMessage(&msg);
    }
    CoUninitialize();
  });
  threadId_ = id.get();
}

ServerThread::~ServerThread() { End(); }

void ServerThread::Run(const std::function<void()>& work) {
  // The promise is shared, so it lives on in the posted closure while Run waits on its future.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  platform::PostThreadMessageWithPayload(threadId_, kRunWork, 0, std::make_unique<Work>([work, done] {
                                           work();
                                           done->set_value();
                                         }));
  finished.wait();
}

void ServerThread::End() {
  if (!thread_.joinable()) return;
  // WM_QUIT makes GetMessage return zero, and the thread runs CoUninitialize before it exits.
  PostThreadMessage(threadId_, WM_QUIT, 0, 0);
  thread_.join();
}

bool WaitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // done is checked before the deadline, so a condition that becomes true at the last moment still
  // counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace corvant::com::testing
