// The framework grid view's cell styles: editable and read-only cells, the
// instructions row, status cells with their flags and the status-tip title.

#include "core/grid/ZWGridView.h"

#include "core/output/ZWStdOut.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kShade = RGB(230, 230, 230);
const COLORREF kInstructionsInterior = RGB(255, 251, 240);
// The library's shading pattern of read-only cells.
const int kShadePattern = 26;

// The flag pictures of the status cells.
const UINT kRedFlag = 26836;
const UINT kGreenFlag = 26837;
const UINT kYellowFlag = 26838;
const UINT kBlueFlag = 26839;

// The status-tip title: the diamond of the "Symbol" font (its character
// 0xA8), as the one character it is in the program's UTF-8 texts.
const char kDiamond[] = "\u2666";
const char kDiamondFont[] = "Symbol";

// Maps an output status to its flag picture: errors red, warnings yellow, notes blue, and every
// other value green.
UINT FlagOf(int nStatus) {
  switch (nStatus) {
    case OutputError: return kRedFlag;
    case OutputWarning: return kYellowFlag;
    case OutputNote: return kBlueFlag;
    default: return kGreenFlag;
  }
}

}  // namespace

// Always enabled and writable. Framing adds a white interior and solid one-pixel black pens on the
// right and bottom edges only. Inside a framed range, each cell's left and top lines come from its
// neighbours.
CGXStyle CZWGridView::EditableStyle(BOOL bFramed) {
  CGXStyle style;
  style.SetEnabled(TRUE).SetReadOnly(FALSE);
  if (bFramed) {
    style.SetInterior(kWhite)
        .SetBorders(gxBorderRight, CGXPen(PS_SOLID, 1, kBlack))
        .SetBorders(gxBorderBottom, CGXPen(PS_SOLID, 1, kBlack));
  }
  return style;
}

// Always read-only. Shading patterns a light-grey interior and dots the right and bottom edges.
// The non-zero pattern is what CollectShadedReadOnlyCells looks for.
CGXStyle CZWGridView::ReadOnlyStyle(BOOL bShaded, BOOL bBlank) {
  CGXStyle style;
  style.SetReadOnly(TRUE);
  if (bShaded) {
    style.SetInterior(CGXBrush(kShade).SetPattern(kShadePattern))
        .SetBorders(gxBorderRight, CGXPen(PS_DOT, 1, kBlack))
        .SetBorders(gxBorderBottom, CGXPen(PS_DOT, 1, kBlack));
  }
  // Blanking clears the value and makes the cell static text.
  if (bBlank) style.SetValue("").SetControl(GX_IDS_CTRL_STATIC);
  return style;
}

// The value is m_strInstructions at the time of this call, so the style must be applied again
// after that text changes.
CGXStyle CZWGridView::InstructionsStyle() const {
  CGXStyle style;
  style.SetWrapText(TRUE)
      .SetEnabled(FALSE)
      .SetInterior(kInstructionsInterior)
      .SetHorizontalAlignment(DT_CENTER)
      .SetVerticalAlignment(DT_VCENTER)
      .SetControl(GX_IDS_CTRL_STATIC)
      .SetBorders(gxBorderBottom, CGXPen(PS_SOLID, 1, kBlack))
      .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, "Instructions")
      .SetValue(m_strInstructions);
  return style;
}

// bStyled means framing for editable ranges and shading for read-only ones; this path never blanks
// cells.
BOOL CZWGridView::SetRangeState(BOOL bEditable, CGXRange range, BOOL bStyled) {
  return bEditable ? MakeEditable(range, bStyled) : MakeReadOnly(range, bStyled, FALSE);
}

BOOL CZWGridView::MakeEditable(CGXRange range, BOOL bFramed) {
  if (!GetParam()) return FALSE;
  BulkChange change(*this);
  // gxOverride replaces attributes already in the range, and GX_NOREDRAW keeps this call from
  // repainting.
  SetStyleRange(range, EditableStyle(bFramed), gxOverride, GX_NOREDRAW);
  return TRUE;
}

BOOL CZWGridView::MakeReadOnly(CGXRange range, BOOL bShaded, BOOL bBlank) {
  if (!GetParam()) return FALSE;
  BulkChange change(*this);
  SetStyleRange(range, ReadOnlyStyle(bShaded, bBlank), gxOverride, GX_NOREDRAW);
  return TRUE;
}

// Scans data cells from row and column 1, column by column, so the list is ordered by column, then
// row. Shaded read-only cells at (2,1) and (1,2) come out as (2,1), (1,2). Always returns TRUE.
BOOL CZWGridView::CollectShadedReadOnlyCells(std::vector<std::pair<ROWCOL, ROWCOL>>& cells) {
  cells.clear();
  for (ROWCOL col = 1; col <= static_cast<ROWCOL>(m_nColCount); ++col) {
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
      const CGXStyle& style = LookupStyleRowCol(row, col);
      if (style.GetReadOnly() && style.GetInterior().GetPattern() > 0) cells.emplace_back(row, col);
    }
  }
  return TRUE;
}

void CZWGridView::SetStatusCell(const CGXRange& range, int nStatus, const char* pszTip) {
  if (!GetParam()) return;
  BulkChange change(*this);
  CGXStyle style;
  style.SetControl(GX_IDS_CTRL_STATIC)
      .SetVerticalAlignment(DT_VCENTER)
      .SetHorizontalAlignment(DT_CENTER)
      .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, pszTip ? pszTip : "")
      .SetValue(FormatString("#BMP(%u)", FlagOf(nStatus)).c_str())
      .SetReadOnly(TRUE);
  SetStyleRange(range, style, gxOverride, GX_NOREDRAW);
}

void CZWGridView::SetDiamondCell(ROWCOL nRow, ROWCOL nCol) {
  if (!GetParam()) return;
  BulkChange change(*this);
  CGXStyle style;
  // FindStatusTipColumn finds the status-tip title by this value.
  style.SetValue(kDiamond).SetFont(CGXFont().SetFaceName(kDiamondFont)).SetReadOnly(TRUE);
  SetStyleRange(CGXRange(nRow, nCol), style, gxOverride, GX_NOREDRAW);
}

// Searches the row numbered GetHeaderRows() and returns the first column holding the diamond; -1
// when none matches or there is no parameter object.
int CZWGridView::FindStatusTipColumn() {
  if (!GetParam()) return -1;
  const ROWCOL titleRow = GetHeaderRows();
  for (ROWCOL col = 0; col < GetColCount(); ++col) {
    if (GetValueRowCol(titleRow, col) == kDiamond) return static_cast<int>(col);
  }
  return -1;
}
