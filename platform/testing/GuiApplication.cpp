/*
 * Makes and runs the tests' single QApplication, on the offscreen platform unless one is already
 * set, and gives bounded ways to run pending Qt events and the GUI thread's queued messages.
 */
#include "platform/testing/GuiApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>

#include "platform/mfc/MessagePump.h"
#include "platform/mfc/Wnd.h"

namespace corvant::testing {

void EnsureGuiApplication() {
  if (QApplication::instance()) return;
  // Set before the QApplication is built, because the platform is chosen at that point.
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // argc and argv are static because QApplication keeps references to them for its whole life; the
  // application itself is never deleted.
  static int argc = 1;
  static char name[] = "corvant_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

QApplication& TestApplication() {
  EnsureGuiApplication();
  mfc::ServeGuiThreadQueue();
  return *qApp;
}

void ProcessPending() {
  TestApplication();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Deferred deletions are sent on purpose because processEvents does not carry them out outside
  // an event loop; the messages run next, and a second pass takes the events they posted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  mfc::PumpPendingMessages();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool ProcessUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  TestApplication();
  auto deadline = std::chrono::steady_clock::now() + limit;
  // The wait below sleeps until an event comes; this one comes every few
  // milliseconds, for conditions that other threads change without any.
  QTimer wake;
  wake.start(10);
  while (!done()) {
    // The limit is checked only after each wake, so the call can run past it by about one 10 ms
    // wait.
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

void CloseTestWindow(HWND hwnd) {
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  mfc::PumpPendingMessages();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace corvant::testing
