#pragma once
// Where the help viewer stands on the screen: never larger than the
// screen's free area, and beside the window that asked for it (a dialog's
// F1 or Help button) rather than over it, so that the page and the dialog
// it explains can be read together.

#include <QRect>
#include <QSize>

namespace corvant::helpsys {

// The viewer's outer rectangle (frame included) of the size wanted, within
// `available`, the screen's free area. Without an asker (a null rectangle)
// it stands in the middle of the screen. With one (the asker's outer
// rectangle) it stands in the free strip beside it, right, left, below or
// above, the first that holds it whole; where none does, in the strip that
// holds the most of it, shrunk to the strip, as long as that leaves it at
// least `least`. Only where no strip is that large does it cover part of
// the asker, in the corner of the screen farthest from it.
QRect PlaceHelpWindow(const QRect& available, const QRect& asker, QSize wanted, QSize least);

}  // namespace corvant::helpsys
