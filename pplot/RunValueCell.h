#pragma once
// A run's value in the plotter's results: the cell keeps the whole number,
// which sorting and finding a row's runs read, and shows it as the other
// grids show theirs, an engineering number with its decade's suffix and
// four places, and as 0 where it is zero within the rounding of its column
// (ShownRunValue in RunMatching.h).

#include <functional>

#include "platform/grid/GXStatic.h"

class CRunValueCell : public CGXStatic {
 public:
  // The largest size among the values of a column.
  using ColumnLargest = std::function<double(ROWCOL nCol)>;

  CRunValueCell(CGXGridCore* pGrid, ColumnLargest largest) : CGXStatic(pGrid), m_largest(std::move(largest)) {}
  BOOL GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue,
                      const CGXStyle& style) override;

 private:
  ColumnLargest m_largest;
};
