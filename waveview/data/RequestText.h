#pragma once
// The texts a client hands the viewer: lists separated by ";", entries in
// double quotes, run lists of whole numbers, and paths written as the
// program writes them ("\" or "/", relative to a folder).

#include <string>
#include <string_view>
#include <vector>

namespace corvant::waveview {

// The text without blanks around it and without one pair of double quotes
// around what is left.
std::string Unquoted(std::string_view text);
// The entries of a ";" list, each unquoted; a ";" inside quotes belongs to
// its entry. An empty text is no entry.
std::vector<std::string> SplitList(std::string_view text);
// Entries written one after another, each in quotes ("a""b" or "a" "b"), or
// plain words separated by blanks.
std::vector<std::string> QuotedEntries(std::string_view text);
// A run of a run list and the name its curve takes; an empty label leaves
// the viewer to name the curve by its run.
struct ListedRun {
  int run = 0;
  std::string label;

  bool operator==(const ListedRun&) const = default;
};
// Whole numbers from 0 separated by blanks, each may be followed by its
// curve's name in double quotes ("0 \"RE = 680\" 1 \"RE = 1k\""); false for
// anything else.
bool ParseRunList(std::string_view text, std::vector<ListedRun>& runs);
// The native form of a path the client gave, a relative one taken in the
// folder (when one is given).
std::string ClientPath(const std::string& path, const std::string& folder = {});

}  // namespace corvant::waveview
