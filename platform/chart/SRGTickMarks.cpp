/*
 * Draws each tick as a line from its edge point, leftward on a Y axis and downward on an X axis,
 * with a one-pixel pen widened for printers.
 */
#include "platform/chart/SRGTickMarks.h"

#include "platform/chart/PenWidth.h"

void SRGTickMarks::Draw(CDC* dc) const {
  if (!m_pTicks) return;
  CPen pen(PS_SOLID, corvant::chart::PenWidthOn(dc, 1), m_majorColor);
  CPen* oldPen = dc->SelectObject(&pen);
  for (const CPoint& at : m_pTicks->points) {
    dc->MoveTo(at);
    if (m_pTicks->yAxis) {
      dc->LineTo(at.x - m_nMajorSize, at.y);
    } else {
      dc->LineTo(at.x, at.y + m_nMajorSize);
    }
  }
  // Puts the caller's pen back on the device context.
  dc->SelectObject(oldPen);
}
