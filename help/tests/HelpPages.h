#pragma once
// Reading the help pages as the tests need them: the topic map, the links
// and named places of each page, and the worked-run tables, whose rows are
// the rows of an analysis window's grid that the guide shows.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace corvant::help::testing {

// The help folder as the build installs it beside the test program.
std::filesystem::path InstalledHelp();
// The pages as the repository holds them.
std::filesystem::path HelpSources();

struct Topic {
  std::string page;    // relative to the help folder, without the place
  std::string anchor;  // the place on the page; empty for its top
  bool popup = false;
};
// The topic map's lines, by id (the first line of an id wins).
std::map<int, Topic> ReadTopicMap(const std::filesystem::path& helpFolder);

// Every .html file below the folder, relative to it.
std::vector<std::string> PageNames(const std::filesystem::path& helpFolder);
// The targets of the page's links (href values), as written.
std::vector<std::string> LinksOf(const std::string& html);
// The names of the page's places (<a name="...">).
std::set<std::string> AnchorsOf(const std::string& html);
// The page's text without its tags, entities decoded.
std::string PlainText(const std::string& html);

// A worked-run table: <table class="run" title="<example>/<grid>">, its
// data rows' cells as plain text (header rows of <th> cells left out).
struct RunTable {
  std::string page;
  std::string example;
  std::string grid;
  // The table's heading cells (<th>), as the grid heads its columns.
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
};
// Tables of another class than "run" are read alike, when asked for.
std::vector<RunTable> RunTablesOf(const std::string& page, const std::string& html,
                                  const std::string& tableClass = "run");

// The files a page shows whole, to be written as shown: <pre class="file"
// title="<name>">, each as plain text ending with a line end, by name.
std::map<std::string, std::string> FilesShownOn(const std::string& html);

// The grids a batch output file holds, by name ("---name---" opens each;
// one written twice keeps its last writing): each line's cells, the texts
// that stand apart by two blanks or more.
using Grid = std::vector<std::vector<std::string>>;
std::map<std::string, Grid> GridsOf(const std::string& output);
// Whether a row of the grid holds the shown row's cells, in their order.
bool HasRow(const Grid& grid, const std::vector<std::string>& shown);
// The grid as text, for a failure's message.
std::string Describe(const Grid& grid);

}  // namespace corvant::help::testing
