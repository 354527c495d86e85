#include "app/start/CorvantMain.h"

#include <QApplication>
#include <QTimer>
#include <clocale>
#include <optional>

#include "app/start/CorvantApp.h"

int RunCorvant(int argc, char** argv, const MainWindowShown& onShown) {
  // One Qt application per process: a caller that made one already (the
  // program's main, a test process) keeps it.
  std::optional<QApplication> ownApp;
  if (!QApplication::instance()) ownApp.emplace(argc, argv);
  QApplication::setApplicationName("Corvant");
  // Every number is read and written in the C locale, whatever the user's.
  std::setlocale(LC_NUMERIC, "C");
  CCorvantApp app;
  if (!app.InitInstance()) return app.ExitInstance();
  if (onShown) {
    QTimer::singleShot(0, qApp, [&app, &onShown] {
      if (app.m_pMainWnd) onShown(*app.m_pMainWnd);
    });
  }
  return app.Run();
}
