#include "platform/grid/GXComboBoxWnd.h"

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridDrawing.h"
#include "platform/mfc/DC.h"
#include "platform/win32/Message.h"

IMPLEMENT_DYNAMIC(CGXComboBoxWnd, CComboBox)
GRID_IMPLEMENT_CONTROL(CGXComboBoxWnd, CGXStatic)

BEGIN_MESSAGE_MAP(CGXComboBoxWnd, CComboBox)
  ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelChange)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// The width of the drop-down arrow drawn at a cell's right end.
const int kArrowWidth = 15;

}  // namespace

CGXComboBoxWnd::CGXComboBoxWnd(CGXGridCore* pGrid) : CGXStatic(pGrid) {}

std::vector<CString> CGXComboBoxWnd::Choices(const CString& choiceList) {
  std::vector<CString> entries;
  CString rest = choiceList;
  CString line;
  while (GXGetNextLine(rest, line)) {
    if (!line.IsEmpty()) entries.push_back(line);
  }
  return entries;
}

void CGXComboBoxWnd::SetActive(BOOL bActive) {
  if (bActive == m_bActive) return;
  m_bActive = bActive;
  if (!GetSafeHwnd()) return;
  if (!bActive) {
    const bool hadFocus = CWnd::GetFocus() == this;
    ShowWindow(SW_HIDE);
    if (CWnd* grid = GetParent(); hadFocus && grid) grid->SetFocus();
    return;
  }
  ResetContent();
  for (const CString& entry : Choices(NeedStyle()->GetChoiceList())) AddString(entry);
  SelectString(-1, m_strText);
  CRect cell = m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol);
  MoveWindow(cell.left, cell.top, cell.Width(), cell.Height());
  ShowWindow(SW_SHOW);
  SetFocus();
}

BOOL CGXComboBoxWnd::OnSelChange() {
  int index = GetCurSel();
  if (index >= 0) {
    CString text;
    GetLBText(index, text);
    SetCurrentText(text);
  }
  return FALSE;
}

void CGXComboBoxWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The keys that end or leave an edit are the grid's, as in a cell's line
  // editor: Escape cancels the edit there, Return and Tab store it.
  const bool gridKey = nChar == VK_ESCAPE || nChar == VK_RETURN || nChar == VK_TAB;
  if (gridKey && m_pGrid->ProcessKeys(GetParent(), WM_KEYDOWN, nChar, nRepCnt, nFlags)) return;
  Default();
}

CRect CGXComboBoxWnd::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  CRect rect = CGXStatic::GetCellRect(nRow, nCol, rectItem, pStyle);
  rect.right -= kArrowWidth;
  return rect;
}

void CGXComboBoxWnd::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                          const CGXStyle* pStandardStyle) {
  CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
  if (!m_pGrid->IsCurrentCell(nRow, nCol) || pDC->IsPrinting()) return;
  CRect arrow(rect.right - kArrowWidth, rect.top, rect.right, rect.bottom);
  GXDrawButton(pDC, arrow, FALSE, GXGetSysData().GetSysColor(COLOR_BTNFACE));
  CPoint tip = arrow.CenterPoint();
  POINT triangle[3] = {{tip.x - 3, tip.y - 2}, {tip.x + 3, tip.y - 2}, {tip.x, tip.y + 2}};
  CBrush black(RGB(0, 0, 0));
  CBrush* previous = pDC->SelectObject(&black);
  pDC->Polygon(triangle, 3);
  pDC->SelectObject(previous);
}
