/*
 * Implements the MDI child frame as a QMdiSubWindow whose content widget, a FrameClientArea, hosts
 * the frame's child windows. Creation needs an MDI frame with an MDI area, either the given parent
 * or the application's main window. It strips WS_VISIBLE and WS_MAXIMIZE from the style so that
 * ActivateFrame does the showing. Activation, accelerators, title updates and destruction are
 * passed on to the parent MDI frame found by GetMDIFrame.
 */
#include "platform/mfc/MDIChildWnd.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameClientArea.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/Accelerator.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_MDIACTIVATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // The load fails when neither the parent nor the main window is an MDI frame.
  auto* mdiFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
  if (!mdiFrame) return FALSE;
  LoadFrameTitle(nIDResource);
  if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, mdiFrame, pContext)) return FALSE;
  // WM_INITIALUPDATE is sent to all descendants here only when no creation context was given.
  if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  if (!pParentWnd) pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (!pParentWnd || !pParentWnd->GetMdiArea()) return FALSE;
  // A child frame starts hidden; its first activation shows it, maximised or not.
  bool visible = (dwStyle & WS_VISIBLE) != 0;
  bool maximized = (dwStyle & WS_MAXIMIZE) != 0;
  // For example, WS_VISIBLE | WS_MAXIMIZE | WS_CAPTION becomes WS_CHILD | WS_CAPTION, and
  // ActivateFrame then shows the child maximised.
  DWORD style = (dwStyle | WS_CHILD) & ~(WS_VISIBLE | WS_MAXIMIZE);
  if (!CFrameWnd::Create(lpszClassName, lpszWindowName, style, rect, pParentWnd, nullptr, 0, pContext)) return FALSE;
  if (visible) ActivateFrame(maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const { return dynamic_cast<CMDIFrameWnd*>(GetParent()); }

HACCEL CMDIChildWnd::GetDefaultAccelerator() {
  if (m_hAccelTable) return m_hAccelTable;
  CDocument* document = GetActiveDocument();
  auto* docTemplate = document ? dynamic_cast<CMultiDocTemplate*>(document->GetDocTemplate()) : nullptr;
  return docTemplate ? docTemplate->m_hAccelTable : nullptr;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
  CMDIFrameWnd* frame = GetMDIFrame();
  // Only key-down messages within the MDI frame are translated, and the resulting commands are
  // sent to the MDI frame's window rather than the child's.
  if (!frame || !IsKeyDownWithin(frame->m_hWnd, pMsg)) return FALSE;
  HACCEL table = GetDefaultAccelerator();
  return table && ::TranslateAccelerator(frame->m_hWnd, table, pMsg);
}

void CMDIChildWnd::MDIDestroy() { DestroyWindow(); }

void CMDIChildWnd::MDIActivate() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize() { ShowWindow(SW_SHOWMAXIMIZED); }

void CMDIChildWnd::MDIRestore() { ShowWindow(SW_RESTORE); }

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  CMDIFrameWnd* frame = GetMDIFrame();
  // -1 asks for a default show state, which is chosen below.
  if (nCmdShow == -1) {
    // A new child takes over the maximised state of the one that was active.
    BOOL maximized = FALSE;
    if (frame) frame->MDIGetActive(&maximized);
    // For example, when the active child is maximised, a new child activated with -1 is shown
    // maximised too.
    if (maximized || IsZoomed()) nCmdShow = SW_SHOWMAXIMIZED;
  }
  CFrameWnd::ActivateFrame(nCmdShow);
  // Hiding the frame does not make it the active child.
  if (frame && nCmdShow != SW_HIDE) frame->MDIActivate(this);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameTitle(bAddToTitle);
}

QMdiSubWindow* CMDIChildWnd::GetSubWindow() const { return qobject_cast<QMdiSubWindow*>(GetWidget()); }

QWidget* CMDIChildWnd::CreateWidget(const CREATESTRUCT&, QWidget* parentWidget) {
  auto* subWindow = new QMdiSubWindow;
  // The client area becomes the sub-window's widget, and GetChildHost returns it so that views are
  // placed inside it.
  subWindow->setWidget(new corvant::mfc::FrameClientArea(subWindow));
  // The sub-window is added only when the parent widget is an MDI area.
  if (auto* area = qobject_cast<QMdiArea*>(parentWidget)) area->addSubWindow(subWindow);
  return subWindow;
}

QWidget* CMDIChildWnd::GetChildHost() const {
  QMdiSubWindow* subWindow = GetSubWindow();
  return subWindow ? subWindow->widget() : CFrameWnd::GetChildHost();
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*) {
  // The view is passed as both the activated and the deactivated view.
  if (CView* view = GetActiveView()) view->OnActivateView(bActivate, view, view);
}

void CMDIChildWnd::OnDestroy() {
  // The frame is told before the base tears down, while this child still has the handle that
  // ChildDestroyed compares.
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->ChildDestroyed(this);
  CFrameWnd::OnDestroy();
}

LRESULT CMDIChildWnd::OnSetText(WPARAM, LPARAM lParam) {
  // The base handling runs first, then the sub-window title is updated; lParam is read as UTF-8,
  // and a null lParam gives an empty title.
  LRESULT result = Default();
  if (QMdiSubWindow* subWindow = GetSubWindow())
    subWindow->setWindowTitle(QString::fromUtf8(lParam ? reinterpret_cast<LPCSTR>(lParam) : ""));
  return result;
}
