// What the framework grid view shows: the last column (and, when asked, the
// last row) stretched to the grid's edge, the titles in the margins around
// the grid, the display texts of cells and the plain-text dump.

#include "core/grid/ZWGridView.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/cells/ZWEditDoubleControl.h"
#include "core/grid/GridTitleFont.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DumpContext.h"

namespace {

// The dump's columns are this much wider than their widest text.
const int kDumpColumnGap = 2;

}  // namespace

// ---- Stretching -----------------------------------------------------------------------

int CZWGridView::GetColWidth(ROWCOL nCol) {
  const int width = CGXGridView::GetColWidth(nCol);
  if (IsPrinting() || !m_bStretchLastCol) return width;
  ROWCOL last = GetColCount();
  while (last > 0 && IsColHidden(last)) --last;
  if (nCol != last) return width;
  const ROWCOL client = GetClientCol(nCol);
  if (client == 0 || client == GX_INVALID) return width;
  return std::max(width, GetGridRect().Width() - CalcSumOfClientColWidths(0, client - 1) - 1);
}

int CZWGridView::GetRowHeight(ROWCOL nRow) {
  const int height = CGXGridView::GetRowHeight(nRow);
  if (IsPrinting() || !m_bStretchLastRow || nRow != GetRowCount()) return height;
  const ROWCOL client = GetClientRow(nRow);
  if (client == 0 || client == GX_INVALID) return height;
  return std::max(height, GetGridRect().Height() - CalcSumOfClientRowHeights(0, client - 1) - 1);
}

BOOL CZWGridView::OnTrackColWidth(ROWCOL nCol) {
  return nCol != 0 && !m_bPressOnInstructions && CGXGridView::OnTrackColWidth(nCol);
}

// A width change moves the stretched column's edge and the margins' fills.
void CZWGridView::UpdateChangedColWidths(ROWCOL nFromCol, ROWCOL nToCol, UINT flags) {
  CGXGridView::UpdateChangedColWidths(nFromCol, nToCol, flags);
  Invalidate();
}

// ---- Margin titles ------------------------------------------------------------------------

void CZWGridView::OnDraw(CDC* pDC) {
  if (pDC && !pDC->IsPrinting() && (HasTitle() || HasVerticalTitle())) {
    const int saved = pDC->SaveDC();
    CRect grid = GetGridRect();
    CRect visible;
    pDC->ExcludeClipRect(&grid);
    if (pDC->GetClipBox(&visible) != NULLREGION) DrawMarginTitles(pDC);
    // The clipping goes back to what it was; the grid clips to its own rectangle.
    pDC->RestoreDC(saved);
  }
  CGXGridView::OnDraw(pDC);
}

void CZWGridView::DrawMarginTitles(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  const CRect grid = GetGridRect();
  const bool both = HasTitle() && HasVerticalTitle();
  const int shift = both ? m_nTitleMargin : 0;
  pDC->FillSolidRect(&client, GetSysColor(COLOR_SCROLLBAR));
  // The margins beside the grid's last column and below its last row show
  // the grid's background, as the grid's own area there does.
  const COLORREF background = GetParam()->GetProperties()->GetColor(GX_COLOR_BACKGROUND);
  if (HasTitle()) {
    std::vector<corvant::grid::Span> cols = corvant::grid::VisibleSpans(ColAxis());
    const int width = cols.empty() ? 0 : cols.back().End() - cols.front().start;
    CRect rest(width + shift, 0, grid.right, m_nTitleMargin);
    if (!rest.IsRectEmpty()) pDC->FillSolidRect(&rest, background);
  }
  if (HasVerticalTitle()) {
    std::vector<corvant::grid::Span> rows = corvant::grid::VisibleSpans(RowAxis());
    const int height = rows.empty() ? 0 : rows.back().End() - rows.front().start;
    CRect rest(0, height + shift, m_nTitleMargin, std::min(grid.bottom, client.bottom));
    if (!rest.IsRectEmpty()) pDC->FillSolidRect(&rest, background);
  }

  LOGFONT lf = corvant::core::GridTitleFont(GetStylesMap());
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* previous = pDC->SelectObject(&font);
  const int mode = pDC->SetBkMode(TRANSPARENT);
  if (HasTitle()) {
    CRect rect = client;
    rect.OffsetRect(shift, m_nTitleInset);
    pDC->DrawText(m_strTitle, &rect, DT_CENTER | DT_WORDBREAK);
  }
  if (HasVerticalTitle()) {
    // One character a line, down the margin (a character being all the
    // bytes of its UTF-8 sequence).
    CString text;
    for (char c : m_strVerticalTitle.str()) {
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) text += '\n';
      text += c;
    }
    CRect rect = client;
    rect.OffsetRect(m_nTitleInset, shift);
    pDC->DrawText(text, &rect, DT_WORDBREAK);
  }
  pDC->SetBkMode(mode);
  pDC->SelectObject(previous);
}

// ---- Texts -------------------------------------------------------------------------------

CString CZWGridView::GetCellDisplayText(ROWCOL nRow, ROWCOL nCol) {
  const CGXStyle& style = LookupStyleRowCol(nRow, nCol);
  CString text = style.GetValue();
  CGXControl* control = GetRegisteredControl(style.GetControl());
  if (control && control->IsKindOf(CZWEditDoubleControl::GetControlClass())) {
    // With the cell's own places, without binding the control to the cell:
    // it may be editing the current cell.
    CString value = text;
    static_cast<CZWEditDoubleControl*>(control)->FormatValue(text, value, CZWEditDoubleControl::PlacesOf(style));
  }
  return text;
}

void CZWGridView::DumpText(CDumpContext* pDC) {
  // The first column after the headers and the last column are left out.
  DumpColumns(pDC, GetHeaderCols() + 2, GetColCount() > 0 ? GetColCount() - 1 : 0);
}

void CZWGridView::DumpColumns(CDumpContext* pDC, ROWCOL nFirstCol, ROWCOL nLastCol) {
  if (!pDC) return;
  *pDC << "\r\n";
  if (!m_strGridName.IsEmpty()) *pDC << "---" << m_strGridName << "---" << "\r\n" << "\r\n";
  const ROWCOL lastRow = static_cast<ROWCOL>(std::max(m_nDataRowCount, 0));
  std::vector<ROWCOL> columns;
  for (ROWCOL col = nFirstCol; col <= nLastCol; ++col) {
    if (!IsColHidden(col)) columns.push_back(col);
  }
  // Each cell is formatted once, row by row, and the texts kept for the
  // lines once the columns' widths are known.
  std::vector<std::vector<CString>> texts;
  std::vector<int> widths(columns.size(), 0);
  for (ROWCOL row = 0; row <= lastRow; ++row) {
    std::vector<CString>& rowTexts = texts.emplace_back();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      rowTexts.push_back(GetCellDisplayText(row, columns[i]));
      widths[i] = std::max(widths[i], rowTexts.back().GetLength());
    }
  }
  for (const std::vector<CString>& rowTexts : texts) {
    CString line = "   ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
      line.AppendFormat("%-*s", widths[i] + kDumpColumnGap, rowTexts[i].GetString());
    }
    *pDC << line << "\r\n";
  }
  *pDC << "\r\n" << "\r\n";
}
