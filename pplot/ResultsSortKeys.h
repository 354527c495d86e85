#pragma once
// The sort keys of the results table. Locked columns lead every sort, in the
// order they were locked; the keys are derived from the list of locked
// names each time, so a refill of the table never loses a lock that is still
// checked, and there are never more keys than columns. A double-click sort
// turns each key position's order over from the previous sort (a new
// position starts out descending).

#include <functional>
#include <vector>

#include "platform/grid/GXSortInfo.h"
#include "platform/mfc/String.h"

namespace corvant::pplot {

class ResultsSortKeys {
 public:
  // The locked names, in lock order.
  const std::vector<CString>& LockList() const { return m_locks; }
  bool IsLocked(const CString& name) const;
  // Appends a name that is not yet there, or removes it.
  void UpdateLockList(bool add, const CString& name);
  // Keeps only the names for which the test holds.
  void PruneLockList(const std::function<bool(const CString&)>& keep);

  // The column of a name; 0 when no column has it.
  using ColumnOf = std::function<ROWCOL(const CString&)>;
  // The locked columns, then the clicked one unless it is locked already;
  // each order turned over from the previous sort's.
  CGXSortInfoArray ClickKeys(const ColumnOf& columnOf, ROWCOL clicked);
  // The locked columns alone, in the orders they had.
  CGXSortInfoArray LockedKeys(const ColumnOf& columnOf) const;

 private:
  std::vector<ROWCOL> LockedColumns(const ColumnOf& columnOf) const;

  std::vector<CString> m_locks;
  // The order each key position had at the previous sort.
  std::vector<CGXSortInfo::SortOrder> m_orders;
};

}  // namespace corvant::pplot
