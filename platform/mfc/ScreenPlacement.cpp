#include "platform/mfc/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/mfc/QtRect.h"
#include "platform/win32/Window.h"

namespace corvant::mfc {

namespace {

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The gap between two rectangles that do not overlap: the larger of the
// horizontal and the vertical gap.
long long Distance(const RECT& a, const RECT& b) {
  const long long dx = std::max({0LL, static_cast<long long>(b.left) - a.right, static_cast<long long>(a.left) - b.right});
  const long long dy = std::max({0LL, static_cast<long long>(b.top) - a.bottom, static_cast<long long>(a.top) - b.bottom});
  return dx * dx + dy * dy;
}

}  // namespace

std::vector<RECT> AvailableScreenAreas() {
  std::vector<RECT> areas;
  if (!qGuiApp) return areas;
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) areas.push_back(ToRect(primary->availableGeometry()));
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) areas.push_back(ToRect(screen->availableGeometry()));
  }
  return areas;
}

RECT DefaultWindowRect(const RECT& area, int width, int height) {
  // Two thirds of the surface: each side scaled by the square root.
  const double scale = std::sqrt(2.0 / 3.0);
  if (width == CW_USEDEFAULT) width = static_cast<int>(std::lround(Width(area) * scale));
  if (height == CW_USEDEFAULT) height = static_cast<int>(std::lround(Height(area) * scale));
  const int left = area.left + (Width(area) - width) / 2;
  const int top = area.top + (Height(area) - height) / 2;
  return RECT{left, top, left + width, top + height};
}

RECT KeepOnScreens(const RECT& rect, const std::vector<RECT>& areas) {
  if (areas.empty() || std::any_of(areas.begin(), areas.end(), [&](const RECT& area) { return Overlaps(rect, area); }))
    return rect;
  const RECT* nearest = &areas.front();
  long long best = std::numeric_limits<long long>::max();
  for (const RECT& area : areas) {
    if (const long long distance = Distance(rect, area); distance < best) {
      best = distance;
      nearest = &area;
    }
  }
  // Centred there: the window manager's frame around the window then fits
  // on every side.
  return DefaultWindowRect(*nearest, std::min(Width(rect), Width(*nearest)), std::min(Height(rect), Height(*nearest)));
}

}  // namespace corvant::mfc
