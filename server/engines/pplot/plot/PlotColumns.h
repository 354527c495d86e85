#pragma once
// The data of one plot, as the columns of its plot file "CurrentPlot<n>.csd"
// (a value table, ValueTable.h): the X item, the Y item, the curve parameter
// when the plot has one, and "run", the run (from 0) each row comes from, so
// that curves can be told apart in any case. A plot of measurements has one
// row per drawn run, sorted by curve and X, leaving out a run whose X or Y
// value is a failed run's marker; a plot over the scale has one row per point
// of each drawn run's trace (a complex trace by its magnitude).

#include <cstddef>
#include <string>
#include <vector>

#include "server/engines/pplot/plot/PlotSelection.h"
#include "server/waveform/WaveformSet.h"

namespace corvant::server::pplot {

// The comment lines naming the plot and its items.
std::vector<std::string> PlotComments(const std::string& plotName, const PlotRoles& roles);

// A plot of measurements over the runs given.
std::vector<RunValues> MeasurementColumns(const PlotRoles& roles, const std::vector<RunValues>& runValues,
                                          const std::vector<std::size_t>& runs);

// One drawn run's trace over its scale.
struct RunTrace {
  std::size_t run = 0;
  WaveformVector scale;
  WaveformVector trace;
};

// A trace's values in each run, as the measurement view's Min and Max read
// them: the run's smallest and largest value one after the other (a complex
// trace by its magnitude, as plots draw it), runs in order; none for a run
// without a trace.
std::vector<double> TraceExtremes(const std::vector<RunTrace>& traces);
// One run's pair appended; nothing for an empty trace.
void AppendTraceExtremes(const WaveformVector& trace, std::vector<double>& values);

// A plot of traces, the X column named after the scale.
std::vector<RunValues> TraceColumns(const PlotRoles& roles, const std::vector<RunValues>& runValues,
                                    const std::vector<RunTrace>& traces);

}  // namespace corvant::server::pplot
