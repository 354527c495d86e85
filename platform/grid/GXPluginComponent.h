#pragma once
// A plug-in of a grid: an object that the grid offers its mouse moves, so
// that behaviour such as cell tips can be added to any grid.

#include "platform/mfc/Wnd.h"

class CGXGridCore;

class CGXPluginComponent : public CWnd {
 public:
  explicit CGXPluginComponent(CGXGridCore* pGrid = nullptr) : m_pGrid(pGrid) {}
  CGXGridCore* Grid() const { return m_pGrid; }
  // The mouse moved over the grid window (window coordinates).
  virtual void OnGridMouseMove(UINT nFlags, CPoint point);

 protected:
  CGXGridCore* m_pGrid;
};
