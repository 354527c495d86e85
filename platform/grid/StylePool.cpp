/*
 * Interns cell styles by hash and equality and counts the users of each entry. Release frees an
 * entry once it has no users left, and Intern reuses freed slots before it grows the pool.
 */
#include "platform/grid/StylePool.h"

namespace corvant::grid {

// Entry 0 is the empty style; Intern, AddRef and Release never count its users.
StylePool::StylePool() { entries_.push_back(Entry{}); }

StyleId StylePool::Intern(const CGXStyle& style) {
  if (style.IsEmpty()) return 0;
  std::size_t hash = style.Hash();
  auto [first, last] = index_.equal_range(hash);
  // Equal hashes need not mean equal styles, so each candidate is compared in full.
  for (auto it = first; it != last; ++it) {
    if (entries_[it->second].style == style) {
      ++entries_[it->second].users;
      return it->second;
    }
  }
  StyleId id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
    entries_[id] = Entry{style, hash, 1};
  } else {
    id = static_cast<StyleId>(entries_.size());
    entries_.push_back(Entry{style, hash, 1});
  }
  index_.emplace(hash, id);
  return id;
}

void StylePool::AddRef(StyleId id) {
  if (id != 0) ++entries_[id].users;
}

void StylePool::Release(StyleId id) {
  if (id == 0 || --entries_[id].users != 0) return;
  auto [first, last] = index_.equal_range(entries_[id].hash);
  for (auto it = first; it != last; ++it) {
    if (it->second == id) {
      index_.erase(it);
      break;
    }
  }
  entries_[id].style.Free();
  free_.push_back(id);
}

}  // namespace corvant::grid
