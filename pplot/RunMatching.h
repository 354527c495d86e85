#pragma once
// Finding the sweep runs that held given parameter values, and showing such
// runs' traces in the waveform viewer. A value a grid cell or a plot's
// constant shows is its run value cut to 14 significant digits, so a run
// matches a target when they differ by at most a millionth of the target
// (a tolerance that grows with the number, so 2.5e9 still finds its run) or
// when both read the same at 14 digits.

#include <string>
#include <vector>

#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/String.h"

class CCorvantManager;

namespace corvant::pplot {

// The digits a results cell and a plot's constant show.
inline constexpr int kValueDigits = 14;

// "%.14g" of the value.
CString FormatRunValue(double value);
// A run's value as the plotter shows it among the values of its item (a
// parameter's or a measurement's column of the results), whose largest size
// is given: one smaller than the last of the largest one's kValueDigits
// digits is left over from the rounding of the arithmetic that made it (a
// sweep from -0.7 by 0.1 meets 0 as 1.1e-16) and shows as 0.
double ShownRunValue(double value, double largest);
// The largest size among the values; 0 for none.
double LargestRunValue(const std::vector<CZWDoubleEx>& values);
// An engineering-number text read at 14 digits; false when it holds none.
bool ParseRunValue(const char* text, double& value);
bool RunValueMatches(double target, double value);

// One condition of a run selection: the target and the item's per-run values.
struct RunCondition {
  double target = 0;
  const std::vector<CZWDoubleEx>* values = nullptr;
};

// The runs below runCount, in increasing order, whose values meet every
// condition; a run past an item's values meets none. Without conditions
// no run is selected.
std::vector<int> MatchingRuns(const std::vector<RunCondition>& conditions, int runCount);
// The 0-based run numbers separated by single blanks.
CString FormatRunList(const std::vector<int>& runs);
// The same with each run's curve named in quotes by the swept parameter's
// value in that run ("0 \"RE = 680\" 1 \"RE = 1k\""); a run past the
// values goes unnamed.
CString FormatNamedRunList(const std::vector<int>& runs, const CString& parameter,
                           const std::vector<CZWDoubleEx>& values);

// The simulator data file "pp.dat" of a simulation profile, through the
// analysis server's profile object; empty when the server has no such folder.
std::string TraceDataFile(CCorvantManager& manager, const char* profileName);
// Shows the trace of the listed runs of the profile's sweep in the viewer;
// a missing data file is reported with its path. False when nothing was shown.
bool ShowTraceRuns(CCorvantManager& manager, const char* profileName, const char* trace, const CString& runList);

}  // namespace corvant::pplot
