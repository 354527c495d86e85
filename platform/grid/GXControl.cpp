/*
 * Implements the base cell control and its clickable child parts. Any cell can be drawn: its
 * background is filled, its formatted text is written inside the margins, and its children are
 * placed and drawn unless printing. While bound to the current cell (Init), the control loads the
 * cell's composed style once (NeedStyle) and keeps the edited text apart from the stored value
 * until Store writes it back. Mouse input goes to the child under the press, which keeps the
 * capture until the button comes up; a button released over itself reports the click to the
 * control, which passes it to the grid.
 */
#include "platform/grid/GXControl.h"

#include <algorithm>
#include <cstdlib>

#include "platform/grid/CellEditorHost.h"
#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridDrawing.h"
#include "platform/mfc/DC.h"

// Follows the chain of base-class records until a record without a base-class function, such as
// CGXControl's own; a class counts as derived from itself.
BOOL CGXControlClass::IsDerivedFrom(const CGXControlClass* pBase) const {
  for (const CGXControlClass* record = this; record;) {
    if (record == pBase) return TRUE;
    record = record->m_pfnGetBaseClass ? record->m_pfnGetBaseClass() : nullptr;
  }
  return FALSE;
}

// ---- Children ------------------------------------------------------------------

void CGXChild::Draw(CDC*, BOOL) {}

// A plain child claims any press inside its rectangle but keeps no pressed state.
BOOL CGXChild::LButtonDown(UINT, CPoint pt) { return Intersects(pt); }

BOOL CGXChild::LButtonUp(UINT, CPoint) { return FALSE; }

BOOL CGXChild::MouseMove(UINT, CPoint) { return FALSE; }

// Nothing is drawn when not active; the button shows sunken only while pressed and the pointer is
// still over it.
void CGXButton::Draw(CDC* pDC, BOOL bActive) {
  if (!bActive) return;
  GXDrawButton(pDC, m_rect, m_bPressed && m_bFocus, GXGetSysData().GetSysColor(COLOR_BTNFACE));
}

BOOL CGXButton::LButtonDown(UINT, CPoint pt) {
  if (!Intersects(pt)) return FALSE;
  m_bPressed = TRUE;
  m_bFocus = TRUE;
  return TRUE;
}

// Dragging off a pressed button clears m_bFocus so it draws raised; returning TRUE keeps the move
// with this child until release.
BOOL CGXButton::MouseMove(UINT, CPoint pt) {
  if (m_bPressed) m_bFocus = Intersects(pt);
  return m_bPressed;
}

// Any release ends the press, but only a release inside the rectangle counts as a click; the
// release is consumed either way.
BOOL CGXButton::LButtonUp(UINT, CPoint pt) {
  if (!m_bPressed) return FALSE;
  bool clicked = Intersects(pt) != FALSE;
  m_bPressed = FALSE;
  m_bFocus = FALSE;
  if (clicked) m_pComposite->OnClickedButton(this);
  return TRUE;
}

// ---- The control ------------------------------------------------------------------

CGXControl::CGXControl(CGXGridCore* pGrid) : m_pGrid(pGrid) {}

CGXControl::~CGXControl() = default;

// The root record: its null base-class function ends every IsDerivedFrom walk.
const CGXControlClass* CGXControl::GetControlClass() {
  static const CGXControlClass record = {"CGXControl", nullptr};
  return &record;
}

// Hide runs before the row and column change, while the editor host still sees the old binding;
// dropping the style makes NeedStyle compose the new cell's.
void CGXControl::Init(ROWCOL nRow, ROWCOL nCol) {
  if (m_bActive) Hide();
  m_nRow = nRow;
  m_nCol = nCol;
  m_pStyle.reset();
  m_strText.Empty();
  m_bActive = FALSE;
  m_bModified = FALSE;
}

// Composed at most once per binding; an unbound control (row and column 0) gets an empty style.
// Init and Store drop it.
const CGXStyle* CGXControl::NeedStyle() {
  if (!m_pStyle) {
    m_pStyle = std::make_unique<CGXStyle>();
    if (IsInit()) m_pGrid->ComposeStyleRowCol(m_nRow, m_nCol, m_pStyle.get());
  }
  return m_pStyle.get();
}

void CGXControl::Reset() {
  m_strText.Empty();
  m_bModified = FALSE;
}

// Children are placed against the full cell rectangle on every draw, because one object draws many
// cells and the last placement may belong to another.
void CGXControl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                      const CGXStyle* pStandardStyle) {
  DrawBackground(pDC, rect, style);
  CString text;
  GetDrawnText(text, nRow, nCol, style);
  DrawCellText(pDC, GetCellRect(nRow, nCol, &rect, &style), text, style, pStandardStyle);
  // A cell's buttons are for the mouse: paper shows the cell's text alone.
  if (!m_children.empty() && !(pDC && pDC->IsPrinting())) {
    OnInitChildren(nRow, nCol, rect);
    for (const auto& child : m_children) child->Draw(pDC, TRUE);
  }
}

// A BS_NULL interior leaves whatever is already painted; a null context draws nothing.
void CGXControl::DrawBackground(CDC* pDC, const CRect& rect, const CGXStyle& style, BOOL) {
  const CGXBrush& interior = style.GetInterior();
  if (pDC && interior.GetStyle() != BS_NULL) pDC->FillSolidRect(&rect, interior.GetColor());
}

// m_cellFont is recreated on each call, so the caller must select the returned font back (as
// DrawCellText does) before the next call deletes it.
CFont* CGXControl::LoadFont(CDC* pDC, const CGXStyle& style, const CGXStyle* pStandardStyle) {
  CGXFont font = style.GetFont();
  if (pStandardStyle) font.ChangeFont(pStandardStyle->GetFont(), gxApplyNew);
  LOGFONT lf = font.GetLogFont();
  m_cellFont.DeleteObject();
  m_cellFont.CreateFontIndirect(&lf);
  return pDC->SelectObject(&m_cellFont);
}

// Insets 2 pixels left and right and 1 top and bottom: (0,0,100,20) gives (2,1,98,19). AddBorders
// adds the same 4 and 2 back.
CRect CGXControl::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle*) {
  CRect rect = rectItem ? CRect(*rectItem) : m_pGrid->CalcRectFromRowCol(nRow, nCol);
  rect.DeflateRect(2, 1);
  return rect;
}

CSize CGXControl::AddBorders(CSize size, const CGXStyle&) { return CSize(size.cx + 4, size.cy + 2); }

BOOL CGXControl::CanFloatCell(ROWCOL, ROWCOL, const CGXStyle&, BOOL) { return FALSE; }

void CGXControl::OnInitChildren(ROWCOL, ROWCOL, const CRect&) {}

// A null value reloads the text from the bound cell's style; while editing the editor window is
// given the new text too.
void CGXControl::SetValue(LPCTSTR pszRawValue) {
  m_strText = pszRawValue ? CString(pszRawValue) : NeedStyle()->GetValue();
  if (m_bActive && m_pGrid->GetEditorHost()) m_pGrid->GetEditorHost()->SetEditorText(this, m_strText);
}

// Until the cell is edited or modified this reads the stored value, so an untouched binding always
// gives the cell's contents.
BOOL CGXControl::GetValue(CString& strResult) {
  strResult = m_bActive || m_bModified ? m_strText : NeedStyle()->GetValue();
  return TRUE;
}

BOOL CGXControl::GetDrawnText(CString& strResult, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style) {
  return GetControlText(strResult, nRow, nCol, nullptr, style);
}

// A given raw value takes precedence over the style's value; either is formatted by the style.
BOOL CGXControl::GetControlText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue, const CGXStyle& style) {
  strResult = GXFormatText(style, pszRawValue ? pszRawValue : style.GetValue().GetString());
  return TRUE;
}

BOOL CGXControl::SetControlText(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags, const CGXStyle*) {
  return m_pGrid->SetValueRange(CGXRange(nRow, nCol), str.GetString(), gxOverride, nFlags);
}

BOOL CGXControl::GetCurrentText(CString& strResult) {
  strResult = m_strText;
  return TRUE;
}

// Setting the same text is no change: neither the modified flag nor the grid's notification fires.
void CGXControl::SetCurrentText(const CString& str) {
  if (str == m_strText) return;
  m_strText = str;
  m_bModified = TRUE;
  m_pGrid->OnModifyCell(m_nRow, m_nCol);
}

BOOL CGXControl::IsReadOnly() { return m_pGrid->IsReadOnly() || NeedStyle()->GetReadOnly(); }

// When the grid refuses the text, the cached style is kept and FALSE returned.
BOOL CGXControl::Store() {
  if (!IsInit()) return FALSE;
  CString text;
  GetValue(text);
  if (!m_pGrid->SetControlTextRowCol(m_nRow, m_nCol, text)) return FALSE;
  // The cell holds the new text now; the style loaded while it was edited
  // would start the next editing with the old one.
  m_pStyle.reset();
  return TRUE;
}

void CGXControl::Hide() {
  if (m_pGrid->GetEditorHost()) m_pGrid->GetEditorHost()->HideEditor(this);
}

// Children are placed against the bound cell before the hit test, since the last Draw may have
// placed them for another cell; only a child that accepts the press takes the capture.
BOOL CGXControl::LButtonDown(UINT nFlags, CPoint pt, UINT) {
  if (m_children.empty()) return FALSE;
  OnInitChildren(m_nRow, m_nCol, m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol));
  CGXChild* child = ChildAt(pt);
  if (!child || !child->LButtonDown(nFlags, pt)) return FALSE;
  m_pCapturedChild = child;
  return TRUE;
}

// The capture is cleared before the child sees the release, and the release is consumed even when
// the child ignores it.
BOOL CGXControl::LButtonUp(UINT nFlags, CPoint pt, UINT) {
  if (!m_pCapturedChild) return FALSE;
  CGXChild* child = m_pCapturedChild;
  m_pCapturedChild = nullptr;
  child->LButtonUp(nFlags, pt);
  return TRUE;
}

BOOL CGXControl::LButtonDblClk(UINT, CPoint) { return FALSE; }

BOOL CGXControl::MouseMove(UINT nFlags, CPoint pt, UINT) {
  return m_pCapturedChild && m_pCapturedChild->MouseMove(nFlags, pt);
}

BOOL CGXControl::KeyPressed(UINT, UINT, UINT, UINT) { return FALSE; }

void CGXControl::OnClickedButton(CGXChild*) { m_pGrid->OnClickedButtonRowCol(m_nRow, m_nCol); }

// The control takes ownership; a null child is ignored.
void CGXControl::AddChild(CGXChild* pChild) {
  if (pChild) m_children.emplace_back(pChild);
}

// Where children overlap, the first one added wins.
CGXChild* CGXControl::ChildAt(CPoint pt) const {
  for (const auto& child : m_children) {
    if (child->Intersects(pt)) return child.get();
  }
  return nullptr;
}

// Empty text or an empty rectangle returns before any font is selected, so nothing needs
// restoring.
void CGXControl::DrawCellText(CDC* pDC, const CRect& rect, const CString& text, const CGXStyle& style,
                              const CGXStyle* pStandardStyle) {
  if (text.IsEmpty() || rect.IsRectEmpty()) return;
  CFont* previousFont = LoadFont(pDC, style, pStandardStyle);
  UINT format = DT_NOPREFIX | style.GetHorizontalAlignment();
  // An absent ellipsis attribute leaves the ellipsis off.
  if (style.GetUserAttribute(GX_IDS_UA_ELLIPSISTYPE).GetLength() > 0 &&
      std::atoi(style.GetUserAttribute(GX_IDS_UA_ELLIPSISTYPE)) != GX_ELLIPSE_NONE) {
    format |= DT_END_ELLIPSIS;
  }
  CRect target = rect;
  // Vertical alignment flags are kept off wrapped text, so the offset is computed from the
  // measured height: a 40-pixel rectangle with 16 pixels of text moves the top down 12 for
  // centring, or to bottom minus 16 for bottom alignment, never above the rectangle's top.
  if (style.GetWrapText()) {
    format |= DT_WORDBREAK;
    CRect measure = rect;
    int height = pDC->DrawText(text, &measure, format | DT_CALCRECT);
    DWORD vertical = style.GetVerticalAlignment();
    if (vertical == DT_VCENTER) target.top += std::max(0, (rect.Height() - height) / 2);
    else if (vertical == DT_BOTTOM) target.top = std::max(rect.top, rect.bottom - height);
  } else {
    format |= DT_SINGLELINE | style.GetVerticalAlignment();
  }
  // A transparent background keeps the painted interior; the mode, colour and font are all put
  // back afterwards.
  int mode = pDC->SetBkMode(TRANSPARENT);
  COLORREF color = pDC->SetTextColor(style.GetTextColor());
  pDC->DrawText(text, &target, format);
  pDC->SetTextColor(color);
  pDC->SetBkMode(mode);
  pDC->SelectObject(previousFont);
}
