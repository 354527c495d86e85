/*
 * Converts component rectangles to device pixels, paints the fill, and gives subclasses helpers
 * for drawing bars, lines and polygon markers. Each helper selects its brush and pen, draws, and
 * puts the previous objects back before any local brush goes out of scope. Pens come from a
 * per-component cache, so a helper never destroys a pen it has selected.
 */
#include "platform/chart/SRGraphComponent.h"

#include <algorithm>

#include "platform/chart/PenWidth.h"
#include "platform/chart/SRGraph.h"

namespace {

constexpr COLORREF kMarkerBorderColor = RGB(0, 0, 0);

}  // namespace

CPoint SRGraphComponent::ToDevice(double x, double y, const CRect& area) const {
  // Outside percent mode the values are device coordinates taken as they are, not offset by the
  // area.
  if (m_nMeasurement != SRG_MEASURE_PERCENT) return CPoint(static_cast<int>(x), static_cast<int>(y));
  // Percentages scale into the area: with left 100 and width 400, x = 25 gives 100 + 100 = 200.
  return CPoint(area.left + static_cast<int>(x * area.Width() / 100.0),
                area.top + static_cast<int>(y * area.Height() / 100.0));
}

CRect SRGraphComponent::ToDevice(const SRGraphRect& rect, const CRect& area) const {
  // The all -1 sentinel takes the area exactly, with no rounding.
  if (rect.IsWholeArea()) return area;
  return CRect(ToDevice(rect.left, rect.top, area), ToDevice(rect.right, rect.bottom, area));
}

void SRGraphComponent::Layout(const CRect& area, int) { m_deviceRect = ToDevice(m_rect, area); }

void SRGraphComponent::Draw(CDC* dc) { dc->FillSolidRect(&m_deviceRect, m_fillColor); }

CPen* SRGraphComponent::GetPen(CDC* dc, int style, int width, COLORREF color) {
  // The key holds the width after PenWidthOn, so the same screen width on a printer gets a pen of
  // its own.
  const corvant::mfc::PenSpec wanted{style, corvant::chart::PenWidthOn(dc, width), color};
  const auto found = std::find_if(m_pens.begin(), m_pens.end(),
                                  [&](const std::unique_ptr<CPen>& pen) { return pen->Spec() == wanted; });
  if (found != m_pens.end()) return found->get();
  // Each pen is held by its own unique_ptr, so pointers already handed out stay valid when the
  // vector grows.
  m_pens.push_back(std::make_unique<CPen>(style, wanted.width, color));
  return m_pens.back().get();
}

void SRGraphComponent::DrawBar(CDC* dc, const CPoint& a, const CPoint& b, const SRGraphStyle& style) {
  CRect bar(a, b);
  // Normalised so the two points may come in either order.
  bar.NormalizeRect();
  const DWORD bits = style.GetStyleBits();
  CBrush interior(style.GetInteriorColor());
  CGdiObject* oldBrush = (bits & SRG_DRAW_FILL) ? dc->SelectObject(&interior) : dc->SelectStockObject(NULL_BRUSH);
  CGdiObject* oldPen = (bits & SRG_DRAW_OUTLINE)
                           ? dc->SelectObject(GetPen(dc, PS_SOLID, style.GetLineWidth(), style.GetLineColor()))
                           : dc->SelectStockObject(NULL_PEN);
  // The bar covers both of its corner points.
  dc->Rectangle(bar.left, bar.top, bar.right + 1, bar.bottom + 1);
  // Restored in reverse order so the local interior brush is no longer selected when it is
  // destroyed.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void SRGraphComponent::DrawStyledLine(CDC* dc, const CPoint& a, const CPoint& b, const SRGraphStyle& style) {
  if (!(style.GetStyleBits() & SRG_DRAW_LINE)) return;
  CPen* oldPen = dc->SelectObject(GetPen(dc, PS_SOLID, style.GetLineWidth(), style.GetLineColor()));
  dc->MoveTo(a);
  dc->LineTo(b);
  dc->SelectObject(oldPen);
}

void SRGraphComponent::DrawMarkers(CDC* dc, const std::vector<CPoint>& centres, const SRGraphStyle& style) {
  // A marker needs the chart's polygon cache, so a component with no parent draws none.
  if (centres.empty() || style.GetMarkerStyle() != SRG_MARKER_POLYGON || !m_pParent) return;
  const SRGCompiledPolygon* polygon = m_pParent->GetCompiledPolygon(style.GetMarkerName());
  if (!polygon) return;
  // The outline scaled once; each marker is it moved to its centre.
  std::vector<CPoint> offsets;
  offsets.reserve(polygon->GetPoints().size());
  for (const CPoint& p : polygon->GetPoints()) {
    offsets.emplace_back(static_cast<int>(p.x * style.GetMarkerWidth()),
                         static_cast<int>(p.y * style.GetMarkerHeight()));
  }
  // One buffer is reused for every marker, refilled with the offsets moved to each centre.
  std::vector<POINT> points(offsets.size());
  CBrush fill(style.GetMarkerColor());
  CBrush* oldBrush = dc->SelectObject(&fill);
  CPen* oldPen = dc->SelectObject(GetPen(dc, PS_SOLID, 1, kMarkerBorderColor));
  for (const CPoint& centre : centres) {
    for (std::size_t k = 0; k < offsets.size(); ++k)
      points[k] = POINT{centre.x + offsets[k].x, centre.y + offsets[k].y};
    dc->Polygon(points.data(), static_cast<int>(points.size()));
  }
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}
