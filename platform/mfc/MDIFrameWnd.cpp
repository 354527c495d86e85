/*
 * Implements the MDI main frame over a QMainWindow whose central widget is the QMdiArea made by
 * CreateClient. The active child is kept as a handle in m_hWndActiveChild, which only
 * ChildActivated and ChildDestroyed change. ChildActivated sends WM_MDIACTIVATE to the old and the
 * new child and refreshes the title. It is reached both from the area's subWindowActivated signal
 * and directly from MDIActivate. Commands and key messages go to the active child before the frame
 * itself.
 */
#include "platform/mfc/MDIFrameWnd.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/mfc/Document.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/WindowBridge.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

namespace {
CMDIChildWnd* ChildOf(QMdiSubWindow* subWindow) {
  if (!subWindow) return nullptr;
  // The sub-window's handle maps back to its permanent CWnd; a sub-window without a CMDIChildWnd
  // gives null.
  return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(corvant::mfc::WindowBridge::WindowOf(subWindow)));
}
}  // namespace

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*) {
  QMainWindow* window = GetMainWindow();
  // Fails when the frame has no main window to hold the area.
  if (!window) return FALSE;
  auto* area = new QMdiArea(window);
  window->setCentralWidget(area);
  // The frame is looked up by its handle, so a signal that comes while the
  // window goes finds nothing rather than a deleted object.
  HWND frame = m_hWnd;
  QObject::connect(area, &QMdiArea::subWindowActivated, area, [frame](QMdiSubWindow* subWindow) {
    auto* self = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(frame));
    // Null activations are ignored, so losing the active sub-window leaves the recorded child
    // unchanged.
    if (self && subWindow) self->ChildActivated(ChildOf(subWindow));
  });
  return TRUE;
}

QMdiArea* CMDIFrameWnd::GetMdiArea() const {
  QMainWindow* window = GetMainWindow();
  return window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const {
  std::vector<CMDIChildWnd*> children;
  if (QMdiArea* area = GetMdiArea()) {
    for (QMdiSubWindow* subWindow : area->subWindowList(QMdiArea::CreationOrder)) {
      if (CMDIChildWnd* child = ChildOf(subWindow)) children.push_back(child);
    }
  }
  return children;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  // A handle to a window that no longer exists reads as no active child.
  auto* child = IsWindow(m_hWndActiveChild) ? dynamic_cast<CMDIChildWnd*>(FromHandlePermanent(m_hWndActiveChild))
                                            : nullptr;
  if (pbMaximized) *pbMaximized = child && child->IsZoomed();
  return child;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  auto* child = dynamic_cast<CMDIChildWnd*>(pWndActivate);
  QMdiArea* area = GetMdiArea();
  if (!child || !area) return;
  area->setActiveSubWindow(child->GetSubWindow());
  // Qt reports activation only while the application is active.
  ChildActivated(child);
}

void CMDIFrameWnd::MDINext() {
  CMDIChildWnd* active = MDIGetActive();
  ActivateChildAfter(active);
}

void CMDIFrameWnd::ActivateChildAfter(CMDIChildWnd* current) {
  QMdiArea* area = GetMdiArea();
  if (!area) return;
  QList<QMdiSubWindow*> list = area->subWindowList();
  // Without a current child, or when its sub-window is not in the list, start is -1 and the search
  // begins at the first sub-window.
  qsizetype start = current ? list.indexOf(current->GetSubWindow()) : -1;
  for (qsizetype step = 1; step <= list.size(); ++step) {
    // Walks the list cyclically after current. With four sub-windows and current at 2, it tries 3,
    // 0, 1 and finally 2, which is skipped.
    CMDIChildWnd* child = ChildOf(list[(start + step + list.size()) % list.size()]);
    // Hidden children are skipped, and when no child qualifies nothing is activated.
    if (child && child != current && child->IsWindowVisible()) {
      MDIActivate(child);
      return;
    }
  }
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
  if (pWnd) pWnd->ShowWindow(SW_SHOWMAXIMIZED);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
  if (pWnd) pWnd->ShowWindow(SW_RESTORE);
}

void CMDIFrameWnd::MDICascade() {
  if (QMdiArea* area = GetMdiArea()) area->cascadeSubWindows();
}

// The tiling argument is ignored.
void CMDIFrameWnd::MDITile(int) {
  if (QMdiArea* area = GetMdiArea()) area->tileSubWindows();
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  // With no active child, the frame itself is the active frame.
  return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // Only frames with FWS_ADDTOTITLE are retitled; without an active document, no document name is
  // passed.
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  CMDIChildWnd* child = MDIGetActive();
  CDocument* document = child ? child->GetActiveDocument() : nullptr;
  UpdateFrameTitleForDocument(bAddToTitle && document ? document->GetTitle().GetString() : nullptr);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active child gets the first chance to handle the command.
  if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // Only key-downs within the frame are considered, and the active child's accelerators are tried
  // first.
  if (!IsKeyDownWithin(m_hWnd, pMsg)) return FALSE;
  CMDIChildWnd* child = MDIGetActive();
  if (child && child->PreTranslateMessage(pMsg)) return TRUE;
  return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) { return CreateClient(lpcs, nullptr); }

QWidget* CMDIFrameWnd::GetChildHost() const {
  QMdiArea* area = GetMdiArea();
  return area ? static_cast<QWidget*>(area) : CFrameWnd::GetChildHost();
}

void CMDIFrameWnd::ChildActivated(CMDIChildWnd* child) {
  HWND activated = child ? child->GetSafeHwnd() : nullptr;
  // A stale handle to a destroyed child counts as no previous child.
  HWND deactivated = IsWindow(m_hWndActiveChild) ? m_hWndActiveChild : nullptr;
  // Activating the same child again sends nothing.
  if (activated == deactivated) return;
  m_hWndActiveChild = activated;
  // Both messages carry the same pair: the deactivated handle in wParam and the activated handle
  // in lParam.
  WPARAM wParam = reinterpret_cast<WPARAM>(deactivated);
  LPARAM lParam = reinterpret_cast<LPARAM>(activated);
  if (deactivated) ::SendMessage(deactivated, WM_MDIACTIVATE, wParam, lParam);
  if (activated) ::SendMessage(activated, WM_MDIACTIVATE, wParam, lParam);
  OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::ChildDestroyed(CMDIChildWnd* child) {
  // Only the active child's destruction moves activation; destroying any other child leaves it
  // unchanged.
  if (child->GetSafeHwnd() != m_hWndActiveChild) return;
  m_hWndActiveChild = nullptr;
  // The next visible child after the destroyed one, in the area's order, becomes active.
  ActivateChildAfter(child);
  OnUpdateFrameTitle(TRUE);
}
