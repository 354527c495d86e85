#include "server/services/CurveFitReference.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "platform/win32/ElidedText.h"

#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

bool IsCommaSeparated(std::string_view fileName) {
  return EqualsNoCase(std::filesystem::path(fileName).extension().string(), ".csv");
}

// The largest magnitude of a reference value: a curve fit takes the
// differences of values, which beyond it could pass the range of a number.
constexpr double kLargestValue = 1e300;

// The fields of a line: split at commas, and for a file that is not ".csv"
// also at blanks and tabs; double quotes keep a field's separators. False
// when a quote is left open at the line's end.
bool SplitFields(std::string_view line, bool commasOnly, std::vector<std::string>& fields) {
  std::string field;
  bool quoted = false;
  bool pending = false;
  auto finish = [&] {
    if (pending || !field.empty()) fields.emplace_back(Trim(field));
    field.clear();
    pending = false;
  };
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      pending = true;
    } else if (!quoted && c == ',') {
      pending = true;
      finish();
      pending = commasOnly;
    } else if (!quoted && !commasOnly && (c == ' ' || c == '\t')) {
      finish();
    } else {
      field += c;
    }
  }
  finish();
  // A comma closing the line opens no further field.
  if (fields.size() > 1 && fields.back().empty() && Trim(line).ends_with(',')) fields.pop_back();
  return !quoted;
}

// Whether the number's exponent is cut off: an "e" follows its digits
// without the exponent's digits ("4.87e", "1e+"), which the simulator's
// rule would read as 4.87 and 1 with a unit.
bool HasCutExponent(std::string_view field) {
  field = Trim(field);
  if (field.starts_with('+')) field.remove_prefix(1);
  double mantissa = 0;
  const char* end = field.data() + field.size();
  const auto [stop, fault] = std::from_chars(field.data(), end, mantissa);
  return fault == std::errc() && stop != end && (*stop == 'e' || *stop == 'E');
}

// The value of a field, or why it is none: a number as the simulator
// writes one, whose exponent is whole, within the range a curve fit can
// compare.
std::optional<double> ReadValue(const std::string& field, std::string& why) {
  const std::optional<double> value = ParseSpiceNumber(field);
  const std::string quoted = "\"" + platform::EchoedText(field) + "\"";
  if (HasCutExponent(field)) {
    why = quoted + " is no number: its exponent is cut off";
  } else if (!value) {
    why = quoted + " is no number";
  } else if (std::abs(*value) > kLargestValue) {
    why = quoted + " is out of range: a reference value lies between -1e300 and 1e300";
  } else {
    return value;
  }
  return std::nullopt;
}

// The first waveform heading that an earlier one names again, case aside
// (as a curve fit picks its column); empty when each is named once.
std::string RepeatedHeading(const std::vector<std::string>& headings) {
  std::unordered_map<std::string, std::size_t> columns;
  for (std::size_t column = 1; column < headings.size(); ++column) {
    const auto [first, fresh] = columns.emplace(ToLower(headings[column]), column);
    if (!fresh)
      return "the column \"" + platform::EchoedText(headings[column]) + "\" is named twice (columns " +
             std::to_string(first->second + 1) + " and " + std::to_string(column + 1) +
             "): a curve fit could not tell which waveform it means";
  }
  return {};
}

bool IsComment(std::string_view line) {
  line = Trim(line);
  return line.empty() || line[0] == '#' || line[0] == '*' || line[0] == ';';
}

}  // namespace

bool ParseCurveFitReference(std::string_view text, std::string_view fileName, CurveFitReference& reference,
                            std::string& error) {
  bool commasOnly = IsCommaSeparated(fileName);
  CurveFitReference read;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (IsComment(line)) continue;
    std::vector<std::string> fields;
    const bool closed = SplitFields(line, commasOnly, fields);
    std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (!closed) {
      error = where + "a double quote is not closed";
      return false;
    }
    if (read.headings.empty()) {
      if (fields.size() < 2) {
        error = where + "the headings need the sweep and at least one waveform";
        return false;
      }
      for (const std::string& heading : fields) {
        if (heading.empty()) {
          error = where + "a heading is empty";
          return false;
        }
      }
      if (const std::string repeated = RepeatedHeading(fields); !repeated.empty()) {
        error = where + repeated;
        return false;
      }
      read.headings = std::move(fields);
      read.columns.resize(read.headings.size());
      continue;
    }
    if (fields.size() != read.headings.size()) {
      error = where + "expected " + std::to_string(read.headings.size()) + " values, found " +
              std::to_string(fields.size());
      return false;
    }
    for (std::size_t column = 0; column < fields.size(); ++column) {
      std::string why;
      std::optional<double> value = ReadValue(fields[column], why);
      if (!value) {
        error = where + why;
        return false;
      }
      read.columns[column].push_back(*value);
    }
  }
  if (read.headings.empty()) {
    error = "the file has no heading line";
    return false;
  }
  reference = std::move(read);
  return true;
}

std::string FormatConvertedReference(const CurveFitReference& reference, std::string_view source) {
  std::string comment(source);
  std::replace_if(comment.begin(), comment.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  std::string text = "* Curve-fit reference converted from " + comment + "\n";
  for (std::size_t column = 0; column < reference.headings.size(); ++column)
    text += (column == 0 ? "\"" : "\t\"") + reference.headings[column] + "\"";
  text += '\n';
  const std::size_t rows = reference.columns.empty() ? 0 : reference.columns[0].size();
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t column = 0; column < reference.columns.size(); ++column)
      text += (column == 0 ? "" : "\t") + FormatSpiceNumber(reference.columns[column][row]);
    text += '\n';
  }
  return text;
}

}  // namespace corvant::server
