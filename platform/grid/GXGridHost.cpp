/*
 * Puts the grid core into a window, either a CView or a CWnd. Mouse, keyboard, scroll, size and
 * focus messages go to the core's handlers, with Default as the fallback when the core does not
 * handle them. The standard edit commands map to the core's undo, redo and clipboard calls. A
 * GridWidget holds the in-place editor: ShowEditor names the control being edited, and text typed
 * in the widget flows back only to that control until HideEditor clears it.
 */
#include "platform/grid/GXGridHost.h"

#include <cstdlib>

#include "platform/grid/GXPluginComponent.h"
#include "platform/grid/GridWidget.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FontMapping.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/win32/Message.h"
#include "platform/win32/WinUser.h"

namespace {

// A button went down in the grid: the plug-ins' tips go.
void TellPluginsOfPress(const CGXGridCore& grid) {
  // Every plug-in is told before the core handles the press.
  for (CGXPluginComponent* plugin : grid.Plugins()) plugin->OnGridMouseDown();
}

}  // namespace

// Each entry here sends a window message or an edit command to the matching handler below.
BEGIN_TEMPLATE_MESSAGE_MAP(CGXGridHost, TBase, TBase)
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
  ON_WM_SYSKEYDOWN()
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
// One wheel detent reports a zDelta of 120.
const int kWheelNotch = 120;

}  // namespace

template <class TBase>
CGXGridHost<TBase>::CGXGridHost() {
  // The host registers as both the core's window and its editor host, and the destructor clears
  // the editor host so the core cannot reach a destroyed host.
  SetGridWnd(this);
  SetEditorHost(this);
}

template <class TBase>
CGXGridHost<TBase>::~CGXGridHost() {
  SetEditorHost(nullptr);
}

template <class TBase>
corvant::grid::GridWidget* CGXGridHost<TBase>::Widget() const {
  // This is null before CreateWidget has run, and every caller checks for that.
  return dynamic_cast<corvant::grid::GridWidget*>(this->GetWidget());
}

template <class TBase>
QWidget* CGXGridHost<TBase>::CreateWidget(const CREATESTRUCT&, QWidget* parentWidget) {
  auto* widget = new corvant::grid::GridWidget(parentWidget, this, this);
  widget->onEdited = [this](const QString& text) {
    // Typed text reaches only the control that is editing and is dropped when none is.
    if (m_pEditingControl) m_pEditingControl->SetCurrentText(CString(text.toUtf8().toStdString()));
  };
  return widget;
}

template <class TBase>
CRect CGXGridHost<TBase>::GetGridClientArea() {
  CRect area = CGXGridCore::GetGridClientArea();
  if (corvant::grid::GridWidget* widget = Widget()) {
    QSize bars = widget->ScrollBarExtent();
    // The scroll bars' extent is taken off so cells are not laid out beneath them.
    area.right -= bars.width();
    area.bottom -= bars.height();
  }
  return area;
}

// ---- In-place editor -------------------------------------------------------------

template <class TBase>
void CGXGridHost<TBase>::ShowEditor(CGXControl* control, const CRect& rect, const CString& text,
                                    const CGXStyle& style) {
  corvant::grid::GridWidget* widget = Widget();
  if (!widget) return;
  // The control is recorded before the editor appears, so onEdited and SetEditorText can match
  // against it.
  m_pEditingControl = control;
  CGXFont font = style.GetFont();
  if (const CGXStylesMap* map = GetStylesMap()) {
    // The cell's font is completed from the standard style's font.
    font.ChangeFont(map->LookupStyle(map->m_wStyleStandard)->GetFont(), gxApplyNew);
  }
  // Any alignment other than DT_CENTER or DT_RIGHT shows left-aligned, and vertical alignment is
  // always centred.
  Qt::Alignment alignment = style.GetHorizontalAlignment() == DT_CENTER  ? Qt::AlignHCenter
                            : style.GetHorizontalAlignment() == DT_RIGHT ? Qt::AlignRight
                                                                         : Qt::AlignLeft;
  widget->ShowEditor(QRect(rect.left, rect.top, rect.Width(), rect.Height()), QString::fromUtf8(text.GetString()),
                     corvant::mfc::FontFromLogFont(font.GetLogFont()), alignment | Qt::AlignVCenter);
}

template <class TBase>
void CGXGridHost<TBase>::SetEditorText(CGXControl* control, const CString& text) {
  corvant::grid::GridWidget* widget = Widget();
  // Calls from a control that is not editing are ignored.
  if (widget && control == m_pEditingControl) widget->SetEditorText(QString::fromUtf8(text.GetString()));
}

template <class TBase>
void CGXGridHost<TBase>::HideEditor(CGXControl* control) {
  // A control that is not editing cannot hide another control's editor.
  if (control != m_pEditingControl) return;
  m_pEditingControl = nullptr;
  if (corvant::grid::GridWidget* widget = Widget()) widget->HideEditor();
}

// ---- Input ------------------------------------------------------------------------

template <class TBase>
void CGXGridHost<TBase>::Mouse(BOOL (CGXGridCore::*handler)(UINT, CPoint), UINT nFlags, CPoint point, bool capture,
                               bool release) {
  // Only a left press captures the mouse, so a drag outside the window still reaches the grid.
  // Only a left release lets go, and only if this window holds the capture.
  if (capture) this->SetCapture();
  BOOL handled = (this->*handler)(nFlags, point);
  if (release && CWnd::GetCapture() == this) CWnd::ReleaseCapture();
  // Default runs whenever the core handler returns FALSE.
  if (!handled) this->Default();
}

template <class TBase>
void CGXGridHost<TBase>::OnLButtonDown(UINT nFlags, CPoint point) {
  // Focus is taken first so that keys after the click reach the grid.
  this->SetFocus();
  TellPluginsOfPress(*this);
  Mouse(&CGXGridCore::DoLButtonDown, nFlags, point, true, false);
}

template <class TBase>
void CGXGridHost<TBase>::OnLButtonUp(UINT nFlags, CPoint point) {
  Mouse(&CGXGridCore::DoLButtonUp, nFlags, point, false, true);
}

template <class TBase>
void CGXGridHost<TBase>::OnLButtonDblClk(UINT nFlags, CPoint point) {
  TellPluginsOfPress(*this);
  Mouse(&CGXGridCore::DoLButtonDblClk, nFlags, point, false, false);
}

template <class TBase>
void CGXGridHost<TBase>::OnRButtonDown(UINT nFlags, CPoint point) {
  this->SetFocus();
  TellPluginsOfPress(*this);
  Mouse(&CGXGridCore::DoRButtonDown, nFlags, point, false, false);
}

template <class TBase>
void CGXGridHost<TBase>::OnRButtonUp(UINT nFlags, CPoint point) {
  Mouse(&CGXGridCore::DoRButtonUp, nFlags, point, false, false);
}

template <class TBase>
void CGXGridHost<TBase>::OnRButtonDblClk(UINT nFlags, CPoint point) {
  Mouse(&CGXGridCore::DoRButtonDblClk, nFlags, point, false, false);
}

template <class TBase>
void CGXGridHost<TBase>::OnMouseMove(UINT nFlags, CPoint point) {
  Mouse(&CGXGridCore::DoMouseMove, nFlags, point, false, false);
}

template <class TBase>
BOOL CGXGridHost<TBase>::OnMouseWheel(UINT, short zDelta, CPoint) {
  // Integer division drops partial notches. For example, zDelta 240 gives -6 rows, which is six
  // SB_LINEUP calls, while a zDelta of 60 gives 0 rows and scrolls nothing.
  int rows = -zDelta / kWheelNotch * kRowsPerNotch;
  for (int i = 0; i < std::abs(rows); ++i) OnGridVScroll(rows > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
  // This repaints without erasing the background.
  this->Invalidate(FALSE);
  return TRUE;
}

template <class TBase>
void CGXGridHost<TBase>::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Each key message goes to the core first, and Default runs only if the core does not process
  // it.
  if (!ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags)) this->Default();
}

template <class TBase>
void CGXGridHost<TBase>::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!ProcessKeys(this, WM_KEYUP, nChar, nRepCnt, nFlags)) this->Default();
}

template <class TBase>
void CGXGridHost<TBase>::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!ProcessKeys(this, WM_SYSKEYDOWN, nChar, nRepCnt, nFlags)) this->Default();
}

template <class TBase>
void CGXGridHost<TBase>::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!ProcessKeys(this, WM_CHAR, nChar, nRepCnt, nFlags)) this->Default();
}

template <class TBase>
void CGXGridHost<TBase>::Scroll(void (CGXGridCore::*handler)(UINT, UINT), bool vertical, UINT nSBCode, UINT nPos) {
  corvant::grid::GridWidget* widget = Widget();
  // Thumb drags take their position from the widget when there is one; other codes pass nPos
  // through unchanged.
  bool thumb = nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION;
  (this->*handler)(nSBCode, thumb && widget ? static_cast<UINT>(widget->ThumbPosition(vertical)) : nPos);
}

template <class TBase>
void CGXGridHost<TBase>::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  Scroll(&CGXGridCore::OnGridVScroll, true, nSBCode, nPos);
}

template <class TBase>
void CGXGridHost<TBase>::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  Scroll(&CGXGridCore::OnGridHScroll, false, nSBCode, nPos);
}

template <class TBase>
void CGXGridHost<TBase>::OnSize(UINT nType, int cx, int cy) {
  // The base handler runs first, so the core lays itself out against the new size.
  TBase::OnSize(nType, cx, cy);
  OnGridSized();
  this->Invalidate(FALSE);
}

template <class TBase>
void CGXGridHost<TBase>::OnKillFocus(CWnd* pNewWnd) {
  TBase::OnKillFocus(pNewWnd);
  // The keyboard going to a cell's own editor or window stays in the grid.
  corvant::grid::GridWidget* widget = Widget();
  bool toEditor = widget && widget->Editor()->hasFocus();
  // When focus moves to the editor or to a child window of the grid, the grid stays active;
  // otherwise it is deactivated.
  bool toCellWindow = pNewWnd && this->IsChild(pNewWnd);
  if (!toEditor && !toCellWindow) OnActivateGrid(FALSE);
}

// ---- Edit commands ------------------------------------------------------------------

template <class TBase>
void CGXGridHost<TBase>::OnEditUndo() {
  Undo();
}

template <class TBase>
void CGXGridHost<TBase>::OnUpdateEditUndo(CCmdUI* pCmdUI) {
  // Each update of the command UI enables the item according to the core's current state.
  pCmdUI->Enable(CanUndo());
}

template <class TBase>
void CGXGridHost<TBase>::OnEditRedo() {
  Redo();
}

template <class TBase>
void CGXGridHost<TBase>::OnUpdateEditRedo(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CanRedo());
}

template <class TBase>
void CGXGridHost<TBase>::OnEditCut() {
  Cut();
}

template <class TBase>
void CGXGridHost<TBase>::OnUpdateEditCut(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CanCut());
}

template <class TBase>
void CGXGridHost<TBase>::OnEditCopy() {
  Copy();
}

template <class TBase>
void CGXGridHost<TBase>::OnUpdateEditCopy(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CanCopy());
}

template <class TBase>
void CGXGridHost<TBase>::OnEditPaste() {
  Paste();
}

template <class TBase>
void CGXGridHost<TBase>::OnUpdateEditPaste(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CanPaste());
}

// The member templates are defined in this file, so both hosts are instantiated here.
template class CGXGridHost<CView>;
template class CGXGridHost<CWnd>;
