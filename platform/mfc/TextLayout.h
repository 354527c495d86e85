#pragma once
// The line layout of DrawText as a plain function: which lines a text breaks
// into inside a rectangle and where each one goes, for the given flags
// (DT_LEFT/CENTER/RIGHT, DT_VCENTER/BOTTOM with DT_SINGLELINE, DT_WORDBREAK,
// DT_END_ELLIPSIS, DT_NOPREFIX, DT_CALCRECT). The device context draws the
// lines it returns, and DT_CALCRECT reports its bounds.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/WinGdi.h"

namespace corvant::mfc {

struct TextLayoutLine {
  std::string text;
  POINT origin;  // top-left corner of the line
  int width = 0;
};

struct TextLayout {
  std::vector<TextLayoutLine> lines;
  RECT bounds;     // what DT_CALCRECT gives back: the rectangle's top-left, the widest line, all lines
  int result = 0;  // DrawText's return: the text's height, or its bottom's offset from the top when
                   // DT_VCENTER or DT_BOTTOM moved it
};

using TextWidthFunction = std::function<int(std::string_view)>;

// Lines are separated by "\n" (a "\r" before it is dropped); a line feed at
// the very end starts no further line, and an empty text has no lines.
// DT_WORDBREAK breaks at blanks; a word wider than the rectangle keeps a line
// of its own. The ellipsis applies only to drawing, not to DT_CALCRECT.
TextLayout LayoutText(std::string_view text, const RECT& rect, UINT format, const TextWidthFunction& width,
                      int lineHeight);

// The text as shown: "&x" shows x (underlined, which the layout ignores) and
// "&&" shows one "&".
std::string StripPrefixes(std::string_view text);

}  // namespace corvant::mfc
