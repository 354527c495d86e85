#pragma once
// A border line of a cell: pen style (PS_SOLID, PS_DOT, PS_NULL...), width in
// pixels and colour.

#include "platform/win32/WinGdi.h"

class CGXPen {
 public:
  CGXPen() = default;
  CGXPen(UINT nStyle, int nWidth, COLORREF color) : lopnStyle(nStyle), lopnWidth(nWidth), lopnColor(color) {}

  CGXPen& SetStyle(UINT nStyle) { return lopnStyle = nStyle, *this; }
  CGXPen& SetWidth(int nWidth) { return lopnWidth = nWidth, *this; }
  CGXPen& SetColor(COLORREF color) { return lopnColor = color, *this; }
  UINT GetStyle() const { return lopnStyle; }
  int GetWidth() const { return lopnWidth; }
  COLORREF GetColor() const { return lopnColor; }

  bool operator==(const CGXPen&) const = default;

  UINT lopnStyle = PS_SOLID;
  int lopnWidth = 1;
  COLORREF lopnColor = RGB(0, 0, 0);
};
