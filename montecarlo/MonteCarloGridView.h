#pragma once
// What the two grids of the Monte Carlo window share: a row stands for a
// measurement, named by its profile and expression; selecting a row (by
// click, key or selection) makes that measurement the current one; the
// current measurement's row can be selected; and the right button shows the
// window's grid popup.

#include "core/grid/QXGridView.h"

class CMonteCarloGridView : public CQXGridView {
  DECLARE_DYNAMIC(CMonteCarloGridView)

 public:
  // "profile::measurement" of a data row.
  virtual CString GetRowFullName(ROWCOL nRow) = 0;
  // The row's measurement becomes the current one, as far as the grid lets it.
  virtual void SetCurrentMeasurement(ROWCOL nRow) = 0;

  void OnChangedSelection(const CGXRange* pChangedRect, BOOL bIsDragging, BOOL bKey) override;
  void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override;
  // The "MonteCarloGrid" popup of menu 260, then the grid's own items.
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;

 protected:
  explicit CMonteCarloGridView(const char* pszGridName) : CQXGridView(pszGridName) {}

  // The first data row of the manager's current measurement (the first row
  // when none is) becomes current and selected across the grid; its row,
  // 0 without data rows.
  ROWCOL SelectRowOfCurrentMeasurement();
  // The data row of the manager's current measurement; 0 for none.
  ROWCOL RowOfCurrentMeasurement();
};
