#pragma once
// What a device context draws on. The context keeps the drawing state (the
// selected objects, colours, modes, mapping and clipping) and hands each
// primitive to its surface in device pixels together with the state that
// applies to it. A painter surface draws with Qt; a recording surface keeps
// the primitives for tests to inspect.

#include <QImage>
#include <QRegion>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/mfc/GdiObject.h"

namespace corvant::mfc {

struct SurfaceState {
  PenSpec pen;
  BrushSpec brush;
  LOGFONT font;  // its height in device pixels
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  std::optional<QRegion> clip;  // device pixels; none: the whole surface
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Rectangles hold their right and bottom edges exclusively, as the
  // context's do. Outlines use the state's pen, fills its brush.
  virtual void Polyline(const std::vector<POINT>& points, const SurfaceState& state) = 0;
  virtual void Polygon(const std::vector<POINT>& points, const SurfaceState& state) = 0;
  virtual void Rectangle(const RECT& rect, const SurfaceState& state) = 0;
  virtual void Ellipse(const RECT& rect, const SurfaceState& state) = 0;
  // Fills with the given brush whatever the mixing mode.
  virtual void FillRect(const RECT& rect, const BrushSpec& brush, const SurfaceState& state) = 0;
  // Inverts the pixels, so that doing it twice restores them.
  virtual void InvertRect(const RECT& rect, const SurfaceState& state) = 0;
  // A dotted outline drawn by inverting, so that drawing it twice removes it.
  virtual void FocusRect(const RECT& rect, const SurfaceState& state) = 0;
  // One line of text with its top-left corner at origin, in the state's font
  // and text colour, on the background colour when the mode is OPAQUE;
  // clipped to clip when there is one. A font with an escapement turns the
  // line about origin, counter-clockwise (900: read from the bottom up).
  virtual void Text(const POINT& origin, std::string_view text, const RECT* clip, const SurfaceState& state) = 0;
  // Copies source pixels from sourceOrigin into target with a raster
  // operation (SRCCOPY, SRCPAINT, SRCAND, SRCINVERT).
  virtual void Blit(const RECT& target, const QImage& source, const POINT& sourceOrigin, DWORD rop,
                    const SurfaceState& state) = 0;
  // Draws an image over what is there, stretched into target (device
  // pixels), its transparent pixels leaving what is there.
  virtual void DrawImage(const RECT& target, const QImage& image, const SurfaceState& state) = 0;

  // The pixels the surface draws into, when it has its own (a memory
  // context's bitmap), for copying from it.
  virtual const QImage* Pixels() const { return nullptr; }
};

}  // namespace corvant::mfc
