#pragma once
// A run's value in the plotter's results: the cell keeps the whole number,
// which sorting and finding a row's runs read, and shows it as the other
// grids show theirs, an engineering number with its decade's suffix and
// four places.

#include "platform/grid/GXStatic.h"

class CRunValueCell : public CGXStatic {
 public:
  explicit CRunValueCell(CGXGridCore* pGrid) : CGXStatic(pGrid) {}
  BOOL GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue,
                      const CGXStyle& style) override;
};
