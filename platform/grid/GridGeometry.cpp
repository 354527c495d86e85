/*
 * Walks one axis the way it is drawn: first the frozen items from 0, then the scrolled items from
 * first. Each item is measured through the axis's size function, hidden items are skipped, and the
 * walk stops once the area is full. Spans, hit tests and the client-index lookups all rest on that
 * walk, so they agree on which items are shown and where. Scroll targets and page breaks instead
 * measure back or forward from a given item.
 */
#include "platform/grid/GridGeometry.h"

#include <algorithm>

#include "platform/grid/GXRange.h"
#include "platform/win32/Message.h"
#include "platform/win32/WinUser.h"

namespace corvant::grid {

namespace {

// Calls visit(index, start, size) for each shown item until it returns false
// or the area is full.
template <class Visit>
void WalkShown(const Axis& axis, Visit&& visit) {
  int pos = axis.origin;
  int end = axis.origin + axis.length;
  // A hidden item takes no pixels and is not passed to visit. After each shown item the walk ends
  // once the area's end is reached, so the last item visited may be cut.
  auto step = [&](ROWCOL i) {
    int size = axis.size(i);
    if (size <= 0) return true;
    if (!visit(i, pos, size)) return false;
    pos += size;
    return pos < end;
  };
  for (ROWCOL i = 0; i <= std::min(axis.frozen, axis.last); ++i) {
    if (!step(i)) return;
  }
  // Scrolled items start no earlier than frozen + 1. i != 0 ends the loop if the counter wraps
  // past the largest ROWCOL.
  for (ROWCOL i = std::max(axis.first, axis.frozen + 1); i <= axis.last && i != 0; ++i) {
    if (!step(i)) return;
  }
}

// The pixels the scrolled items have: the area less the frozen items.
int ScrolledRoom(const Axis& axis) { return axis.length - SumSizes(axis.size, 0, std::min(axis.frozen, axis.last)); }

}  // namespace

std::vector<Span> VisibleSpans(const Axis& axis) {
  std::vector<Span> spans;
  WalkShown(axis, [&](ROWCOL i, int start, int size) {
    spans.push_back({i, start, size});
    return true;
  });
  return spans;
}

// Spans come in screen order, so begin is taken from the first matching span and end from the
// last. For spans (4,20,30) and (5,50,25) with first..last 4..5, begin is 20 and end is 75.
bool SpanExtent(const std::vector<Span>& spans, ROWCOL first, ROWCOL last, int& begin, int& end) {
  bool found = false;
  for (const Span& span : spans) {
    if (span.index < first || span.index > last) continue;
    if (!found) begin = span.start;
    end = span.End();
    found = true;
  }
  return found;
}

ROWCOL ClientIndex(const Axis& axis, ROWCOL index) {
  if (index > axis.last || (index > axis.frozen && index < axis.first)) return GX_INVALID;
  ROWCOL client = 0;
  ROWCOL found = GX_INVALID;
  int pos = axis.origin;
  int end = axis.origin + axis.length;
  auto step = [&](ROWCOL i) {
    // The match is tested before measuring, so the item's own size is never asked for. The item
    // counts as shown only when the items before it leave it a start inside the area.
    if (i == index) {
      found = pos < end ? client : GX_INVALID;
      return false;
    }
    int size = axis.size(i);
    if (size <= 0) return true;
    ++client;
    pos += size;
    return pos < end;
  };
  for (ROWCOL i = 0; i <= std::min(axis.frozen, axis.last); ++i) {
    if (!step(i)) return found;
  }
  for (ROWCOL i = std::max(axis.first, axis.frozen + 1); i <= axis.last && i != 0; ++i) {
    if (!step(i)) return found;
  }
  return found;
}

ROWCOL IndexOfClient(const Axis& axis, ROWCOL client) {
  ROWCOL n = 0;
  ROWCOL found = GX_INVALID;
  WalkShown(axis, [&](ROWCOL i, int, int) {
    if (n++ == client) {
      found = i;
      return false;
    }
    return true;
  });
  return found;
}

int SumOfClientSizes(const Axis& axis, ROWCOL fromClient, ROWCOL toClient) {
  int sum = 0;
  ROWCOL n = 0;
  if (fromClient > toClient) return 0;
  // n counts shown items only, and the walk stops after the one at toClient. For example, clients
  // 1..2 sum the second and third items shown.
  WalkShown(axis, [&](ROWCOL, int, int size) {
    if (n >= fromClient) sum += size;
    return n++ < toClient;
  });
  return sum;
}

AxisHit HitAxis(const Axis& axis, int coord, int tolerance) {
  AxisHit hit;
  ROWCOL previous = GX_INVALID;
  int previousEnd = 0;
  WalkShown(axis, [&](ROWCOL i, int start, int size) {
    if (coord >= start + size) {
      previous = i;
      previousEnd = start + size;
      return true;
    }
    if (coord < start) return false;
    hit.index = i;
    hit.start = start;
    hit.size = size;
    // With tolerance 3 and an item spanning 100..120, coord 118 grabs the item's own far edge,
    // while coord 101 grabs the edge of the item that ended at 100.
    if (coord >= start + size - tolerance) hit.edgeIndex = i;
    else if (previous != GX_INVALID && coord < previousEnd + tolerance) hit.edgeIndex = previous;
    return false;
  });
  if (hit.index == GX_INVALID && previous != GX_INVALID && coord < previousEnd + tolerance) {
    hit.edgeIndex = previous;  // just past the last item shown
  }
  return hit;
}

ROWCOL FirstToShow(const Axis& axis, ROWCOL index) {
  if (index <= axis.frozen || index > axis.last) return axis.first;
  if (index < axis.first) return index;
  int room = ScrolledRoom(axis);
  int used = std::max(axis.size(index), 0);
  ROWCOL first = index;
  if (used > room) return first;
  // Walk back from the item while the items in front of it still fit.
  for (ROWCOL i = index - 1; i > axis.frozen && i >= axis.first; --i) {
    int size = std::max(axis.size(i), 0);
    if (used + size > room) break;
    used += size;
    first = i;
  }
  // With room 100, items of 30, first 1 and index 5, the walk keeps items 4 and 3 (90 pixels),
  // stops at 2, and returns 3. An item already in full view walks back to first and keeps it.
  return std::max(first, axis.first);
}

ROWCOL LastFullyVisible(const Axis& axis) {
  ROWCOL last = GX_INVALID;
  ROWCOL firstScrolled = GX_INVALID;
  int end = axis.origin + axis.length;
  WalkShown(axis, [&](ROWCOL i, int start, int size) {
    if (i > axis.frozen && firstScrolled == GX_INVALID) firstScrolled = i;
    if (start + size <= end) last = i;
    return true;
  });
  if (last == GX_INVALID || last <= axis.frozen) return firstScrolled != GX_INVALID ? firstScrolled : last;
  return last;
}

ROWCOL NextVisible(const Axis& axis, ROWCOL index) {
  for (ROWCOL i = index + 1; i <= axis.last && i != 0; ++i) {
    if (axis.size(i) > 0) return i;
  }
  return GX_INVALID;
}

ROWCOL PreviousVisible(const Axis& axis, ROWCOL index, ROWCOL floor) {
  for (ROWCOL i = index; i > floor;) {
    --i;
    if (axis.size(i) > 0) return i;
  }
  return GX_INVALID;
}

ROWCOL ScrollTarget(const Axis& axis, UINT code, UINT thumbPos) {
  ROWCOL firstScrollable = axis.frozen + 1;
  ROWCOL top = axis.first;
  switch (code) {
    case SB_LINEDOWN: {
      ROWCOL next = NextVisible(axis, top);
      return next != GX_INVALID ? next : top;
    }
    case SB_LINEUP: {
      ROWCOL previous = PreviousVisible(axis, top, axis.frozen);
      return previous != GX_INVALID ? previous : top;
    }
    case SB_PAGEDOWN: {
      ROWCOL last = LastFullyVisible(axis);
      ROWCOL next = last != GX_INVALID && last >= top ? NextVisible(axis, last) : NextVisible(axis, top);
      return next != GX_INVALID ? next : top;
    }
    case SB_PAGEUP: {
      int room = ScrolledRoom(axis);
      ROWCOL first = top;
      int used = 0;
      // Sizes are added walking back from first until they exceed the room. With room 100, items
      // of 40 and first 10, items 9 and 8 fit (80) but 7 does not, so the result is 8.
      for (ROWCOL i = top; i > firstScrollable;) {
        --i;
        used += std::max(axis.size(i), 0);
        if (used > room) break;
        first = i;
      }
      if (first != top) return first;
      ROWCOL previous = PreviousVisible(axis, top, axis.frozen);  // a row larger than the area
      return previous != GX_INVALID ? previous : top;
    }
    case SB_THUMBTRACK:
    // The thumb position counts from the first scrollable item, matching the bar value of first −
    // frozen − 1, and the result is clamped to last.
    case SB_THUMBPOSITION: return std::min<ROWCOL>(firstScrollable + thumbPos, std::max(axis.last, firstScrollable));
    case SB_TOP: return firstScrollable;
    case SB_BOTTOM: return std::max(axis.last, firstScrollable);
    default: return top;
  }
}

int SumSizes(const std::function<int(ROWCOL)>& size, ROWCOL from, ROWCOL to) {
  int sum = 0;
  for (ROWCOL i = from; i <= to; ++i) sum += std::max(size(i), 0);
  return sum;
}

std::vector<std::pair<ROWCOL, ROWCOL>> PageRuns(const std::function<int(ROWCOL)>& size, ROWCOL from, ROWCOL to,
                                                int pageLength) {
  std::vector<std::pair<ROWCOL, ROWCOL>> pages;
  if (from > to) return pages;
  ROWCOL pageStart = from;
  int used = 0;
  for (ROWCOL i = from; i <= to; ++i) {
    int s = std::max(size(i), 0);
    // A page closes only when it already holds something, so an oversized item still starts a page
    // of its own; hidden items add 0 and never close one. With pageLength 100 and sizes 60, 60,
    // 30, the pages are 1..1 and 2..3.
    if (used > 0 && used + s > pageLength) {
      pages.emplace_back(pageStart, i - 1);
      pageStart = i;
      used = 0;
    }
    used += s;
  }
  pages.emplace_back(pageStart, to);
  return pages;
}

CGXRange CellsOf(const CGXRange& range, ROWCOL firstRow, ROWCOL firstCol, ROWCOL lastRow, ROWCOL lastCol) {
  CGXRange cells = range;
  const bool wholeRows = range.IsRows() || range.IsTable();
  const bool wholeCols = range.IsCols() || range.IsTable();
  // Whole-column and table ranges start at firstRow, and whole-row and table ranges at firstCol.
  // Otherwise 0 is passed.
  cells.ExpandRange(wholeCols ? firstRow : 0, wholeRows ? firstCol : 0, lastRow, lastCol);
  return cells;
}

}  // namespace corvant::grid
