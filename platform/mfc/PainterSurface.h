#pragma once
// A drawing surface over a Qt painter: on a widget while it paints, on an
// image (a memory context's bitmap) or on a printer. Shapes are drawn without
// antialiasing and with the right and bottom edges excluded, as the
// framework's drawing code expects.

#include <QPainter>
#include <memory>

#include "platform/mfc/DrawingSurface.h"

namespace corvant::mfc {

class PainterSurface : public DrawingSurface {
 public:
  // Paints on the device until the surface is destroyed.
  explicit PainterSurface(QPaintDevice* device);
  // Paints into the image, which it keeps alive; the image is the surface's
  // source for copies.
  explicit PainterSurface(std::shared_ptr<QImage> image);
  // Paints with a painter shared with other surfaces on the same device; the
  // last of them ends it.
  explicit PainterSurface(std::shared_ptr<QPainter> painter);
  ~PainterSurface() override;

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
  const QImage* Pixels() const override { return image_.get(); }

 private:
  // Sets clipping, pen, brush and mixing mode for a shape.
  void Prepare(const SurfaceState& state);
  void PrepareClip(const SurfaceState& state);
  // The painter honours raster operations only on raster devices.
  void SetMix(QPainter::CompositionMode mode);

  std::shared_ptr<QImage> image_;  // declared first: the painter ends before the image goes
  std::shared_ptr<QPainter> painter_;
};

}  // namespace corvant::mfc
