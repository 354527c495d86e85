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
// The record of a Qt font, its height the character height in device pixels,
// for measuring the text of a widget in the font it draws with.
LOGFONT LogFontFromFont(const QFont& font);

}  // namespace corvant::mfc
