#pragma once
// The statements of a SPICE text: physical lines joined where "+" continues
// them, "*" comment lines and end-of-line comments (";", " $ ", " //") taken
// out, and the "key=value" words of ";@" comments kept with their statement.

#include <string>
#include <string_view>
#include <vector>

namespace corvant::server {

struct SourceLocation {
  std::string file;  // the file as the reader opened it
  int line = 0;      // 1-based
};

// "file:line: " followed by the text.
std::string LocatedError(const SourceLocation& where, std::string_view text);

struct NetlistStatement {
  std::string text;                     // continuations joined, comments gone
  std::vector<std::string> words;       // SplitWords of the text
  std::vector<std::string> annotation;  // the words of its ";@" comments
  SourceLocation source;                // where it starts
};

// Splits one file's text into statements. The first line is skipped when
// `hasTitle` (a netlist's first line is its title). False with a located
// error for a continuation that continues nothing, an unclosed bracket or
// quote, or a ";@" comment that does not split into words.
bool SplitStatements(std::string_view text, const std::string& file, bool hasTitle,
                     std::vector<NetlistStatement>& statements, std::string& error);

}  // namespace corvant::server
