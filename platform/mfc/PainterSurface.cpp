/*
 * Carries out a device context's drawing calls with a QPainter. Each call first sets the painter
 * from the SurfaceState it is given: always clipping, and for shapes also pen, brush and mixing.
 * This is needed because the painter may be shared and keeps whatever the last call left. Raster
 * operations map to Qt's raster composition modes, which SetMix drops on devices that lack them.
 */
#include "platform/mfc/PainterSurface.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPolygon>
#include <algorithm>

#include "platform/mfc/FontMapping.h"
#include "platform/mfc/QtRect.h"
#include "platform/mfc/TextMetrics.h"

namespace corvant::mfc {

namespace {

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// The outline of a shape covers its left..right-1 and top..bottom-1 pixels.
QRect OutlineRect(const RECT& rect) {
  // Qt draws a one-pixel outline of QRect(x, y, w, h) over w + 1 columns, so the width is one
  // less: RECT 10,10,20,15 becomes QRect(10, 10, 9, 4), covering columns 10 to 19 and rows 10 to
  // 14; empty or inverted rects clamp to zero.
  return QRect(rect.left, rect.top, std::max(0, rect.right - rect.left - 1), std::max(0, rect.bottom - rect.top - 1));
}

QPolygon ToQPolygon(const std::vector<POINT>& points) {
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const POINT& point : points) polygon.append(QPoint(point.x, point.y));
  return polygon;
}

Qt::PenStyle ToQtPenStyle(int style) {
  switch (style) {
    case PS_DASH:
      return Qt::DashLine;
    case PS_DOT:
      return Qt::DotLine;
    case PS_DASHDOT:
      return Qt::DashDotLine;
    case PS_DASHDOTDOT:
      return Qt::DashDotDotLine;
    case PS_NULL:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

// The colour a fixed-colour mixing mode forces, else the object's own.
QColor MixedColor(COLORREF color, int rop2) {
  if (rop2 == R2_BLACK) return Qt::black;
  if (rop2 == R2_WHITE) return Qt::white;
  return ToQColor(color);
}

QPainter::CompositionMode MixMode(int rop2) {
  switch (rop2) {
    case R2_XORPEN:
      return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
      return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT:
      return QPainter::RasterOp_NotDestination;
    case R2_MERGEPENNOT:
      return QPainter::RasterOp_SourceOrNotDestination;
    // R2_BLACK and R2_WHITE draw normally here, their colour coming from MixedColor; R2_COPYPEN
    // and unlisted modes do as well.
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

QPainter::CompositionMode BlitMode(DWORD rop) {
  switch (rop) {
    case SRCPAINT:
      return QPainter::RasterOp_SourceOrDestination;
    case SRCAND:
      return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT:
      return QPainter::RasterOp_SourceXorDestination;
    default:
      return QPainter::CompositionMode_Source;
  }
}

}  // namespace

PainterSurface::PainterSurface(QPaintDevice* device) : painter_(std::make_shared<QPainter>(device)) {}

PainterSurface::PainterSurface(std::shared_ptr<QImage> image)
    : image_(std::move(image)), painter_(std::make_shared<QPainter>(image_.get())) {}

PainterSurface::PainterSurface(std::shared_ptr<QPainter> painter) : painter_(std::move(painter)) {}

PainterSurface::~PainterSurface() = default;

void PainterSurface::SetMix(QPainter::CompositionMode mode) {
  // The RasterOp values follow all the ordinary composition modes in Qt's enumeration, so one
  // comparison finds them.
  const bool rasterOp = mode >= QPainter::RasterOp_SourceOrDestination;
  const QPaintEngine* engine = painter_->paintEngine();
  // Without the engine feature, or without an engine, a raster operation falls back to plain
  // painting.
  if (rasterOp && !(engine && engine->hasFeature(QPaintEngine::RasterOpModes))) {
    mode = QPainter::CompositionMode_SourceOver;
  }
  painter_->setCompositionMode(mode);
}

void PainterSurface::PrepareClip(const SurfaceState& state) {
  if (state.clip) {
    painter_->setClipRegion(*state.clip);
  } else {
    // Said to the engine every time, not only when the painter's own state
    // changes: a printer preview records each page afresh and starts it
    // with the clipping of the page before, which the painter would never
    // take back, and the page's header and footer would be clipped away.
    painter_->setClipRect(QRect(), Qt::NoClip);
  }
}

void PainterSurface::Prepare(const SurfaceState& state) {
  PrepareClip(state);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  QPen pen(MixedColor(state.pen.color, state.rop2));
  pen.setStyle(ToQtPenStyle(state.pen.style));
  pen.setWidth(std::max(1, state.pen.width));
  painter_->setPen(pen);
  if (state.brush.style == BS_NULL) {
    painter_->setBrush(Qt::NoBrush);
  } else {
    // Any brush style but BS_NULL paints solid in the brush colour.
    painter_->setBrush(MixedColor(state.brush.color, state.rop2));
  }
  SetMix(MixMode(state.rop2));
}

void PainterSurface::Polyline(const std::vector<POINT>& points, const SurfaceState& state) {
  // Fewer than two points draw nothing, here and for Polygon.
  if (points.size() < 2) return;
  Prepare(state);
  painter_->drawPolyline(ToQPolygon(points));
}

void PainterSurface::Polygon(const std::vector<POINT>& points, const SurfaceState& state) {
  if (points.size() < 2) return;
  Prepare(state);
  // Odd-even filling, so the overlapping parts of a self-crossing polygon stay empty.
  painter_->drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
}

void PainterSurface::Rectangle(const RECT& rect, const SurfaceState& state) {
  Prepare(state);
  // Without an outline nothing covers the edge pixels, so the fill gets the full rect from ToQRect
  // rather than OutlineRect's.
  if (state.pen.style == PS_NULL) {
    painter_->drawRect(ToQRect(rect));
  } else {
    painter_->drawRect(OutlineRect(rect));
  }
}

void PainterSurface::Ellipse(const RECT& rect, const SurfaceState& state) {
  Prepare(state);
  painter_->drawEllipse(OutlineRect(rect));
}

void PainterSurface::FillRect(const RECT& rect, const BrushSpec& brush, const SurfaceState& state) {
  // FillRect uses its own brush argument and ignores the state's pen, brush and mixing mode; a
  // null brush fills nothing.
  if (brush.style == BS_NULL) return;
  PrepareClip(state);
  SetMix(QPainter::CompositionMode_SourceOver);
  painter_->fillRect(ToQRect(rect), ToQColor(brush.color));
}

void PainterSurface::InvertRect(const RECT& rect, const SurfaceState& state) {
  PrepareClip(state);
  // NotDestination ignores the source colour, so black only gives the fill something to draw.
  SetMix(QPainter::RasterOp_NotDestination);
  painter_->fillRect(ToQRect(rect), Qt::black);
  SetMix(QPainter::CompositionMode_SourceOver);
}

void PainterSurface::FocusRect(const RECT& rect, const SurfaceState& state) {
  PrepareClip(state);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter_->setBrush(Qt::NoBrush);
  SetMix(QPainter::RasterOp_NotDestination);
  painter_->drawRect(OutlineRect(rect));
  SetMix(QPainter::CompositionMode_SourceOver);
}

void PainterSurface::Text(const POINT& origin, std::string_view text, const RECT* clip, const SurfaceState& state) {
  if (clip) {
    QRegion region(ToQRect(*clip));
    if (state.clip) region &= *state.clip;
    painter_->setClipRegion(region);
  } else {
    PrepareClip(state);
  }
  SetMix(QPainter::CompositionMode_SourceOver);
  // A font's escapement (tenths of a degree, counter-clockwise) turns the
  // line about its top-left corner; the text stays text, sharp at any scale
  // (a print preview's too).
  const bool turned = state.font.lfEscapement != 0;
  if (turned) {
    painter_->save();
    painter_->translate(origin.x, origin.y);
    painter_->rotate(-state.font.lfEscapement / 10.0);
  }
  // After the translation the line starts at the painter's origin; an escapement of 900 rotates by
  // minus 90 degrees, which on Qt's downward y axis turns the line to read upward.
  const QPoint at = turned ? QPoint(0, 0) : QPoint(origin.x, origin.y);
  if (state.bkMode == OPAQUE) {
    const SIZE extent = TextMetrics().Extent(state.font, text);
    // The opaque background covers the extent TextMetrics gives for the text, from the origin
    // down.
    painter_->fillRect(QRect(at, QSize(extent.cx, extent.cy)), ToQColor(state.bkColor));
  }
  painter_->setFont(FontFromLogFont(state.font));
  painter_->setPen(ToQColor(state.textColor));
  // The origin is the top of the text cell, while drawText places the baseline, so the point moves
  // down by the ascent.
  const int ascent = QFontMetrics(painter_->font()).ascent();
  painter_->drawText(at + QPoint(0, ascent), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  if (turned) painter_->restore();
}

void PainterSurface::Blit(const RECT& target, const QImage& source, const POINT& sourceOrigin, DWORD rop,
                          const SurfaceState& state) {
  PrepareClip(state);
  SetMix(BlitMode(rop));
  const QRect to = ToQRect(target);
  // The source part has the target's size, so Blit never scales: it copies from sourceOrigin pixel
  // for pixel.
  painter_->drawImage(to, source, QRect(QPoint(sourceOrigin.x, sourceOrigin.y), to.size()));
  SetMix(QPainter::CompositionMode_SourceOver);
}

void PainterSurface::DrawImage(const RECT& target, const QImage& image, const SurfaceState& state) {
  PrepareClip(state);
  SetMix(QPainter::CompositionMode_SourceOver);
  // The inclusive corners make place right - left by bottom - top: target 0,0,32,16 gives 32 by
  // 16.
  const QRect place(QPoint(target.left, target.top), QPoint(target.right - 1, target.bottom - 1));
  // An image of exactly that size is drawn at a point, unscaled; any other size is scaled into
  // place.
  if (place.size() == image.size()) {
    painter_->drawImage(place.topLeft(), image);
    return;
  }
  painter_->drawImage(place, image);
}

}  // namespace corvant::mfc
