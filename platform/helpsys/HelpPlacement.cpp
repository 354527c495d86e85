/*
 * Works out where the help viewer's outer rectangle goes. PlaceHelpWindow first caps the size to
 * the free area and sends a missing or off-screen asker to the middle. Otherwise it tries the four
 * strips that Strip cuts around the asker, in the order right, left, below, above, and takes the
 * first that holds the whole size. Failing that, it takes the strip that holds the largest part of
 * at least the least size, or else the corner away from the asker. InStrip sets the chosen
 * rectangle against the asker's side, level with its top or left edge as far as the strip allows.
 */
#include "platform/helpsys/HelpPlacement.h"

#include <algorithm>
#include <array>

namespace corvant::helpsys {

namespace {

// The space kept between the asker and the viewer.
constexpr int kGap = 8;

enum class Side { Right, Left, Below, Above };

// The free part of the screen on that side of the asker.
QRect Strip(const QRect& available, const QRect& asker, Side side) {
  QRect strip = available;
  switch (side) {
    // QRect's right() is left + width - 1, hence the + 1. For example, an asker at left 100 and
    // width 400 has right() 499, so the right strip starts at 508.
    case Side::Right: strip.setLeft(asker.right() + 1 + kGap); break;
    case Side::Left: strip.setRight(asker.left() - 1 - kGap); break;
    case Side::Below: strip.setTop(asker.bottom() + 1 + kGap); break;
    case Side::Above: strip.setBottom(asker.top() - 1 - kGap); break;
  }
  // An asker touching that screen edge leaves a strip with its edges crossed; the empty QRect
  // returned then has size 0x0 and never fits.
  return strip.isValid() ? strip : QRect();
}

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The rectangle of that size in the strip, against the asker's side and
// level with it as far as the strip allows.
QRect InStrip(const QRect& strip, const QRect& asker, Side side, QSize size) {
  QRect placed(QPoint(0, 0), size);
  // The upper bound is the last left edge that keeps the rectangle inside the strip: a strip over
  // 0..1279 and a width of 772 give 508.
  const int x = Clamp(asker.left(), strip.left(), strip.right() + 1 - size.width());
  const int y = Clamp(asker.top(), strip.top(), strip.bottom() + 1 - size.height());
  switch (side) {
    case Side::Right: placed.moveTopLeft({strip.left(), y}); break;
    case Side::Left: placed.moveTopLeft({strip.right() + 1 - size.width(), y}); break;
    case Side::Below: placed.moveTopLeft({x, strip.top()}); break;
    case Side::Above: placed.moveTopLeft({x, strip.bottom() + 1 - size.height()}); break;
  }
  return placed;
}

}  // namespace

QRect PlaceHelpWindow(const QRect& available, const QRect& asker, QSize wanted, QSize least) {
  const QSize size = wanted.boundedTo(available.size());
  // On a screen smaller than the least size, the least is cut to what can be placed, so a strip
  // can still qualify.
  least = least.boundedTo(size);
  QRect placed(QPoint(0, 0), size);
  if (asker.isNull() || !asker.intersects(available)) {
    placed.moveCenter(available.center());
    return placed;
  }
  constexpr std::array kSides = {Side::Right, Side::Left, Side::Below, Side::Above};
  const QRect* best = nullptr;
  std::array<QRect, kSides.size()> strips;
  Side bestSide = Side::Right;
  long bestArea = 0;
  for (std::size_t i = 0; i < kSides.size(); ++i) {
    strips[i] = Strip(available, asker, kSides[i]);
    const QSize fits = size.boundedTo(strips[i].size());
    // For a 1600x1000 screen and an asker at 100,200 of size 400x500, the right strip is 1092 wide
    // and holds 772x676 whole.
    if (fits == size) return InStrip(strips[i], asker, kSides[i], size);
    const long area = static_cast<long>(fits.width()) * fits.height();
    // The comparison is strict, so between equal areas the earlier side wins. For a 1280x800
    // screen and an asker at 440,150 of size 400x500, right and left both fit 432x676 and right is
    // kept. The 142-high strip below fails the least height.
    if (fits.width() >= least.width() && fits.height() >= least.height() && area > bestArea) {
      best = &strips[i];
      bestSide = kSides[i];
      bestArea = area;
    }
  }
  if (best) return InStrip(*best, asker, bestSide, size.boundedTo(best->size()));
  // The viewer goes to the side opposite the asker's centre on each axis: an asker left of the
  // screen's middle puts it flush against the right edge.
  const QPoint far(asker.center().x() < available.center().x() ? available.right() + 1 - size.width() : available.left(),
                   asker.center().y() < available.center().y() ? available.bottom() + 1 - size.height()
                                                                : available.top());
  placed.moveTopLeft(far);
  return placed;
}

}  // namespace corvant::helpsys
