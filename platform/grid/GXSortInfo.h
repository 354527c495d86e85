#pragma once
// One key of a row or column sort: which column (row) holds the key, how
// keys compare and in which order.

#include "platform/grid/GridTypes.h"

class CGXSortInfo {
 public:
  // numeric: the number a key starts with; alphanumeric: the text;
  // natural: the text with runs of digits compared by value ("r2" < "r10");
  // autodetect: keys that are whole numbers by value, other keys as text.
  // In every type empty keys come first and, for the numeric types, texts
  // that are no number come after the numbers.
  enum SortType { numeric = 0, alphanumeric = 1, natural = 2, autodetect = 3 };
  enum SortOrder { ascending = 0, descending = 1 };

  CGXSortInfo() = default;
  CGXSortInfo(ROWCOL rc, SortType type = autodetect, SortOrder order = ascending)
      : nRC(rc), sortType(type), sortOrder(order) {}

  ROWCOL nRC = 0;
  SortType sortType = autodetect;
  SortOrder sortOrder = ascending;
  BOOL bCase = FALSE;  // texts compared with regard to letter case
};

using CGXSortInfoArray = CArray<CGXSortInfo, const CGXSortInfo&>;
