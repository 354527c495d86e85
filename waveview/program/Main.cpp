// The waveform viewer. Started by hand, it shows the files named on its
// command line and ends with its window. Started for automation
// ("-Embedding"), it serves the advanced-run class to the program through the
// session bus and ends once no client holds one of its objects and its
// window is closed (or when no client comes at all); it also ends, window or
// not, once every program that made one of its objects has left the bus
// (the program that started it ended), and when the bus itself ends (a bus
// the program started for itself). "/RegServer" and "/UnregServer" write and
// remove its class registration and end at once.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <clocale>
#include <string>
#include <vector>

#include "platform/com/activation/OleObjectFactory.h"
#include "platform/com/apartment/OleApp.h"
#include "platform/com/dbus/DBusExport.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/Headless.h"
#include "platform/mfc/MessagePump.h"
#include "platform/win32/FileSystem.h"
#include "waveview/automation/AdvancedRunObject.h"
#include "waveview/automation/ViewerRegistration.h"
#include "waveview/automation/ViewerSession.h"

namespace {

using namespace corvant::waveview;

// Every path of the command line, not only the first.
class ViewerCommandLine : public CCommandLineInfo {
 public:
  void ParseParam(const char* param, BOOL flag, BOOL last) override {
    if (!flag) paths.emplace_back(param);
    CCommandLineInfo::ParseParam(param, flag, last);
  }
  std::vector<std::string> paths;
};

// How long a viewer started for automation waits for its first client.
constexpr int kFirstClientMs = 30000;
constexpr int kLifetimeCheckMs = 200;

int ServeAutomation(QApplication& application, ViewerSession& session) {
  if (!AfxOleInit()) return 1;
  AfxOleSetUserCtrl(FALSE);
  COleObjectFactory factory(CLSID_TevraAdvancedRun, &corvant::com::NewObject<CWaveviewAdvancedRun>, FALSE,
                            kAdvancedRunProgId);
  if (!factory.Register()) return 1;
  corvant::com::DBusExport exported;
  // Another viewer serves the class already, or there is no bus to serve it on.
  if (!exported.Start(WaveviewTypeLibrary(), kViewerBusName, true)) return 1;
  application.setQuitOnLastWindowClosed(false);
  QTimer lifetime;
  QElapsedTimer running;
  running.start();
  bool clientsWereOnBus = false;
  QObject::connect(&lifetime, &QTimer::timeout, [&] {
    const bool clientsCame = CWaveviewAdvancedRun::MadeCount() > 0 || running.elapsed() > kFirstClientMs;
    const bool clientsOnBus = exported.ClientsOnBus() > 0;
    const bool clientsGone = clientsWereOnBus && !clientsOnBus;
    clientsWereOnBus = clientsWereOnBus || clientsOnBus;
    if (!exported.IsConnected() ||
        (clientsCame && AfxOleCanExitApp() && (!session.WindowShown() || clientsGone)))
      application.quit();
  });
  lifetime.start(kLifetimeCheckMs);
  const int result = application.exec();
  exported.Stop();
  factory.Revoke();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  ViewerCommandLine commandLine;
  AfxParseCommandLine(commandLine, std::vector<std::string>(argv + 1, argv + argc));
  if (commandLine.m_nShellCommand == CCommandLineInfo::AppRegister)
    return RegisterViewerClass(corvant::platform::ModuleFileName()) ? 0 : 1;
  if (commandLine.m_nShellCommand == CCommandLineInfo::AppUnregister) return UnregisterViewerClass() ? 0 : 1;

  QApplication application(argc, argv);
  corvant::mfc::QuietHeadlessNotes();
  // Numbers are read and written in the C locale, whatever the user's is.
  std::setlocale(LC_NUMERIC, "C");
  corvant::mfc::ServeGuiThreadQueue();
  ViewerSession session;
  ViewerSession::SetCurrent(&session);
  if (commandLine.m_bRunEmbedded || commandLine.m_bRunAutomated) return ServeAutomation(application, session);
  session.OpenFiles(commandLine.paths);
  return application.exec();
}
