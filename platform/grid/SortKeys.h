#pragma once
// Ordering rows (or columns) by their sort keys: the keys of one sort key
// column are read once into numbers or texts, and a stable permutation is
// computed from them, so that equal keys keep their order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/GXSortInfo.h"

namespace corvant::grid {

// A key's class: empty keys first, then numbers, then other texts.
enum class KeyClass : std::uint8_t { Empty = 0, Number = 1, Text = 2 };

// The keys of one sort key, in row order.
class SortKeyColumn {
 public:
  explicit SortKeyColumn(const CGXSortInfo& info, std::size_t reserve = 0);
  void Add(std::string_view key);
  std::size_t Size() const { return classes_.size(); }
  const CGXSortInfo& Info() const { return info_; }
  bool AllNumbers() const { return !hasText_; }

  // < 0, 0 or > 0 for items a and b, in ascending terms.
  int Compare(std::size_t a, std::size_t b) const;
  KeyClass ClassAt(std::size_t i) const { return static_cast<KeyClass>(classes_[i]); }
  // The number of an item of the Number class.
  double NumberAt(std::size_t i) const { return numbers_[i]; }

 private:
  const std::string& TextAt(std::size_t i) const;

  CGXSortInfo info_;
  std::vector<std::uint8_t> classes_;
  // An item's number; for a text, its place in texts_, which holds only the
  // texts, so that a column of numbers keeps no strings at all.
  std::vector<double> numbers_;
  std::vector<std::string> texts_;
  bool hasText_ = false;
};

// order[i] = the item that goes to place i; stable.
std::vector<ROWCOL> StableSortOrder(const std::vector<SortKeyColumn>& keys, std::size_t count);

// The key a program hands over (GetSortKey) for a cell it has read as a
// number itself: it holds the double exactly, so that every pair of distinct
// numbers keeps its order (1e-300 before 2e-300), and in the numeric and
// automatic sort types it counts as a number whatever its value.
void SetExactNumberKey(std::string& key, double value);
// The number of such a key; false for any other key, and for a NaN, which
// has no place among numbers.
bool ReadExactNumberKey(std::string_view key, double& value);

// A number that makes up the whole text (blanks around it allowed); no
// infinities or NaNs.
bool ParseWholeNumber(std::string_view text, double& value);
// The number a text starts with (after blanks), as the runtime's strtod
// would read it; false when it starts with none.
bool ParseLeadingNumber(std::string_view text, double& value);
// Texts with runs of digits compared by their value, then by length of the
// run (so "01" after "1"), letters without regard to case unless asked.
int CompareNatural(std::string_view a, std::string_view b, bool caseSensitive);
int CompareText(std::string_view a, std::string_view b, bool caseSensitive);

}  // namespace corvant::grid
