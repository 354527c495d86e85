#pragma once
// The interior of a cell: a colour, filled solid (pattern 0) or shaded with
// one of the library's patterns (1 and up), or nothing at all (BS_NULL).
// Shaded cells are painted in the brush colour; the pattern number tells
// shaded cells from plain ones.

#include "platform/win32/WinGdi.h"

class CGXBrush {
 public:
  CGXBrush() = default;
  explicit CGXBrush(COLORREF color) : m_color(color) {}

  CGXBrush& SetStyle(UINT nStyle) { return m_nStyle = nStyle, *this; }
  CGXBrush& SetPattern(int nPattern) { return m_nPattern = nPattern, *this; }
  CGXBrush& SetColor(COLORREF color) { return m_color = color, *this; }
  CGXBrush& SetBkColor(COLORREF color) { return m_bkColor = color, *this; }
  UINT GetStyle() const { return m_nStyle; }
  int GetPattern() const { return m_nPattern; }
  COLORREF GetColor() const { return m_color; }
  COLORREF GetBkColor() const { return m_bkColor; }

  bool operator==(const CGXBrush&) const = default;

 private:
  UINT m_nStyle = BS_SOLID;
  int m_nPattern = 0;
  COLORREF m_color = RGB(255, 255, 255);
  COLORREF m_bkColor = RGB(255, 255, 255);
};
