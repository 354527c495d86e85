#pragma once
// The parametric plot's sweep table, "CurrentPlot.tbl" in the design's
// folder, written the way the server is handed paths: with "\" separators.

#include <string>

namespace corvant::app {

// The table beside the design file; empty when the path names no folder.
std::string SweepTableBeside(std::string designPath);

}  // namespace corvant::app
