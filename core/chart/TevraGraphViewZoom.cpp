// Zooming by dragging over the display and by the zoom commands, the drag
// feedback, and the tip of a data point.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/chart/SelectionShapes.h"
#include "core/chart/TevraGraphView.h"
#include "platform/chart/SelectQuery.h"
#include "platform/mfc/WindowDC.h"

namespace {

// A drag must span more than this many rounding steps of its values to zoom.
constexpr double kMinimumSpan = 50.0 * DBL_EPSILON;

// The zoom mask: which ends of the display's scope a drag sets.
constexpr int kZoomIndices = 1;
// Bits of a zoom mask: 1 sets the index ends of the scope, 2 the group ends, 3 both.
constexpr int kZoomGroups = 2;

// What a drag compares: the index under the point, else its X value.
double DragValue(const SRGraphPosition& position) {
  // A point off every display, or one with neither an index nor an X value, counts as -1; an index
  // wins over an X value.
  if (!position.IsOnDisplay()) return -1.0;
  if (position.index) return *position.index;
  if (position.x) return *position.x;
  return -1.0;
}

bool SpansEnough(double a, double b) {
  // A relative test: with a = 1000 the values must differ by more than about 1.1e-11, and two
  // zeros never span enough.
  return std::fabs(b - a) > kMinimumSpan * std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

void CTevraGraphView::OnZoomIn() {
  // State 1 is set before the replayed drag, so the rectangle feedback draws no rubber band for
  // it.
  m_nMouseState = kMouseZoomIn;
  ZoomToRect(GetZoomInRect());
}

void CTevraGraphView::OnZoomOut() { GraphZoomout(FALSE); }

void CTevraGraphView::OnZoomArea() { m_nMouseState = kMouseDragged; }

void CTevraGraphView::OnZoomFit() { GraphZoomout(TRUE); }

CRect CTevraGraphView::GetZoomInRect() {
  const SRGDisplayBase* display = m_graph.GetDisplay(0);
  if (!display) return CRect();
  CRect middle = display->GetDisplayRect();
  // A quarter off each side: a plot of (0, 0, 400, 200) gives (100, 50, 300, 150).
  middle.DeflateRect(middle.Width() / 4, middle.Height() / 4);
  return middle;
}

void CTevraGraphView::ZoomToRect(const CRect& rect) {
  // The press, one move and the release are replayed in that order, as a user's drag would send
  // them, so the release goes through the same checks as a real one.
  if (rect.IsRectEmpty() || !IsZoomDragValid(rect.TopLeft(), rect.BottomRight())) return;
  OnLButtonDown(MK_LBUTTON, rect.TopLeft());
  SRGraphView::OnMouseMove(MK_LBUTTON, rect.BottomRight());
  OnLButtonUp(0, rect.BottomRight());
}

bool CTevraGraphView::IsZoomDragValid(const CPoint& press, const CPoint& release) {
  return DragValue(GetPosition(release)) > DragValue(GetPosition(press));
}

void CTevraGraphView::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_nMouseState == kMouseDragged) m_nMouseState = kMouseNormal;
  SRGraphView::OnLButtonDown(nFlags, point);
}

void CTevraGraphView::OnLButtonUp(UINT nFlags, CPoint point) {
  const bool dragged = IsDragging();
  EndMouseTracking();
  // A release on the press point, or one the drag test rejects, zooms nothing, yet the drag still
  // ends and the view is repainted.
  if (dragged && point != GetPressPoint() && IsZoomDragValid(GetPressPoint(), point)) ZoomToDrag(point);
  EndDrag();
  Invalidate(TRUE);
  DefWindowProc(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
}

void CTevraGraphView::ZoomToDrag(const CPoint& release) {
  const SRGraphPosition pressed = GetPosition(GetPressPoint());
  const SRGraphPosition released = GetPosition(release);
  // When the release has both values, a drag too short on either axis returns before the zoom list
  // is touched.
  if (released.x && released.y &&
      (!SpansEnough(pressed.x.value_or(0.0), *released.x) || !SpansEnough(pressed.y.value_or(0.0), *released.y))) {
    return;
  }
  SRGDisplayBase* display = released.IsOnDisplay() ? m_graph.GetDisplay(released.display) : nullptr;
  if (!display) return;
  const SRGScope saved = display->GetScope();
  // The display's state is pushed before anything changes; a cancelled query pops it again, so the
  // list holds only zooms that happened.
  GetZoomList().Push(std::make_unique<SRGZoom>(&m_graph, released.display, true));

  const SRGraphPosition atPress = m_graph.EvaluatePosition(GetPressPoint(), released.display);
  int mask = kZoomIndices | kZoomGroups;
  // Only a press on both an index and a group asks which to zoom; otherwise both kinds of end
  // change.
  if (atPress.index && atPress.group) {
    CSelectQuery query(this);
    if (query.DoModal() != IDOK) {
      GetZoomList().RemoveLast();
      return;
    }
    // Choice 0 gives mask 1 (indices only), 1 gives 2 (groups only), 2 gives 3 (both).
    mask = query.m_nChoice + 1;
  }
  const bool indices = (mask & kZoomIndices) != 0;
  const bool groups = (mask & kZoomGroups) != 0;
  // An end the mask leaves out keeps the scope saved before the zoom.
  const int pressIndex = indices && atPress.index ? *atPress.index : saved.firstIndex;
  const int pressGroup = groups && atPress.group ? *atPress.group : saved.firstGroup;

  // The drag ends where the feedback last followed it.
  const SRGraphPosition atRelease = m_graph.EvaluatePosition(GetCurrentPoint(), released.display);
  if (atRelease.x && atRelease.y) {
    display->SetZoomScaleX(CScale::total(atPress.x.value_or(0.0), *atRelease.x));
    display->SetZoomScaleY(CScale::total(atPress.y.value_or(0.0), *atRelease.y));
  }
  const int releaseIndex = indices && atRelease.index ? *atRelease.index : saved.lastIndex;
  const int releaseGroup = groups && atRelease.group ? *atRelease.group : saved.lastGroup;

  // Sorted ends, so any drag direction gives an ordered scope: index 7 at the press and 3 at the
  // release give 3 to 7.
  SRGScope scope{std::min(pressIndex, releaseIndex), std::max(pressIndex, releaseIndex),
                 std::min(pressGroup, releaseGroup), std::max(pressGroup, releaseGroup)};
  if (display->GetChartKind() == SRG_KIND_GROUP_PAIRS) {
    // Whole pairs of groups; an open end stays open.
    if (scope.firstGroup > 0) scope.firstGroup -= scope.firstGroup % 2;
    // Groups 3 to 4 widen to 2 to 5; a first group of 0 or a negative last group stays as it is.
    if (scope.lastGroup >= 0 && scope.lastGroup % 2 == 0) ++scope.lastGroup;
  }
  display->SetScope(scope);
}

void CTevraGraphView::DrawSelection(CPoint point) {
  const SRGraphPosition position = GetPosition(point);
  const SRGDisplayBase* display = position.IsOnDisplay() ? m_graph.GetDisplay(position.display) : nullptr;
  if (!display) return;
  const CRect plot = display->GetDisplayRect();
  const int shape = position.selectionShape;
  if (SRGIsRectangleSelection(shape)) {
    DrawRectangleSelection(plot, point);
  } else if (shape == SRG_SELECT_SECTOR) {
    DrawSectorSelection(plot, point);
  } else if (shape == SRG_SELECT_RING) {
    DrawRingSelection(plot, point);
  } else {
    DrawCustomSelection(point);
  }
  // After any feedback the state is 2, so the coming release is not taken as a click.
  m_nMouseState = kMouseDragged;
}

void CTevraGraphView::DrawRectangleSelection(const CRect& plot, const CPoint& point) {
  const CPoint press = GetPressPoint();
  const CPoint current = GetCurrentPoint();
  if (!plot.PtInRect(press) || !plot.PtInRect(current) || !plot.PtInRect(point)) return;
  const bool band = m_nMouseState != kMouseZoomIn;
  // The old band is inverted away before the new one is inverted in; in state 1 only the current
  // point moves.
  if (band) InvertSelectionRect(press, current);
  if (point == current) return;
  SetCurrentPoint(point);
  if (band) InvertSelectionRect(press, point);
}

void CTevraGraphView::DrawSectorSelection(const CRect& plot, const CPoint& point) {
  // Eight tenths of half the smaller side: a 300 by 200 plot gives a radius of 80 pixels; under
  // one pixel nothing is drawn.
  const double radius = 0.8 * std::min(plot.Width(), plot.Height()) / 2.0;
  if (radius < 1.0) return;
  const CPoint centre = plot.CenterPoint();
  const CPoint press = GetPressPoint();
  // A selection that has not left the press point shows nothing.
  if (GetCurrentPoint() != press) InvertPolygon(SectorSelectionPolygon(centre, radius, press, GetCurrentPoint()));
  SetCurrentPoint(point);
  if (point != press) InvertPolygon(SectorSelectionPolygon(centre, radius, press, point));
}

void CTevraGraphView::DrawRingSelection(const CRect& plot, const CPoint& point) {
  const CPoint centre = plot.CenterPoint();
  const CPoint press = GetPressPoint();
  // The same erase-then-draw as the sector selection.
  if (GetCurrentPoint() != press) InvertPolygon(RingSelectionPolygon(centre, press, GetCurrentPoint()));
  SetCurrentPoint(point);
  if (point != press) InvertPolygon(RingSelectionPolygon(centre, press, point));
}

void CTevraGraphView::InvertPolygon(const std::vector<POINT>& polygon) {
  CClientDC dc(this);
  CGdiObject* oldBrush = dc.SelectStockObject(BLACK_BRUSH);
  CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
  // R2_NOT inverts the pixels under the filled polygon, with no outline, so drawing the same
  // polygon twice restores them.
  const int oldMix = dc.SetROP2(R2_NOT);
  dc.Polygon(polygon.data(), static_cast<int>(polygon.size()));
  dc.SetROP2(oldMix);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

void CTevraGraphView::ShowDragTip(const SRGraphData* pItem, int nIndex, int nGroup) {
  if (!pItem) return;
  CString text;
  // The error is printed with no decimals and a width of at least 2: 12.6 shows as 13%.
  text.Format("%s: Run Number = %d Error = %2.0f%%", m_graph.GetHeader(nGroup).GetString(), nIndex,
              m_graph.GetValue(nIndex, nGroup));
  CPoint at = GetLastMousePoint();
  ClientToScreen(&at);
  GetTipWnd().Show(text, at, this);
}
