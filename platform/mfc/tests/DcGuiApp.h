#pragma once
// Tests that measure fonts, paint or create widgets need a Qt GUI application.
// It is made once per test process, on the offscreen platform unless the
// environment names another, and never shows a window on a real screen.

#include <QApplication>
#include <cstdlib>

namespace corvant::testing {

inline void EnsureGuiApplication() {
  if (QApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "corvant_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

}  // namespace corvant::testing
