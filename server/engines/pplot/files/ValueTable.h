#pragma once
// The text form of named columns of numbers, which the sweep table
// ("<profile>.tbl") and the plot files "CurrentPlot<n>.csd" take:
//
//   * Corvant sweep table: one column per item, one row per run
//   "r1::r"<TAB>"c1::c"<TAB>"response.sim::highcutoff(v(out),3)"
//   1000<TAB>1e-08<TAB>1125.3954
//   ...
//
// Lines starting with "*" are comments. The first other line names the
// columns in double quotes (a quote inside a name doubled), separated by
// tabs. Each further line is one row: one cell per column, separated by tabs,
// each the shortest text that reads back as the same double. A run without
// a value (a failed run's marker, FLT_MIN or DBL_MAX, or no finite number)
// leaves its cell empty, and an empty cell before a value of its column
// reads back as FLT_MIN. A column shorter than the others leaves its cells
// empty at the end, and so does one whose last runs have no value.

#include <string>
#include <string_view>
#include <vector>

#include "server/profile/ProfileContents.h"

namespace corvant::server::pplot {

// The comment the sweep table starts with.
inline constexpr std::string_view kSweepTableComment =
    "Corvant sweep table: one column per swept parameter and measurement, one row per run";
// Whether the text starts as the sweep tables the program writes do: a file
// that does not is someone else's.
bool IsSweepTableText(std::string_view text);

// The comments, each a line of its own after "* ", then the columns.
std::string FormatValueTable(const std::vector<std::string>& comments, const std::vector<RunValues>& columns);

// False with a text naming the line at fault: no heading, a badly quoted
// name, a row with more cells than names, or a cell that is no number.
bool ParseValueTable(std::string_view text, std::vector<RunValues>& columns, std::string& error);

// True when the text has nothing but comments and blank lines: a table of no
// columns, as a plotter without parameters once wrote it.
bool HoldsNoColumns(std::string_view text);

}  // namespace corvant::server::pplot
