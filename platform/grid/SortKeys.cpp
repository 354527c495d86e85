/*
 * Sorts grid items by one or more sort key columns. Each SortKeyColumn sorts every key into empty,
 * number or text once, as it is added, and keeps the numbers in one vector and only the texts as
 * strings. StableSortOrder then orders item indexes by the columns in turn. A single column with
 * no texts goes through a radix sort of 64-bit images of its numbers that keep their order; any
 * other set of columns goes through std::stable_sort on Compare. Exact number keys let a caller
 * pass a double through a string key without loss.
 */
#include "platform/grid/SortKeys.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace corvant::grid {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Reads the longest number at the start of text; returns the characters
// used, 0 when there is no number there. Numbers out of range of a double
// read as the runtime reads them (underflow to the nearest value, overflow
// to infinity).
std::size_t ReadNumber(std::string_view text, double& value) {
  // The sign is taken off here because std::from_chars accepts no leading '+'; the minus is put
  // back on the result below.
  std::size_t signLength = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  std::string_view body = text.substr(signLength);
  // Requiring a digit or '.' after the sign keeps out a second sign, blanks and the words inf and
  // nan, which from_chars would otherwise read: "-.5" passes, while "--5" and "-inf" return 0.
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.')) return 0;
  double magnitude = 0;
  auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
  if (error == std::errc::invalid_argument) return 0;
  std::size_t used = static_cast<std::size_t>(end - body.data());
  // On overflow or underflow from_chars leaves magnitude untouched but still reports where the
  // number ends, so strtod over just those characters gives the runtime's infinity or tiny value.
  if (error == std::errc::result_out_of_range) {
    std::string copy(body.substr(0, used));
    magnitude = std::strtod(copy.c_str(), nullptr);
  }
  // Example: "-12.5kg" uses one sign character and four more, so 5 is returned and value is -12.5.
  value = text[0] == '-' ? -magnitude : magnitude;
  return signLength + used;
}

// An exact number key: the marker, then the double's 64 bits four at a
// time, each as one of the letters a to p (letters of one run read without
// guessing which run a digit is in).
constexpr char kExactNumberMarker = '\x01';
constexpr std::size_t kExactNumberDigits = 16;
constexpr char kFirstNibble = 'a';

// Bytes compare as unsigned, so characters above 127 sort after ASCII; tolower folds case only
// when caseSensitive is false, which makes "a" and "A" equal.
int CompareChars(char a, char b, bool caseSensitive) {
  unsigned char x = static_cast<unsigned char>(a);
  unsigned char y = static_cast<unsigned char>(b);
  if (!caseSensitive) {
    x = static_cast<unsigned char>(std::tolower(x));
    y = static_cast<unsigned char>(std::tolower(y));
  }
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Uses only operator<, so for doubles -0.0 and 0.0 compare equal.
template <class T>
int Sign(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// key[16] takes the lowest four bits and key[1] the highest, so the letters run from most to least
// significant. Example: 1.0 has the bits 0x3FF0000000000000, which gives the marker followed by
// "dppaaaaaaaaaaaaa".
void SetExactNumberKey(std::string& key, double value) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  key.assign(kExactNumberDigits + 1, kExactNumberMarker);
  for (std::size_t i = kExactNumberDigits; i > 0; --i, bits >>= 4) key[i] = static_cast<char>(kFirstNibble + (bits & 0xF));
}

// Reads the letters in the same order, shifting each in below the ones before, so a key made by
// SetExactNumberKey gives back the same bits; infinities pass.
bool ReadExactNumberKey(std::string_view key, double& value) {
  if (key.size() != kExactNumberDigits + 1 || key[0] != kExactNumberMarker) return false;
  std::uint64_t bits = 0;
  for (char c : key.substr(1)) {
    // A byte below 'a' wraps to a large unsigned value, so this one test rejects bytes on both
    // sides of the range a to p.
    unsigned nibble = static_cast<unsigned char>(c) - static_cast<unsigned>(kFirstNibble);
    if (nibble > 15) return false;
    bits = bits << 4 | nibble;
  }
  double number = std::bit_cast<double>(bits);
  if (std::isnan(number)) return false;
  value = number;
  return true;
}

// Example: " 12 " trims to "12" and is read whole; "12kg" uses only 2 of its 4 characters and
// fails, and "1e999" reads as infinity and fails too.
bool ParseWholeNumber(std::string_view text, double& value) {
  text = TrimBlanks(text);
  double number = 0;
  std::size_t used = ReadNumber(text, number);
  if (used == 0 || used != text.size() || !std::isfinite(number)) return false;
  value = number;
  return true;
}

// Only the start must be a number, so "12kg" gives 12; an overflowing number such as "1e999" still
// fails the finite check.
bool ParseLeadingNumber(std::string_view text, double& value) {
  double number = 0;
  if (ReadNumber(TrimBlanks(text), number) == 0 || !std::isfinite(number)) return false;
  value = number;
  return true;
}

// Compares bytes over the common length, then puts a shorter text before a longer one it begins,
// so "ab" comes before "abc".
int CompareText(std::string_view a, std::string_view b, bool caseSensitive) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int c = CompareChars(a[i], b[i], caseSensitive);
    if (c != 0) return c;
  }
  return Sign(a.size(), b.size());
}

int CompareNatural(std::string_view a, std::string_view b, bool caseSensitive) {
  auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    // Where both sides stand at a digit, the two whole runs are compared. Leading zeros are
    // stripped and the longer significant part is larger; equal lengths compare digit by digit;
    // only then does the longer raw run come later. Example: "a9" comes before "a10" (1
    // significant digit against 2), and "a1" before "a01".
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t ei = i;
      std::size_t ej = j;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      std::string_view ra = a.substr(i, ei - i);
      std::string_view rb = b.substr(j, ej - j);
      // find_first_not_of gives npos for a run of zeros only, and the min turns that into an empty
      // value, so "0" and "00" have equal values and differ only by the length of the run.
      std::string_view va = ra.substr(std::min(ra.find_first_not_of('0'), ra.size()));
      std::string_view vb = rb.substr(std::min(rb.find_first_not_of('0'), rb.size()));
      if (int c = Sign(va.size(), vb.size()); c != 0) return c;
      if (int c = va.compare(vb); c != 0) return c < 0 ? -1 : 1;
      if (int c = Sign(ra.size(), rb.size()); c != 0) return c;
      i = ei;
      j = ej;
      continue;
    }
    if (int c = CompareChars(a[i], b[j], caseSensitive); c != 0) return c;
    ++i;
    ++j;
  }
  // One side ran out first; the side with characters left sorts after.
  return Sign(a.size() - i, b.size() - j);
}

// Only classes_ and numbers_ are reserved; texts_ grows with the texts alone.
SortKeyColumn::SortKeyColumn(const CGXSortInfo& info, std::size_t reserve) : info_(info) {
  classes_.reserve(reserve);
  numbers_.reserve(reserve);
}

// The class is chosen in this order. A blank key is Empty under every sort type. An exact number
// key counts as a number only for the numeric and automatic types. Numeric then takes any leading
// number, automatic only a whole one. Anything else, and every non-blank key of the other sort
// types, is Text.
void SortKeyColumn::Add(std::string_view key) {
  KeyClass keyClass = KeyClass::Text;
  double number = 0;
  bool numberTypes = info_.sortType == CGXSortInfo::numeric || info_.sortType == CGXSortInfo::autodetect;
  if (TrimBlanks(key).empty()) {
    keyClass = KeyClass::Empty;
  } else if (numberTypes && ReadExactNumberKey(key, number)) {
    keyClass = KeyClass::Number;
  } else if (info_.sortType == CGXSortInfo::numeric) {
    if (ParseLeadingNumber(key, number)) keyClass = KeyClass::Number;
  } else if (info_.sortType == CGXSortInfo::autodetect) {
    if (ParseWholeNumber(key, number)) keyClass = KeyClass::Number;
  }
  if (keyClass == KeyClass::Text) {
    // For a text, numbers_ holds its index in texts_ as a double, which TextAt reads back; the key
    // is stored untrimmed.
    number = static_cast<double>(texts_.size());
    texts_.emplace_back(key);
    hasText_ = true;
  }
  classes_.push_back(static_cast<std::uint8_t>(keyClass));
  numbers_.push_back(number);
}

const std::string& SortKeyColumn::TextAt(std::size_t i) const {
  return texts_[static_cast<std::size_t>(numbers_[i])];
}

// The classes decide first, Empty before Number before Text by their enum values; within a class,
// numbers compare by value and texts by the natural or plain rule. Descending negates the whole
// result, so empty keys then come last.
int SortKeyColumn::Compare(std::size_t a, std::size_t b) const {
  int c = Sign(classes_[a], classes_[b]);
  if (c == 0) {
    switch (static_cast<KeyClass>(classes_[a])) {
      case KeyClass::Number: c = Sign(numbers_[a], numbers_[b]); break;
      case KeyClass::Text:
        c = info_.sortType == CGXSortInfo::natural ? CompareNatural(TextAt(a), TextAt(b), info_.bCase)
                                                   : CompareText(TextAt(a), TextAt(b), info_.bCase);
        break;
      case KeyClass::Empty: break;
    }
  }
  return info_.sortOrder == CGXSortInfo::descending ? -c : c;
}

namespace {

// An unsigned integer that orders as the item does in ascending order:
// empty keys (0) before every number, and the numbers by value, the sign bit
// turned so that negative numbers come first. Both zeros are one value.
std::uint64_t OrderedBits(KeyClass keyClass, double number) {
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  if (keyClass == KeyClass::Empty) return 0;
  // -0.0 becomes 0.0 so that both zeros get one image. Non-negative numbers get the sign bit set
  // and land at 2^63 or above; negative ones are complemented, which reverses their order and puts
  // them below. Example: 1.0 maps to 0xBFF0000000000000, -1.0 to 0x400FFFFFFFFFFFFF and -2.0 to
  // 0x3FFFFFFFFFFFFFFF.
  std::uint64_t bits = std::bit_cast<std::uint64_t>(number == 0 ? 0.0 : number);
  return bits & kSign ? ~bits : bits | kSign;
}

// One numeric key: a stable radix sort of the items' ordered bits, a byte at
// a time from the lowest; descending order sorts the complements, so equal
// keys keep their order both ways.
std::vector<ROWCOL> SortNumbers(const SortKeyColumn& key, std::size_t count) {
  struct Item {
    std::uint64_t bits;
    ROWCOL place;
  };
  const bool descending = key.Info().sortOrder == CGXSortInfo::descending;
  std::vector<Item> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t bits = OrderedBits(key.ClassAt(i), key.NumberAt(i));
    // Complementing for descending order makes empty keys the largest values, which matches
    // Compare placing them last.
    items[i] = {descending ? ~bits : bits, static_cast<ROWCOL>(i)};
  }
  constexpr int kDigitBits = 8;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
  std::vector<Item> sorted(count);
  // Eight passes of one byte each, from the lowest byte up. Each pass scatters the items in their
  // current order, so the order from earlier passes survives among items with equal bytes.
  for (int shift = 0; shift < 64; shift += kDigitBits) {
    std::size_t starts[kBuckets] = {};
    // Counts the items for each value of the current byte. With count 0 every bucket holds 0,
    // which equals count, so every pass is skipped.
    for (const Item& item : items) ++starts[(item.bits >> shift) & (kBuckets - 1)];
    // A byte that every key shares moves nothing.
    if (std::find(std::begin(starts), std::end(starts), count) != std::end(starts)) continue;
    std::size_t next = 0;
    // Turns the counts into start offsets: std::exchange stores the running total and adds the old
    // count to it. Example: counts 2, 0, 3 become starts 0, 2, 2.
    for (std::size_t& start : starts) next += std::exchange(start, next);
    // Each item goes to its bucket's next free place and advances that start; after the swap,
    // items holds this pass's order.
    for (const Item& item : items) sorted[starts[(item.bits >> shift) & (kBuckets - 1)]++] = item;
    items.swap(sorted);
  }
  std::vector<ROWCOL> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = items[i].place;
  return order;
}

}  // namespace

// The radix path is taken for a single key column without texts. Its images merge the two zeros
// just as Compare does, so both paths give the same stable order.
std::vector<ROWCOL> StableSortOrder(const std::vector<SortKeyColumn>& keys, std::size_t count) {
  if (keys.size() == 1 && keys[0].AllNumbers()) return SortNumbers(keys[0], count);
  std::vector<ROWCOL> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<ROWCOL>(i);
  // The first key column that tells two items apart decides their order; items equal in all
  // columns keep their input order.
  std::stable_sort(order.begin(), order.end(), [&keys](ROWCOL a, ROWCOL b) {
    for (const SortKeyColumn& key : keys) {
      int c = key.Compare(a, b);
      if (c != 0) return c < 0;
    }
    return false;
  });
  return order;
}

}  // namespace corvant::grid
