/*
 * Test support for the application. It provides a main frame and analysis views that record what
 * the program asks of them, and a fixture that builds the application, frame and document
 * template. TestAnalysisView stores each update hint once per document in RecordedHints, then
 * calls HintAction if a test has set one; the fixture clears both when it is built.
 * TestAnalysisWindows puts the test views in place of the real ones for each analysis type while
 * it lives. The fixture's helpers open, save and reopen profiles through the template, read back
 * the output pane, and use Pump to wait out a smoke check and then drain pending messages.
 */
#include "app/tests/AppTestSupport.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <ostream>

#include "app/document/AnalysisWindows.h"
#include "app/document/ProfileFiles.h"
#include "app/document/WorkingData.h"
#include "core/output/ZWOutputWnd.h"
#include "platform/com/apartment/OleApp.h"
#include "platform/mfc/MessagePump.h"
#include "platform/testing/GuiApplication.h"
#include "server/datamodel/ProfileData.h"

namespace corvant::app::testing {

BEGIN_MESSAGE_MAP(TestMainFrame, CMainFrame)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

// The tests count the application locks of served objects: the test frame
// gives back the one the program's frame holds while it lives.
int TestMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  const int result = CMainFrame::OnCreate(lpCreateStruct);
  // Only a frame that was created (OnCreate returned 0) gives the lock back, and OnDestroy takes
  // it again, so the count balances over the frame's life.
  if (result == 0) AfxOleUnlockApp();
  return result;
}

void TestMainFrame::OnDestroy() {
  // The lock is taken again before the base class destroys the frame, which pairs it with the
  // unlock in OnCreate.
  AfxOleLockApp();
  CMainFrame::OnDestroy();
}

// A close request is only counted, never carried out, so a test can check that one came without
// losing the frame; the fixture's destructor closes the window itself.
void TestMainFrame::OnClose() { ++closeRequests; }

IMPLEMENT_DYNCREATE(TestAnalysisFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(TestAnalysisView, CView)
IMPLEMENT_DYNCREATE(TestOptimizerView, TestAnalysisView)
IMPLEMENT_DYNCREATE(TestSensitivityView, TestAnalysisView)
IMPLEMENT_DYNCREATE(TestMonteCarloView, TestAnalysisView)
IMPLEMENT_DYNCREATE(TestSmokeView, TestAnalysisView)
IMPLEMENT_DYNCREATE(TestPPlotView, TestAnalysisView)

std::vector<int>& RecordedHints() {
  // One list shared by every view and every test in the process; the fixture's constructor clears
  // it.
  static std::vector<int> hints;
  return hints;
}

std::function<void(int)>& HintAction() {
  // Empty by default; OnUpdate calls it only after a test has set it.
  static std::function<void(int)> action;
  return action;
}

void TestAnalysisView::OnUpdate(CView*, LPARAM lHint, CObject*) {
  // Hint 0 is the framework's first update of a new view.
  if (lHint == 0) return;
  // Every view of the document gets each hint; one record per hint.
  if (GetDocument()) {
    // Only the first TestAnalysisView in the document's view list records, so a hint sent to
    // several views is stored once. A view with no document always records.
    POSITION pos = GetDocument()->GetFirstViewPosition();
    CView* first = nullptr;
    while (pos && !first) first = dynamic_cast<TestAnalysisView*>(GetDocument()->GetNextView(pos));
    if (first != this) return;
  }
  RecordedHints().push_back(static_cast<int>(lHint));
  if (HintAction()) HintAction()(static_cast<int>(lHint));
}

std::ostream& operator<<(std::ostream& out, const OutputLine& line) {
  return out << "[" << line.kind << "] " << line.text;
}

namespace {

// The output list keeps each row's kind as the image of its first column.
constexpr int kImageRole = Qt::UserRole + 1;

}  // namespace

TestAnalysisWindows::TestAnalysisWindows() {
  // Each analysis type opens as its own test view class inside a plain test frame.
  RegisterAnalysisWindow(AnalysisOptimizer, RUNTIME_CLASS(TestOptimizerView), RUNTIME_CLASS(TestAnalysisFrame));
  RegisterAnalysisWindow(AnalysisSensitivity, RUNTIME_CLASS(TestSensitivityView), RUNTIME_CLASS(TestAnalysisFrame));
  RegisterAnalysisWindow(AnalysisMonteCarlo, RUNTIME_CLASS(TestMonteCarloView), RUNTIME_CLASS(TestAnalysisFrame));
  RegisterAnalysisWindow(AnalysisSmoke, RUNTIME_CLASS(TestSmokeView), RUNTIME_CLASS(TestAnalysisFrame));
  RegisterAnalysisWindow(AnalysisPPlot, RUNTIME_CLASS(TestPPlotView), RUNTIME_CLASS(TestAnalysisFrame));
}

TestAnalysisWindows::~TestAnalysisWindows() {
  // Registering null classes for each type in the range clears the registrations when the fixture
  // ends.
  for (int type = AnalysisOptimizer; type <= AnalysisPPlot; ++type)
    RegisterAnalysisWindow(static_cast<AnalysisType>(type), nullptr, nullptr);
}

AppTest::AppTest() {
  corvant::testing::TestApplication();
  m_fake.Install();
  m_pApp = std::make_unique<TestApp>();
  m_pApp->SetWorkspaceFile((m_dir / "corvant.wsp").string());
  m_pFrame = new TestMainFrame;
  EXPECT_TRUE(m_pFrame->LoadFrame(CMainFrame::kResourceId));
  m_hFrame = m_pFrame->GetSafeHwnd();
  m_pFrame->ShowWindow(SW_SHOW);
  // This makes the test frame the application's main window; the destructor clears it before the
  // window is closed.
  m_pApp->m_pMainWnd = m_pFrame;
  m_pTemplate = new CCorvantDocTemplate;
  m_pApp->AddDocTemplate(m_pTemplate);
  // Hints and actions left over from an earlier test would otherwise show up in this one.
  RecordedHints().clear();
  HintAction() = nullptr;
  QCoreApplication::processEvents();
  // What the frame's toolbars asked of the selectors as they were made is
  // no test's business.
  Pump();
  m_pFrame->selectedAnalyses.clear();
}

AppTest::~AppTest() {
  // Documents are closed without a save prompt, and the following Pump lets their windows go
  // before the frame does.
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  m_pApp->m_pMainWnd = nullptr;
  MSG msg;
  // Removes any WM_QUIT still queued, so a quit posted during this test cannot end a later test's
  // message loop.
  while (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  corvant::testing::CloseTestWindow(m_hFrame);
  m_pApp.reset();
  HintAction() = nullptr;
}

std::string LeaveWorkingCopy(const std::string& profilePath, const std::string& text) {
  // Writes the text as the profile's working copy, begins working data on it with no error
  // expected, and returns the copy's path.
  const std::string copy = ProfileFiles::WorkingCopyOf(profilePath);
  corvant::testing::WriteFile(copy, text);
  platform::ReplaceSteps steps;
  EXPECT_EQ(WorkingData(profilePath, steps).Begin(copy, {}), "");
  return copy;
}

std::string AppTest::WriteFile(const std::string& name, const std::string& text) {
  return m_dir.WriteFile(name, text).string();
}

CCorvantDoc* AppTest::Open(const std::string& path, const char* list) {
  return dynamic_cast<CCorvantDoc*>(m_pTemplate->OpenDocumentFileEx(path.c_str(), list, TRUE));
}

CCorvantDoc* AppTest::SaveAndReopen(CCorvantDoc* document) {
  // Returns null when the document is null, its save fails, or SaveModified declines; in that last
  // case the document stays open.
  if (!document || !document->DoFileSave()) return nullptr;
  const std::string path = document->GetPathName().str();
  // As the user closes a profile: its windows' state goes to the workspace.
  if (!document->SaveModified()) return nullptr;
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  CCorvantDoc* reopened = Open(path);
  Pump();
  return reopened;
}

CCorvantDoc* AppTest::OpenDocument() const {
  POSITION pos = m_pTemplate->GetFirstDocPosition();
  return pos ? dynamic_cast<CCorvantDoc*>(m_pTemplate->GetNextDoc(pos)) : nullptr;
}

CCorvantManager* AppTest::Manager() const {
  CCorvantDoc* document = OpenDocument();
  return document ? document->GetManager() : nullptr;
}

void AppTest::Pump() {
  // A smoke check ends on a thread of its own, which posts its end.
  corvant::testing::ProcessUntil(
      [this] {
        CCorvantManager* manager = Manager();
        return !manager || !manager->IsSmokeRunning();
      },
      std::chrono::minutes(5));
  // Drains messages until a pass finds none, so messages posted by handlers during the drain are
  // handled too.
  while (corvant::mfc::PumpPendingMessages() > 0) {
  }
}

std::vector<OutputLine> AppTest::Output() const {
  std::vector<OutputLine> lines;
  CZWListCtrl& list = m_pFrame->GetOutputWnd()->GetList();
  auto* tree = qobject_cast<QTreeWidget*>(list.GetWidget());
  for (int row = 0; row < list.GetItemCount(); ++row) {
    // Without a tree widget the kind is -1.
    const int kind = tree ? tree->topLevelItem(row)->data(0, kImageRole).toInt() : -1;
    // Only the first column's text is read for each row.
    lines.push_back({list.GetItemText(row, 0).str(), kind});
  }
  return lines;
}

bool AppTest::HasLine(const std::string& text, int kind) const {
  for (const OutputLine& line : Output()) {
    // Both the text and the kind must match exactly.
    if (line.text == text && line.kind == kind) return true;
  }
  return false;
}

void AppTest::ClearOutput() { m_pFrame->GetOutputWnd()->Clear(); }

void AppTest::AddSimulationProfile(const std::string& profileName, short kind) {
  // The fake's data is changed only while its lock is held.
  auto lock = m_fake.Lock();
  auto profile = std::make_unique<CProfileData>();
  // The profile gets the same string as its name and its profile name before it joins the fake's
  // simulation profiles.
  profile->setName(profileName.c_str());
  profile->setProfileName(profileName.c_str());
  profile->setKind(kind);
  m_fake.Data().simulationProfiles.Add(std::move(profile));
}

}  // namespace corvant::app::testing
