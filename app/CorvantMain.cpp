#include "app/CorvantMain.h"

#include <QApplication>
#include <QTimer>
#include <clocale>

#include "app/CorvantApp.h"

int RunCorvant(int argc, char** argv, const MainWindowShown& onShown) {
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("Corvant");
  // Every number is read and written in the C locale, whatever the user's.
  std::setlocale(LC_NUMERIC, "C");
  CCorvantApp app;
  if (!app.InitInstance()) return app.ExitInstance();
  if (onShown) {
    QTimer::singleShot(0, &qtApp, [&app, &onShown] {
      if (app.m_pMainWnd) onShown(*app.m_pMainWnd);
    });
  }
  return app.Run();
}
