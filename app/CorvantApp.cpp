#include "app/CorvantApp.h"

#include <QApplication>
#include <clocale>

CCorvantApp::CCorvantApp() = default;

CCorvantApp::~CCorvantApp() = default;

int CCorvantApp::Run(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("Corvant");
  // Every number is read and written in the C locale, whatever the user's.
  std::setlocale(LC_NUMERIC, "C");
  return 0;
}

CCorvantApp& theApp() {
  static CCorvantApp app;
  return app;
}
