/*
 * Runs a frame window over a QMainWindow whose central FrameClientArea holds the views.
 * RecalcLayout keeps the first pane filling that area and runs on creation, on resize and after
 * bars dock or show. Create goes through CreateEx, and OnCreate then builds the client from the
 * creation context through OnCreateClient and CreateView. Commands go to the active view, then the
 * frame, then the application. Control bars are kept in a list and docked into Qt dock or toolbar
 * areas, and the status bar, found by its child ID, shows message strings for menu selections and
 * WM_SETMESSAGESTRING.
 */
#include "platform/mfc/FrameWnd.h"

#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/AcceleratorResource.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/CreateContext.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameClientArea.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/win32/Menu.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_WM_MENUSELECT()
  ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

// Any other ID, including AFX_IDW_DOCKBAR_TOP, lands in the top area, and ToolBarArea makes the
// same choice for tool bars.
Qt::DockWidgetArea DockArea(UINT dockBarId) {
  switch (dockBarId) {
    case AFX_IDW_DOCKBAR_LEFT:
      return Qt::LeftDockWidgetArea;
    case AFX_IDW_DOCKBAR_RIGHT:
      return Qt::RightDockWidgetArea;
    case AFX_IDW_DOCKBAR_BOTTOM:
      return Qt::BottomDockWidgetArea;
    default:
      return Qt::TopDockWidgetArea;
  }
}

Qt::ToolBarArea ToolBarArea(UINT dockBarId) {
  switch (dockBarId) {
    case AFX_IDW_DOCKBAR_LEFT:
      return Qt::LeftToolBarArea;
    case AFX_IDW_DOCKBAR_RIGHT:
      return Qt::RightToolBarArea;
    case AFX_IDW_DOCKBAR_BOTTOM:
      return Qt::BottomToolBarArea;
    default:
      return Qt::TopToolBarArea;
  }
}

// The first side, in the framework's order, that both the bar and the frame allow.
UINT FirstDockBar(DWORD allowed) {
  // Returns 0 when the masks share no side; DockControlBar then leaves the bar undocked.
  if (allowed & CBRS_ALIGN_TOP) return AFX_IDW_DOCKBAR_TOP;
  if (allowed & CBRS_ALIGN_BOTTOM) return AFX_IDW_DOCKBAR_BOTTOM;
  if (allowed & CBRS_ALIGN_LEFT) return AFX_IDW_DOCKBAR_LEFT;
  if (allowed & CBRS_ALIGN_RIGHT) return AFX_IDW_DOCKBAR_RIGHT;
  return 0;
}

// The frame's first pane: its child AFX_IDW_PANE_FIRST, or, when that is a
// window holding panes of its own (a splitter), its first pane, and so on.
CWnd* FirstPane(const CWnd* frame) {
  // A pane that is not a view and has no pane child of its own is returned as is, so callers still
  // have to check for a view.
  CWnd* pane = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
  while (pane && !pane->IsKindOf(RUNTIME_CLASS(CView))) {
    CWnd* inner = pane->GetDlgItem(AFX_IDW_PANE_FIRST);
    if (!inner) break;
    pane = inner;
  }
  return pane;
}

}  // namespace

CFrameWnd::~CFrameWnd() {
  // Bars still listed lose their dock site, so none keeps a pointer to this frame.
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) m_listControlBars.GetNext(pos)->m_pDockSite = nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  LoadFrameTitle(nIDResource);
  if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
              pContext))
    return FALSE;
  // A frame without a context has no document: its children start at once.
  if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

void CFrameWnd::LoadFrameTitle(UINT nIDResource) {
  // The help ID is the resource ID, and the title is the first newline-separated part of the
  // string resource.
  m_nIDHelp = nIDResource;
  CString text;
  text.LoadString(nIDResource);
  AfxExtractSubString(m_strTitle, text, 0);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR, DWORD dwExStyle, CCreateContext* pContext) {
  m_strTitle = lpszWindowName;
  // Only rect.left is tested for CW_USEDEFAULT, as rectDefault sets it; position and size then all
  // use defaults.
  bool useDefault = rect.left == CW_USEDEFAULT;
  int x = useDefault ? CW_USEDEFAULT : rect.left;
  int y = useDefault ? CW_USEDEFAULT : rect.top;
  int width = useDefault ? CW_USEDEFAULT : rect.right - rect.left;
  int height = useDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, width, height,
                  pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr, pContext);
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass) return nullptr;
  CObject* object = pContext->m_pNewViewClass->CreateObject();
  // An object of a non-window class is deleted here, since nothing else holds it.
  auto* view = dynamic_cast<CWnd*>(object);
  if (!view) {
    delete object;
    return nullptr;
  }
  // A view that fails is destroyed with its window and deletes itself.
  if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext)) return nullptr;
  return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* view = nullptr;
  // Only a frame with no active view picks its first pane, and it does so without activation
  // notices.
  if (!GetActiveView()) {
    view = DYNAMIC_DOWNCAST(CView, FirstPane(this));
    if (view) SetActiveView(view, FALSE);
  }
  if (bMakeVisible) {
    // Every descendant gets its initial update before the frame is shown.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (view) view->OnActivateFrame(WA_INACTIVE, this);
    int nCmdShow = -1;
    CWinApp* app = AfxGetApp();
    // The application's show command is used only while it has no main window, and it is then
    // reset to -1 so later frames use their own default.
    if (app && !app->m_pMainWnd) {
      nCmdShow = app->m_nCmdShow;
      app->m_nCmdShow = -1;
    }
    ActivateFrame(nCmdShow);
    if (view) view->OnActivateView(TRUE, view, view);
  }
  // Frame counts and the title are refreshed whether or not the frame was made visible.
  if (pDoc) pDoc->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  // Setting the view that is already active does nothing, so no deactivate/activate pair fires.
  if (pViewNew == old) return;
  // The active view is null while the old view hears of its deactivation, so that handler does not
  // find itself still active.
  m_pViewActive = nullptr;
  if (old && bNotify) old->OnActivateView(FALSE, pViewNew, old);
  m_pViewActive = pViewNew;
  if (pViewNew && bNotify) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* view = GetActiveView();
  return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  // A frame that is already shown keeps its state, maximised or not.
  if (nCmdShow == -1 && !IsWindowVisible()) nCmdShow = SW_SHOWNORMAL;
  if (nCmdShow == -1 && IsIconic()) nCmdShow = SW_RESTORE;
  if (nCmdShow != -1) ShowWindow(nCmdShow);
  BringWindowToTop();
}

void CFrameWnd::RecalcLayout(BOOL) {
  // The flag stops re-entry, because moving the pane can resize the client area, whose resize
  // handler calls RecalcLayout again.
  if (m_bInRecalcLayout) return;
  m_bInRecalcLayout = true;
  // The main window's layout is settled first, so the client area has its final size before the
  // pane is fitted to it.
  if (QMainWindow* window = GetMainWindow(); window && window->layout()) window->layout()->activate();
  QWidget* host = GetChildHost();
  CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
  // Only the child with AFX_IDW_PANE_FIRST is sized; other children keep their places.
  if (host && pane) pane->MoveWindow(0, 0, host->width(), host->height());
  m_bInRecalcLayout = false;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  CDocument* document = GetActiveDocument();
  UpdateFrameTitleForDocument(bAddToTitle && document ? document->GetTitle().GetString() : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName) {
  CString title = m_strTitle;
  if (lpszDocName) {
    CString document = lpszDocName;
    // A positive m_nWindow numbers the frame. Document 'Report' in window 2 becomes 'Report:2',
    // giving 'App - Report:2' under title 'App', or 'Report:2 - App' with FWS_PREFIXTITLE.
    if (m_nWindow > 0) document.AppendFormat(":%d", m_nWindow);
    if (m_strTitle.IsEmpty())
      title = document;
    else if (GetStyle() & FWS_PREFIXTITLE)
      title = document + " - " + m_strTitle;
    else
      title = m_strTitle + " - " + document;
  }
  CString current;
  GetWindowText(current);
  // The text is compared first, so an unchanged title is not set again.
  if (current != title) SetWindowText(title);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
  // Does nothing when there is no status bar.
  if (CWnd* bar = GetMessageBar()) bar->SetWindowText(lpszText);
}

void CFrameWnd::SetMessageText(UINT nID) {
  CString text;
  GetMessageString(nID, text);
  SetMessageText(text);
}

CWnd* CFrameWnd::GetMessageBar() { return GetDlgItem(AFX_IDW_STATUS_BAR); }

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  CString text;
  text.LoadString(nID);
  AfxExtractSubString(rMessage, text, 0);
}

// Only the alignment bits are kept; DockControlBar intersects them with the bar's own style.
void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT) {
  QMainWindow* window = GetMainWindow();
  if (!pBar || !window || !pBar->GetWidget()) return;
  // ID 0 picks the first side that both the bar and the frame allow; if there is none, the bar
  // stays where it is.
  if (nDockBarID == 0) nDockBarID = FirstDockBar(pBar->m_dwDockStyle & m_dwDockStyle);
  if (nDockBarID == 0) return;
  QWidget* widget = pBar->GetWidget();
  // Only QDockWidget and QToolBar widgets are placed in an area, and a dock widget is first taken
  // out of floating.
  if (auto* dock = qobject_cast<QDockWidget*>(widget)) {
    dock->setFloating(false);
    window->addDockWidget(DockArea(nDockBarID), dock);
  } else if (auto* toolBar = qobject_cast<QToolBar*>(widget)) {
    window->addToolBar(ToolBarArea(nDockBarID), toolBar);
  }
  pBar->m_dwStyle &= ~CBRS_FLOATING;
  RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!pBar) return;
  pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
  // With bDelay the relayout is left to a later RecalcLayout.
  if (!bDelay) RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
    CControlBar* bar = m_listControlBars.GetNext(pos);
    // Bars without a window are skipped, and the first match by control ID wins.
    if (bar->GetSafeHwnd() && static_cast<UINT>(bar->GetDlgCtrlID()) == nID) return bar;
  }
  return nullptr;
}

void CFrameWnd::AddControlBar(CControlBar* pBar) {
  // Null or already listed bars are ignored, so each bar is listed once.
  if (!pBar || m_listControlBars.Find(pBar)) return;
  m_listControlBars.AddTail(pBar);
  pBar->m_pDockSite = this;
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
  if (POSITION pos = m_listControlBars.Find(pBar)) m_listControlBars.RemoveAt(pos);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The first handler on the route that takes the command ends it.
  if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

QMainWindow* CFrameWnd::GetMainWindow() const { return qobject_cast<QMainWindow*>(GetWidget()); }

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  // Succeeds when there is no context or no view class, and fails only when a requested view
  // cannot be made.
  return !(pContext && pContext->m_pNewViewClass && !CreateView(pContext, AFX_IDW_PANE_FIRST));
}

QWidget* CFrameWnd::CreateWidget(const CREATESTRUCT&, QWidget* parentWidget) {
  auto* window = new QMainWindow(parentWidget);
  // The central widget is a FrameClientArea, so resizing it triggers RecalcLayout.
  window->setCentralWidget(new corvant::mfc::FrameClientArea(window));
  return window;
}

QWidget* CFrameWnd::GetChildHost() const {
  QMainWindow* window = GetMainWindow();
  // Falls back to the base's host when the widget is not a QMainWindow.
  return window ? window->centralWidget() : CWnd::GetChildHost();
}

// The frame deletes itself once its window is gone, so it must be allocated with new.
void CFrameWnd::PostNcDestroy() { delete this; }

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The creation context arrives in lpCreateParams, and a failed client makes creation fail with
  // -1.
  if (!OnCreateClient(lpCreateStruct, static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams))) return -1;
  RecalcLayout();
  // Posted, so that it reaches the status bar that the derived frame makes
  // after this.
  PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  return 0;
}

void CFrameWnd::OnClose() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    // The main window asks about every modified document before any closes.
    if (!app->SaveAllModified()) return;
    // FALSE closes the documents without asking again, since SaveAllModified has already asked.
    app->CloseAllDocuments(FALSE);
    // Closing the documents may have taken this window with them.
    if (!app->m_pMainWnd) return;
  } else if (CDocument* document = GetActiveDocument()) {
    if (!document->CanCloseFrame(this)) return;
    // The document's last frame closes the document, and the frame with it.
    if (!document->IsShownOutside(this) && document->m_bAutoDelete) {
      document->PreCloseFrame(this);
      document->OnCloseDocument();
      return;
    }
  }
  // Reached by the main frame after its documents close, by a frame with no document, and by one
  // whose document stays open.
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  // The active view is cleared without notices before the children are destroyed.
  SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Minimising does not lay the frame out again, but every other size change does.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  // Focus goes to the active view when there is one.
  if (CView* view = GetActiveView())
    view->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  // Text in lParam wins over a string ID in wParam; when both are zero, nothing changes.
  if (lParam)
    SetMessageText(reinterpret_cast<LPCTSTR>(lParam));
  else if (wParam)
    SetMessageText(static_cast<UINT>(wParam));
  return 0;
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
  if (nFlags == 0xFFFF && !hSysMenu) {
    // The menu closed.
    SetMessageText(AFX_IDS_IDLEMESSAGE);
  } else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP))) {
    // Separators, pop-up items and item 0 clear the text.
    SetMessageText("");
  } else {
    SetMessageText(nItemID);
  }
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
  CControlBar* bar = GetControlBar(nID);
  // FALSE for an unknown bar lets the command keep routing.
  if (!bar) return FALSE;
  // Toggles on WS_VISIBLE and lays the frame out again at once.
  ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) == 0, FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  CControlBar* bar = GetControlBar(pCmdUI->m_nID);
  // An MDI child, first on the route, leaves the item to the frame that has the bar.
  if (!bar) {
    // The item is left for a later handler on the route.
    pCmdUI->ContinueRouting();
    return;
  }
  pCmdUI->Enable(TRUE);
  // The check mark follows the bar's WS_VISIBLE style.
  pCmdUI->SetCheck((bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName) {
  HACCEL table = ::LoadAccelerators(nullptr, lpszResourceName);
  // A failed load keeps any earlier table.
  if (!table) return FALSE;
  m_hAccelTable = table;
  return TRUE;
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

BOOL CFrameWnd::IsKeyDownWithin(HWND hFrame, const MSG* pMsg) {
  // Only key-down messages aimed at the frame or one of its descendants count.
  if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) return FALSE;
  return hFrame && (pMsg->hwnd == hFrame || ::IsChild(hFrame, pMsg->hwnd));
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (!IsKeyDownWithin(m_hWnd, pMsg)) return FALSE;
  HACCEL table = GetDefaultAccelerator();
  // With no table nothing is translated, and FALSE lets the message go on as usual.
  return table && ::TranslateAccelerator(m_hWnd, table, pMsg);
}

CFrameWnd* CWnd::GetParentFrame() const {
  // Starts at the parent, so a frame itself is never returned; the nearest frame above is.
  for (CWnd* parent = GetParent(); parent; parent = parent->GetParent())
    if (parent->IsFrameWnd()) return static_cast<CFrameWnd*>(parent);
  return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
  // Starts from this window when it is a frame, then climbs to the outermost frame, and returns
  // null when there is no frame at all.
  CFrameWnd* frame = IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
  for (CFrameWnd* outer = frame ? frame->GetParentFrame() : nullptr; outer; outer = outer->GetParentFrame())
    frame = outer;
  return frame;
}
