/*
 * A docking bar whose window holds a navigation toolbar above a help-page view. OnCreate finds the
 * owning frame and builds the toolbar with an id unused among that frame's bars. It then creates
 * the view, opens the home page and starts watching whether the dock floats. OnSize lays the
 * toolbar across the top and the page below it. Each navigation command checks IsBrowserReady
 * before touching the view. Navigate and IsFrozen read the Freeze Topic button itself, so the
 * toolbar's checked state is the only copy of that setting.
 */
#include "core/help/ZWInternetBrowserWnd.h"

#include <QAction>
#include <QDockWidget>

#include "core/help/ZWDocumentPrintDialog.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/WindowMessageMap.h"

IMPLEMENT_DYNAMIC(CZWInternetBrowserWnd, CZWDockWnd)

BEGIN_MESSAGE_MAP(CZWInternetBrowserWnd, CZWDockWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(CZWInternetBrowserWnd::ID_HELP_BACK, OnGoBack)
  ON_COMMAND(CZWInternetBrowserWnd::ID_HELP_FORWARD, OnGoForward)
  ON_COMMAND(CZWInternetBrowserWnd::ID_HELP_STOP, OnStop)
  ON_COMMAND(CZWInternetBrowserWnd::ID_HELP_HOME, OnHome)
  ON_COMMAND(CZWInternetBrowserWnd::ID_HELP_REFRESH, OnRefresh)
  ON_COMMAND(CZWInternetBrowserWnd::ID_HELP_PRINT, OnPrint)
  ON_COMMAND(CZWInternetBrowserWnd::ID_HELP_FREEZE, OnFreezeTopic)
END_MESSAGE_MAP()

namespace {

// Toolbar ids are looked for from here up among the frame's bars.
constexpr UINT kFirstToolBarId = 256;
// The gap between the toolbar and the page.
constexpr int kToolBarGap = 2;
// Layout moves neither activate, reorder nor repaint the child windows.
constexpr UINT kQuietMove = SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOREDRAW;

// The frame a window belongs to: the window itself when it is a frame.
CFrameWnd* FrameOf(CWnd* window) {
  if (!window) return nullptr;
  return window->IsFrameWnd() ? static_cast<CFrameWnd*>(window) : window->GetParentFrame();
}

}  // namespace

CZWInternetBrowserWnd::CZWInternetBrowserWnd(LPCTSTR lpszHomeUrl) : m_strHomeUrl(lpszHomeUrl) {}

CZWInternetBrowserWnd::~CZWInternetBrowserWnd() {
  if (m_pBrowser) m_pBrowser->DestroyWindow();
  m_pBrowser.reset();
  if (m_pToolBar) m_pToolBar->DestroyWindow();
  m_pToolBar.reset();
}

int CZWInternetBrowserWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CZWDockWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The frame is needed to pick a unique toolbar id; without one, creation fails.
  CFrameWnd* frame = FrameOf(CWnd::FromHandle(lpCreateStruct->hwndParent));
  if (!frame || !CreateToolBar(frame)) return -1;
  m_pBrowser = std::make_unique<CZWWebBrowserWnd>();
  // Created with an empty rectangle; OnSize gives the view its real place.
  if (!m_pBrowser->Create(nullptr, "Help Browser Window", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kBrowserId))
    return -1;
  // Creation fails when the HTML view did not attach to the new window.
  if (!IsBrowserReady()) return -1;
  // The home page ignores Freeze Topic.
  Navigate(m_strHomeUrl, FALSE);
  WatchFloating();
  return 0;
}

BOOL CZWInternetBrowserWnd::CreateToolBar(CFrameWnd* pFrame) {
  m_pToolBar = std::make_unique<SECCustomToolBar>();
  const UINT id = SECControlBar::GetUniqueBarID(pFrame, kFirstToolBarId);
  if (!m_pToolBar->CreateEx(CBRS_EX_COOLBORDERS, this,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, id))
    return FALSE;
  // Freeze Topic stays down until pressed again.
  const SECBtnMapEntry buttonMap[] = {{SECStdBtn::GetButtonClass(), ID_HELP_FREEZE, TBBS_CHECKBOX}, {}};
  if (!m_pToolBar->LoadToolBar(kToolBarId, buttonMap)) return FALSE;
  // Docked, the toolbar's commands come to this bar.
  m_pToolBar->SetCommandTarget(this);
  return TRUE;
}

void CZWInternetBrowserWnd::WatchFloating() {
  auto* dock = qobject_cast<QDockWidget*>(GetWidget());
  if (!dock) return;
  // The handle is captured instead of this pointer, and the lambda looks the window up again. Once
  // the bar's window is gone, the lookup finds nothing and the lambda does nothing. Only a change
  // to floating moves the command target; docking again leaves it with the main window.
  const HWND bar = m_hWnd;
  QObject::connect(dock, &QDockWidget::topLevelChanged, dock, [bar](bool floating) {
    auto* self = dynamic_cast<CZWInternetBrowserWnd*>(CWnd::FromHandlePermanent(bar));
    if (self && floating) self->SetToolBarOwner();
  });
}

void CZWInternetBrowserWnd::OnSize(UINT nType, int cx, int cy) {
  // Layout waits until both the toolbar and the view exist.
  if (m_pToolBar && m_pToolBar->GetSafeHwnd() && IsBrowserReady()) {
    CRect inside;
    GetInsideRect(inside);
    CRect button;
    m_pToolBar->GetItemRect(0, &button);
    // The toolbar spans the full inside width, two pixels taller than its first button.
    m_pToolBar->SetWindowPos(nullptr, inside.left, inside.top, inside.Width(), button.Height() + 2, kQuietMove);
    // A toolbar keeps at least the height its own layout needs; the page
    // starts below the height it really took.
    CRect toolBar;
    m_pToolBar->GetWindowRect(&toolBar);
    // With the inside top at 10 and a toolbar that took 28 pixels, the page starts at 40 and
    // reaches down to the inside bottom.
    const int browserTop = inside.top + toolBar.Height() + kToolBarGap;
    m_pBrowser->SetWindowPos(nullptr, inside.left, browserTop, inside.Width(), inside.bottom - browserTop, kQuietMove);
  }
  // The base class handles the size after the children are placed.
  CZWDockWnd::OnSize(nType, cx, cy);
}

BOOL CZWInternetBrowserWnd::IsBrowserReady() const {
  return ::IsWindow(GetSafeHwnd()) && m_pBrowser && m_pBrowser->HasBrowser();
}

BOOL CZWInternetBrowserWnd::Navigate(LPCTSTR lpszAddress, BOOL bRespectFrozen) {
  if (!IsBrowserReady()) return FALSE;
  if (!lpszAddress || !*lpszAddress) return FALSE;
  if (bRespectFrozen && IsFrozen()) return FALSE;
  m_pBrowser->Navigate(lpszAddress);
  return TRUE;
}

BOOL CZWInternetBrowserWnd::ShowPane(int nCmdShow) {
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  // The show bits of the command decide, as for the output pane: SW_SHOW
  // shows the bar and SW_HIDE hides it.
  const BOOL show = (nCmdShow & SW_SHOW) == SW_SHOW;
  if (frame) frame->ShowControlBar(this, show, FALSE);
  if (show) {
    // Here the layout is not recalculated.
    if (!m_pBrowser || !m_pBrowser->GetSafeHwnd()) return FALSE;
    m_pBrowser->ShowWindow(nCmdShow);
    m_pBrowser->Invalidate(TRUE);
  }
  if (frame) frame->RecalcLayout();
  // TRUE when the bar is not visible after the change.
  return !IsWindowVisible();
}

void CZWInternetBrowserWnd::SetToolBarOwner() {
  if (m_pToolBar) m_pToolBar->SetCommandTarget(AfxGetMainWnd());
}

BOOL CZWInternetBrowserWnd::IsFrozen() const {
  // With no toolbar, button or action, the topic counts as not frozen.
  const SECStdBtn* button = m_pToolBar ? m_pToolBar->GetButton(m_pToolBar->CommandToIndex(ID_HELP_FREEZE)) : nullptr;
  return button && button->m_pAction && button->m_pAction->isChecked();
}

void CZWInternetBrowserWnd::OnGoBack() {
  if (IsBrowserReady()) m_pBrowser->GoBack();
}

void CZWInternetBrowserWnd::OnGoForward() {
  if (IsBrowserReady()) m_pBrowser->GoForward();
}

void CZWInternetBrowserWnd::OnStop() {
  if (IsBrowserReady()) m_pBrowser->Stop();
}

void CZWInternetBrowserWnd::OnHome() { Navigate(m_strHomeUrl, FALSE); }

void CZWInternetBrowserWnd::OnRefresh() {
  if (IsBrowserReady()) m_pBrowser->Refresh();
}

void CZWInternetBrowserWnd::OnPrint() {
  // With no page loaded there is no document, so no print dialog opens.
  if (!IsBrowserReady() || !m_pBrowser->GetDocument()) return;
  CZWDocumentPrintDialog print(m_pBrowser->GetDocument());
  print.DoModal();
}

// The button holds the frozen state; handling its command keeps it enabled.
void CZWInternetBrowserWnd::OnFreezeTopic() {}
