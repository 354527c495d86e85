#pragma once
// The application core as the program sets it up, for tests: a GUI test
// application whose workspace file lies in a private folder, the program's
// main window (recording what the manager asks of it, and the closes a
// batch run asks for), the profile template, analysis windows whose views
// record the hints they get, and the scripted fake server in the analysis
// server's place.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/MainFrame.h"
#include "app/document/CorvantDoc.h"
#include "app/document/CorvantDocTemplate.h"
#include "app/manager/MainFrameLink.h"
#include "core/frame/ZWWinApp.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/View.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "server/fake/FakeServer.h"

namespace corvant::app::testing {

class TestApp : public CZWWinApp {
 public:
  void SetWorkspaceFile(const std::string& file) { m_strWorkspaceFile = file.c_str(); }
};

// The main window, which records the manager's requests and the WM_CLOSE a
// batch run posts instead of closing.
class TestMainFrame : public CMainFrame {
 public:
  void UpdateTitle(const char* profileName) override { titles.push_back(profileName ? profileName : "(none)"); }
  bool SelectAnalysisInToolbar(int type) override {
    selectedAnalyses.push_back(type);
    return true;
  }
  void ClearProfileSelector() override { profileSelector.clear(); }
  void AddToProfileSelector(const char* profileName) override { profileSelector.emplace_back(profileName); }
  void SelectInProfileSelector(const char* profileName) override { selectedProfile = profileName; }
  void SelectEngineInToolbar(int engine) override { selectedEngine = engine; }
  void CheckForWaveformViewer() override { ++viewerChecks; }

  std::vector<std::string> titles;
  std::vector<int> selectedAnalyses;
  std::vector<std::string> profileSelector;
  std::string selectedProfile;
  int selectedEngine = -1;
  int viewerChecks = 0;
  int closeRequests = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()
};

// The hints every test analysis view got, in order.
std::vector<int>& RecordedHints();
// What a test does when a view gets a hint (nothing when empty).
std::function<void(int hint)>& HintAction();

// One analysis window per analysis: a frame and a view that records hints.
class TestAnalysisFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(TestAnalysisFrame)
};
class TestAnalysisView : public CView {
  DECLARE_DYNCREATE(TestAnalysisView)

 protected:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
};
#define CORVANT_TEST_VIEW(Name)          \
  class Name : public TestAnalysisView { \
    DECLARE_DYNCREATE(Name)              \
  };
CORVANT_TEST_VIEW(TestOptimizerView)
CORVANT_TEST_VIEW(TestSensitivityView)
CORVANT_TEST_VIEW(TestMonteCarloView)
CORVANT_TEST_VIEW(TestSmokeView)
CORVANT_TEST_VIEW(TestPPlotView)
#undef CORVANT_TEST_VIEW

// The test windows serve every analysis while this lives: the test program
// links none of the analyses' own windows.
class TestAnalysisWindows {
 public:
  TestAnalysisWindows();
  ~TestAnalysisWindows();
  TestAnalysisWindows(const TestAnalysisWindows&) = delete;
  TestAnalysisWindows& operator=(const TestAnalysisWindows&) = delete;
};

struct OutputLine {
  std::string text;
  int kind;  // 0 plain, 1 note, 2 warning, 3 error, 4 severe

  bool operator==(const OutputLine&) const = default;
};
std::ostream& operator<<(std::ostream& out, const OutputLine& line);

// The working copy of the profile at the path, holding the text, as a
// session that ended left it: sealed, as the program seals every working
// copy it writes, here with no data of runs. Its path.
std::string LeaveWorkingCopy(const std::string& profilePath, const std::string& text);

class AppTest : public ::testing::Test {
 protected:
  AppTest();
  ~AppTest() override;

  // A file in the test's folder with the text; its program path.
  std::string WriteFile(const std::string& name, const std::string& text);
  std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
  // Opens through the template as the program does.
  CCorvantDoc* Open(const std::string& path, const char* list = nullptr);
  CCorvantDoc* OpenDocument() const;
  // Saves the document, closes it as the user closes a profile (the state of
  // its windows kept in the workspace) and opens the profile anew, with a
  // server of its own; null when a step fails.
  CCorvantDoc* SaveAndReopen(CCorvantDoc* document);
  CCorvantManager* Manager() const;
  // Runs the messages the engines posted, until none is left, once a smoke
  // check under way has ended.
  void Pump();
  // The output window's rows, first rows and continuation rows alike.
  std::vector<OutputLine> Output() const;
  // Whether some row holds the text (in full) at the kind.
  bool HasLine(const std::string& text, int kind) const;
  void ClearOutput();
  // A simulation profile of the fake server's design.
  void AddSimulationProfile(const std::string& profileName, short kind);

  corvant::testing::ScriptedInteraction m_interaction;
  corvant::testing::TempDir m_dir;
  corvant::server::fake::FakeServer m_fake;
  TestAnalysisWindows m_windows;
  std::unique_ptr<TestApp> m_pApp;
  TestMainFrame* m_pFrame = nullptr;
  HWND m_hFrame = nullptr;
  CCorvantDocTemplate* m_pTemplate = nullptr;
};

}  // namespace corvant::app::testing
