#pragma once
// What the viewer is asked to show, carried out on its window: the traces
// of optimizer runs (with curve-fit references), the parametric plotter's
// plots, a run opened for troubleshooting, and files opened by hand. Each
// request answers 0 when everything it asked for is shown; otherwise the
// window shows what it could together with a message saying what could not
// be shown, and the request answers one of the failure codes below.
//
// A traces request for a run's newest data (section -1, the live display of
// a run that goes on) keeps showing the newest: as the run writes its data
// files, the traces are read again, the zoom kept, until another request
// comes. A window the person closed during a run stays closed for the rest
// of that run's display.

#include <memory>
#include <string>
#include <vector>

#include "waveview/automation/FileFollower.h"
#include "waveview/plot/PlotModel.h"

namespace corvant::waveview {

class ViewerWindow;

enum ViewerResult : long {
  kShown = 0,
  kBadRequest = 1,        // the request's texts do not say what to show
  kFileUnreadable = 2,    // a file is missing, unreadable or of another kind
  kTraceUnavailable = 3,  // a run, trace or measurement is not in the data
};

// The six texts of a traces request, as lists with one entry per row.
struct TracesRequest {
  std::string simulationFiles;     // ";" list of the rows' simulation profiles
  std::string traces;              // ";" list of trace expressions (blank: the row only announces its data)
  std::string sections;            // ";" list of data sections ("-1": the file's latest run)
  std::string references;          // ";" list of converted reference files (blank: none)
  std::string referenceWaveforms;  // ";" list of the reference files' columns
  std::string dataFiles;           // the rows' data files, each in quotes, one after another
  short mode = 1;                  // units 0: an update that keeps the zoom; 1, 2: a new display
};

class ViewerSession {
 public:
  ViewerSession();
  ~ViewerSession();
  ViewerSession(const ViewerSession&) = delete;
  ViewerSession& operator=(const ViewerSession&) = delete;

  long ShowTraces(const TracesRequest& request);
  // flag 1: the trace over the runs of a simulation data file (run numbers
  // separated by blanks, each with the name of its curve in quotes when the
  // client gives one; none for all); flag 0: a plot file.
  long ShowPlot(const std::string& file, const std::string& trace, short flag, const std::string& runs);
  // The vectors a measurement reads, over the latest run of the data file
  // (relative to the folder), with the measurement's value.
  long OpenTroubleshoot(const std::string& folder, const std::string& file, const std::string& measurement);
  // The run whose data the session waits for has ended, having written
  // none for it to show (a start that failed, a run with no live display):
  // the wait says so, with the reason when there is one. Anything else
  // shown stays.
  long RunEnded(const std::string& reason);
  // Closes what the session shows for its clients; files the person opened
  // by hand since (OpenFiles) stay.
  long Disconnect();
  // Files given on the command line or picked with Open: a simulation data
  // file shows every vector of its latest run, any other file its columns.
  long OpenFiles(const std::vector<std::string>& paths);

  // Null until something was shown.
  ViewerWindow* Window() const { return window_.get(); }
  bool WindowShown() const;
  // What the last request could not show, each problem a sentence; empty
  // when it showed everything.
  const std::string& LastProblem() const { return lastProblem_; }
  // Whether the traces shown follow the data files of a run.
  bool Following() const { return follower_.Following(); }
  // Whether the session shows only that it waits for a run's data.
  bool Waiting() const { return waiting_; }

  // The session the served objects act on; the program sets it.
  static ViewerSession* Current();
  static void SetCurrent(ViewerSession* session);

 private:
  // How a request's answer is shown: where it is (an update of what the
  // window follows), in front, or in front with the keyboard (a person's
  // request). A run's own display comes in front without the keyboard,
  // which stays with the program whose keys (Pause, Resume) the person
  // goes on using.
  enum class Front { kStay, kRaise, kActivate };
  // Shows the request's traces.
  long Traces(const TracesRequest& request, Front front);
  // What the window shows now, to show again beside a new message.
  std::vector<PlotModel> ShownPlots() const;
  long Present(const std::string& title, std::vector<PlotModel> plots, const std::vector<std::string>& problems,
               long failure, bool keepZoom, Front front = Front::kActivate);

  std::unique_ptr<ViewerWindow> window_;
  FileFollower follower_;
  std::string lastProblem_;
  bool waiting_ = false;
  // What is shown was opened by hand, not asked for by a client.
  bool openedByHand_ = false;
};

}  // namespace corvant::waveview
