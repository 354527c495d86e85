#pragma once
// How a run ends that the program no longer follows. While a close or a
// stop signal waits for the run it stopped, the run's reports reach nobody,
// and the program says its end itself; but a run that finished before the
// stop reached it (its results stored) was not stopped, and must not be
// said to be. The listener takes the place of the program's callbacks on
// the analysis's controller and hears whether the run said it was stopped,
// the codes it reported and the lines it said (where it stopped, its end).

#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/document/AnalysisType.h"

struct CQXServerLink;

namespace corvant::app {

class RunEndListener {
 public:
  // How the run ended, as it said.
  struct End {
    // The run said its end (10119).
    bool heard = false;
    // It said it was stopped or paused (10104, 10106).
    bool stopped = false;
    // Every code it reported meanwhile, in order.
    std::vector<int> codes;
    // Every line it said meanwhile (where it stopped, how its last
    // simulation profile ended, ...), with its severity (the status group),
    // in order; once heard, the last is its end line.
    std::vector<std::pair<int, std::string>> lines;
  };

  // Listens to the controller of the analysis; an analysis without one
  // (smoke) is heard saying nothing.
  RunEndListener(const CQXServerLink& link, AnalysisType type);
  // Stops listening, if Finish has not.
  ~RunEndListener();
  RunEndListener(const RunEndListener&) = delete;
  RunEndListener& operator=(const RunEndListener&) = delete;

  // Waits, when `wait`, until the run said its end (the controller says it
  // right after it stops counting as running; a second at most), stops
  // listening and answers what was heard.
  End Finish(bool wait);

 private:
  static void OnProgress(int code, long value, void* context);
  static void OnText(int severity, const char* text, void* context);
  void Clear();

  const CQXServerLink& link_;
  const AnalysisType type_;
  bool listening_ = false;
  std::mutex mutex_;
  std::condition_variable ended_;
  End end_;
};

}  // namespace corvant::app
