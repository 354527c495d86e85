#include "platform/chart/PenWidth.h"

#include <algorithm>

#include "platform/mfc/DC.h"

namespace corvant::chart {

namespace {
constexpr int kScreenPixelsPerInch = 96;
}  // namespace

int PenWidthOn(CDC* dc, int width) {
  if (!dc || !dc->IsPrinting() || dc->GetMapMode() != MM_TEXT) return width;
  const int pixelsPerInch = dc->GetDeviceCaps(LOGPIXELSX);
  if (pixelsPerInch <= kScreenPixelsPerInch) return width;
  // A width of 0 draws one pixel wide, as 1 does.
  return std::max(1, std::max(width, 1) * pixelsPerInch / kScreenPixelsPerInch);
}

}  // namespace corvant::chart
