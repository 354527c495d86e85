#pragma once
// A plug-in of a grid: an object that the grid offers its mouse moves, its
// button presses and the pointer's leaving, so that behaviour such as cell tips can be added to
// any grid.

#include "platform/mfc/Wnd.h"

class CGXGridCore;

class CGXPluginComponent : public CWnd {
 public:
  explicit CGXPluginComponent(CGXGridCore* pGrid = nullptr) : m_pGrid(pGrid) {}
  CGXGridCore* Grid() const { return m_pGrid; }
  // The mouse moved over the grid window (window coordinates).
  virtual void OnGridMouseMove(UINT nFlags, CPoint point);
  // The pointer left the grid window, or the window stopped being shown or
  // active, so that no more moves come: what follows the pointer goes.
  virtual void OnGridMouseLeave();
  // A mouse button went down in the grid window: the click acts on the cell
  // (it may open a dialog over the grid), so what shows for the pointer
  // resting there goes.
  virtual void OnGridMouseDown();

 protected:
  CGXGridCore* m_pGrid;
};
