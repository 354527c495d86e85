#pragma once
// The Qt side of the tests: one GUI application per test process, made on
// the offscreen platform unless the environment names another, so that no
// window reaches a real screen; and bounded ways to let it run, so that no
// test can hang.

#include <chrono>
#include <functional>

#include "platform/win32/WinDef.h"

class QApplication;

namespace corvant::testing {

// Makes the application once, for tests that measure fonts or paint.
void EnsureGuiApplication();
// The application, made on first use on the calling thread (which thereby
// is the GUI thread), with that thread's message queue served by its loop:
// for tests that make windows.
QApplication& TestApplication();

// Runs Qt events and the GUI thread's messages until done() holds; false
// when the time limit passes first.
bool ProcessUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
// Runs what is pending now: Qt events, deferred deletions, queued messages.
void ProcessPending();

// Destroys the window when it is still there, then runs at once what its
// end left pending: its messages and the deferred deletion of its widgets.
void CloseTestWindow(HWND hwnd);

}  // namespace corvant::testing
