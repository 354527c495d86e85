// Column widths from the texts the cells show, measured in their fonts.

#include <QFontMetrics>
#include <algorithm>

#include "platform/grid/GXGridCore.h"
#include "platform/mfc/FontMapping.h"

namespace {

// Measures the text in the style's own font, converted from its LOGFONT, and passes only a width
// to AddBorders because height plays no part in a column width.
int FittedWidth(CGXControl& control, const CGXStyle& style, const CString& text) {
  const QFontMetrics metrics(corvant::mfc::FontFromLogFont(style.GetFont().GetLogFont()));
  const int width = metrics.horizontalAdvance(QString::fromUtf8(text.GetString()));
  // The control's margins around its text, and one pixel for the grid line.
  return control.AddBorders(CSize(width, 0), style).cx + 1;
}

}  // namespace

// Returns 0 for a cell beyond the row or column count, or one for which ControlFor finds no
// control. A local style is composed, so m_drawStyle is left untouched.
int CGXGridCore::FittedColWidth(ROWCOL nRow, ROWCOL nCol, const CString& text) {
  if (!m_pParam || nRow > GetRowCount() || nCol > GetColCount()) return 0;
  CGXStyle style;
  ComposeStyleRowCol(nRow, nCol, &style);
  CGXControl* control = ControlFor(style.GetControl());
  return control ? FittedWidth(*control, style, text) : 0;
}

// Each column takes the widest fitted text of its visible rows in range, capped at
// kMostFittedColWidth; hidden or zero-width columns and cells with no control or empty drawn text
// are skipped. With a current width of 60, a need of 75 widens the column, a need of 50 narrows it
// only when bCanShrink is set, and a need of 0 leaves it. Returns TRUE when any column changed.
BOOL CGXGridCore::ResizeColWidthsToFit(const CGXRange& range, BOOL bCanShrink, UINT flags) {
  if (!m_pParam || GetColCount() == 0) return FALSE;
  const ROWCOL lastRow = std::min(range.bottom, GetRowCount());
  const ROWCOL lastCol = std::min(range.right, GetColCount());
  CGXStyle style;
  BOOL changed = FALSE;
  for (ROWCOL col = range.left; col <= lastCol; ++col) {
    if (IsColHidden(col) || GetColWidth(col) == 0) continue;
    int needed = 0;
    for (ROWCOL row = range.top; row <= lastRow; ++row) {
      if (IsRowHidden(row)) continue;
      ComposeStyleRowCol(row, col, &style);
      CGXControl* control = ControlFor(style.GetControl());
      CString text;
      if (!control || !control->GetDrawnText(text, row, col, style) || text.IsEmpty()) continue;
      needed = std::max(needed, FittedWidth(*control, style, text));
    }
    needed = std::min(needed, kMostFittedColWidth);
    const int current = GetColWidth(col);
    if (needed == 0 || needed == current || (!bCanShrink && needed < current)) continue;
    SetColWidth(col, col, needed, flags);
    changed = TRUE;
  }
  return changed;
}
