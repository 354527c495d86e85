/*
 * Holds the locked column names and the order each sort-key position had, and turns them into grid
 * sort keys. Names are compared ignoring case. Columns are looked up through the caller's ColumnOf
 * on every call, so a name with no column adds no key.
 */
#include "pplot/ResultsSortKeys.h"

#include <algorithm>

namespace corvant::pplot {

bool ResultsSortKeys::IsLocked(const CString& name) const {
  return std::any_of(m_locks.begin(), m_locks.end(), [&](const CString& locked) { return locked.CompareNoCase(name) == 0; });
}

void ResultsSortKeys::UpdateLockList(bool add, const CString& name) {
  const auto found = std::find_if(m_locks.begin(), m_locks.end(),
                                  [&](const CString& locked) { return locked.CompareNoCase(name) == 0; });
  // A name is added only when absent, so removal never needs to erase more than the one match.
  if (add && found == m_locks.end()) m_locks.push_back(name);
  if (!add && found != m_locks.end()) m_locks.erase(found);
}

void ResultsSortKeys::PruneLockList(const std::function<bool(const CString&)>& keep) {
  std::erase_if(m_locks, [&](const CString& name) { return !keep(name); });
}

std::vector<ROWCOL> ResultsSortKeys::LockedColumns(const ColumnOf& columnOf) const {
  std::vector<ROWCOL> columns;
  for (const CString& name : m_locks) {
    const ROWCOL column = columnOf(name);
    // Two names that map to the same column give a single key.
    if (column != 0 && std::find(columns.begin(), columns.end(), column) == columns.end()) columns.push_back(column);
  }
  return columns;
}

CGXSortInfoArray ResultsSortKeys::ClickKeys(const ColumnOf& columnOf, ROWCOL clicked) {
  std::vector<ROWCOL> columns = LockedColumns(columnOf);
  if (std::find(columns.begin(), columns.end(), clicked) == columns.end()) columns.push_back(clicked);
  // New positions start ascending, so the flip below makes their first sort descending. A second
  // click flips them back to ascending.
  if (m_orders.size() < columns.size()) m_orders.resize(columns.size(), CGXSortInfo::ascending);
  CGXSortInfoArray keys;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    m_orders[i] = m_orders[i] == CGXSortInfo::ascending ? CGXSortInfo::descending : CGXSortInfo::ascending;
    keys.Add(CGXSortInfo(columns[i], CGXSortInfo::numeric, m_orders[i]));
  }
  return keys;
}

CGXSortInfoArray ResultsSortKeys::LockedKeys(const ColumnOf& columnOf) const {
  const std::vector<ROWCOL> columns = LockedColumns(columnOf);
  CGXSortInfoArray keys;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // A position that has never been sorted defaults to ascending.
    const CGXSortInfo::SortOrder order = i < m_orders.size() ? m_orders[i] : CGXSortInfo::ascending;
    keys.Add(CGXSortInfo(columns[i], CGXSortInfo::numeric, order));
  }
  return keys;
}

}  // namespace corvant::pplot
