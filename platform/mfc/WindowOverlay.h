#pragma once
// Inverting drawing done on a window outside its painting. Drag feedback
// (rubber bands, focus rectangles, XOR cursors) is drawn from mouse handlers
// through a client-area context, where the toolkit cannot draw on the
// widget. Such a context records its inverting primitives (InvertRect,
// DrawFocusRect, and shapes drawn with R2_NOT, R2_XORPEN or R2_NOTXORPEN)
// into the window's overlay instead, and the widget paints the overlay on
// top of each paint.
//
// Inverting twice restores the pixels, so an inversion equal to one the
// overlay holds removes it, which is how feedback is erased and redrawn. A
// repaint the program asks for (Invalidate, InvalidateRect, RedrawWindow)
// paints the window afresh, so it drops the inversions within its area.
// Everything else such a context draws is dropped, as before.

#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/mfc/RecordingDC.h"

namespace corvant::mfc {

class WindowOverlay {
 public:
  // True for the primitives that the overlay keeps.
  static bool IsInverting(const DrawOp& op);

  // Adds the inversion, or removes an equal one that is there; an inversion
  // that covers nothing is ignored. Returns whether the overlay changed.
  bool Toggle(DrawOp op);
  // Drops the inversions that reach into the rectangle (all for null).
  void Clear(const RECT* area = nullptr);
  bool IsEmpty() const { return ops_.empty(); }
  const std::vector<DrawOp>& Ops() const { return ops_; }
  // Draws the inversions, in their order, on a surface.
  void PaintOn(DrawingSurface& surface) const;

 private:
  std::vector<DrawOp> ops_;
};

// The surface of a client-area context outside painting: inversions go to
// the overlay, and the widget is asked to repaint the part that changed.
class OverlaySurface : public DrawingSurface {
 public:
  OverlaySurface(WindowOverlay& overlay, QWidget* widget) : overlay_(overlay), widget_(widget) {}

  void Polyline(const std::vector<POINT>& points, const SurfaceState& state) override;
  void Polygon(const std::vector<POINT>& points, const SurfaceState& state) override;
  void Rectangle(const RECT& rect, const SurfaceState& state) override;
  void Ellipse(const RECT& rect, const SurfaceState& state) override;
  void FillRect(const RECT&, const BrushSpec&, const SurfaceState&) override {}
  void InvertRect(const RECT& rect, const SurfaceState& state) override;
  void FocusRect(const RECT& rect, const SurfaceState& state) override;
  void Text(const POINT&, std::string_view, const RECT*, const SurfaceState&) override {}
  void Blit(const RECT&, const QImage&, const POINT&, DWORD, const SurfaceState&) override {}
  void DrawImage(const RECT&, const QImage&, const SurfaceState&) override {}

 private:
  // Hands what the recorder just took down to the overlay.
  void OfferRecorded();

  WindowOverlay& overlay_;
  QPointer<QWidget> widget_;
  std::vector<DrawOp> recorded_;
  RecordingSurface recorder_{recorded_};
};

}  // namespace corvant::mfc
