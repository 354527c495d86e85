#include "core/tests/MainFrameFixture.h"

#include <QCoreApplication>

#include "core/frame/ZWComboBtn.h"
#include "core/output/ZWOutputWnd.h"
#include "core/tests/FrameworkTestSupport.h"
#include "platform/toolkit/SECToolBarManager.h"

namespace corvant::core::testing {

namespace {
const UINT kFileButtons[] = {57601, 57603, ID_SEPARATOR, 57634};
const UINT kZoomButtons[] = {kEngineSelector, 303, 300};
const SECBtnMapEntry kButtonMap[] = {
    {CZWComboBtn::GetButtonClass(), kEngineSelector, 0x30000000u, 3862, 175, CBS_DROPDOWNLIST | CBS_HASSTRINGS},
    {},
};

// Ends the window where it is still there and runs what its end left
// pending. A main window that ended asked the thread's loop to stop; no loop
// runs here, so that request is dropped first.
void CloseMainWindow(HWND hwnd) {
  MSG msg;
  while (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  corvant::testing::CloseTestWindow(hwnd);
}
}  // namespace

BEGIN_MESSAGE_MAP(TestMainFrame, CZWMainFrame)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TestMainFrame::TestMainFrame() { m_pOutputWnd = new CZWOutputWnd; }

TestMainFrame::~TestMainFrame() { delete m_pOutputWnd; }

int TestMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CZWMainFrame::OnCreate(lpCreateStruct) == -1) return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  SECToolBarManager* manager = GetControlBarManager();
  manager->LoadToolBarResource(128);
  manager->SetButtonMap(kButtonMap);
  manager->DefineDefaultToolBar(kFileBar, "File", 4, kFileButtons);
  manager->DefineDefaultToolBar(kZoomBar, "Zoom", 3, kZoomButtons);
  if (!manager->SetDefaultDockState()) return -1;
  if (!m_pOutputWnd->Create(this, "Output Window", WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0, 3857)) return -1;
  m_pOutputWnd->EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(m_pOutputWnd, AFX_IDW_DOCKBAR_BOTTOM);
  return 0;
}

MainFrameTest::MainFrameTest() : MainFrameTest(std::make_unique<TestApp>()) {}

MainFrameTest::MainFrameTest(std::unique_ptr<TestApp> app) : m_pApp(std::move(app)), m_app(*m_pApp) {
  EnsureGui();
  m_app.SetWorkspaceFile(WorkspaceFile());
}

MainFrameTest::~MainFrameTest() {
  // No longer the main window, the frame ends without asking the loop to stop.
  m_app.m_pMainWnd = nullptr;
  CloseMainWindow(m_hFrame);
}

void MainFrameTest::OpenFrame() {
  m_pFrame = new TestMainFrame;
  ASSERT_TRUE(m_pFrame->LoadFrame(128));
  m_hFrame = m_pFrame->GetSafeHwnd();
  m_pFrame->MoveWindow(0, 0, 900, 700);
  m_pFrame->ShowWindow(SW_SHOW);
  m_app.m_pMainWnd = m_pFrame;
  QCoreApplication::processEvents();
}

void MainFrameTest::CloseFrame() {
  ::SendMessage(m_hFrame, WM_CLOSE, 0, 0);
  CloseMainWindow(m_hFrame);
  m_pFrame = nullptr;
}

}  // namespace corvant::core::testing
