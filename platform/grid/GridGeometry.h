#pragma once
// The grid's layout along one axis (rows down, or columns across), as plain
// functions that the drawing, the mouse handling and the tests share.
//
// Items 0 to `frozen` stay in place; after them the items from `first` on
// are shown, scrolled. An item of size 0 is hidden. Only the items that are
// shown are measured, so the work never grows with the number of rows.

#include <functional>
#include <utility>
#include <vector>

#include "platform/grid/GridTypes.h"

class CGXRange;

namespace corvant::grid {

struct Axis {
  ROWCOL last = 0;    // the last item
  ROWCOL frozen = 0;  // items 0..frozen do not scroll
  ROWCOL first = 1;   // the first scrolled item shown
  int origin = 0;     // pixel where the first shown item starts
  int length = 0;     // pixels available from origin
  std::function<int(ROWCOL)> size;
};

struct Span {
  ROWCOL index = 0;
  int start = 0;
  int size = 0;
  int End() const { return start + size; }
};

// The items shown, in order, each with its place; the last one may be cut
// by the end of the area.
std::vector<Span> VisibleSpans(const Axis& axis);
// The pixels from the start of the first to the end of the last span whose
// item lies within [first, last]; false when none does.
bool SpanExtent(const std::vector<Span>& spans, ROWCOL first, ROWCOL last, int& begin, int& end);

// The place of an item among the items shown (its client index), or
// GX_INVALID when it is not shown. Neither the item itself nor the items
// after it are measured, so a size function may ask for the client index of
// the item it is measuring.
ROWCOL ClientIndex(const Axis& axis, ROWCOL index);
// The item shown at a client index, GX_INVALID beyond the last one shown.
ROWCOL IndexOfClient(const Axis& axis, ROWCOL client);
// The summed size of the items at client indexes from..to.
int SumOfClientSizes(const Axis& axis, ROWCOL fromClient, ROWCOL toClient);

// Which item a coordinate falls on, and the item whose far edge (where a
// border is grabbed for resizing) lies within tolerance pixels of it, if any.
struct AxisHit {
  ROWCOL index = GX_INVALID;
  int start = 0;
  int size = 0;
  ROWCOL edgeIndex = GX_INVALID;
};
AxisHit HitAxis(const Axis& axis, int coord, int tolerance);

// The `first` that brings the item into full view with the least scrolling:
// unchanged when it is shown entirely already, the item itself when it lies
// above, and the item at the start of the area when it is larger than the
// area. Frozen items need no scrolling.
ROWCOL FirstToShow(const Axis& axis, ROWCOL index);
// The last item entirely inside the area, or the first scrolled one shown
// when even that is cut.
ROWCOL LastFullyVisible(const Axis& axis);
// The next visible (non-zero) item after index, GX_INVALID when none.
ROWCOL NextVisible(const Axis& axis, ROWCOL index);
ROWCOL PreviousVisible(const Axis& axis, ROWCOL index, ROWCOL floor);

// The first scrolled item after a scroll-bar request (SB_LINEDOWN...,
// with the thumb position for SB_THUMBTRACK and SB_THUMBPOSITION).
ROWCOL ScrollTarget(const Axis& axis, UINT code, UINT thumbPos);

// The summed size of the items from..to (0 when from > to).
int SumSizes(const std::function<int(ROWCOL)>& size, ROWCOL from, ROWCOL to);

// Breaks the items from..to into pages of at most pageLength pixels each
// (an item larger than a page gets a page of its own); hidden items go with
// their neighbours. Returns the first and last item of each page.
std::vector<std::pair<ROWCOL, ROWCOL>> PageRuns(const std::function<int(ROWCOL)>& size, ROWCOL from, ROWCOL to,
                                                int pageLength);

// The cells a selected range stands for: whole rows and columns without
// their header cells (rows from firstRow, columns from firstCol), clipped
// to the grid.
CGXRange CellsOf(const CGXRange& range, ROWCOL firstRow, ROWCOL firstCol, ROWCOL lastRow, ROWCOL lastCol);

}  // namespace corvant::grid
