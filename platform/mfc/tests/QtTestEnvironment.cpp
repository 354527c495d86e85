/*
 * Gives every Qt test one shared application and bounded ways to run it. Each entry first makes
 * sure the application exists and that its GUI-thread queue is served, then runs Qt events and
 * queued messages.
 */
#include "platform/mfc/tests/QtTestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>

#include "platform/mfc/MessagePump.h"
#include "platform/mfc/tests/DcGuiApp.h"

namespace corvant::testing {

QApplication& TestApplication() {
  EnsureGuiApplication();
  mfc::ServeGuiThreadQueue();
  return *qApp;
}

void ProcessPending() {
  TestApplication();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Deferred deletions are flushed before the message pump runs, and Qt events are run once more
  // for whatever the pump posted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  mfc::PumpPendingMessages();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool ProcessUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  TestApplication();
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Each pass waits at most 10 ms for events, so the deadline is checked at least that often
    // even when nothing arrives.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  }
  return true;
}

}  // namespace corvant::testing
