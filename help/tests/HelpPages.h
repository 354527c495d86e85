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
  std::vector<std::vector<std::string>> rows;
};
std::vector<RunTable> RunTablesOf(const std::string& page, const std::string& html);

}  // namespace corvant::help::testing
