#pragma once
// The maximum number of runs of a parametric plot, as the simulator's ini
// file keeps it (section "TEVRA CORVANT", key "MAXIMUM PARAMETRIC SWEEPS"),
// 1000 when the key is missing or holds a number below one run, which no
// sweep could keep to. The parametric plotter's settings page edits it,
// every sweep check reads it, and the manager hands it to the
// parametric-plot engine.

#include <optional>

namespace corvant::app {

constexpr int kDefaultSweepLimit = 1000;
// The least limit: a sweep makes one run at least.
constexpr int kLeastSweepLimit = 1;

// The limit; none when the ini file is not there.
std::optional<int> ReadSweepLimit();
// Writes the limit into the ini file; false when the file is not there
// (nothing is written then).
bool WriteSweepLimit(int limit);

}  // namespace corvant::app
