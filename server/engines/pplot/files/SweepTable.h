#pragma once
// The sweep table "CurrentPlot.tbl": the value every run of the last sweep
// gave each swept parameter and each measurement, as text the program and
// the waveform viewer read beside the plots.
//
//   * Corvant sweep table: one column per item, one row per run
//   "r1::r"<TAB>"c1::c"<TAB>"response.sim::highcutoff(v(out),3)"
//   1000<TAB>1e-08<TAB>1125.3954
//   ...
//
// Lines starting with "*" are comments. The first other line names the
// columns: full names in double quotes (a quote inside one doubled),
// separated by tabs. Each further line is one run, in run order: one cell per
// column, separated by tabs, each the shortest text that reads back as the
// same double (a failed run's marker, FLT_MIN or DBL_MAX, included). A column
// shorter than the others leaves its cells empty at the end.

#include <string>
#include <string_view>
#include <vector>

#include "server/profile/ProfileContents.h"

namespace corvant::server::pplot {

std::string FormatSweepTable(const std::vector<RunValues>& columns);

// False with a text naming the line at fault: no heading, a badly quoted
// name, a row with more cells than names, a cell that is no number, or a
// value after an empty cell of its column.
bool ParseSweepTable(std::string_view text, std::vector<RunValues>& columns, std::string& error);

}  // namespace corvant::server::pplot
