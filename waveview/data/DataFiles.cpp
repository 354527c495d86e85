/*
 * Reads the viewer's inputs: simulation data files through the server's reader, whole or one run
 * at a time, and column text files parsed as curve-fit reference tables. These become curves per
 * column, per run or per swept value. Each loader checks the path first, and on failure answers
 * false or a failing SectionLoad with a sentence in error.
 */
#include "waveview/data/DataFiles.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "foundation/types/SweptValueLabel.h"
#include "server/eval/MeasurementExpression.h"
#include "server/services/CurveFitReference.h"

namespace corvant::waveview {

namespace {

namespace fs = std::filesystem;

// A readable regular file, within the size limit when it is read whole.
bool CheckFile(const std::string& path, std::string& error, bool readWhole = true) {
  // The error_code forms keep a missing or inaccessible path from throwing; an error or a
  // not-found status both count as missing.
  std::error_code code;
  const fs::file_status status = fs::status(path, code);
  if (code || !fs::exists(status)) {
    error = "The file " + path + " does not exist.";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    error = path + " is not a file.";
    return false;
  }
  // Only whole reads are size-limited, so LoadSection opens large files; a size that cannot be
  // read counts as too large.
  if (readWhole && (fs::file_size(path, code) > kMaxDataFileSize || code)) {
    error = "The file " + path + " is too large to show.";
    return false;
  }
  return true;
}

bool ReadText(const std::string& path, std::string& text, std::string& error) {
  if (!CheckFile(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  // An empty file is read as empty, not as a failure.
  std::string read((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A stream that did not open reads nothing, so that is only caught here, after the read.
  if (!file.is_open() || file.bad()) {
    error = "The file " + path + " cannot be read.";
    return false;
  }
  text = std::move(read);
  return true;
}

std::string RunNumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

Curve ColumnCurve(const std::string& name, const std::vector<double>& x, const std::vector<double>& y) {
  return Curve{name, x, y, {}};
}

}  // namespace

// A file the reader accepts that holds no run is still a failure.
bool LoadRuns(const std::string& path, std::vector<server::SimDataRun>& runs, std::string& error) {
  if (!CheckFile(path, error)) return false;
  std::string reason;
  if (!server::ReadSimData(path, runs, reason)) {
    error = "The data file cannot be read: " + reason;
    return false;
  }
  if (runs.empty()) {
    error = "The data file " + path + " holds no run.";
    return false;
  }
  return true;
}

// Sections count from 1, with -1 the latest: with 5 runs, 5 and -1 both read index 4, and 6
// answers kNoSection rather than kFileUnreadable.
SectionLoad LoadSection(const std::string& path, int section, server::SimDataRun& run, std::string& error) {
  if (!CheckFile(path, error, false)) return SectionLoad::kFileUnreadable;
  server::SimDataReader reader;
  std::string reason;
  if (!reader.Open(path, reason)) {
    error = "The data file cannot be read: " + reason;
    return SectionLoad::kFileUnreadable;
  }
  const std::size_t count = reader.RunCount();
  if (count == 0) {
    error = "The data file " + path + " holds no run.";
    return SectionLoad::kFileUnreadable;
  }
  if (section != -1 && (section < 1 || static_cast<std::size_t>(section) > count)) {
    error = "The data file has no section " + std::to_string(section) + ".";
    return SectionLoad::kNoSection;
  }
  if (!reader.ReadRun(section == -1 ? count - 1 : static_cast<std::size_t>(section) - 1, run, reason)) {
    error = "The data file cannot be read: " + reason;
    return SectionLoad::kFileUnreadable;
  }
  return SectionLoad::kLoaded;
}

// Matches the run field, not the position; with duplicates the first wins, and no match gives
// null.
const server::SimDataRun* FindRun(const std::vector<server::SimDataRun>& runs, int run) {
  auto found = std::find_if(runs.begin(), runs.end(), [run](const server::SimDataRun& entry) { return entry.run == run; });
  return found == runs.end() ? nullptr : &*found;
}

XKind KindOfRun(const server::SimDataRun& run) {
  switch (run.waveforms.kind) {
    case server::AnalysisKind::Transient: return XKind::Time;
    case server::AnalysisKind::Ac: return XKind::Frequency;
    default: return XKind::Other;
  }
}

bool TraceCurve(const server::SimDataRun& run, const std::string& expression, const std::string& name, Curve& curve,
                std::string& error) {
  server::WaveformVector trace;
  std::string reason;
  if (!server::EvaluateTraceExpression(expression, run.waveforms, trace, reason)) {
    error = "The trace " + expression + " cannot be shown: " + reason;
    return false;
  }
  curve = Curve{name, run.waveforms.scale.real, std::move(trace.real), std::move(trace.imag)};
  return true;
}

std::vector<Curve> RunCurves(const server::SimDataRun& run) {
  std::vector<Curve> curves;
  for (const server::WaveformVector& vector : run.waveforms.vectors)
    curves.push_back(Curve{vector.name, run.waveforms.scale.real, vector.real, vector.imag});
  return curves;
}

bool LoadColumnsPlot(const std::string& path, PlotModel& plot, std::string& error) {
  std::string text;
  if (!ReadText(path, text, error)) return false;
  server::CurveFitReference table;
  std::string reason;
  if (!server::ParseCurveFitReference(text, fs::path(path).filename().string(), table, reason)) {
    error = path + " is not a waveform file (" + reason + ").";
    return false;
  }
  const std::vector<std::string>& names = table.headings;
  const XKind kind = KindOfScale(names[0]);
  PlotModel read(fs::path(path).filename().string(), kind, names[0]);
  // A last column named run, in any case, counts only with at least three columns; otherwise every
  // column after the first is a curve over the first.
  const bool runColumn = names.size() >= 3 && strcasecmp(names.back().c_str(), "run") == 0;
  if (!runColumn) {
    for (std::size_t c = 1; c < names.size(); ++c) read.AddCurve(ColumnCurve(names[c], table.columns[0], table.columns[c]));
    plot = std::move(read);
    return true;
  }
  // Rows come grouped: by run over a scale, else by the curve parameter. The
  // file counts runs from 0; its curves are named by the runs counted from 1,
  // as the program's windows count them.
  const std::vector<double>& x = table.columns[0];
  const std::vector<double>& y = table.columns[1];
  // Time and frequency scales group by the run column; other scales with exactly four columns
  // group by the third, the curve parameter; any other file puts every row into one curve.
  const bool byRun = kind != XKind::Other;
  const bool byParameter = !byRun && names.size() == 4;
  const std::vector<double>& key = byRun ? table.columns.back() : table.columns[byParameter ? 2 : 0];
  std::map<double, Curve> curves;
  std::vector<double> order;
  for (std::size_t row = 0; row < x.size(); ++row) {
    const double group = byRun || byParameter ? key[row] : 0.0;
    // Rows join their group wherever they come, and order keeps groups first-seen rather than
    // sorted: runs 2, 0, 2, 1 give curves 2, 0, 1.
    auto [entry, added] = curves.try_emplace(group);
    if (added) {
      // With four columns a curve is named by the third column's value at its first row, even when
      // grouped by run; otherwise run group 0 is named after the second heading with " (run 1)",
      // and ungrouped rows take the second heading.
      order.push_back(group);
      // A curve parameter names each curve by its swept value.
      if (names.size() == 4) entry->second.name = core::SweptValueLabel(names[2], table.columns[2][row]);
      else entry->second.name = byRun ? names[1] + " (run " + RunNumberText(group + 1) + ")" : names[1];
    }
    entry->second.x.push_back(x[row]);
    // Only real parts are filled; column curves have no imaginary part.
    entry->second.re.push_back(y[row]);
  }
  for (double group : order) read.AddCurve(std::move(curves[group]));
  plot = std::move(read);
  return true;
}

// The column is matched case-insensitively against the names LoadColumnsPlot gives its curves, and
// the first match wins.
bool LoadColumnCurve(const std::string& path, const std::string& column, Curve& curve, XKind& kind,
                     std::string& error) {
  PlotModel plot;
  if (!LoadColumnsPlot(path, plot, error)) return false;
  for (const Curve& candidate : plot.Curves())
    if (strcasecmp(candidate.name.c_str(), column.c_str()) == 0) {
      curve = candidate;
      kind = plot.Kind();
      return true;
    }
  error = "The file " + path + " has no column " + column + ".";
  return false;
}

}  // namespace corvant::waveview
