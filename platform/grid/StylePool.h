#pragma once
// Cell styles are stored once each: a cell keeps the number of its style in
// the pool, so a grid of many cells styled alike holds few styles. Entries
// are counted by their users and reused when none is left. Number 0 is the
// empty style and is never freed.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/grid/GXStyle.h"

namespace corvant::grid {

using StyleId = std::uint32_t;

class StylePool {
 public:
  StylePool();

  // The number of an equal style, made when there is none, with one more user.
  StyleId Intern(const CGXStyle& style);
  void AddRef(StyleId id);
  void Release(StyleId id);
  const CGXStyle& Get(StyleId id) const { return entries_[id].style; }
  // Styles in use, the empty one included.
  std::size_t LiveCount() const { return entries_.size() - free_.size(); }

 private:
  struct Entry {
    CGXStyle style;
    std::size_t hash = 0;
    std::uint32_t users = 0;
  };
  std::vector<Entry> entries_;
  std::vector<StyleId> free_;
  std::unordered_multimap<std::size_t, StyleId> index_;
};

}  // namespace corvant::grid
