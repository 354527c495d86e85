#pragma once
// The files the viewer shows, read into curves: the simulation data files
// the analyses write (runs of waveforms, server/services/SimDataFile.h), with
// trace expressions evaluated over a run as the server evaluates them; and
// the files of named columns: the parametric plotter's plot files
// ("CurrentPlot<n>.csd": X, Y, the curve parameter when there is one, and
// the run of each row) and the curve-fit reference files (the sweep, then
// one column per waveform). Every failure is false with a text that names
// the file; nothing is read past the size limit.

#include <cstdint>
#include <string>
#include <vector>

#include "server/services/SimDataFile.h"
#include "waveview/plot/PlotModel.h"

namespace corvant::waveview {

inline constexpr std::uintmax_t kMaxDataFileSize = std::uintmax_t{1} << 30;

// The runs of a simulation data file (at least one).
bool LoadRuns(const std::string& path, std::vector<server::SimDataRun>& runs, std::string& error);

enum class SectionLoad { kLoaded, kFileUnreadable, kNoSection };
// The run a data section of the file names: -1 the last run of the file,
// n >= 1 the nth. Only that run is read, so that a file of many runs (a
// long optimization) is shown as fast as one of a few, whatever its size.
SectionLoad LoadSection(const std::string& path, int section, server::SimDataRun& run, std::string& error);
// The run that carries this run number; null when the file has none.
const server::SimDataRun* FindRun(const std::vector<server::SimDataRun>& runs, int run);

// The X kind of a run's scale.
XKind KindOfRun(const server::SimDataRun& run);
// The expression's trace over the run, named as given.
bool TraceCurve(const server::SimDataRun& run, const std::string& expression, const std::string& name, Curve& curve,
                std::string& error);
// Every vector of the run, by its name.
std::vector<Curve> RunCurves(const server::SimDataRun& run);

// A file of named columns as one plot: the first column is X. With a "run"
// column (a plot file), a plot over time or frequency has a curve per run
// (named by the run counted from 1), any other a curve per value of the curve
// parameter (or one curve without one); without it, every further column is
// a curve. A file of another kind is "not a waveform file", with the line at
// fault.
bool LoadColumnsPlot(const std::string& path, PlotModel& plot, std::string& error);
// One column of such a file as a curve over its first column, and the kind of
// that column.
bool LoadColumnCurve(const std::string& path, const std::string& column, Curve& curve, XKind& kind,
                     std::string& error);

}  // namespace corvant::waveview
