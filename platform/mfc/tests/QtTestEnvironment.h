#pragma once
// What the folder's Qt tests share: one application object, made on first
// use on the test thread (which thereby is the GUI thread) with its message
// queue served, and bounded ways to let it run.

#include <chrono>
#include <functional>

class QApplication;

namespace corvant::testing {

QApplication& TestApplication();

// Runs Qt events and the GUI thread's messages until done() holds; false
// when the time limit passes first, so that no test can hang.
bool ProcessUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
// Runs what is pending now: Qt events, deferred deletions, queued messages.
void ProcessPending();

}  // namespace corvant::testing
