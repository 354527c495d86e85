#include "platform/grid/GXGridView.h"

#include "platform/grid/GridWidget.h"
#include <cstdlib>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FontMapping.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/win32/Message.h"
#include "platform/win32/WinUser.h"

IMPLEMENT_DYNAMIC(CGXGridView, CView)

BEGIN_MESSAGE_MAP(CGXGridView, CView)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CHAR()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_SIZE()
  ON_WM_KILLFOCUS()
  ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
  ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
  ON_COMMAND(ID_EDIT_CUT, OnEditCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
  ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
END_MESSAGE_MAP()

namespace {

// A notch of the mouse wheel scrolls this many rows.
const int kRowsPerNotch = 3;
const int kWheelNotch = 120;

}  // namespace

CGXGridView::CGXGridView() {
  SetGridWnd(this);
  SetEditorHost(this);
}

CGXGridView::~CGXGridView() { SetEditorHost(nullptr); }

corvant::grid::GridWidget* CGXGridView::Widget() const {
  return dynamic_cast<corvant::grid::GridWidget*>(GetWidget());
}

QWidget* CGXGridView::CreateWidget(const CREATESTRUCT&, QWidget* parentWidget) {
  auto* widget = new corvant::grid::GridWidget(parentWidget, this, this);
  widget->onEdited = [this](const QString& text) {
    if (m_pEditingControl) m_pEditingControl->SetCurrentText(CString(text.toUtf8().toStdString()));
  };
  return widget;
}

CRect CGXGridView::GetGridClientArea() {
  CRect area = CGXGridCore::GetGridClientArea();
  if (corvant::grid::GridWidget* widget = Widget()) {
    QSize bars = widget->ScrollBarExtent();
    area.right -= bars.width();
    area.bottom -= bars.height();
  }
  return area;
}

void CGXGridView::OnInitialUpdate() {
  OnGridInitialUpdate();
  CView::OnInitialUpdate();
}

void CGXGridView::OnDraw(CDC* pDC) {
  if (!pDC->IsPrinting()) {
    if (corvant::grid::GridWidget* widget = Widget()) widget->SyncScrollBars();
  }
  OnGridDraw(pDC);
}

void CGXGridView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CView::OnPrepareDC(pDC, pInfo);
  OnGridPrepareDC(pDC, pInfo);
}

void CGXGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { OnGridBeginPrinting(pDC, pInfo); }

void CGXGridView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { OnGridPrint(pDC, pInfo); }

void CGXGridView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { OnGridEndPrinting(pDC, pInfo); }

// ---- In-place editor -------------------------------------------------------------

void CGXGridView::ShowEditor(CGXControl* control, const CRect& rect, const CString& text, const CGXStyle& style) {
  corvant::grid::GridWidget* widget = Widget();
  if (!widget) return;
  m_pEditingControl = control;
  CGXFont font = style.GetFont();
  if (const CGXStylesMap* map = GetStylesMap()) {
    font.ChangeFont(map->LookupStyle(map->m_wStyleStandard)->GetFont(), gxApplyNew);
  }
  Qt::Alignment alignment = style.GetHorizontalAlignment() == DT_CENTER  ? Qt::AlignHCenter
                            : style.GetHorizontalAlignment() == DT_RIGHT ? Qt::AlignRight
                                                                         : Qt::AlignLeft;
  widget->ShowEditor(QRect(rect.left, rect.top, rect.Width(), rect.Height()), QString::fromUtf8(text.GetString()),
                     corvant::mfc::FontFromLogFont(font.GetLogFont()), alignment | Qt::AlignVCenter);
}

void CGXGridView::SetEditorText(CGXControl* control, const CString& text) {
  corvant::grid::GridWidget* widget = Widget();
  if (widget && control == m_pEditingControl) widget->SetEditorText(QString::fromUtf8(text.GetString()));
}

void CGXGridView::HideEditor(CGXControl* control) {
  if (control != m_pEditingControl) return;
  m_pEditingControl = nullptr;
  if (corvant::grid::GridWidget* widget = Widget()) widget->HideEditor();
}

// ---- Input ------------------------------------------------------------------------

void CGXGridView::Mouse(BOOL (CGXGridCore::*handler)(UINT, CPoint), UINT nFlags, CPoint point, bool capture,
                        bool release) {
  if (capture) SetCapture();
  BOOL handled = (this->*handler)(nFlags, point);
  if (release && GetCapture() == this) ReleaseCapture();
  if (!handled) Default();
}

void CGXGridView::OnLButtonDown(UINT nFlags, CPoint point) {
  SetFocus();
  Mouse(&CGXGridCore::DoLButtonDown, nFlags, point, true, false);
}

void CGXGridView::OnLButtonUp(UINT nFlags, CPoint point) {
  Mouse(&CGXGridCore::DoLButtonUp, nFlags, point, false, true);
}

void CGXGridView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  Mouse(&CGXGridCore::DoLButtonDblClk, nFlags, point, false, false);
}

void CGXGridView::OnRButtonDown(UINT nFlags, CPoint point) {
  SetFocus();
  Mouse(&CGXGridCore::DoRButtonDown, nFlags, point, false, false);
}

void CGXGridView::OnRButtonUp(UINT nFlags, CPoint point) {
  Mouse(&CGXGridCore::DoRButtonUp, nFlags, point, false, false);
}

void CGXGridView::OnRButtonDblClk(UINT nFlags, CPoint point) {
  Mouse(&CGXGridCore::DoRButtonDblClk, nFlags, point, false, false);
}

void CGXGridView::OnMouseMove(UINT nFlags, CPoint point) {
  Mouse(&CGXGridCore::DoMouseMove, nFlags, point, false, false);
}

BOOL CGXGridView::OnMouseWheel(UINT, short zDelta, CPoint) {
  int rows = -zDelta / kWheelNotch * kRowsPerNotch;
  for (int i = 0; i < std::abs(rows); ++i) OnGridVScroll(rows > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
  Invalidate(FALSE);
  return TRUE;
}

void CGXGridView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags)) Default();
}

void CGXGridView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!ProcessKeys(this, WM_KEYUP, nChar, nRepCnt, nFlags)) Default();
}

void CGXGridView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!ProcessKeys(this, WM_CHAR, nChar, nRepCnt, nFlags)) Default();
}

void CGXGridView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  corvant::grid::GridWidget* widget = Widget();
  bool thumb = nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION;
  OnGridVScroll(nSBCode, thumb && widget ? static_cast<UINT>(widget->ThumbPosition(true)) : nPos);
}

void CGXGridView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  corvant::grid::GridWidget* widget = Widget();
  bool thumb = nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION;
  OnGridHScroll(nSBCode, thumb && widget ? static_cast<UINT>(widget->ThumbPosition(false)) : nPos);
}

void CGXGridView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  Invalidate(FALSE);
}

void CGXGridView::OnKillFocus(CWnd* pNewWnd) {
  CView::OnKillFocus(pNewWnd);
  corvant::grid::GridWidget* widget = Widget();
  bool toEditor = widget && widget->Editor()->hasFocus();
  if (!toEditor) OnActivateGrid(FALSE);
}

// ---- Edit commands ------------------------------------------------------------------

void CGXGridView::OnEditUndo() { Undo(); }

void CGXGridView::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUndo()); }

void CGXGridView::OnEditRedo() { Redo(); }

void CGXGridView::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanRedo()); }

void CGXGridView::OnEditCut() { Cut(); }

void CGXGridView::OnUpdateEditCut(CCmdUI* pCmdUI) { pCmdUI->Enable(CanCut()); }

void CGXGridView::OnEditCopy() { Copy(); }

void CGXGridView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(CanCopy()); }

void CGXGridView::OnEditPaste() { Paste(); }

void CGXGridView::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(CanPaste()); }
