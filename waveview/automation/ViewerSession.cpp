/*
 * Carries out each request on one window, made when something is first shown. The show requests
 * stop any following, read their files through the data helpers, and gather curves into plots by
 * title, together with their problems and the first failure code. They end in Present, which
 * fills, titles and brings forward the window and keeps the problems' text; OpenFiles may instead
 * keep the plots already shown. Only ShowTraces starts the follower, whose callback runs Traces
 * again as an update. The flags waiting_ and openedByHand_ decide what RunEnded and Disconnect
 * still do.
 */
#include "waveview/automation/ViewerSession.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "server/eval/MeasurementExpression.h"
#include "waveview/data/DataFiles.h"
#include "waveview/data/RequestText.h"
#include "waveview/widgets/PlotWidget.h"
#include "waveview/widgets/ViewerWindow.h"

namespace corvant::waveview {

namespace {

namespace fs = std::filesystem;

// A session's destructor clears it only while it still points at that session; SetCurrent replaces
// it unchecked.
ViewerSession* g_current = nullptr;

std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

std::string ValueText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The problems of one request and the code of its first failure.
class Problems {
 public:
  // Only the first code is kept: Add(3, ...) then Add(2, ...) leaves Failure() at 3, while every
  // text is kept.
  void Add(long code, std::string text) {
    if (failure_ == kShown) failure_ = code;
    texts_.push_back(std::move(text));
  }
  long Failure() const { return failure_; }
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  long failure_ = kShown;
  std::vector<std::string> texts_;
};

// Data files read once per request.
class RunCache {
 public:
  // A failed read is stored as an empty list, so later loads of that path answer null without
  // reading or reporting it again.
  const std::vector<server::SimDataRun>* Load(const std::string& path, Problems& problems) {
    auto found = files_.find(path);
    if (found == files_.end()) {
      std::vector<server::SimDataRun> runs;
      std::string error;
      if (!LoadRuns(path, runs, error)) {
        problems.Add(kFileUnreadable, error);
        runs.clear();
      }
      found = files_.emplace(path, std::move(runs)).first;
    }
    return found->second.empty() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, std::vector<server::SimDataRun>> files_;
};

// The plots of a request in the order their titles first come.
class PlotSet {
 public:
  // The first call with a title fixes the plot's kind and x name; later calls join it whatever
  // they pass. Titles amp, filt, amp give two plots, with amp holding two curves.
  PlotModel& Plot(const std::string& title, XKind kind, const std::string& xName) {
    for (PlotModel& plot : plots_)
      if (plot.Title() == title) return plot;
    return plots_.emplace_back(title, kind, xName);
  }
  std::vector<PlotModel> Take() { return std::move(plots_); }

 private:
  std::vector<PlotModel> plots_;
};

// Blank means -1, the latest run; otherwise only a whole number that is -1 or at least 1 passes,
// so "0", "-2", "2x" and " 2" fail.
bool ParseSection(const std::string& text, int& section) {
  if (text.empty()) {
    section = -1;
    return true;
  }
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), section);
  return error == std::errc() && end == text.data() + text.size() && (section == -1 || section >= 1);
}

std::string Joined(const std::vector<std::string>& lines, const char* separator = "\n") {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : separator) + line;
  return text;
}

std::string At(const std::vector<std::string>& list, std::size_t i) { return i < list.size() ? list[i] : std::string(); }

// The mode of a request that shows the same traces again, keeping the zoom.
constexpr short kUpdateMode = 10;

// The data files of the rows that show a run's newest data.
std::vector<std::string> LiveDataFiles(const TracesRequest& request) {
  const std::vector<std::string> traces = SplitList(request.traces);
  const std::vector<std::string> sections = SplitList(request.sections);
  const std::vector<std::string> dataFiles = QuotedEntries(request.dataFiles);
  std::vector<std::string> files;
  for (std::size_t row = 0; row < traces.size(); ++row) {
    int section = 0;
    // Only rows with a trace, a data file and section -1 (blank counts as -1) are followed:
    // sections "-1;2;" follow the first and third rows.
    if (traces[row].empty() || At(dataFiles, row).empty() || !ParseSection(At(sections, row), section) ||
        section != -1)
      continue;
    files.push_back(ClientPath(At(dataFiles, row)));
  }
  return files;
}

// Whether a run asks, not a person: every row either follows the newest
// data of a run or announces the data a run is about to write, where a
// person's request names the runs to show.
bool FollowsARun(const TracesRequest& request) {
  const std::vector<std::string> traces = SplitList(request.traces);
  const std::vector<std::string> sections = SplitList(request.sections);
  for (std::size_t row = 0; row < traces.size(); ++row) {
    int section = 0;
    if (!traces[row].empty() && (!ParseSection(At(sections, row), section) || section != -1)) return false;
  }
  return true;
}

}  // namespace

ViewerSession::ViewerSession() = default;

ViewerSession::~ViewerSession() {
  if (g_current == this) g_current = nullptr;
}

ViewerSession* ViewerSession::Current() { return g_current; }

void ViewerSession::SetCurrent(ViewerSession* session) { g_current = session; }

bool ViewerSession::WindowShown() const { return window_ && window_->isVisible(); }

// Clears waiting_, so a caller showing a wait must set it again afterwards. With kStay the
// contents change, but the window is neither shown nor raised.
long ViewerSession::Present(const std::string& title, std::vector<PlotModel> plots,
                            const std::vector<std::string>& problems, long failure, bool keepZoom, Front front) {
  waiting_ = false;
  // Files the person opens from the window go to OpenFiles; the session owns the window, so the
  // captured this outlives it.
  if (!window_) window_ = std::make_unique<ViewerWindow>([this](const std::string& path) { OpenFiles({path}); });
  window_->setWindowTitle(QString::fromStdString(title + " - Corvant Waveform Viewer"));
  window_->ShowPlots(std::move(plots), keepZoom);
  window_->ShowMessage(Joined(problems));
  // The window's message has one problem per line; LastProblem joins them with spaces.
  lastProblem_ = Joined(problems, " ");
  if (front == Front::kStay) return failure;
  const bool activate = front == Front::kActivate;
  // A minimised window comes back: what was asked for is seen.
  Qt::WindowStates state = window_->windowState().setFlag(Qt::WindowMinimized, false);
  window_->setWindowState(activate ? state | Qt::WindowActive : state);
  window_->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  window_->show();
  window_->raise();
  if (activate) window_->activateWindow();
  return failure;
}

std::vector<PlotModel> ViewerSession::ShownPlots() const {
  std::vector<PlotModel> plots;
  if (window_)
    for (const PlotWidget* plot : window_->Plots()) plots.push_back(plot->Model());
  return plots;
}

long ViewerSession::ShowTraces(const TracesRequest& request) {
  // Stopping first keeps a change of the old files from running an older request after this one.
  follower_.Stop();
  openedByHand_ = false;
  const bool runs = FollowsARun(request);
  // The rest of a run's display (its updates, its end) goes to a window its
  // person closed without bringing it back, nor following the run for it:
  // the next run's first display, or a request of the person's, shows it.
  const bool closed = runs && request.mode % 10 == 0 && window_ && !window_->isVisible();
  // A person's request takes the keyboard, a run's request only raises the window, and a run's
  // update to a closed window leaves it hidden.
  const long result = Traces(request, closed ? Front::kStay : runs ? Front::kRaise : Front::kActivate);
  // Nothing is followed then, so the hidden window is left alone until the next request.
  if (closed) return result;
  if (const std::vector<std::string> live = LiveDataFiles(request); !live.empty()) {
    TracesRequest update = request;
    // As mode 10, each change of the files reads the traces again with the zoom kept, and kStay
    // leaves the window where it is.
    update.mode = kUpdateMode;
    follower_.Follow(live, [this, update] { Traces(update, Front::kStay); });
  }
  return result;
}

// Rows are counted by the simulation list. Each row needs a data file and may only announce data;
// otherwise it must have a valid section, a readable file and a trace. A failure adds a problem
// and skips the row.
long ViewerSession::Traces(const TracesRequest& request, Front front) {
  const std::vector<std::string> simulations = SplitList(request.simulationFiles);
  const std::vector<std::string> traces = SplitList(request.traces);
  const std::vector<std::string> sections = SplitList(request.sections);
  const std::vector<std::string> references = SplitList(request.references);
  const std::vector<std::string> waveforms = SplitList(request.referenceWaveforms);
  const std::vector<std::string> dataFiles = QuotedEntries(request.dataFiles);
  Problems problems;
  // An empty list still goes on to show an empty window answering kBadRequest.
  if (simulations.empty()) problems.Add(kBadRequest, "The request names no simulation profile.");
  std::set<std::string> unreadable;
  PlotSet plots;
  std::vector<std::string> waiting;
  for (std::size_t row = 0; row < simulations.size(); ++row) {
    const std::string profile = Stem(ClientPath(simulations[row]));
    const std::string trace = At(traces, row);
    const std::string dataFile = At(dataFiles, row);
    if (dataFile.empty()) {
      problems.Add(kBadRequest, "The request names no data file for " + profile + ".");
      continue;
    }
    // A row without a trace announces the data a run is about to write.
    if (trace.empty()) {
      waiting.push_back(ClientPath(dataFile));
      continue;
    }
    int section = -1;
    if (!ParseSection(At(sections, row), section)) {
      problems.Add(kBadRequest, "'" + At(sections, row) + "' is not a data section.");
      continue;
    }
    const std::string path = ClientPath(dataFile);
    // Later rows on a file already found unreadable are skipped without another message.
    if (unreadable.count(path)) continue;
    server::SimDataRun run;
    std::string error;
    const SectionLoad loaded = LoadSection(path, section, run, error);
    if (loaded == SectionLoad::kFileUnreadable) {
      // Said once for the rows that share the file.
      unreadable.insert(path);
      problems.Add(kFileUnreadable, error);
      continue;
    }
    Curve curve;
    if (loaded != SectionLoad::kLoaded ||
        !TraceCurve(run, trace, trace + " (run " + std::to_string(run.run) + ")", curve, error)) {
      problems.Add(kTraceUnavailable, profile + ": " + error);
      continue;
    }
    PlotModel& plot = plots.Plot(profile, KindOfRun(run), run.waveforms.scale.name);
    plot.AddCurve(std::move(curve));
    // A reference that fails to load loses only its own curve; the row's simulated curve is
    // already on the plot.
    if (const std::string reference = At(references, row); !reference.empty()) {
      Curve measured;
      XKind kind;
      const std::string column = At(waveforms, row);
      if (!LoadColumnCurve(ClientPath(reference), column, measured, kind, error)) {
        problems.Add(kFileUnreadable, error);
        continue;
      }
      measured.name = column + " (reference)";
      plot.AddCurve(std::move(measured));
    }
  }
  std::vector<PlotModel> shown = plots.Take();
  // The wait is shown only when no plot came, some row announced data and nothing failed; one
  // failed row shows its problem instead.
  if (shown.empty() && !waiting.empty() && problems.Texts().empty()) {
    std::string files;
    for (const std::string& file : waiting) files += "\n" + file;
    // The plots shown stay, zoom and all, until the run's data come.
    Present("Waiting for data", ShownPlots(), {"Waiting for the run to write its data:" + files}, kShown, true, front);
    // Set after Present, which clears it.
    waiting_ = true;
    // A wait is no problem.
    lastProblem_.clear();
    return kShown;
  }
  // Only an update keeps the zoom; modes 1 and 2 do not.
  return Present("Traces", std::move(shown), problems.Texts(), problems.Failure(), request.mode % 10 == 0, front);
}

// Flag 0 shows a columns file; flag 1 plots the trace over the chosen runs of a data file read
// once; other flags only report kBadRequest.
long ViewerSession::ShowPlot(const std::string& file, const std::string& trace, short flag, const std::string& runs) {
  follower_.Stop();
  openedByHand_ = false;
  const std::string path = ClientPath(file);
  Problems problems;
  std::vector<PlotModel> shown;
  if (flag == 0) {
    PlotModel plot;
    std::string error;
    if (LoadColumnsPlot(path, plot, error)) {
      shown.push_back(std::move(plot));
    } else {
      problems.Add(kFileUnreadable, error);
    }
    return Present(trace.empty() ? Stem(path) : trace, std::move(shown), problems.Texts(), problems.Failure(), false);
  }
  std::vector<ListedRun> selected;
  // The run list is parsed only for flag 1; the || stops at any other flag.
  if (flag != 1 || !ParseRunList(runs, selected)) {
    problems.Add(kBadRequest, flag != 1 ? "The plot request has an unknown flag " + std::to_string(flag) + "."
                                        : "'" + runs + "' is not a list of runs.");
    return Present("Plot", {}, problems.Texts(), problems.Failure(), false);
  }
  RunCache cache;
  // Null when the file is unreadable or holds no run, its problem already added; shown then stays
  // empty.
  if (const std::vector<server::SimDataRun>* all = cache.Load(path, problems)) {
    // No runs listed means every run in the file's order, none of them labelled.
    if (selected.empty())
      for (const server::SimDataRun& run : *all) selected.push_back({run.run, {}});
    PlotSet plots;
    const std::string title = fs::path(path).parent_path().filename().string() + ": " + trace;
    for (const ListedRun& listed : selected) {
      const server::SimDataRun* run = FindRun(*all, listed.run);
      // The plotter counts its runs from 1 where it shows them.
      const std::string name =
          listed.label.empty() ? trace + " (run " + std::to_string(listed.run + 1) + ")" : listed.label;
      Curve curve;
      std::string error;
      if (!run) {
        problems.Add(kTraceUnavailable, "The data file " + path + " has no run " + std::to_string(listed.run) + ".");
      } else if (!TraceCurve(*run, trace, name, curve, error)) {
        problems.Add(kTraceUnavailable, error);
      } else {
        plots.Plot(title, KindOfRun(*run), run->waveforms.scale.name).AddCurve(std::move(curve));
      }
    }
    shown = plots.Take();
  }
  return Present(trace, std::move(shown), problems.Texts(), problems.Failure(), false);
}

// The measurement's vectors are listed before any file is read, so a measurement that cannot be
// parsed reads nothing; any load short of kLoaded counts as kFileUnreadable.
long ViewerSession::OpenTroubleshoot(const std::string& folder, const std::string& file, const std::string& measurement) {
  follower_.Stop();
  openedByHand_ = false;
  const std::string path = ClientPath(file, folder);
  Problems problems;
  std::vector<PlotModel> shown;
  std::vector<std::string> vectors;
  std::string error;
  server::SimDataRun run;
  if (!server::NeededVectors(measurement, vectors, error)) {
    problems.Add(kTraceUnavailable, "The measurement " + measurement + " cannot be read: " + error);
  } else if (LoadSection(path, -1, run, error) != SectionLoad::kLoaded) {
    problems.Add(kFileUnreadable, error);
  } else {
    double value = 0;
    std::string title = measurement + " (run " + std::to_string(run.run) + ")";
    // A value that cannot be evaluated goes into the title, not the problems: "gain (run 4) =
    // 12.5", or "gain (run 4): " followed by the reason.
    title += server::EvaluateMeasurement(measurement, run.waveforms, value, error) ? " = " + ValueText(value)
                                                                                   : ": " + error;
    PlotModel plot(title, KindOfRun(run), run.waveforms.scale.name);
    // Each missing vector is its own problem; the plot is shown even without curves.
    for (const std::string& name : vectors) {
      if (const server::WaveformVector* vector = run.waveforms.Find(name)) {
        plot.AddCurve(Curve{name, run.waveforms.scale.real, vector->real, vector->imag});
      } else {
        problems.Add(kTraceUnavailable, "The run has no vector " + name + ".");
      }
    }
    shown.push_back(std::move(plot));
  }
  return Present("Troubleshoot " + measurement, std::move(shown), problems.Texts(), problems.Failure(), false);
}

// Answers 0 and changes nothing unless the session waits for the run's data.
long ViewerSession::RunEnded(const std::string& reason) {
  if (!waiting_) return kShown;
  follower_.Stop();
  // The window stays where it is, with the plots and zoom kept and this message in place of the
  // wait.
  Present("Run ended", ShownPlots(), {reason.empty() ? "The run has ended." : "The run has ended: " + reason}, kShown,
          true, Front::kStay);
  lastProblem_.clear();
  return kShown;
}

long ViewerSession::Disconnect() {
  // What the person opened by hand is theirs, and stays.
  if (openedByHand_) return kShown;
  follower_.Stop();
  waiting_ = false;
  lastProblem_.clear();
  if (window_) {
    // Hidden and emptied, not destroyed, so the next request reuses the window.
    window_->hide();
    window_->RemovePlots();
    window_->ShowMessage({});
  }
  return kShown;
}

// A .dat file shows every vector of its latest run. Other files are read as columns and merged
// into the plot titled by their file name, so same-named files from two folders share one plot.
// The ".dat" test is case-sensitive.
long ViewerSession::OpenFiles(const std::vector<std::string>& paths) {
  follower_.Stop();
  Problems problems;
  PlotSet plots;
  for (const std::string& given : paths) {
    const std::string path = ClientPath(given);
    if (fs::path(path).extension() == ".dat") {
      server::SimDataRun run;
      std::string error;
      if (LoadSection(path, -1, run, error) != SectionLoad::kLoaded) {
        problems.Add(kFileUnreadable, error);
        continue;
      }
      PlotModel& plot = plots.Plot(fs::path(path).filename().string() + " (run " + std::to_string(run.run) + ")",
                                   KindOfRun(run), run.waveforms.scale.name);
      for (Curve& curve : RunCurves(run)) plot.AddCurve(std::move(curve));
      continue;
    }
    PlotModel plot;
    std::string error;
    if (!LoadColumnsPlot(path, plot, error)) {
      problems.Add(kFileUnreadable, error);
      continue;
    }
    PlotModel& shown = plots.Plot(plot.Title(), plot.Kind(), plot.XName());
    for (const Curve& curve : plot.Curves()) shown.AddCurve(curve);
  }
  std::vector<PlotModel> shown = plots.Take();
  // Without plots already shown, the empty result goes through Present; here openedByHand_ is left
  // as it was.
  if (shown.empty() && window_ && !window_->Plots().empty()) {
    // Files that show nothing leave the plots shown as they are.
    window_->ShowMessage(Joined(problems.Texts()));
    lastProblem_ = Joined(problems.Texts(), " ");
    return problems.Failure();
  }
  const std::string title = paths.size() == 1 ? fs::path(paths[0]).filename().string() : "Files";
  const long result = Present(title, std::move(shown), problems.Texts(), problems.Failure(), false);
  // Set even when nothing could be shown, so Disconnect then leaves the window to the person.
  openedByHand_ = true;
  return result;
}

}  // namespace corvant::waveview
