/*
 * Edits a cell's text in place. SetActive shows or hides the host's editor over the cell
 * rectangle, and KeyPressed edits the text itself from WM_CHAR messages while the control is
 * active. The hot-spot edit narrows the cell rectangle by its button width and places its single
 * child button in that strip.
 */
#include "platform/grid/GXEditControl.h"

#include "platform/grid/CellEditorHost.h"
#include "platform/grid/CharText.h"
#include "platform/grid/GXGridCore.h"
#include "platform/win32/InputState.h"
#include "platform/win32/Message.h"

GRID_IMPLEMENT_CONTROL(CGXEditControl, CGXStatic)
GRID_IMPLEMENT_CONTROL(CGXHotSpotEdit, CGXEditControl)

void CGXEditControl::SetActive(BOOL bActive) {
  // Repeated calls with the same state return early, so the host never sees a second ShowEditor or
  // HideEditor.
  if (bActive == m_bActive) return;
  m_bActive = bActive;
  corvant::grid::CellEditorHost* host = m_pGrid->GetEditorHost();
  // Without a host only the flag changes.
  if (!host) return;
  if (bActive) host->ShowEditor(this, GetCellRect(m_nRow, m_nCol), m_strText, *NeedStyle());
  else host->HideEditor(this);
}

BOOL CGXEditControl::KeyPressed(UINT nMessage, UINT nChar, UINT, UINT) {
  if (!m_bActive || nMessage != WM_CHAR) return FALSE;
  CString text = m_strText;
  if (nChar == VK_BACK) {
    text = corvant::grid::WithoutLastChar(text);
  } else if (nChar >= 0x20) {
    text += corvant::grid::CharText(nChar);
  } else {
    // Control characters other than backspace are not consumed, so the caller can handle them.
    return FALSE;
  }
  SetCurrentText(text);
  return TRUE;
}

CGXHotSpotEdit::CGXHotSpotEdit(CGXGridCore* pGrid, UINT nID, int nButtonWidth)
    : CGXEditControl(pGrid, nID), m_nButtonWidth(nButtonWidth) {
  AddChild(new CGXButton(this));
}

CRect CGXHotSpotEdit::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  CRect rect = CGXEditControl::GetCellRect(nRow, nCol, rectItem, pStyle);
  // With the default width of 15, a cell spanning 100..200 leaves text up to 185.
  rect.right -= m_nButtonWidth;
  return rect;
}

void CGXHotSpotEdit::OnInitChildren(ROWCOL, ROWCOL, const CRect& rect) {
  CRect button(rect.right - m_nButtonWidth, rect.top, rect.right, rect.bottom);
  // The front child is the button added in the constructor; intersecting with rect keeps it inside
  // a cell narrower than the button.
  Children().front()->SetRect(button & rect);
}
