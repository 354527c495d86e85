/*
 * Draws a checkable cell as a small graph instead of the bitmap picture. Draw saves the device
 * context's background mode, colours and font, then paints the cell background, the graph box and
 * the label, and finally restores each saved setting. DrawGraphBox fills the box with the
 * background attribute and draws axes and ticks with the foreground attribute. When the box is
 * checked, it also draws the row's trace marker as a polygon around the plot's centre.
 */
#include "core/cells/CorvGridGraphCheckBox.h"

#include <cstdlib>
#include <vector>

#include "core/cells/CellControlIds.h"
#include "core/chart/TraceSymbol.h"
#include "platform/grid/GridDrawing.h"
#include "platform/mfc/DC.h"

namespace {

// The attribute text is read as a decimal number, so text without digits gives 0, which is black.
COLORREF ColorAttribute(const CGXStyle& style, WORD id) {
  return static_cast<COLORREF>(std::strtoul(style.GetUserAttribute(id).GetString(), nullptr, 10));
}

void Line(CDC* pDC, int x1, int y1, int x2, int y2) {
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
}

}  // namespace

void CCorvGridGraphCheckBox::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                  const CGXStyle* pStandardStyle) {
  const int state = GetState(nRow, nCol, style);
  UINT alignment = 0;
  // Each alignment flag is added only when the style includes it, so a missing one adds nothing to
  // the text flags.
  if (style.GetIncludeHorizontalAlignment()) alignment |= style.GetHorizontalAlignment();
  if (style.GetIncludeVerticalAlignment()) alignment |= style.GetVerticalAlignment();
  CFont* previousFont = LoadFont(pDC, style, pStandardStyle);
  DrawBackground(pDC, rect, style, FALSE);
  // The trace's colour stays in this cell: a printed page's title and
  // footer are drawn on the same context after it.
  const int previousMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF previousBackground = pDC->SetBkColor(style.GetInterior().GetColor());
  const COLORREF previousText = pDC->SetTextColor(style.GetTextColor());
  const CRect cell = GetCellRect(nRow, nCol, &rect, &style);
  const CString text = style.GetIncludeChoiceList() ? style.GetChoiceList() : CString();
  DrawGraphBox(pDC, cell, state, alignment, text.GetString(), style);
  if (!text.IsEmpty()) {
    // The label starts one and a half box widths from the cell's left edge; with the 16-pixel box
    // that is 24 pixels in.
    const int left = cell.left + m_nCheckBoxSize * 3 / 2;
    // A cell too narrow for that offset gets no label, but the graph is still drawn.
    if (left < cell.right) {
      // DT_NOPREFIX keeps an ampersand literal. A wrapping style breaks the label over lines;
      // otherwise it stays on one line.
      const UINT flags = alignment | DT_NOPREFIX | (style.GetWrapText() ? DT_WORDBREAK : DT_SINGLELINE);
      const CRect label(left, cell.top, cell.right, cell.bottom);
      GXDrawTextLikeMultiLineEdit(pDC, text.GetString(), text.GetLength(), label, flags);
    }
  }
  // The library's plain cell drawing is left out: it would print the cell's
  // value over the graph.
  pDC->SetTextColor(previousText);
  pDC->SetBkColor(previousBackground);
  pDC->SetBkMode(previousMode);
  pDC->SelectObject(previousFont);
}

void CCorvGridGraphCheckBox::DrawGraphBox(CDC* pDC, CRect cellRect, int state, UINT alignment, const char* text,
                                          const CGXStyle& style) {
  // Nothing is drawn without a context or for an empty cell.
  if (!pDC || cellRect.IsRectEmpty()) return;
  const CRect box = ComputeCheckBoxRect(pDC, cellRect, CString(text ? text : ""), alignment);
  pDC->FillSolidRect(&box, ColorAttribute(style, IDS_UA_GRAPH_BKCOLOR));

  CPen axesPen(PS_SOLID, 1, ColorAttribute(style, IDS_UA_GRAPH_FGCOLOR));
  CPen* previousPen = pDC->SelectObject(&axesPen);
  const int l = box.left + 2;
  const int t = box.top + 2;
  const int r = box.right - 2;
  const int b = box.bottom - 2;
  // The plot is inset 2 pixels on each side of the box; for a box 16 pixels tall, h is 12 and step
  // is 4.
  const int h = b - t;
  const int step = h / 3;
  Line(pDC, l, t, l, b);
  // LineTo continues from the bottom of the Y axis, so this draws the X axis along the bottom.
  pDC->LineTo(r, b);
  // The loop runs step times, so the tick count grows with the box. With step 4, the Y ticks sit
  // at t, t+4, t+8 and t+12, and the X ticks start at l+step, spaced step apart.
  for (int k = 0; k < step; ++k) {
    Line(pDC, l, t + k * step, l + 2, t + k * step);
    const int x = l + step + k * step;
    Line(pDC, x, b, x, b - 2);
  }

  // The marker comes from the style's item data; null means no marker is drawn.
  const auto* marker = static_cast<const STraceSymbol*>(style.GetItemDataPtr());
  // This pen is declared outside the branch so that it is still alive while selected, until the
  // old pen is restored at the end.
  CPen tracePen;
  if ((state & GX_CHECK_CHECKED) && marker && marker->GetPointCount() > 0) {
    // Marker points are offsets from the plot's centre, shifted 2 right and 2 up. With h 12, a
    // point (0,0) lands at (l+8, t+4).
    const int cx = l + h / 2;
    const int cy = t + h / 2;
    std::vector<POINT> points;
    points.reserve(static_cast<std::size_t>(marker->GetPointCount()));
    for (int i = 0; i < marker->GetPointCount(); ++i) {
      const CPoint& point = marker->GetPoints()[i];
      points.push_back(POINT{point.x + cx + 2, point.y + cy - 2});
    }
    tracePen.CreatePen(PS_SOLID, 1, style.GetTextColor());
    pDC->SelectObject(&tracePen);
    pDC->Polygon(points.data(), static_cast<int>(points.size()));
  }
  // Restoring the first pen deselects whichever local pen is current before that pen is destroyed.
  pDC->SelectObject(previousPen);
}
