#pragma once
// An outside server for the tests: a thread with an apartment of its own and
// a message loop, where the test can run set-up work (registering a class
// factory, a message filter) and which ends when the test says so, as a
// server process would.

#include <functional>
#include <thread>

#include "platform/win32/WinDef.h"

namespace corvant::com::testing {

class ServerThread {
 public:
  ServerThread();
  // Ends the thread if it still runs.
  ~ServerThread();
  ServerThread(const ServerThread&) = delete;
  ServerThread& operator=(const ServerThread&) = delete;

  // Runs work on the thread and waits for it.
  void Run(const std::function<void()>& work);
  // Ends the apartment and the thread, as a server process that exits.
  void End();
  DWORD ThreadId() const { return threadId_; }

 private:
  std::thread thread_;
  DWORD threadId_ = 0;
};

// Waits (at most ten seconds) until done holds; false when it never did.
bool WaitUntil(const std::function<bool()>& done);

}  // namespace corvant::com::testing
