#include "server/services/CurveFitReference.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace corvant::server {

namespace {

bool IsCommaSeparated(std::string_view fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".csv";
}

std::string_view Trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// The fields of a line: split at commas, and for a file that is not ".csv"
// also at blanks and tabs; double quotes keep a field's separators.
std::vector<std::string> SplitFields(std::string_view line, bool commasOnly) {
  std::vector<std::string> fields;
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
  return fields;
}

// A number with an optional engineering suffix; false for anything else.
bool ParseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || errno == ERANGE) return false;
  std::string suffix(end);
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, double> kScales[] = {{"meg", 1e6}, {"mil", 25.4e-6}, {"f", 1e-15},
                                                           {"p", 1e-12},  {"n", 1e-9},      {"u", 1e-6},
                                                           {"m", 1e-3},   {"k", 1e3},       {"g", 1e9},
                                                           {"t", 1e12}};
  if (suffix.empty()) return std::isfinite(value);
  for (const auto& [name, scale] : kScales) {
    if (suffix == name) {
      value *= scale;
      return std::isfinite(value);
    }
  }
  return false;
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
    std::vector<std::string> fields = SplitFields(line, commasOnly);
    std::string where = "line " + std::to_string(lineNumber) + ": ";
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
      double value = 0;
      if (!ParseNumber(fields[column], value)) {
        error = where + "\"" + fields[column] + "\" is no number";
        return false;
      }
      read.columns[column].push_back(value);
    }
  }
  if (read.headings.empty()) {
    error = "the file has no heading line";
    return false;
  }
  reference = std::move(read);
  return true;
}

}  // namespace corvant::server
