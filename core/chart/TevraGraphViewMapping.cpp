// Data values to device pixels on the view's display, for the overlays the
// derived views draw over the chart (cursors, origin axes).

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/chart/TevraGraphView.h"

namespace {

// The indexed kinds whose data range the views ask for.
bool HasIndexRange(int kind) { return kind == SRG_KIND_INDEXED_LINE || kind == 0x1F0000; }

// Added before an axis map truncates: the nearest pixel.
constexpr double kRoundToPixel = 0.5;

// Conversion toward zero, held within an int.
int Trunc(double value) { return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -1e9, 1e9)); }

}  // namespace

bool CTevraGraphView::DataToDevicePoint(double x, double y, CPoint* out) const {
  if (!out || x == static_cast<double>(FLT_MIN) || x == DBL_MAX) return false;
  // Nothing that is not a number has a place on the plot.
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  const SRGDisplayBase* display = m_graph.GetDisplay(0);
  if (!display) return false;
  const CRect& plot = display->GetDisplayRect();
  const int kind = display->GetChartKind();
  // A logarithmic axis places the logarithmic forms of the values, as the
  // display draws them; indexed kinds have linear axes. The overlays round
  // to the nearest pixel where the scatter drawing cuts.
  const bool scatter = SRGIsScatterKind(kind);
  const SRGAxisMap mapY(display->GetZoomStateY(), scatter && display->IsLogY(), plot.bottom, -plot.Height(),
                        kRoundToPixel);
  if (!mapY.IsValid()) return false;

  int deviceX = plot.left;
  if (SRGIsIndexedKind(kind) || kind == SRG_KIND_BAR_CENTRED) {
    // Indexed kinds put the first and last index on the plot's edges; bars
    // centre each index in a column of its own.
    const SRGPreparedRange& shown = display->GetPrepared();
    const bool bars = kind == SRG_KIND_BAR_CENTRED;
    const int columns = bars ? shown.pointCount : shown.pointCount - 1;
    if (columns < 1 || x < shown.firstIndex || x > shown.firstIndex + columns) return false;
    const double step = static_cast<double>(plot.Width()) / columns;
    const double offset = bars ? step * 0.5 + 0.5 : 0.0;
    deviceX = Trunc(offset + Trunc(step * (x - shown.firstIndex) + plot.left + 0.5));
  } else if (scatter) {
    const SRGAxisMap mapX(display->GetZoomStateX(), display->IsLogX(), plot.left, plot.Width(), kRoundToPixel);
    if (!mapX.IsValid()) return false;
    deviceX = mapX.ToDevice(x);
  }
  out->x = deviceX;
  out->y = mapY.ToDevice(y);
  return true;
}

void CTevraGraphView::GetDataRange(double* xLo, double* xHi, double* yLo, double* yHi) const {
  const SRGDisplayBase* display = m_graph.GetDisplay(0);
  if (!display || !xLo || !xHi || !yLo || !yHi) return;
  const int kind = display->GetChartKind();
  if (HasIndexRange(kind)) {
    // The last index shown and the top of the Y scale (its origin plus its
    // span), so that the bounds hold on a zoomed display too.
    const SRGPreparedRange& shown = display->GetPrepared();
    *xLo = shown.firstIndex;
    *xHi = shown.firstIndex + shown.pointCount - 1;
    *yLo = display->GetMinScaleY();
    *yHi = display->GetMinScaleY() + display->GetMaxScaleY();
  } else if (kind == SRG_KIND_XY_SCATTER) {
    *xLo = display->GetZoomStateX().GetMin();
    *xHi = display->GetZoomStateX().GetMax();
    *yLo = display->GetZoomStateY().GetMin();
    *yHi = display->GetZoomStateY().GetMax();
  }
}

void CTevraGraphView::GetGridSpacing(double* dx, double* dy) const {
  const SRGDisplayBase* display = m_graph.GetDisplay(0);
  if (!display || !dx || !dy) return;
  const auto xNumbers = static_cast<double>(display->GetptrXLabels()->size());
  const auto yNumbers = static_cast<double>(display->GetptrYLabels()->size());
  if (xNumbers < 1 || yNumbers < 1) return;
  double xLo = 0.0;
  double xHi = 0.0;
  double yLo = 0.0;
  double yHi = 0.0;
  GetDataRange(&xLo, &xHi, &yLo, &yHi);
  *dx = (xHi - xLo) / xNumbers;
  *dy = (yHi - yLo) / yNumbers;
}

bool CTevraGraphView::IsPointInPlotArea(const CPoint& pt) const {
  double xLo = 0.0;
  double xHi = 0.0;
  double yLo = 0.0;
  double yHi = 0.0;
  GetDataRange(&xLo, &xHi, &yLo, &yHi);
  if (!(xLo < xHi)) return false;
  CPoint low;
  CPoint high;
  if (!DataToDevicePoint(xLo, yLo, &low) || !DataToDevicePoint(xHi, yHi, &high)) return false;
  return pt.x >= std::min(low.x, high.x) + 1 && pt.x <= std::max(low.x, high.x) - 1 &&
         pt.y >= std::min(low.y, high.y) && pt.y <= std::max(low.y, high.y);
}

void CTevraGraphView::DrawOriginAxes(CDC* pDC) const {
  const SRGDisplayBase* display = m_graph.GetDisplay(0);
  CPoint origin;
  if (!pDC || !display || !DataToDevicePoint(0.0, 0.0, &origin)) return;
  const CRect& plot = display->GetDisplayRect();
  const int x0 = origin.x;
  const int y0 = origin.y;
  CPen pen(PS_SOLID, 2, m_textColor);
  CPen* oldPen = pDC->SelectObject(&pen);
  const POINT horizontal[] = {{plot.left, y0}, {plot.right, y0}};
  const POINT rightHead[] = {{plot.right - 8, y0 - 3}, {plot.right - 8, y0 + 3}, {plot.right, y0}, {plot.right - 8, y0 - 3}};
  const POINT vertical[] = {{x0, plot.top}, {x0, plot.bottom}};
  const POINT topHead[] = {{x0 - 3, plot.top + 8}, {x0 + 3, plot.top + 8}, {x0, plot.top}, {x0 - 3, plot.top + 8}};
  const POINT bottomHead[] = {
      {x0 - 3, plot.bottom - 8}, {x0 + 3, plot.bottom - 8}, {x0, plot.bottom}, {x0 - 3, plot.bottom - 8}};
  pDC->Polyline(horizontal, 2);
  pDC->Polyline(rightHead, 4);
  pDC->Polyline(vertical, 2);
  pDC->Polyline(topHead, 4);
  pDC->Polyline(bottomHead, 4);
  pDC->SelectObject(oldPen);
}
