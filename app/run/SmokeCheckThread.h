#pragma once
// A smoke check on a thread of its own, so that the user-interface thread
// keeps serving the program's windows while the check simulates. When the
// check has ended the thread posts WM_TEVRA_QX_SMOKE_MSG with SmokeChecked
// to the manager window, whose handler takes the outcome; a check that is
// stopped (the profile closes) is awaited, and its late message finds no
// check to take.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win32/WinDef.h"

class CSmokeCtl;

class CSmokeCheckThread {
 public:
  struct Outcome {
    int result = 0;
    std::string error;
  };

  // Starts checking the simulation profile with the derate file (empty: no
  // derating) through the smoke wrapper, which must outlive the thread.
  CSmokeCheckThread(CSmokeCtl& smoke, std::string profile, std::string derateFile, HWND target);
  // Stops the check and waits for its thread.
  ~CSmokeCheckThread();
  CSmokeCheckThread(const CSmokeCheckThread&) = delete;
  CSmokeCheckThread& operator=(const CSmokeCheckThread&) = delete;

  bool IsFinished() const;
  // Waits for the check's end (at once after its message) and answers how it went.
  Outcome Take();
  // Asks the check to stop until it has ended, and waits for its thread.
  void Stop();

 private:
  void Check(std::string profile, std::string derateFile);
  void Join();

  CSmokeCtl& m_smoke;
  const HWND m_target;
  mutable std::mutex m_mutex;
  std::condition_variable m_finishedChanged;
  bool m_finished = false;
  Outcome m_outcome;
  std::thread m_thread;
};
