// Drawing of the grid core: only the rows and columns shown are visited.

#include <algorithm>
#include <set>

#include "platform/grid/GXGridCore.h"
#include "platform/mfc/DC.h"

using corvant::grid::Span;

namespace {

// Pens with a null style or a negative width draw nothing, and a width of 0 is drawn one pixel
// wide. The previous pen is selected back before gdiPen goes out of scope, so the DC is never left
// holding a pen that is about to be destroyed.
void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, const CGXPen& pen) {
  if (pen.GetStyle() == PS_NULL || pen.GetWidth() < 0) return;
  CPen gdiPen(static_cast<int>(pen.GetStyle()), std::max(pen.GetWidth(), 1), pen.GetColor());
  CPen* previous = pDC->SelectObject(&gdiPen);
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
  pDC->SelectObject(previous);
}

}  // namespace

// Nothing is drawn without a DC, without parameters, or when the grid rectangle is empty. The
// background is filled over the whole grid rectangle before any cell, so the area past the last
// visible row or column keeps the background color.
void CGXGridCore::OnGridDraw(CDC* pDC) {
  if (!pDC || !m_pParam) return;
  CRect grid = GetGridRect();
  if (grid.IsRectEmpty()) return;
  // SaveDC and RestoreDC bracket the clip change, so the caller gets its clip region back after
  // drawing.
  int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&grid);
  std::vector<Span> rows = corvant::grid::VisibleSpans(RowAxis());
  std::vector<Span> cols = corvant::grid::VisibleSpans(ColAxis());
  pDC->FillSolidRect(&grid, m_pParam->GetProperties()->GetColor(GX_COLOR_BACKGROUND));
  DrawSpans(pDC, rows, cols);
  pDC->RestoreDC(saved);
}

void CGXGridCore::DrawSpans(CDC* pDC, const std::vector<Span>& rows, const std::vector<Span>& cols) {
  // A covered cell spans several visible positions but is drawn once, keyed by its top-left cell.
  // For a covering of rows 2–3 and columns 1–2, the visit of (2,1) draws it over the union of
  // those spans; (2,2), (3,1) and (3,2) find the key already present and are skipped.
  std::set<std::pair<ROWCOL, ROWCOL>> coveringsDrawn;
  for (const Span& row : rows) {
    for (const Span& col : cols) {
      CGXRange covering;
      if (!GetCoveredCellsRowCol(row.index, col.index, covering)) {
        DrawCell(pDC, row.index, col.index, CRect(col.start, row.start, col.End(), row.End()));
        continue;
      }
      if (!coveringsDrawn.insert({covering.top, covering.left}).second) continue;
      CRect rect;
      corvant::grid::SpanExtent(rows, covering.top, covering.bottom, rect.top, rect.bottom);
      corvant::grid::SpanExtent(cols, covering.left, covering.right, rect.left, rect.right);
      DrawCell(pDC, covering.top, covering.left, rect);
    }
  }
}

// Content comes first, then grid lines, then the style's borders, and the selection inversion or
// current-cell frame last, so each later layer stays visible. The style is composed into the
// member m_drawStyle, which every cell reuses.
void CGXGridCore::DrawCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  CGXStyle& style = m_drawStyle;
  ComposeStyleRowCol(nRow, nCol, &style);
  CGXControl* control = ControlFor(style.GetControl());
  const CGXStylesMap* map = m_pParam->GetStylesMap();
  if (control) control->Draw(pDC, rect, nRow, nCol, style, map->LookupStyle(map->m_wStyleStandard));

  const CGXProperties* properties = m_pParam->GetProperties();
  // Header cells always get their lines, in the fixed-lines color, even when the properties turn
  // vertical or horizontal lines off. Lines sit at right - 1 and bottom - 1, the last pixels
  // inside the cell.
  bool header = nRow <= GetHeaderRows() || nCol <= GetHeaderCols();
  CGXPen gridPen(PS_SOLID, 1, properties->GetColor(header ? GX_COLOR_FIXEDLINES : GX_COLOR_GRIDLINES));
  if (properties->GetDisplayVertLines() || header) {
    DrawLine(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom, gridPen);
  }
  if (properties->GetDisplayHorzLines() || header) {
    DrawLine(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, gridPen);
  }
  if (style.GetIncludeBorders(gxBorderLeft)) {
    DrawLine(pDC, rect.left, rect.top, rect.left, rect.bottom, style.GetBorders(gxBorderLeft));
  }
  if (style.GetIncludeBorders(gxBorderTop)) {
    DrawLine(pDC, rect.left, rect.top, rect.right, rect.top, style.GetBorders(gxBorderTop));
  }
  if (style.GetIncludeBorders(gxBorderRight)) {
    DrawLine(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom, style.GetBorders(gxBorderRight));
  }
  if (style.GetIncludeBorders(gxBorderBottom)) {
    DrawLine(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, style.GetBorders(gxBorderBottom));
  }
  // Printed output gets no selection inversion and no current-cell frame.
  if (m_bPrinting) return;
  bool current = IsCurrentCell(nRow, nCol) != FALSE;
  // The current cell is never inverted, even when it is selected; it gets the frame instead.
  if (!current && GetInvertStateRowCol(nRow, nCol, m_pParam->GetRangeList())) DrawInvertCell(pDC, nRow, nCol, rect);
  if (current) {
    // Two nested one-pixel frames sit just inside the grid lines. For a cell from x 0 to 100, the
    // first frame's sides fall on x 0 and 98 and the second on x 1 and 97, which leaves the grid
    // line at 99 untouched.
    CRect frame = rect;
    frame.DeflateRect(0, 0, 1, 1);
    CBrush black(RGB(0, 0, 0));
    pDC->FrameRect(&frame, &black);
    frame.DeflateRect(1, 1);
    pDC->FrameRect(&frame, &black);
  }
}

void CGXGridCore::DrawInvertCell(CDC* pDC, ROWCOL, ROWCOL, CRect rectItem) {
  if (pDC) pDC->InvertRect(&rectItem);
}
