#pragma once
// Tick marks along one axis of a plot. The positions are device points on the
// plot's edge: for a Y axis on its left edge, where each mark runs outward to
// the left; for an X axis on its bottom edge, where each mark runs down.

#include <vector>

#include "platform/mfc/DC.h"

struct SRGTickList {
  bool yAxis = false;
  std::vector<CPoint> points;
};

class SRGTickMarks {
 public:
  void SetptrTickPositionList(const SRGTickList* ticks) { m_pTicks = ticks; }
  void SetMajorTickSize(int size) { m_nMajorSize = size; }
  void SetMajorTickColor(COLORREF color) { m_majorColor = color; }
  // Draws nothing without a tick list.
  void Draw(CDC* dc) const;

 private:
  const SRGTickList* m_pTicks = nullptr;
  int m_nMajorSize = 4;
  COLORREF m_majorColor = RGB(0, 0, 0);
};
