#include "platform/grid/GXComboBoxWnd.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>

#include "platform/grid/CharText.h"
#include "platform/grid/EditingKeys.h"
#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridDrawing.h"
#include "platform/mfc/DC.h"
#include "platform/win32/InputState.h"
#include "platform/win32/Message.h"

IMPLEMENT_DYNAMIC(CGXComboBoxWnd, CComboBox)
GRID_IMPLEMENT_CONTROL(CGXComboBoxWnd, CGXStatic)

BEGIN_MESSAGE_MAP(CGXComboBoxWnd, CComboBox)
  ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelChange)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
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
  // A blank line is an entry of its own: the choice of nothing, which
  // empties the cell. A last line end starts no entry.
  while (GXGetNextLine(rest, line)) entries.push_back(line);
  return entries;
}

CString CGXComboBoxWnd::EntryTyped(const std::vector<CString>& entries, const CString& typed) {
  if (typed.IsEmpty()) return CString();
  for (const CString& entry : entries) {
    if (entry.Left(typed.GetLength()).CompareNoCase(typed) == 0) return entry;
  }
  return CString();
}

void CGXComboBoxWnd::SetActive(BOOL bActive) {
  if (bActive == m_bActive) return;
  m_bActive = bActive;
  m_strTyped.Empty();
  if (!GetSafeHwnd()) return;
  if (!bActive) {
    // The grid takes the keyboard back before the window hides, so that
    // hiding it moves the focus nowhere else.
    CWnd* grid = m_pGrid->GridWnd();
    if (CWnd::GetFocus() == this && grid && grid->GetSafeHwnd()) grid->SetFocus();
    ShowWindow(SW_HIDE);
    return;
  }
  ResetContent();
  for (const CString& entry : Choices(NeedStyle()->GetChoiceList())) AddString(entry);
  SelectCurrentText();
  CRect cell = m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol);
  // A combo box keeps the height of one line of text; over a cell it takes the cell's.
  if (QWidget* widget = GetWidget()) widget->setFixedHeight(cell.Height());
  MoveWindow(cell.left, cell.top, cell.Width(), cell.Height());
  ShowWindow(SW_SHOW);
  SetFocus();
}

BOOL CGXComboBoxWnd::DropDown() {
  if (!m_pGrid->IsCurrentCell(m_nRow, m_nCol) || !m_pGrid->StartEditing()) return FALSE;
  if (GetSafeHwnd() && IsActive()) ShowDropDown(TRUE);
  return TRUE;
}

void CGXComboBoxWnd::SelectCurrentText() {
  if (!GetSafeHwnd()) return;
  // The entry that is the cell's text, not the first that begins with it:
  // an empty cell would show the first entry it does not hold.
  SetCurSel(FindStringExact(-1, m_strText));
}

void CGXComboBoxWnd::Type(UINT nChar) {
  CString typed = nChar == VK_BACK ? corvant::grid::WithoutLastChar(m_strTyped)
                                   : m_strTyped + corvant::grid::CharText(nChar);
  CString entry = EntryTyped(Choices(NeedStyle()->GetChoiceList()), typed);
  if (entry.IsEmpty()) return;
  m_strTyped = typed;
  SetCurrentText(entry);
  SelectCurrentText();
}

BOOL CGXComboBoxWnd::OnSelChange() {
  int index = GetCurSel();
  if (index >= 0) {
    CString text;
    GetLBText(index, text);
    SetCurrentText(text);
    m_strTyped.Empty();
  }
  return FALSE;
}

BOOL CGXComboBoxWnd::LButtonDown(UINT, CPoint pt, UINT) {
  m_bButtonDown = IsInit() && !IsActive() && !IsReadOnly() && m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol).PtInRect(pt);
  return m_bButtonDown;
}

BOOL CGXComboBoxWnd::LButtonUp(UINT, CPoint pt, UINT) {
  if (!m_bButtonDown) return FALSE;
  m_bButtonDown = FALSE;
  if (IsInit() && m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol).PtInRect(pt)) DropDown();
  return TRUE;
}

BOOL CGXComboBoxWnd::KeyPressed(UINT nMessage, UINT nChar, UINT, UINT) {
  const bool alt = nMessage == WM_SYSKEYDOWN;
  if ((alt && (nChar == VK_DOWN || nChar == VK_UP)) || (nMessage == WM_KEYDOWN && nChar == VK_F4)) {
    return DropDown();
  }
  if (nMessage != WM_CHAR || GetKeyState(VK_CONTROL) < 0 || (nChar < 0x20 && nChar != VK_BACK)) return FALSE;
  if (!IsActive() && !m_pGrid->StartEditing()) return FALSE;
  Type(nChar);
  return TRUE;
}

void CGXComboBoxWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!IsActive() || !corvant::grid::EndsCellEditing(nChar)) {
    Default();
    return;
  }
  m_pGrid->ProcessKeys(m_pGrid->GridWnd(), WM_KEYDOWN, nChar, nRepCnt, nFlags);
}

void CGXComboBoxWnd::OnChar(UINT nChar, UINT, UINT) {
  // The characters of Enter, Escape and Tab: their keys were the grid's.
  if (nChar == VK_RETURN || nChar == VK_ESCAPE || nChar == VK_TAB) return;
  if (!IsActive() || GetKeyState(VK_CONTROL) < 0 || (nChar < 0x20 && nChar != VK_BACK)) {
    Default();
    return;
  }
  Type(nChar);
}

void CGXComboBoxWnd::OnKillFocus(CWnd* pNewWnd) {
  CComboBox::OnKillFocus(pNewWnd);
  // The keyboard left the cell for another window than the grid: the grid
  // lost it, as it would had the grid itself had it.
  CWnd* grid = m_pGrid->GridWnd();
  if (IsActive() && (!pNewWnd || pNewWnd != grid)) m_pGrid->OnActivateGrid(FALSE);
}

UINT CGXComboBoxWnd::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB; }

CRect CGXComboBoxWnd::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  CRect rect = CGXStatic::GetCellRect(nRow, nCol, rectItem, pStyle);
  rect.right -= kArrowWidth;
  return rect;
}

CSize CGXComboBoxWnd::AddBorders(CSize size, const CGXStyle& style) {
  const CSize bordered = CGXStatic::AddBorders(size, style);
  int width = bordered.cx + kArrowWidth;
  // While the cell is edited the list's own box lies over it, with the
  // frame and arrow its style gives it: the text must show whole there too.
  if (auto* box = qobject_cast<QComboBox*>(GetWidget())) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QSize needed = box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(size.cx, size.cy), box);
    width = std::max(width, needed.width());
  }
  return CSize(width, bordered.cy);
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
