/*
 * Fills a Monte Carlo measurement's statistics texts from its stored run values. The lower and
 * upper limits come from the measurement's min and max texts. When a text is absent or unreadable,
 * the limit is placed just outside the smallest or largest valid run. ComputeRunStatistics then
 * gives the figures, which are stored as text.
 */
#include "server/engines/montecarlo/SpecificationStatistics.h"

#include <cfloat>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "montecarlo/stats/RunStatistics.h"
#include "montecarlo/stats/RunValues.h"
#include "server/engines/common/ValueText.h"

namespace corvant::server::montecarlo {

namespace {

using corvant::montecarlo::ComputeRunStatistics;
using corvant::montecarlo::LargestValidRun;
using corvant::montecarlo::RunStatistics;
using corvant::montecarlo::SmallestValidRun;

// Marks a figure that has no value; both text functions turn it into an empty string.
constexpr double kNoValue = FLT_MIN;
// How far beyond the extreme run an empty cursor stands, as a fraction of it.
constexpr double kCursorMargin = 0.005;

// The cursor's value: its text, or the extreme run moved outward by the margin.
double CursorValue(int textStatus, const std::string& text, std::optional<double> extreme, double direction) {
  if (textStatus == 0) {
    if (std::optional<double> value = ReadValueText(text)) return *value;
  }
  // No valid run, or an extreme of exactly zero, leaves the cursor without a value. Otherwise a
  // largest run of 2.0 gives an upper cursor of 2.0 + 0.005 × 2.0 = 2.01.
  if (!extreme || *extreme == 0) return kNoValue;
  return *extreme + direction * kCursorMargin * *extreme;
}

std::string NumberText(double value) {
  if (value == kNoValue) return {};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.14g", value);
  return buffer;
}

std::string PercentText(double value) {
  if (value == kNoValue) return {};
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%lf%%", value);
  return buffer;
}

}  // namespace

void SetStatistics(CMonteSpecification& specification) {
  std::vector<double> runs;
  specification.getResults(runs);
  std::string text;
  // min and max share one text buffer, so the lower cursor must be worked out before max
  // overwrites the text.
  int minStatus = specification.min(text);
  double lo = CursorValue(minStatus, text, SmallestValidRun(runs), -1);
  int maxStatus = specification.max(text);
  double hi = CursorValue(maxStatus, text, LargestValidRun(runs), +1);

  RunStatistics figures = ComputeRunStatistics(runs, lo, hi, false);
  specification.setYield(PercentText(figures.yield).c_str());
  specification.setMean(NumberText(figures.mean).c_str());
  specification.setStdDev(NumberText(figures.stdDeviation).c_str());
  specification.setMedian(NumberText(figures.median).c_str());
  specification.set3Sigma(PercentText(figures.threeSigma).c_str());
  specification.set6Sigma(PercentText(figures.sixSigma).c_str());
}

}  // namespace corvant::server::montecarlo
