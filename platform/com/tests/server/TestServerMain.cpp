// A local server for the activation tests. Started for automation
// ("-Embedding") it serves the tests' fake class through its class object on
// the session bus and ends once the last object it made is gone. The
// environment variable CORVANT_TESTSERVER_MODE makes it misbehave:
//   exit     ends at once with exit code 3
//   silent   never offers the class, and ends after five seconds
//   busy     turns its first three calls away as busy
//   slow     takes three seconds over each Ping
// Whatever happens, it ends after a minute.

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/com/apartment/OleApp.h"
#include "platform/com/dbus/DBusExport.h"
#include "platform/com/tests/FakeServer.h"
#include "platform/mfc/MessagePump.h"
#include "platform/win32/Environment.h"

using namespace corvant::com;
using namespace corvant::com::testing;

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "-Embedding") != 0) return 2;
  const std::string mode = corvant::platform::GetEnv("CORVANT_TESTSERVER_MODE").value_or("");
  if (mode == "exit") return 3;
  if (mode == "silent") {
    std::this_thread::sleep_for(std::chrono::seconds(5));
    return 0;
  }
  QCoreApplication application(argc, argv);
  corvant::mfc::ServeGuiThreadQueue();
  if (!AfxOleInit()) return 4;
  COleObjectFactory factory(CLSID_Fake, &NewObject<FakeObject>, FALSE, kFakeProgId);
  if (!factory.Register()) return 5;
  if (mode == "slow") FakeObject::s_onPing = [] { std::this_thread::sleep_for(std::chrono::seconds(3)); };
  BusyFilter busy(3);
  if (mode == "busy") CoRegisterMessageFilter(&busy, nullptr);
  DBusExport exported;
  if (!exported.Start(FakeTypeLibrary(), "org.corvant.ComTestServer", true)) return 6;

  bool served = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (FakeObject::s_alive > 0) served = true;
    if (served && FakeObject::s_alive == 0) application.quit();
  });
  watch.start(20);
  QTimer::singleShot(60000, &application, &QCoreApplication::quit);
  const int result = application.exec();
  exported.Stop();
  factory.Revoke();
  // The busy filter goes with main; the apartment must not call it after.
  if (mode == "busy") CoRegisterMessageFilter(nullptr, nullptr);
  return result;
}
