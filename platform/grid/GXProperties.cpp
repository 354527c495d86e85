/*
 * Holds the grid's colour table and the printed page's margins; an index outside the table is
 * ignored on write and reads as black.
 */
#include "platform/grid/GXProperties.h"

CGXProperties::CGXProperties()
    : m_colors{RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 255, 255)} {}

COLORREF CGXProperties::GetColor(int nIndex) const {
  return nIndex >= 0 && nIndex < GX_COLOR_COUNT ? m_colors[nIndex] : RGB(0, 0, 0);
}

void CGXProperties::SetColor(int nIndex, COLORREF color) {
  if (nIndex >= 0 && nIndex < GX_COLOR_COUNT) m_colors[nIndex] = color;
}

void CGXProperties::SetMargins(int top, int left, int bottom, int right) {
  m_nTop = top;
  m_nLeft = left;
  m_nBottom = bottom;
  m_nRight = right;
}

void CGXProperties::GetMargins(int& top, int& left, int& bottom, int& right) const {
  top = m_nTop;
  left = m_nLeft;
  bottom = m_nBottom;
  right = m_nRight;
}
