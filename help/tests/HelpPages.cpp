/*
 * Reads help pages and batch output with plain string searches instead of an HTML parser. The HTML
 * helpers search a lower-cased copy so tag names match in any case, then cut slices from the
 * original text so attribute values keep their case. TagsNamed and Elements find opening tags and
 * element bodies, which LinksOf, AnchorsOf, RunTablesOf and FilesShownOn read through Attribute
 * and PlainText. GridsOf turns batch output into named grids of cells, which HasRow searches and
 * Describe prints.
 */
#include "help/tests/HelpPages.h"

#include <fstream>
#include <cctype>
#include <regex>
#include <sstream>
#include <string_view>


namespace corvant::help::testing {

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // Example: "  ab \n" gives first 2 and last 3, so substr(2, 2) is "ab"; text of only blanks
  // gives an empty string.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Attribute(const std::string& tag, const std::string& name) {
  // Only double-quoted values are found, and the first match in the tag wins; a missing attribute
  // and an empty value both give an empty string.
  const std::regex pattern(name + "\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
  std::smatch match;
  return std::regex_search(tag, match, pattern) ? match[1].str() : std::string();
}

}  // namespace

fs::path InstalledHelp() { return fs::path(CORVANT_PROGRAM).parent_path() / "help"; }

fs::path HelpSources() { return fs::path(CORVANT_HELP_SOURCE); }

std::map<int, Topic> ReadTopicMap(const fs::path& helpFolder) {
  std::map<int, Topic> topics;
  std::ifstream file(helpFolder / "topics.map");
  // A missing file ends the loop at once and gives an empty map; lines starting with '#' are
  // skipped.
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    // Fields are trimmed and empty ones dropped, so "12; page.html#top ; popup" gives id 12, page
    // "page.html", anchor "top" and popup true.
    for (std::string field; std::getline(split, field, ';');)
      if (!Trim(field).empty()) fields.push_back(Trim(field));
    if (fields.size() < 2) continue;
    Topic topic;
    const std::size_t hash = fields[1].find('#');
    topic.page = fields[1].substr(0, hash);
    if (hash != std::string::npos) topic.anchor = fields[1].substr(hash + 1);
    topic.popup = fields.size() > 2 && fields[2] == "popup";
    // emplace leaves an existing id untouched, which keeps the first line of a duplicate id;
    // std::stoi throws on a first field that is not a number.
    topics.emplace(std::stoi(fields[0]), topic);
  }
  return topics;
}

std::vector<std::string> PageNames(const fs::path& helpFolder) {
  std::vector<std::string> names;
  // generic_string gives forward slashes, so the names compare equal to the links the pages write.
  for (const auto& entry : fs::recursive_directory_iterator(helpFolder))
    if (entry.is_regular_file() && entry.path().extension() == ".html")
      names.push_back(fs::relative(entry.path(), helpFolder).generic_string());
  return names;
}

namespace {

// The opening tags of the element, in order.
std::vector<std::string> TagsNamed(const std::string& html, const std::string& element) {
  std::vector<std::string> tags;
  const std::string lower = Lower(html);
  for (std::size_t at = lower.find("<" + element); at != std::string::npos; at = lower.find("<" + element, at + 1)) {
    // The character after "<a" must be a blank, '>' or a line end, so "<abbr" is not taken for
    // "<a"; at the end of the text it counts as '>'.
    const char after = at + element.size() + 1 < lower.size() ? lower[at + element.size() + 1] : '>';
    if (after != ' ' && after != '>' && after != '\n') continue;
    tags.push_back(html.substr(at, lower.find('>', at) - at + 1));
  }
  return tags;
}

// The contents of each element of the name, in order (elements of one name
// do not nest in the pages).
std::vector<std::pair<std::string, std::string>> Elements(const std::string& html, const std::string& element) {
  std::vector<std::pair<std::string, std::string>> found;
  const std::string lower = Lower(html);
  const std::string open = "<" + element;
  const std::string close = "</" + element + ">";
  // Setting at to the closing tag makes the next search start after this element, so an inner
  // element of the same name is not read on its own.
  for (std::size_t at = lower.find(open); at != std::string::npos; at = lower.find(open, at + 1)) {
    const std::size_t tagEnd = lower.find('>', at);
    const std::size_t end = lower.find(close, tagEnd);
    // A tag without its '>' or closing tag ends the search, and nothing after it is read.
    if (tagEnd == std::string::npos || end == std::string::npos) break;
    found.emplace_back(html.substr(at, tagEnd - at + 1), html.substr(tagEnd + 1, end - tagEnd - 1));
    at = end;
  }
  return found;
}

}  // namespace

std::vector<std::string> LinksOf(const std::string& html) {
  std::vector<std::string> links;
  for (const std::string& tag : TagsNamed(html, "a"))
    if (const std::string href = Attribute(tag, "href"); !href.empty()) links.push_back(href);
  return links;
}

std::set<std::string> AnchorsOf(const std::string& html) {
  std::set<std::string> anchors;
  for (const std::string& tag : TagsNamed(html, "a"))
    if (const std::string name = Attribute(tag, "name"); !name.empty()) anchors.insert(name);
  return anchors;
}

std::string PlainText(const std::string& html) {
  std::string text;
  bool inTag = false;
  // '<' is set before the append and '>' cleared after it, so both brackets are dropped: "a<b>c"
  // gives "ac".
  for (char c : html) {
    if (c == '<') inTag = true;
    if (!inTag) text += c;
    if (c == '>') inTag = false;
  }
  // &amp; comes last so that "&amp;lt;" is decoded to "&lt;" and not on to "<".
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&minus;", "-"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", " "}, {"&Omega;", "\u03A9"},
      {"&deg;", "\u00B0"}, {"&micro;", "\u00B5"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : kEntities) {
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at))
      text.replace(at, std::string_view(entity).size(), character);
  }
  return Trim(text);
}

std::vector<RunTable> RunTablesOf(const std::string& page, const std::string& html, const std::string& tableClass) {
  std::vector<RunTable> tables;
  for (const auto& [tag, body] : Elements(html, "table")) {
    if (Attribute(tag, "class") != tableClass) continue;
    RunTable run;
    run.page = page;
    const std::string title = Attribute(tag, "title");
    // Example: title "lowpass/Results" gives example "lowpass" and grid "Results"; a title without
    // '/' is all example and leaves grid empty.
    const std::size_t slash = title.find('/');
    run.example = title.substr(0, slash);
    run.grid = slash == std::string::npos ? std::string() : title.substr(slash + 1);
    for (const auto& row : Elements(body, "tr")) {
      // Headings are gathered from every row; a row of only <th> cells adds no data row.
      for (const auto& cell : Elements(row.second, "th")) run.headings.push_back(PlainText(cell.second));
      std::vector<std::string> texts;
      for (const auto& cell : Elements(row.second, "td")) texts.push_back(PlainText(cell.second));
      if (!texts.empty()) run.rows.push_back(texts);
    }
    tables.push_back(run);
  }
  return tables;
}

std::map<std::string, std::string> FilesShownOn(const std::string& html) {
  std::map<std::string, std::string> files;
  for (const auto& [tag, body] : Elements(html, "pre"))
    if (Attribute(tag, "class") == "file") files[Attribute(tag, "title")] = PlainText(body) + "\n";
  return files;
}

namespace {

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  // Cells are split at runs of two blanks or more, and single blanks stay inside a cell: "  R1
  // 10k  a b" gives "R1", "10k" and "a b".
  std::size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    std::size_t end = line.find("  ", at);
    cells.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
  }
  return cells;
}

}  // namespace

std::map<std::string, Grid> GridsOf(const std::string& output) {
  std::map<std::string, Grid> grids;
  Grid* current = nullptr;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    start = end + 1;
    // Lines ending in "\r\n" compare the same as lines ending in "\n".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "---Bode---" names the grid "Bode"; the length must exceed 6, so "------" opens no grid.
    if (line.size() > 6 && line.rfind("---", 0) == 0 && line.substr(line.size() - 3) == "---") {
      current = &grids[line.substr(3, line.size() - 6)];
      // Clearing makes a grid written twice keep only its last writing; the pointer stays valid
      // because inserting into std::map moves no element.
      current->clear();
    } else if (current && !Cells(line).empty()) {
      current->push_back(Cells(line));
    }
  }
  return grids;
}

bool HasRow(const Grid& grid, const std::vector<std::string>& shown) {
  for (const std::vector<std::string>& row : grid) {
    std::size_t next = 0;
    // The shown cells must appear in order but need not be adjacent: {"R1", "10k"} matches {"R1",
    // "x", "10k"}; an empty shown row matches any row, but an empty grid gives false.
    for (std::size_t i = 0; i < row.size() && next < shown.size(); ++i)
      if (row[i] == shown[next]) ++next;
    if (next == shown.size()) return true;
  }
  return false;
}

std::string Describe(const Grid& grid) {
  std::string text;
  for (const auto& row : grid) {
    for (const auto& cell : row) text += cell + " | ";
    text += "\n";
  }
  return text;
}

}  // namespace corvant::help::testing
