/*
 * Builds the columns of one plot file and the comment lines above them. MeasurementColumns takes
 * one value per run from the run values, drops runs whose X or Y is not a valid value, and orders
 * the rest by curve value and then X. TraceColumns writes one row per point of each trace, in
 * trace order. Both use EmptyColumns for the layout and AddRow to fill it, so every row has the
 * same cells. PlotComments names the roles and held values, and TraceExtremes gives each trace's
 * smallest and largest value.
 */
#include "server/engines/pplot/plot/PlotColumns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "montecarlo/stats/RunValues.h"

namespace corvant::server::pplot {

namespace {

using corvant::montecarlo::IsValidRunValue;

// The columns' skeleton: X, Y, the curve parameter when there is one, run.
std::vector<RunValues> EmptyColumns(const PlotRoles& roles, const std::string& xName) {
  // AddRow depends on this order: X at 0, Y at 1, the curve parameter at 2 when there is one, and
  // run last.
  std::vector<RunValues> columns = {{xName, {}}, {roles.y, {}}};
  if (!roles.curves.empty()) columns.push_back({roles.curves, {}});
  columns.push_back({"run", {}});
  return columns;
}

void AddRow(std::vector<RunValues>& columns, double x, double y, const RunValues* curves, std::size_t run) {
  columns[0].values.push_back(x);
  columns[1].values.push_back(y);
  // A run past the curve parameter's values gets 0.0 as its curve cell.
  if (curves != nullptr) columns[2].values.push_back(run < curves->values.size() ? curves->values[run] : 0.0);
  columns.back().values.push_back(static_cast<double>(run));
}

}  // namespace

std::vector<std::string> PlotComments(const std::string& plotName, const PlotRoles& roles) {
  std::vector<std::string> comments = {"Corvant plot: " + plotName, "X-Axis: " + roles.x, "Y-Axis: " + roles.y};
  if (!roles.curves.empty()) comments.push_back("Parameter: " + roles.curves);
  for (const HeldValue& held : roles.held) {
    char value[32];
    // Writes up to 14 significant digits, so 1000 appears as "1000" and 1e-08 as "1e-08".
    std::snprintf(value, sizeof value, "%.14g", held.value);
    comments.push_back("Constant: " + held.name + "=" + value);
  }
  return comments;
}

std::vector<RunValues> MeasurementColumns(const PlotRoles& roles, const std::vector<RunValues>& runValues,
                                          const std::vector<std::size_t>& runs) {
  const RunValues* x = FindRunValues(runValues, roles.x);
  const RunValues* y = FindRunValues(runValues, roles.y);
  const RunValues* curves = roles.curves.empty() ? nullptr : FindRunValues(runValues, roles.curves);
  // A missing item, or a run past its values, gives NaN instead of reading out of range.
  auto valueOf = [](const RunValues* item, std::size_t run) {
    return item != nullptr && run < item->values.size() ? item->values[run] : std::nan("");
  };
  std::vector<std::size_t> drawn;
  for (std::size_t run : runs) {
    if (IsValidRunValue(valueOf(x, run)) && IsValidRunValue(valueOf(y, run))) drawn.push_back(run);
  }
  // When there is a curve parameter, runs sort by its value first and then by X. The sort is
  // stable, so ties keep run order. For example, runs 0, 1 and 2 with curves 2, 1, 1 and X 5, 3, 4
  // come out as 1, 2, 0.
  std::stable_sort(drawn.begin(), drawn.end(), [&](std::size_t a, std::size_t b) {
    double curveA = valueOf(curves, a), curveB = valueOf(curves, b);
    if (curves != nullptr && curveA != curveB) return curveA < curveB;
    return valueOf(x, a) < valueOf(x, b);
  });
  std::vector<RunValues> columns = EmptyColumns(roles, roles.x);
  for (std::size_t run : drawn) AddRow(columns, valueOf(x, run), valueOf(y, run), curves, run);
  return columns;
}

// The first point sets both low and high, so the initial zeros never count. A complex trace is
// measured by its magnitude at each index.
void AppendTraceExtremes(const WaveformVector& trace, std::vector<double>& values) {
  const std::size_t points = trace.real.size();
  if (points == 0) return;
  double low = 0, high = 0;
  for (std::size_t i = 0; i < points; ++i) {
    const double y = trace.IsComplex() ? std::abs(trace.At(i)) : trace.real[i];
    low = i == 0 ? y : std::min(low, y);
    high = i == 0 ? y : std::max(high, y);
  }
  values.push_back(low);
  values.push_back(high);
}

std::vector<double> TraceExtremes(const std::vector<RunTrace>& traces) {
  std::vector<double> values;
  // An empty trace adds no pair, so the pairs only line up with traces when every trace has
  // points.
  for (const RunTrace& trace : traces) AppendTraceExtremes(trace.trace, values);
  return values;
}

std::vector<RunValues> TraceColumns(const PlotRoles& roles, const std::vector<RunValues>& runValues,
                                    const std::vector<RunTrace>& traces) {
  const RunValues* curves = roles.curves.empty() ? nullptr : FindRunValues(runValues, roles.curves);
  // With no traces, the X column keeps the X role's name.
  std::vector<RunValues> columns = EmptyColumns(roles, traces.empty() ? roles.x : traces.front().scale.name);
  for (const RunTrace& trace : traces) {
    // Stops at the shorter of scale and trace, so a mismatched pair never reads past either one.
    std::size_t points = std::min(trace.scale.real.size(), trace.trace.real.size());
    for (std::size_t i = 0; i < points; ++i) {
      double y = trace.trace.IsComplex() ? std::abs(trace.trace.At(i)) : trace.trace.real[i];
      AddRow(columns, trace.scale.real[i], y, curves, trace.run);
    }
  }
  return columns;
}

}  // namespace corvant::server::pplot
