#pragma once
// How a logical font record becomes a Qt font. Heights are in device pixels:
// a negative height is the character height, a positive one the cell height
// (taken as the character height here), and 0 the framework's default of
// 8 points on a 96-pixel-per-inch screen.

#include <QFont>

#include "platform/win32/WinGdi.h"

namespace corvant::mfc {

inline constexpr int kDefaultFontPixels = 11;

// The character height in device pixels that the record asks for.
int FontPixelHeight(const LOGFONT& font);
QFont FontFromLogFont(const LOGFONT& font);

}  // namespace corvant::mfc
