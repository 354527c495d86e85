/*
 * RecordingSurface turns each drawing call into a DrawOp that stores its kind, geometry and the
 * state that applied, and appends it to a vector it holds by reference. CRecordingDC owns that
 * vector and attaches a surface bound to it, so drawing done through the CDC interface ends up in
 * ops_. Ops and Texts read the recorded list back, and ClearOps empties it.
 */
#include "platform/mfc/RecordingDC.h"

#include <memory>

namespace corvant::mfc {

// The returned reference is valid only until the next Add: growing the vector can move its
// elements.
DrawOp& RecordingSurface::Add(DrawOp::Kind kind, const SurfaceState& state) {
  DrawOp& op = ops_.emplace_back();
  op.kind = kind;
  op.state = state;
  return op;
}

void RecordingSurface::Polyline(const std::vector<POINT>& points, const SurfaceState& state) {
  // The POINTs are converted element by element into the op's CPoint list.
  Add(DrawOp::Kind::Polyline, state).points.assign(points.begin(), points.end());
}

void RecordingSurface::Polygon(const std::vector<POINT>& points, const SurfaceState& state) {
  Add(DrawOp::Kind::Polygon, state).points.assign(points.begin(), points.end());
}

void RecordingSurface::Rectangle(const RECT& rect, const SurfaceState& state) {
  Add(DrawOp::Kind::Rectangle, state).rect = rect;
}

void RecordingSurface::Ellipse(const RECT& rect, const SurfaceState& state) {
  Add(DrawOp::Kind::Ellipse, state).rect = rect;
}

void RecordingSurface::FillRect(const RECT& rect, const BrushSpec& brush, const SurfaceState& state) {
  DrawOp& op = Add(DrawOp::Kind::FillRect, state);
  op.rect = rect;
  op.fill = brush;
}

void RecordingSurface::InvertRect(const RECT& rect, const SurfaceState& state) {
  Add(DrawOp::Kind::InvertRect, state).rect = rect;
}

void RecordingSurface::FocusRect(const RECT& rect, const SurfaceState& state) {
  Add(DrawOp::Kind::FocusRect, state).rect = rect;
}

void RecordingSurface::Text(const POINT& origin, std::string_view text, const RECT* clip, const SurfaceState& state) {
  DrawOp& op = Add(DrawOp::Kind::Text, state);
  op.origin = origin;
  op.text = std::string(text);
  // Without a clip, rect keeps its default, which marks a text as unclipped.
  if (clip) op.rect = *clip;
}

void RecordingSurface::Blit(const RECT& target, const QImage& source, const POINT& sourceOrigin, DWORD rop,
                            const SurfaceState& state) {
  DrawOp& op = Add(DrawOp::Kind::Blit, state);
  op.rect = target;
  // QImage::copy makes a deep copy, so later drawing into the source image leaves the recorded
  // pixels unchanged.
  op.image = source.copy();
  op.origin = sourceOrigin;
  op.rop = rop;
}

void RecordingSurface::DrawImage(const RECT& target, const QImage& image, const SurfaceState& state) {
  DrawOp& op = Add(DrawOp::Kind::Image, state);
  op.rect = target;
  // The target's top-left corner is stored as the origin, so an image op carries its position in
  // both rect and origin.
  op.origin = CPoint(target.left, target.top);
  op.image = image;
}

}  // namespace corvant::mfc

CRecordingDC::CRecordingDC(const corvant::mfc::DeviceCaps& caps, BOOL printing) {
  // The surface refers to ops_, which is already constructed when the constructor body runs, and
  // every op drawn through this DC is appended there.
  AttachSurface(std::make_unique<corvant::mfc::RecordingSurface>(ops_), caps);
  m_bPrinting = printing;
}

std::vector<std::string> CRecordingDC::Texts() const {
  std::vector<std::string> texts;
  for (const corvant::mfc::DrawOp& op : ops_) {
    if (op.kind == corvant::mfc::DrawOp::Kind::Text) texts.push_back(op.text);
  }
  return texts;
}
