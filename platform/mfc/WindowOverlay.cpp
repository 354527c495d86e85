/*
 * Keeps the list of inversions drawn on a window outside painting and replays them. Each inverting
 * call on an OverlaySurface is recorded by its RecordingSurface into recorded_. Each recorded op
 * is then toggled into the overlay, which adds it or removes an equal one, and the widget is asked
 * to repaint. Clear drops ops by their bounds. PaintOn draws what remains, in the order the ops
 * were added.
 */
#include "platform/mfc/WindowOverlay.h"

#include <algorithm>

namespace corvant::mfc {

namespace {

using Kind = DrawOp::Kind;

// R2_NOT inverts the destination and the two XOR mixes combine it with the pen, so drawing the
// same shape twice restores the pixels.
bool IsInvertingMix(int rop2) { return rop2 == R2_NOT || rop2 == R2_XORPEN || rop2 == R2_NOTXORPEN; }

bool IsPointShape(Kind kind) { return kind == Kind::Polyline || kind == Kind::Polygon; }

// Two inversions cancel when they touch the same pixels the same way.
bool SameInversion(const DrawOp& a, const DrawOp& b) {
  return a.kind == b.kind && a.rect == b.rect && a.points == b.points && a.state.rop2 == b.state.rop2 &&
         a.state.pen == b.state.pen && a.state.brush == b.state.brush;
}

// The pixels an inversion can touch, its pen included.
CRect Bounds(const DrawOp& op) {
  // Only Polyline and Polygon reach the point loop; rectangle kinds use their rect as given.
  // Toggle never stores a point shape with fewer than two points, so front() has a point for every
  // op that ops_ holds.
  if (!IsPointShape(op.kind)) return op.rect;
  CRect bounds(op.points.front(), op.points.front());
  for (const CPoint& point : op.points) {
    bounds.left = std::min(bounds.left, point.x);
    bounds.top = std::min(bounds.top, point.y);
    bounds.right = std::max(bounds.right, point.x);
    bounds.bottom = std::max(bounds.bottom, point.y);
  }
  // The box grows by the pen width on each side, at least one pixel: a width-3 pen on (10,10) and
  // (20,10) gives (7,7)-(23,13).
  const int pen = std::max(1, op.state.pen.width);
  bounds.InflateRect(pen, pen);
  return bounds;
}

// A point shape needs two points to draw a segment. A rectangle kind counts as empty when its
// width or height is zero or negative.
bool CoversNothing(const DrawOp& op) {
  if (IsPointShape(op.kind)) return op.points.size() < 2;
  return op.rect.IsRectEmpty();
}

}  // namespace

bool WindowOverlay::IsInverting(const DrawOp& op) {
  switch (op.kind) {
    case Kind::InvertRect:
    case Kind::FocusRect:
      return true;
    case Kind::Polyline:
    case Kind::Polygon:
    case Kind::Rectangle:
    case Kind::Ellipse:
      return IsInvertingMix(op.state.rop2);
    default:
      return false;
  }
}

bool WindowOverlay::Toggle(DrawOp op) {
  if (!IsInverting(op) || CoversNothing(op)) return false;
  // Only the first equal op is removed, so two equal drawings cancel each other and a third one
  // shows again.
  const auto same = std::find_if(ops_.begin(), ops_.end(), [&](const DrawOp& held) { return SameInversion(held, op); });
  if (same != ops_.end()) {
    ops_.erase(same);
  } else {
    ops_.push_back(std::move(op));
  }
  return true;
}

void WindowOverlay::Clear(const RECT* area) {
  if (!area) {
    ops_.clear();
    return;
  }
  CRect overlap;
  const CRect cleared(*area);
  std::erase_if(ops_, [&](const DrawOp& op) {
    const CRect bounds = Bounds(op);
    // IntersectRect is nonzero only for a non-empty overlap, so an op whose bounds merely touch an
    // edge of the cleared area stays.
    return overlap.IntersectRect(&cleared, &bounds) != FALSE;
  });
}

void WindowOverlay::PaintOn(DrawingSurface& surface) const {
  for (const DrawOp& op : ops_) {
    // DrawingSurface takes POINTs, so each op's points are copied before it is drawn.
    const std::vector<POINT> points(op.points.begin(), op.points.end());
    switch (op.kind) {
      case Kind::Polyline:
        surface.Polyline(points, op.state);
        break;
      case Kind::Polygon:
        surface.Polygon(points, op.state);
        break;
      case Kind::Rectangle:
        surface.Rectangle(op.rect, op.state);
        break;
      case Kind::Ellipse:
        surface.Ellipse(op.rect, op.state);
        break;
      case Kind::InvertRect:
        surface.InvertRect(op.rect, op.state);
        break;
      case Kind::FocusRect:
        surface.FocusRect(op.rect, op.state);
        break;
      default:
        break;
    }
  }
}

void OverlaySurface::OfferRecorded() {
  // The overlay goes with the window's widget.
  for (DrawOp& op : recorded_) {
    // Once the widget is gone, recorded ops are dropped without reaching the overlay. Each change
    // asks the widget to repaint, and the overlay is painted again on top of that repaint.
    if (widget_ && overlay_.Toggle(std::move(op))) widget_->update();
  }
  recorded_.clear();
}

void OverlaySurface::Polyline(const std::vector<POINT>& points, const SurfaceState& state) {
  // Each primitive goes to the recorder, which records into recorded_, and is handed on at once.
  // recorded_ therefore holds only what a single call recorded.
  recorder_.Polyline(points, state);
  OfferRecorded();
}

void OverlaySurface::Polygon(const std::vector<POINT>& points, const SurfaceState& state) {
  recorder_.Polygon(points, state);
  OfferRecorded();
}

void OverlaySurface::Rectangle(const RECT& rect, const SurfaceState& state) {
  recorder_.Rectangle(rect, state);
  OfferRecorded();
}

void OverlaySurface::Ellipse(const RECT& rect, const SurfaceState& state) {
  recorder_.Ellipse(rect, state);
  OfferRecorded();
}

void OverlaySurface::InvertRect(const RECT& rect, const SurfaceState& state) {
  recorder_.InvertRect(rect, state);
  OfferRecorded();
}

void OverlaySurface::FocusRect(const RECT& rect, const SurfaceState& state) {
  recorder_.FocusRect(rect, state);
  OfferRecorded();
}

}  // namespace corvant::mfc
