/*
 * Implements the fixture declared in DocViewFixture.h. The test document, view, child frame and
 * application append to one shared log from their command handlers, and their message maps give
 * each class a different subset of the test commands. The constructor builds, before each test,
 * the application, an MDI main window and a multi-document template. The destructor closes every
 * document, drops the main window and the application, then flushes pending messages and deferred
 * deletes so that the count of live documents can be checked as zero. The static helpers find a
 * document's first view, that view's frame and the number of views.
 */
#include "platform/mfc/tests/DocViewFixture.h"

#include <QCoreApplication>

#include "platform/mfc/FrameworkIds.h"
#include "platform/win32/Message.h"

namespace corvant::testing::docview {

std::vector<std::string>& Log() {
  // A function-local static, so every class writes to the same log and it exists before any
  // handler's first push; it outlives each test, so the fixture and the tests clear it themselves.
  static std::vector<std::string> log;
  return log;
}

// Constructions minus destructions of CTestDoc; tests and the fixture's destructor read it to see
// whether documents really went away.
int CTestDoc::s_alive = 0;

// Each message map lists only some commands, so a command is handled by the first class in the
// routing order whose map has it; the routing tests depend on exactly which classes list which
// command.
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
  ON_COMMAND(kCmdEveryone, OnEveryone)
  ON_COMMAND(kCmdDocFrameApp, OnDocFrameApp)
END_MESSAGE_MAP()

CTestDoc::CTestDoc() { ++s_alive; }
CTestDoc::~CTestDoc() { --s_alive; }

IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
  ON_COMMAND(kCmdEveryone, OnEveryone)
END_MESSAGE_MAP()

void CTestView::OnUpdate(CView*, LPARAM hint, CObject*) {
  // A view named "A" that gets hint 7 logs "A:7"; the callback runs after the entry is written, so
  // hints it sends itself appear after it.
  Log().push_back(m_name + ":" + std::to_string(hint));
  if (m_onHint) m_onHint(this, hint);
}

IMPLEMENT_DYNCREATE(CTestChildFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChildFrame, CMDIChildWnd)
  ON_COMMAND(kCmdEveryone, OnEveryone)
  ON_COMMAND(kCmdDocFrameApp, OnDocFrameApp)
  ON_COMMAND(kCmdFrameApp, OnFrameApp)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
  ON_COMMAND(kCmdEveryone, OnEveryone)
  ON_COMMAND(kCmdDocFrameApp, OnDocFrameApp)
  ON_COMMAND(kCmdFrameApp, OnFrameApp)
  ON_COMMAND(kCmdAppOnly, OnAppOnly)
END_MESSAGE_MAP()

DocViewTest::DocViewTest()
    : m_resources({{RT_STRING, "1",
                    "7128 \"Test App\"\n"
                    "7130 \"\\nDoc\\nDoc\\nTest documents (*.tst)\\n.tst\\nTest.Document\\nTest Document\"\n"}}) {
  // The configuration folder is pointed at the test's temporary directory before the application
  // object is made.
  TestApplication();
  platform::SetEnv("XDG_CONFIG_HOME", (m_dir / "config").string());
  // The log is static, so entries from the previous test are dropped here.
  Log().clear();
  m_app = std::make_unique<CTestApp>();
  m_pMainFrame = new CMDIFrameWnd;
  // The string at kMainFrameId, "Test App", is what the main window's title starts with.
  EXPECT_TRUE(m_pMainFrame->LoadFrame(kMainFrameId));
  // The handle is kept apart from the object, because a test may destroy the window and leave
  // m_pMainFrame dangling.
  m_hMainFrame = m_pMainFrame->GetSafeHwnd();
  m_app->m_pMainWnd = m_pMainFrame;
  m_pMainFrame->ShowWindow(SW_SHOW);
  // The template's string at kTemplateId gives the document name "Doc" and the ".tst" extension.
  m_pTemplate = new CMultiDocTemplate(kTemplateId, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChildFrame),
                                      RUNTIME_CLASS(CTestView));
  // Registering the template is what lets m_app->OpenDocumentFile create documents of this kind.
  m_app->AddDocTemplate(m_pTemplate);
}

DocViewTest::~DocViewTest() {
  // Documents are closed while the main window still exists; TRUE is passed so no save is asked
  // for.
  m_app->CloseAllDocuments(TRUE);
  // The test's main window goes without ending a loop that nobody runs.
  m_app->m_pMainWnd = nullptr;
  // A test may already have destroyed the main window, so it is destroyed only if its handle is
  // still a window.
  if (IsWindow(m_hMainFrame)) ::DestroyWindow(m_hMainFrame);
  m_app.reset();
  // Messages posted during teardown are handled and deferred deletes run, so any document still
  // waiting to be destroyed is gone before s_alive is checked.
  mfc::PumpPendingMessages();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CTestDoc::s_alive, 0);
}

CTestView* DocViewTest::FirstView(CDocument* document) {
  POSITION pos = document->GetFirstViewPosition();
  // Null when the document has no view or its first view is not a CTestView.
  return pos ? dynamic_cast<CTestView*>(document->GetNextView(pos)) : nullptr;
}

CFrameWnd* DocViewTest::FrameOf(CDocument* document) {
  CTestView* view = FirstView(document);
  return view ? view->GetParentFrame() : nullptr;
}

int DocViewTest::ViewCount(CDocument* document) {
  int count = 0;
  // GetNextView advances pos and returns null after the last view, which ends the loop.
  for (POSITION pos = document->GetFirstViewPosition(); pos; document->GetNextView(pos)) ++count;
  return count;
}

}  // namespace corvant::testing::docview
