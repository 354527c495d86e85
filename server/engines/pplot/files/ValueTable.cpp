/*
 * Writes and reads the tab-separated text of named number columns that sweep tables and plot files
 * share. FormatValueTable writes the comment lines, then a heading of quoted names, then one row
 * for each index up to the longest column. ParseValueTable reverses this one line at a time: it
 * skips "*" lines, takes the first non-blank line as the heading through ParseHeading, then splits
 * each row into cells. It counts the empty cells of each column and turns them into FLT_MIN only
 * when a later value of that column follows, so trailing empty cells are dropped. IsSweepTableText
 * and HoldsNoColumns only inspect text.
 */
#include "server/engines/pplot/files/ValueTable.h"

#include <algorithm>
#include <cfloat>
#include <charconv>

#include "montecarlo/stats/RunValues.h"
#include "server/design/SpiceNumber.h"

namespace corvant::server::pplot {

namespace {

// Doubles each quote inside the name, so a"b is written as "a""b".
std::string Quoted(const std::string& name) {
  std::string text = "\"";
  for (char c : name) {
    if (c == '"') text += '"';
    text += c;
  }
  return text + '"';
}

// The quoted names of the heading line, separated by tabs.
bool ParseHeading(std::string_view line, std::vector<RunValues>& columns) {
  // Each name must open with a quote, and a closing quote must be followed by the end of the line
  // or a tab, so a trailing tab or a stray character fails. Names are appended to columns, which
  // the caller passes in empty.
  std::size_t i = 0;
  for (;;) {
    if (i >= line.size() || line[i] != '"') return false;
    std::string name;
    for (++i;; ++i) {
      if (i >= line.size()) return false;
      if (line[i] == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          name += '"';
          ++i;
          continue;
        }
        break;
      }
      name += line[i];
    }
    columns.push_back({std::move(name), {}});
    ++i;
    if (i == line.size()) return true;
    if (line[i] != '\t') return false;
    ++i;
  }
}

// The whole cell must be consumed, so "1e3x" or " 5" is rejected rather than read as a prefix.
bool ParseNumber(std::string_view cell, double& value) {
  auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  return error == std::errc() && end == cell.data() + cell.size();
}

}  // namespace

// The first line must be exactly "* ", the comment and "\n", so a file with CRLF line endings
// fails here because of the '\r' before '\n'.
bool IsSweepTableText(std::string_view text) {
  return text.starts_with("* ") && text.substr(2).starts_with(kSweepTableComment) &&
         text.substr(2 + kSweepTableComment.size()).starts_with("\n");
}

std::string FormatValueTable(const std::vector<std::string>& comments, const std::vector<RunValues>& columns) {
  std::string text;
  // Line breaks become spaces because the rest of a comment would otherwise be read as the heading
  // or a row. Each comment is a copy, so the caller's text is left alone.
  for (std::string comment : comments) {
    std::replace_if(comment.begin(), comment.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    text += "* " + comment + '\n';
  }
  std::size_t rows = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    text += (c == 0 ? "" : "\t") + Quoted(columns[c].fullName);
    rows = std::max(rows, columns[c].values.size());
  }
  text += '\n';
  // A row reaches every column, and a short column gets an empty cell.
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) text += '\t';
      // A run without a value leaves its cell empty: no marker passes for a number.
      if (row < columns[c].values.size() && corvant::montecarlo::IsValidRunValue(columns[c].values[row]))
        text += FormatSpiceNumber(columns[c].values[row]);
    }
    text += '\n';
  }
  return text;
}

bool ParseValueTable(std::string_view text, std::vector<RunValues>& columns, std::string& error) {
  std::vector<RunValues> read;
  // The empty cells of each column since its last value: runs without one,
  // unless the column ends there.
  std::vector<std::size_t> missing;
  bool headed = false;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (!text.empty()) {
    std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    ++lineNumber;
    // Strips the CR of a CRLF ending so it never sticks to the last cell.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '*') continue;
    if (!headed) {
      // Blank lines are skipped only before the heading. After it, a blank line is a row whose
      // first cell is empty.
      if (line.empty()) continue;
      if (!ParseHeading(line, read)) return fail("the column names are not quoted names separated by tabs");
      missing.assign(read.size(), 0);
      headed = true;
      continue;
    }
    std::size_t column = 0;
    for (std::size_t start = 0;; ++column) {
      std::size_t tab = line.find('\t', start);
      std::string_view cell = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
      // Checked after the cell is cut, so even an empty extra cell makes the row too long.
      if (column >= read.size()) return fail("the row has more cells than the table has columns");
      if (cell.empty()) {
        ++missing[column];
      } else {
        double value = 0;
        if (!ParseNumber(cell, value)) return fail("'" + std::string(cell) + "' is not a number");
        // Pending empty cells become FLT_MIN before the value, which keeps run indexes. For
        // example, cells "", "", 5 read as FLT_MIN, FLT_MIN, 5.
        read[column].values.insert(read[column].values.end(), missing[column], FLT_MIN);
        missing[column] = 0;
        read[column].values.push_back(value);
      }
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    // The loop stopped at the last cell's column without moving past it. The columns the row did
    // not reach count as empty cells.
    for (++column; column < read.size(); ++column) ++missing[column];
  }
  if (!headed) {
    error = "the table has no line naming its columns";
    return false;
  }
  // Columns are replaced only on success. Pending counts are discarded here, so a column ends at
  // its last value.
  columns = std::move(read);
  return true;
}

// Empty text is true. FormatValueTable with no columns writes an empty heading line, which
// ParseValueTable rejects as having no heading but this function accepts.
bool HoldsNoColumns(std::string_view text) {
  while (!text.empty()) {
    std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() != '*') return false;
  }
  return true;
}

}  // namespace corvant::server::pplot
