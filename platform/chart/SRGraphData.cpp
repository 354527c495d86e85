/*
 * Reads a group's items with bounds checks and, on writing, grows the list with empty items up to
 * the index.
 */
#include "platform/chart/SRGraphData.h"

const SRGraphData* SRGraphDataList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

SRGraphData& SRGraphDataList::GetSafeAt(int index) {
  if (index >= GetCount()) m_items.resize(static_cast<std::size_t>(index) + 1);
  return m_items[static_cast<std::size_t>(index)];
}
