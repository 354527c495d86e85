#pragma once
// The application object. Its start-up runs in a fixed order: the tool
// paths and the localised resources, the single-instance check, OLE and the
// recent-file list, the profile template and its class factory, the command
// line (checked before anything is made or changed), the refresh of the COM
// registration, the Tcl interpreter, the user-interface XML, the main frame
// with its panes, the workspace, the profile named on the command line and
// the batch run it asks for. Its shutdown releases them again.
//
// It also carries the commands that need no profile: About, Page Setup,
// the documentation items, the recent files, Open, context help and
// the XML-defined commands, which run Tcl actions.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/AutomationHost.h"
#include "app/automation/DsxMgrQX.h"
#include "app/start/CorvantCommandLine.h"
#include "app/start/InstanceCheck.h"
#include "app/start/StopSignals.h"
#include "core/frame/ZWWinApp.h"
#include "core/grid/QXApplicationServices.h"
#include "platform/com/framework/OleTemplateServer.h"

namespace zk {
class CZkPrmUIIntegration;
}
class CCorvantDocTemplate;
class CMainFrame;
struct Tcl_Interp;

class CCorvantApp : public CZWWinApp, public CQXApplicationServices, public CQXAutomationHost {
  DECLARE_DYNAMIC(CCorvantApp)

 public:
  // The exit status of a start that ends before the message loop: a
  // refused command line, or a step that failed.
  static constexpr int kExitUsage = 2;
  static constexpr int kExitFailed = 1;
  // A program ended by a signal exits with this plus the signal's number,
  // as a shell reports one the signal ended.
  static constexpr int kExitOnSignal = 128;
  // The first and last command of the XML-defined commands, their toolbar
  // base id, and the product the XML must be for.
  static constexpr UINT kFirstXmlCommand = 19000;
  static constexpr UINT kLastXmlCommand = 20000;
  static constexpr UINT kXmlToolbarBaseId = 0xE800;
  static constexpr const char* kProductId = "Kelvo_TevraQX";

  CCorvantApp();
  ~CCorvantApp() override;

  BOOL InitInstance() override;
  // Takes down what start-up made; a start that ended early included. The
  // exit status: a refused or failed start's, 1 after a batch run that
  // reported an error, else the framework's.
  int ExitInstance() override;
  // Asks for a profile through the interaction service.
  BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                        CDocTemplate* pTemplate) override;

  // Null when the old resource menus are used.
  zk::CZkPrmUIIntegration* GetPrmUIIntegration() const { return m_pUIIntegration; }
  CCorvantDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  const CCorvantCommandLineInfo& GetCommandLine() const { return m_cmdInfo; }

  // Looks for a running waveform viewer: 0 when one answered, 1 otherwise,
  // kept for the optimizer's views. TRUE when one answered.
  BOOL CheckVistelRunning();
  int GetVistelCheck() const { return m_nVistelCheck; }
  // Highlights the components in the design editor, in the session that
  // automation named (the default session until then).
  BOOL FindInDesign(CStringList& names, BOOL bFlag) override;

  // What the served automation objects ask of the program.
  void BringToFront() override;
  void ViewStressAnalysis(const char* simProfileName, bool start) override;
  void AddOptimizerParameters(CCorvantDoc& doc, const char* parameterList) override;
  void SetDsxSessionName(const char* sessionName) override { m_strDsxSession = sessionName ? sessionName : ""; }
  // Whether ENABLE_DUMP_FOR_COMPARISON was "ON" at start: the dump items stay.
  bool IsDumpForComparison() const { return m_bDumpForComparison; }

  // The batch set-up after the profile opened: the output file, the run
  // list and the exit options. FALSE (after the usage text) ends the start.
  BOOL SetBatchOutputAndRuns(const CCorvantCommandLineInfo& info);

  // The names of the open profile's simulation profiles, in the manager's
  // order; empty without an open profile. For the scripting package.
  void GetSimulationProfileNames(std::vector<std::string>& names) const;

  // Context help: the topic of the focused window's help id (its own
  // context-help id or its dialog's, ContextHelpId.h), or of the id given
  // when it has none; with neither, the user guide's first page.
  void WinHelp(DWORD_PTR dwData);

  // Told of each start-up step as it is done, by name (for diagnostics and tests).
  using StartupObserver = std::function<void(std::string_view step)>;
  static void SetStartupObserver(StartupObserver observer);

  // The initialisation of the program's Tcl package, which start-up hands to
  // the program's interpreter; without one the interpreter starts bare.
  using TclPackageInit = int (*)(Tcl_Interp* interp);
  static void SetTclPackageInit(TclPackageInit init) { s_tclPackageInit = init; }

 protected:
  // The application's commands.
  afx_msg void OnAppAbout();
  afx_msg void OnFilePageSetup();
  afx_msg void OnWhatsNew();
  afx_msg void OnKnownProblems();
  afx_msg void OnDocumentation();
  afx_msg void OnAboutHelp();
  afx_msg void OnHelp();
  afx_msg void OnOpenRecentFile(UINT nID);
  afx_msg void OnUpdateRecentFile(CCmdUI* pCmdUI);
  afx_msg void OnXmlCommand(UINT nID);
  afx_msg void OnUpdateXmlCommand(CCmdUI* pCmdUI);

 private:
  void Step(std::string_view name);
  // Ends a start that cannot go on, with its exit status.
  BOOL Refuse(int exitCode);
  // A signal asked the program to end: the run stops, nothing is asked, a
  // batch saves nothing, and the program in a window keeps its unsaved
  // changes aside; the lock and the working copy go with the close.
  void EndOnSignal(int signalNumber);
  // Says what the signal ended and sets the exit status: the first step of
  // EndOnSignal, and all that is left once the program is taken down.
  void AnnounceSignal(int signalNumber);
  void SayOnSignal(const std::string& text) const;
  // Steps of the start-up too long to stand inline.
  bool CheckSingleInstance();
  bool SetUpOle();
  bool ReadCommandLine();
  // FALSE to end the start: registration done, or refused.
  bool RefreshRegistration();
  bool CreateMainFrame();
  // Shows a document of the help folder (its path relative to the folder);
  // the message of the catalog, or the string, when it cannot be found.
  void OpenInstalledDocument(const char* relativePath, const char* catalog, unsigned long missingMessage,
                             UINT missingString);

  int m_nVistelCheck = 0;
  bool m_bDumpForComparison = false;
  COleTemplateServer m_server;
  CCorvantDocTemplate* m_pDocTemplate = nullptr;
  std::string m_strDsxSession;
  CDsxMgrQX m_dsxMgr;
  zk::CZkPrmUIIntegration* m_pUIIntegration = nullptr;
  CCorvantCommandLineInfo m_cmdInfo;
  std::string m_strRuntimeFolder;
  corvant::app::InstanceAnswer m_instanceAnswer;
  int m_nExitCode = 0;
  // An error or severe message of a batch run was shown.
  bool m_bBatchErrors = false;
  bool m_bAutomationStarted = false;
  bool m_bOleStarted = false;
  corvant::app::StopSignals m_stopSignals;

  static StartupObserver s_observer;
  static TclPackageInit s_tclPackageInit;

  DECLARE_MESSAGE_MAP()
};
