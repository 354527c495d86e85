/*
 * Ties the base view to its document and frame: OnCreate adds the view to the document named in
 * the creation context, the destructor removes it, and commands its own routing leaves unhandled
 * are offered to the document. Painting runs OnPrepareDC and then OnDraw, and printing reuses
 * OnDraw for each page. Focus and mouse activation keep the frame's active view in step with the
 * view that holds the keyboard, and OnDestroy clears the frame's active view so it never names a
 * destroyed view.
 */
#include "platform/mfc/View.h"

#include "platform/mfc/CreateContext.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WindowDC.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView() {
  // Runs for any view still attached to a document, including one deleted by PostNcDestroy after
  // its window went away.
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // The document only sees commands that the view's own routing did not handle.
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
  // Only the view being activated takes the focus, and only when it lacks it, which stops a loop
  // with OnSetFocus, which itself makes the view active.
  if (bActivate && pActivateView == this && GetFocus() != this) SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::OnPreparePrinting(CPrintInfo*) { return TRUE; }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// The view deletes itself once its window is gone, so it must be allocated with new.
void CView::PostNcDestroy() { delete this; }

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // lpCreateParams may be null for a view made without a context; such a view joins no document.
  auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  CFrameWnd* frame = GetParentFrame();
  // The frame drops the view as its active view before the window goes away.
  if (frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  // A view that gets the focus becomes its frame's active view.
  CFrameWnd* frame = GetParentFrame();
  if (frame && frame->GetActiveView() != this) frame->SetActiveView(this);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  const int answer = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  // When the base refuses activation, the frame's active view is left as it is.
  if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT) return answer;
  CFrameWnd* frame = GetParentFrame();
  if (!frame) return answer;
  const CWnd* focus = GetFocus();
  if (frame->GetActiveView() != this) {
    frame->SetActiveView(this);
  } else if (focus != this && !IsChild(focus)) {
    OnActivateView(TRUE, this, this);
  }
  return answer;
}

// Lets the initial update arrive as a message and dispatches it to the overridable
// OnInitialUpdate.
LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}
