/*
 * Runs one smoke check on a worker thread and hands its outcome to the window thread. Check stores
 * the outcome and the finished flag under the mutex, wakes any waiting Stop, then posts
 * SmokeChecked to the target window. Take joins the thread and copies the outcome. Stop repeats
 * the wrapper's stop until the flag is set, then joins. If no thread can be made, the constructor
 * records a failed outcome and posts the same message, so the handler still sees an end.
 */
#include "app/run/SmokeCheckThread.h"

#include <chrono>
#include <system_error>

#include "app/status/ManagerMessages.h"
#include "platform/win32/Message.h"
#include "smoke/records/SmokeCtl.h"

namespace {

// How often a stop is asked again while the check has not ended: a stop
// asked before the server's job began would otherwise be lost.
constexpr auto kStopRepeat = std::chrono::milliseconds(20);

}  // namespace

CSmokeCheckThread::CSmokeCheckThread(CSmokeCtl& smoke, std::string profile, std::string derateFile, HWND target)
    : m_smoke(smoke), m_target(target) {
  try {
    // The thread starts in the body, after every member it reads (wrapper, mutex, target) is
    // initialized.
    m_thread = std::thread(&CSmokeCheckThread::Check, this, std::move(profile), std::move(derateFile));
  } catch (const std::system_error&) {
    std::lock_guard lock(m_mutex);
    // A non-zero result sends the handler down its failure path, the same as a check that failed.
    m_outcome = {1, "No thread could be made for the smoke check."};
    m_finished = true;
    PostMessage(m_target, WM_TEVRA_QX_SMOKE_MSG, SmokeChecked, 0);
  }
}

CSmokeCheckThread::~CSmokeCheckThread() { Stop(); }

void CSmokeCheckThread::Check(std::string profile, std::string derateFile) {
  Outcome outcome;
  // An empty derate file is passed as null, meaning no derating.
  outcome.result = m_smoke.Run(profile.c_str(), outcome.error, derateFile.empty() ? nullptr : derateFile.c_str());
  {
    std::lock_guard lock(m_mutex);
    m_outcome = std::move(outcome);
    m_finished = true;
  }
  // The notify comes after the lock is released, so a woken Stop can take the mutex at once.
  m_finishedChanged.notify_all();
  PostMessage(m_target, WM_TEVRA_QX_SMOKE_MSG, SmokeChecked, 0);
}

bool CSmokeCheckThread::IsFinished() const {
  std::lock_guard lock(m_mutex);
  return m_finished;
}

CSmokeCheckThread::Outcome CSmokeCheckThread::Take() {
  // Joining first makes the outcome final before it is copied.
  Join();
  std::lock_guard lock(m_mutex);
  return m_outcome;
}

void CSmokeCheckThread::Stop() {
  std::unique_lock lock(m_mutex);
  while (!m_finished) {
    // The lock is dropped around the wrapper's stop so that Check can store its outcome meanwhile.
    lock.unlock();
    m_smoke.Stop();
    lock.lock();
    // Waits at most kStopRepeat for the flag, then asks again.
    m_finishedChanged.wait_for(lock, kStopRepeat, [&] { return m_finished; });
  }
  lock.unlock();
  Join();
}

void CSmokeCheckThread::Join() {
  // Not joinable when no thread was made or it was already joined, so a Take followed by the
  // destructor joins only once.
  if (m_thread.joinable()) m_thread.join();
}
