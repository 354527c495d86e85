/*
 * Reads ".table" text into a list of values and a decades flag, and lists the values that fall
 * inside a parameter's range. Parse goes line by line: it skips comments, splits words on blanks,
 * tabs, commas and carriage returns, and reads each word with ParseSpiceNumber. Read loads the
 * file with a size cap and puts the file name in front of Parse's message. ValuesWithin repeats a
 * series over every decade the range can reach, then sorts the result and removes duplicates.
 */
#include "server/engines/optimizer/space/DiscreteTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/win32/ElidedText.h"
#include "server/design/SpiceNumber.h"
#include "server/engines/optimizer/run/TableFiles.h"

namespace corvant::server::opt {

namespace {

// A line of blanks only gives an empty view.
std::string_view Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Kept to 12 significant digits, so that 4.7 * 1e3 is 4700, not 4700.000000000001.
double RoundedToDigits(double value) {
  // If the text cannot be read back, the value is returned unrounded.
  std::array<char, 40> text{};
  auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 12);
  double rounded = value;
  std::from_chars(text.data(), written.ptr, rounded);
  return rounded;
}

// What a message shows of a word at most: a binary file's words would
// otherwise put control characters and whole blocks into the messages.
constexpr std::size_t kMostShown = 40;

// A carriage return counts as a separator, so a CRLF line ending never sticks to a word.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

}  // namespace

bool DiscreteTable::Parse(std::string_view text, std::string& error) {
  std::vector<double> values;
  bool decades = false;
  int lineNumber = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = Trimmed(text.substr(0, end));
    // The last line is read even when the text does not end with a newline.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    // Tests run on the trimmed line, so indented comments and an indented ".decades" are
    // recognised too. ".decades" anywhere in the text applies to all values.
    if (line.empty() || line[0] == '*' || line[0] == '#' || line[0] == ';') continue;
    if (line == ".decades") {
      decades = true;
      continue;
    }
    while (!line.empty()) {
      std::size_t wordEnd = 0;
      while (wordEnd < line.size() && !IsSeparator(line[wordEnd])) ++wordEnd;
      std::string_view word = line.substr(0, wordEnd);
      line = line.substr(wordEnd);
      while (!line.empty() && IsSeparator(line.front())) line.remove_prefix(1);
      // A word is empty when the line starts with a comma, for example ",1k".
      if (word.empty()) continue;
      std::optional<double> value = ParseSpiceNumber(word);
      // A value too large for a double (for example "1e999") is refused. The word is echoed
      // shortened to kMostShown characters.
      if (!value || !std::isfinite(*value)) {
        error = "line " + std::to_string(lineNumber) + ": \"" + platform::EchoedText(word, kMostShown) +
                "\" is no number";
        return false;
      }
      values.push_back(*value);
    }
  }
  if (values.empty()) {
    error = "the table holds no value";
    return false;
  }
  if (decades && std::any_of(values.begin(), values.end(), [](double v) { return v <= 0; })) {
    error = "a table of decades holds only positive values";
    return false;
  }
  // The members change only when the whole text is good, so a failed Parse leaves the previous
  // table as it was.
  values_ = std::move(values);
  decades_ = decades;
  return true;
}

bool DiscreteTable::Read(const std::filesystem::path& file, std::string& error) {
  std::string why;
  std::optional<std::string> text = ReadFoundFile(file, kMaxFileSize, why);
  if (!text) {
    error = "cannot read " + file.string() + ": " + why;
    return false;
  }
  if (!Parse(*text, error)) {
    error = file.string() + ", " + error;
    return false;
  }
  return true;
}

std::vector<double> DiscreteTable::ValuesWithin(double min, double max) const {
  std::vector<double> within;
  for (double value : values_) {
    if (!decades_) {
      if (value >= min && value <= max) within.push_back(value);
      continue;
    }
    // A series holds only positive values, so a range with no positive part takes none of them.
    if (max <= 0) continue;
    // Every decade that can put a multiple of the value into the range; a
    // range reaching down to zero or below starts 30 decades under its top.
    // (Doubles reach 10^308 at most: the bounds are kept where an int holds them.)
    auto decadeOf = [](double ratio) { return std::clamp(std::log10(ratio), -400.0, 400.0); };
    // One extra decade on each side covers rounding. For example, 4.7 in [1e3, 1e5] gives decades
    // 1 to 6 (47 up to 4.7e6), of which 4.7e3 and 4.7e4 are kept. A minimum of 0 or less is
    // replaced by max * 1e-30.
    int low = static_cast<int>(std::floor(decadeOf(std::max(min, max * 1e-30) / value))) - 1;
    int high = static_cast<int>(std::ceil(decadeOf(max / value))) + 1;
    for (int decade = low; decade <= high; ++decade) {
      double rounded = RoundedToDigits(value * std::pow(10.0, decade));
      if (rounded >= min && rounded <= max) within.push_back(rounded);
    }
  }
  // Sorting and removing duplicates merge repeats, whether they come from the table itself or from
  // two entries of a series that meet, such as 1.0 and 10.
  std::sort(within.begin(), within.end());
  within.erase(std::unique(within.begin(), within.end()), within.end());
  return within;
}

}  // namespace corvant::server::opt
