// The application's start-up and shutdown.

#include "app/start/CorvantApp.h"

#include <tcl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/automation/AutomationStartup.h"
#include "app/com/InstalledViewer.h"
#include "app/com/KelvoCOMMessageFilter.h"
#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/document/CorvantDocTemplate.h"
#include "app/document/OptimizerParametersReceiver.h"
#include "app/frame/MainFrame.h"
#include "app/frame/QXOutputWnd.h"
#include "app/frame/VistelLoad.h"
#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/splash/SplashWnd.h"
#include "app/status/StatusOutput.h"
#include "app/start/ShellStrings.h"
#include "app/start/StartPlatform.h"
#include "core/document/AnalysisType.h"
#include "core/frame/UIIntegrationSource.h"
#include "core/output/ZWStdOut.h"
#include "environment/ComServerRegistration.h"
#include "environment/EnvironmentSwitches.h"
#include "environment/PerUserComRegistration.h"
#include "environment/ResourceLibrary.h"
#include "environment/ToolPaths.h"
#include "foundation/system/ZWRegKey.h"
#include "foundation/types/CheckedFormat.h"
#include "model/QXProfile.h"
#include "platform/com/apartment/Apartment.h"
#include "platform/com/apartment/OleApp.h"
#include "platform/com/localserver/LocalServerActivation.h"
#include "platform/com/localserver/OwnSessionBus.h"
#include "platform/helpsys/HelpViewer.h"
#include "platform/install/InstallLibrary.h"
#include "platform/instance/PrivateFolder.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/Headless.h"
#include "platform/tclhost/ZkTclAutoLoad.h"
#include "platform/tclhost/ZkTclInterp.h"
#include "platform/uixml/ZkPrmUIIntegration.h"
#include "platform/win32/ElidedText.h"
#include "platform/win32/Environment.h"
#include "platform/win32/Message.h"

IMPLEMENT_DYNAMIC(CCorvantApp, CZWWinApp)

BEGIN_MESSAGE_MAP(CCorvantApp, CZWWinApp)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_FILE_PAGE_SETUP, OnFilePageSetup)
  ON_COMMAND(32872, OnWhatsNew)
  ON_COMMAND(32873, OnKnownProblems)
  ON_COMMAND(32878, OnDocumentation)
  ON_COMMAND(CMainFrame::ID_ABOUT_HELP, OnAboutHelp)
  ON_COMMAND(ID_HELP, OnHelp)
  ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnUpdateRecentFile)
  ON_COMMAND_RANGE(kFirstXmlCommand, kLastXmlCommand, OnXmlCommand)
  ON_UPDATE_COMMAND_UI_RANGE(kFirstXmlCommand, kLastXmlCommand, OnUpdateXmlCommand)
END_MESSAGE_MAP()

using namespace corvant::app;

CCorvantApp::StartupObserver CCorvantApp::s_observer;
CCorvantApp::TclPackageInit CCorvantApp::s_tclPackageInit = nullptr;

namespace {

// The localised resource library.
constexpr const char* kResourceLibrary = "zkcorvanta";
// The document's class, served through the template server.
constexpr CLSID kDocumentClsid = corvant::com::GuidLiteral("{DF2378E5-4ACF-4F20-8763-A2AB971AA8B8}");
// The framework's registry key: the recent-file list lives under it.
constexpr const char* kRegistryKey = "Tevra";
constexpr UINT kRecentFileCount = 8;
// The Tcl frameworks: the simulator's and the program's.
constexpr const char* kSimulatorFramework = "tevra";
constexpr const char* kProgramFramework = "tvrQX";
// The order of a batch run without analysis names: sensitivity, optimizer,
// Monte Carlo, smoke, parametric plot.
constexpr int kDefaultRunOrder[] = {AnalysisSensitivity, AnalysisOptimizer, AnalysisMonteCarlo, AnalysisSmoke,
                                    AnalysisPPlot};
// An information box.
constexpr int kInformationBox = 0x40;
constexpr int kAppErrorBox = 0x10;

zk::CZkPrmUIIntegration* ApplicationIntegration() {
  auto* app = dynamic_cast<CCorvantApp*>(AfxGetApp());
  return app ? app->GetPrmUIIntegration() : nullptr;
}

// The frameworks of the simulator's product only.
bool AcceptProductName(const char* name) { return name && std::strcmp(name, "Tevra") == 0; }

// The enclosing per-user registration bracket.
class RegistrationBracket {
 public:
  RegistrationBracket() { EnablePerUserComRegistration(); }
  ~RegistrationBracket() { RestoreClassesRoot(); }
  RegistrationBracket(const RegistrationBracket&) = delete;
  RegistrationBracket& operator=(const RegistrationBracket&) = delete;
};

// A line for the person who started the program: the names it quotes
// (paths, a script's result) are shown, never obeyed by the terminal.
void SayOnStandardError(const std::string& text) {
  std::fprintf(stderr, "%s\n", corvant::platform::TerminalText(text).c_str());
}

// Why a start for the window has none: the platform named that cannot
// start, the display named that cannot be reached, or no display named.
std::string WithoutScreenText() {
  const std::string platform = UnstartedPlatform();
  const std::string display = UnreachedDisplay();
  const std::string subject = platform.empty() ? display : platform;
  CString format;
  format.LoadString(!platform.empty() ? kUnstartedPlatformId : display.empty() ? kNeedsDisplayId : kUnreachedDisplayId);
  return subject.empty() ? format.str()
                         : corvant::core::FormatChecked(format.str(), corvant::platform::EchoedText(subject));
}

}  // namespace

CCorvantApp::CCorvantApp() { SetUIIntegrationSource(&ApplicationIntegration); }

CCorvantApp::~CCorvantApp() { SetUIIntegrationSource(nullptr); }

void CCorvantApp::SetStartupObserver(StartupObserver observer) { s_observer = std::move(observer); }

void CCorvantApp::Step(std::string_view name) {
  if (s_observer) s_observer(name);
}

BOOL CCorvantApp::Refuse(int exitCode) {
  m_nExitCode = exitCode;
  return FALSE;
}

BOOL CCorvantApp::InitInstance() {
  // The installation's tool paths, before any other thread of ours runs.
  int argumentCount = 1;
  char toolName[] = "nvs_root.exe";
  char* arguments[] = {toolName, nullptr};
  nvsInit(&argumentCount, arguments);
  std::unique_ptr<char, decltype(&std::free)> root(nvsGetInstallRoot(), &std::free);
  SetUpToolPaths(root.get());
  Step("tool paths");
  LoadResourceDll(kResourceLibrary, 0, true);
  Step("resource library");

  if (!CheckSingleInstance()) return FALSE;
  if (!SetUpOle()) return Refuse(kExitFailed);
  {
    RegistrationBracket bracket;
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(kRecentFileCount);
  }
  Step("settings");

  m_pDocTemplate = new CCorvantDocTemplate;
  AddDocTemplate(m_pDocTemplate);
  m_server.ConnectTemplate(kDocumentClsid, m_pDocTemplate, FALSE);
  {
    RegistrationBracket bracket;
    COleObjectFactory::RegisterAll();
  }
  Step("template");

  if (!ReadCommandLine()) return FALSE;
  if (!RefreshRegistration()) return FALSE;
  if (m_cmdInfo.IsHelp()) {
    ShowTextBox(kInformationBox, UsageText().c_str());
    return FALSE;
  }
  // Nothing to open, run or write: the exit is done.
  if (m_cmdInfo.ExitsAtOnce()) return FALSE;
  if (StartsWithoutScreen()) {
    ShowTextBox(kAppErrorBox, WithoutScreenText().c_str());
    return Refuse(kExitFailed);
  }
  // From here on a profile may be opened and run: a signal ends the program
  // as cleanly as its close does.
  m_stopSignals.Install([this](int number) { EndOnSignal(number); });

  // A batch runs and ends on its own: it never waits for a client that
  // nobody started.
  const bool startedByCom = (m_cmdInfo.m_bRunEmbedded || m_cmdInfo.m_bRunAutomated) && !m_cmdInfo.RunsBatch();
  CSplashWnd::EnableSplash(!startedByCom);
  Step("splash");

  ZkTclInterp* interpreter = ZkTclInterp::GetInstance();
  // The program's package, when main registered it, is in the interpreter
  // before any script runs; one that fails says why and the program goes on.
  if (interpreter->Init(s_tclPackageInit) != 0 && interpreter->GetInterp())
    SayOnStandardError(Tcl_GetStringResult(interpreter->GetInterp()));
  interpreter->SetExitHandler([](int) {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_CLOSE);
  });
  Step("tcl");

  if (UseXmlMenus()) {
    m_pUIIntegration =
        zk::CZkPrmUIIntegration::GetInstance(kFirstXmlCommand, kLastXmlCommand, kXmlToolbarBaseId, kProductId);
    if (!m_pUIIntegration->LoadToolXMLFile()) return Refuse(kExitFailed);
    Step("xml menus");
  }

  if (!CreateMainFrame()) return Refuse(kExitFailed);

  const BOOL workspaceResult = CZWWinApp::InitInstance();
  static_cast<CMainFrame*>(m_pMainWnd)->OnWorkspaceLoaded();
  Step("workspace");
  if (m_nCmdShow == SW_SHOWMINIMIZED || m_nCmdShow == SW_MINIMIZE) m_nCmdShow = SW_SHOWNORMAL;

  ZkTclAutoLoad::LoadFramework(kProductId, kSimulatorFramework, kProgramFramework, nullptr, &AcceptProductName);
  Step("tcl frameworks");

  if (startedByCom) {
    // The served objects show the window when a client asks.
    AfxOleSetUserCtrl(TRUE);
    return TRUE;
  }

  if (workspaceResult) {
    m_pDocTemplate->SetProfilesKeptAsTheyAre(m_cmdInfo.RunsBatch() && m_cmdInfo.IsExitNoSave());
    m_pDocTemplate->SetOpensForBatch(m_cmdInfo.RunsBatch());
    if (!ProcessShellCommand(m_cmdInfo)) return Refuse(kExitFailed);
    Step("shell command");
    EnsureSuiteComServersRegistered(0, 1, nullptr, nullptr);
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->SetFocus();
    Step("show window");
    // The exit status speaks of the runs: what the open reported (an
    // unreachable simulation manager) was said already and ends nothing.
    m_bBatchErrors = false;
    if (!SetBatchOutputAndRuns(m_cmdInfo)) return Refuse(kExitUsage);
    Step("batch");
  }

  const std::string dump = corvant::platform::GetEnv("ENABLE_DUMP_FOR_COMPARISON").value_or("").substr(0, 64);
  m_bDumpForComparison = dump == "ON";
  return workspaceResult;
}

bool CCorvantApp::CheckSingleInstance() {
  // The registered messages, with the numbers this process gives them.
  for (const char* name : {kInstanceMessageName, kVistelCheckMessageName, kVistelLoadMessageName})
    RegisterWindowMessage(name);
  Step("window messages");
  CCorvantCommandLineInfo asked;
  ParseCommandLine(asked);
  // A batch run works apart from the program the user has open: it hands
  // nothing over, and it answers no later start, which would be sent to a
  // window nobody sees. So do the starts that end without a window (help,
  // registration) and one whose command line is refused: each says what it
  // has to say, as with no program open, rather than that one runs.
  if (asked.RunsBatch() || asked.IsHelp() || asked.IsRegServer() || asked.IsUnregServer() ||
      CheckCommandLine(asked).problem != CommandLineProblem::kNone) {
    Step("instance check");
    return true;
  }
  std::string error;
  if (corvant::instance::PrivateRuntimeFolder(m_strRuntimeFolder, &error) &&
      FindRunningInstance(m_strRuntimeFolder)) {
    // Nothing of this start reaches the running program: a request on the
    // command line was dropped, and the status says so.
    const bool dropped = !asked.m_strFileName.IsEmpty() || asked.AsksForBatch();
    CString text;
    text.LoadString(kAlreadyRunningId);
    SayOnStandardError(text.str());
    m_nExitCode = dropped ? kExitFailed : 0;
    Step("instance check");
    return false;
  }
  if (!error.empty()) SayOnStandardError(error);
  Step("instance check");
  return true;
}

bool CCorvantApp::SetUpOle() {
  if (!AfxOleInit()) return false;
  m_bOleStarted = true;
  // Objects that other programs serve (the waveform viewer) start on first
  // use, on a bus of the program's own when the session has none.
  corvant::com::LocalServerOptions options;
  options.ownBusWithoutSession = true;
  corvant::com::EnableLocalServerActivation(options);
  Step("ole");
  return true;
}

bool CCorvantApp::ReadCommandLine() {
  // A start without a profile opens no empty one.
  m_cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
  ParseCommandLine(m_cmdInfo);
  AnchorOutputFile(m_cmdInfo);
  Step("command line");
  if (m_cmdInfo.IsHelp()) return true;
  CommandLineCheck check = CheckCommandLine(m_cmdInfo);
  if (check.problem == CommandLineProblem::kNone) check = CheckExitPrompt(m_cmdInfo, !corvant::mfc::IsHeadless());
  if (check.problem == CommandLineProblem::kNone) return true;
  ShowTextBox(IsUsageProblem(check.problem) ? kInformationBox : kAppErrorBox, ProblemText(check).c_str());
  m_nExitCode = kExitUsage;
  return false;
}

bool CCorvantApp::RefreshRegistration() {
  RegistrationBracket bracket;
  if (m_cmdInfo.IsRegServer() || CanWriteClassesRoot()) {
    m_server.UpdateRegistry(OAT_DISPATCH_OBJECT, nullptr, nullptr, TRUE);
    COleObjectFactory::UpdateRegistryAll(TRUE);
  }
  Step("registration");
  if (m_cmdInfo.IsRegServer()) return false;
  if (m_cmdInfo.IsUnregServer()) {
    COleObjectFactory::UnregisterAll();
    return false;
  }
  return true;
}

bool CCorvantApp::CreateMainFrame() {
  auto* frame = new CMainFrame;
  if (!frame->LoadFrame(CMainFrame::kResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    delete frame;
    return false;
  }
  m_pMainWnd = frame;
  Step("main frame");
  if (!m_strRuntimeFolder.empty()) {
    std::string error;
    if (!m_instanceAnswer.Listen(m_strRuntimeFolder, frame, &error)) SayOnStandardError(error);
  }
  CKelvoCOMMessageFilter::InstallMessageFilter(this, frame->GetStatusBar());
  Step("message filter");
  // The registration was refreshed before the frame existed; the served
  // objects post their requests to windows under the frame, so they are
  // offered only now.
  corvant::app::StartAutomation(this, false);
  m_bAutomationStarted = true;
  // A batch run's lines go to standard error too, for the person who started it.
  if (m_cmdInfo.RunsBatch() && !m_cmdInfo.m_strFileName.IsEmpty()) frame->GetOutput()->SetEcho(stderr, &m_bBatchErrors);
  return true;
}

BOOL CCorvantApp::SetBatchOutputAndRuns(const CCorvantCommandLineInfo& info) {
  const std::string usage = UsageText();
  CCorvantManager* manager = GetActiveManager();
  // The batch runs without an output file it could not make, and its exit
  // status says so.
  if (!info.m_strOutputFile.IsEmpty() && manager && !manager->OpenBatchOutputFile(info.m_strOutputFile))
    m_bBatchErrors = info.RunsBatch();
  if (!manager || !info.RunsBatch()) return TRUE;
  if (info.m_strFileName.IsEmpty()) {
    ShowTextBox(kInformationBox, usage.c_str());
    return FALSE;
  }
  std::vector<int> runs;
  for (int i = 0; i < info.GetRunNameCount(); ++i) {
    const int type = CCorvantManager::AnalysisTypeFromName(info.GetRunName(i));
    if (type == AnalysisNone) {
      ShowTextBox(kInformationBox, usage.c_str());
      return FALSE;
    }
    runs.push_back(type);
  }
  // "-Run" alone runs every analysis; "-Exit" alone runs none and exits.
  if (runs.empty() && info.IsRun()) runs.assign(std::begin(kDefaultRunOrder), std::end(kDefaultRunOrder));
  manager->SetExitOptions(0, info.IsExit(), info.IsExitPrompt(), info.IsExitNoSave());
  manager->RunAnalysisQueue(runs);
  return TRUE;
}

// A batch's lines reach standard error through its output pane while it is
// there; the window's pane goes with the window, so the person is told there.
void CCorvantApp::SayOnSignal(const std::string& text) const {
  const bool batch = m_cmdInfo.RunsBatch();
  if (batch && m_pMainWnd && ::IsWindow(m_pMainWnd->GetSafeHwnd()))
    PrintOutput(OutputWarning, text.c_str());
  else
    SayOnStandardError((batch ? "Warning: " : "") + text);
}

void CCorvantApp::AnnounceSignal(int signalNumber) {
  m_nExitCode = kExitOnSignal + signalNumber;
  SayOnSignal(StopSignals::Announcement(signalNumber, m_cmdInfo.RunsBatch()));
}

void CCorvantApp::EndOnSignal(int signalNumber) {
  AnnounceSignal(signalNumber);
  if (CCorvantDoc* document = GetProfileDocument()) {
    const CCorvantDoc::Abandoned what =
        document->AbandonOnSignal(StopSignals::Name(signalNumber), !m_cmdInfo.RunsBatch());
    const std::string changes = "The changes not saved to " + document->GetPathName().str();
    if (!what.kept.empty()) {
      SayOnSignal(changes + " were kept as " + what.kept +
                  (what.withoutData.empty() ? "." : ", without the data of their runs: " + what.withoutData));
    }
    if (!what.notKept.empty()) SayOnSignal(changes + " were not kept: " + what.notKept + ".");
  }
  if (m_pMainWnd && ::IsWindow(m_pMainWnd->GetSafeHwnd())) m_pMainWnd->PostMessage(WM_CLOSE);
}

int CCorvantApp::ExitInstance() {
  // A signal that came as the program ended (during the save of a batch's
  // exit or of File > Exit) is said, and gives the status, all the same.
  if (const int signalNumber = m_stopSignals.TakeUndelivered()) EndOnSignal(signalNumber);
  m_instanceAnswer.Stop();
  // A program that ends within the splash's time takes the splash along,
  // and no window made after this start shows it.
  if (CSplashWnd* splash = CSplashWnd::Current()) splash->DestroyWindow();
  CSplashWnd::EnableSplash(FALSE);
  // A start that ended early leaves its profile and window behind.
  if (m_pMainWnd && ::IsWindow(m_pMainWnd->GetSafeHwnd())) {
    CloseAllDocuments(TRUE);
    m_pMainWnd->DestroyWindow();
  }
  m_pMainWnd = nullptr;
  corvant::helpsys::CloseHelpViewer();
  if (m_bAutomationStarted) corvant::app::StopAutomation();
  m_bAutomationStarted = false;
  ZkTclInterp::ReleaseInstance();
  if (m_pUIIntegration) zk::CZkPrmUIIntegration::ReleaseInstance();
  m_pUIIntegration = nullptr;
  if (m_bOleStarted) {
    // Nothing made after the program ends starts a server of its own, and
    // the bus it may have started for them ends with it.
    corvant::app::EndStartedViewers();
    corvant::com::DisableLocalServerActivation();
    corvant::com::bus::EndOwnSessionBus();
    // The thread's apartment ends with the program: its filter first.
    AfxOleSetMessageFilter(nullptr);
    OleUninitialize();
    m_bOleStarted = false;
  }
  UnloadResourceDll(kResourceLibrary, 0);
  const int frameworkCode = CZWWinApp::ExitInstance();
  // Heeded to the last: one that came while the program was taken down is
  // said too, rather than end it before it has said anything.
  if (const int signalNumber = m_stopSignals.TakeUndelivered()) AnnounceSignal(signalNumber);
  m_stopSignals.Uninstall();
  if (m_nExitCode != 0) return m_nExitCode;
  return m_bBatchErrors ? kExitFailed : frameworkCode;
}

BOOL CCorvantApp::CheckVistelRunning() {
  // A running viewer offers its advanced-run class on the session bus.
  m_nVistelCheck = corvant::com::IsLocalServerRunning(kViewerClsid) ? 0 : 1;
  return m_nVistelCheck == 0;
}

BOOL CCorvantApp::FindInDesign(CStringList& names, BOOL bFlag) {
  m_dsxMgr.Connect(m_strDsxSession.c_str());
  m_dsxMgr.Highlight(names, bFlag != FALSE);
  return TRUE;
}

void CCorvantApp::BringToFront() {
  if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd)) frame->BringToFront(nullptr);
}

void CCorvantApp::ViewStressAnalysis(const char* simProfileName, bool start) {
  if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd)) frame->ViewStressAnalysis(simProfileName, start);
}

void CCorvantApp::AddOptimizerParameters(CCorvantDoc& doc, const char* parameterList) {
  corvant::app::WaitCursor wait(*this);
  if (CQXOptimizerParametersReceiver* receiver = CQXOptimizerParametersReceiver::Find(&doc, true))
    receiver->AddParametersFromList(parameterList);
}

void CCorvantApp::GetSimulationProfileNames(std::vector<std::string>& names) const {
  const CCorvantManager* manager = GetActiveManager();
  names = manager ? manager->GetSimulationProfileList() : std::vector<std::string>();
}
