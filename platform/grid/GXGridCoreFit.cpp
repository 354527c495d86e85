// Column widths from the texts the cells show, measured in their fonts.

#include <QFontMetrics>
#include <algorithm>

#include "platform/grid/GXGridCore.h"
#include "platform/mfc/FontMapping.h"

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
      if (!control || !control->GetControlText(text, row, col, nullptr, style) || text.IsEmpty()) continue;
      const QFontMetrics metrics(corvant::mfc::FontFromLogFont(style.GetFont().GetLogFont()));
      const int width = metrics.horizontalAdvance(QString::fromUtf8(text.GetString()));
      // The control's margins around its text, and one pixel for the grid line.
      needed = std::max(needed, control->AddBorders(CSize(width, 0), style).cx + 1);
    }
    needed = std::min(needed, kMostFittedColWidth);
    const int current = GetColWidth(col);
    if (needed == 0 || needed == current || (!bCanShrink && needed < current)) continue;
    SetColWidth(col, col, needed, flags);
    changed = TRUE;
  }
  return changed;
}
