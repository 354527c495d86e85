#pragma once
// A device context that draws nothing and keeps every primitive it was given,
// in device pixels and with the state that applied, so that tests can check
// what a piece of drawing code drew. Its device capabilities are whatever the
// test gives it, a printer's included.

#include <string>
#include <vector>

#include "platform/mfc/DC.h"

namespace corvant::mfc {

struct DrawOp {
  enum class Kind { Polyline, Polygon, Rectangle, Ellipse, FillRect, InvertRect, FocusRect, Text, Blit, Image };
  Kind kind = Kind::Polyline;
  std::vector<CPoint> points;  // Polyline, Polygon
  CRect rect;                  // shapes, fills, blits and images; a text's clipping rectangle (empty: none)
  CPoint origin;               // Text: top-left corner; Blit: source origin; Image: position
  std::string text;            // Text
  BrushSpec fill;              // FillRect
  DWORD rop = 0;               // Blit
  QImage image;                // Blit: the source; Image: the image
  SurfaceState state;
};

// Appends to a list that its owner keeps.
class RecordingSurface : public DrawingSurface {
 public:
  explicit RecordingSurface(std::vector<DrawOp>& ops) : ops_(ops) {}
  void Polyline(const std::vector<POINT>& points, const SurfaceState& state) override;
  void Polygon(const std::vector<POINT>& points, const SurfaceState& state) override;
  void Rectangle(const RECT& rect, const SurfaceState& state) override;
  void Ellipse(const RECT& rect, const SurfaceState& state) override;
  void FillRect(const RECT& rect, const BrushSpec& brush, const SurfaceState& state) override;
  void InvertRect(const RECT& rect, const SurfaceState& state) override;
  void FocusRect(const RECT& rect, const SurfaceState& state) override;
  void Text(const POINT& origin, std::string_view text, const RECT* clip, const SurfaceState& state) override;
  void Blit(const RECT& target, const QImage& source, const POINT& sourceOrigin, DWORD rop,
            const SurfaceState& state) override;
  void DrawImage(const RECT& target, const QImage& image, const SurfaceState& state) override;

 private:
  DrawOp& Add(DrawOp::Kind kind, const SurfaceState& state);
  std::vector<DrawOp>& ops_;
};

}  // namespace corvant::mfc

class CRecordingDC : public CDC {
 public:
  explicit CRecordingDC(const corvant::mfc::DeviceCaps& caps = corvant::mfc::ScreenCaps(), BOOL printing = FALSE);

  const std::vector<corvant::mfc::DrawOp>& Ops() const { return ops_; }
  void ClearOps() { ops_.clear(); }
  // The recorded texts in drawing order.
  std::vector<std::string> Texts() const;

 private:
  std::vector<corvant::mfc::DrawOp> ops_;
};
