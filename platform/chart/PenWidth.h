#pragma once
// Chart pens are sized in screen pixels, 96 to the inch. A printer draws in
// its own, much finer pixels: there a width is widened to keep its size on
// paper, or every trace and cursor would print as a faint hairline.

class CDC;

namespace corvant::chart {

// The width to give a pen of `width` screen pixels on the device context.
int PenWidthOn(CDC* dc, int width);

}  // namespace corvant::chart
