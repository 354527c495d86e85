#pragma once
// The waveforms of the optimizer's runs, kept per simulation profile in its
// data file "opt.dat" when the data collection's save mode is 0, each run
// under the number the history gives it, so that the program finds the run
// its user picks. The history goes on from start to start, and so do the
// files: a start copies the runs an earlier start kept ahead of its own,
// unless the history has changed since (runs were cleared), when the old
// files no longer match it and are removed. The engine state remembers what
// the files hold: {"historyEnd": runs in the history when they were written,
// "profiles": [the simulation profiles with a file]}.
//
// For a live display of the runs (a curve-fit specification shown in the
// waveform viewer while the run goes on) the newest run of each batch is
// also written alone to the profile's live file ("opt.live.dat",
// LiveDataFilePath) before the batch is reported, so that the viewer asked
// to show it finds it; a long run costs the same per batch as a short one.
// A live file stays after the start with the start's newest run (the
// program, which hears of the runs after they are made, may still ask for
// it), until the next start of its simulation profile.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/control/EngineContext.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/RunKeeper.h"
#include "server/profile/ProfileContents.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::server::opt {

class RunDataFiles {
 public:
  // `state`: the optimizer's engine state as the start found it; `firstRun`:
  // the number of the start's first run; `profiles`: the simulation profiles
  // the start simulates; `live`: the files show each batch as it is kept.
  // The runs are written into the working data of the profile the server
  // opened at `profilePath`; the kept runs are read where `folders` has them.
  RunDataFiles(EngineContext& context, const std::string& profilePath, const RunDataFolders& folders,
               const DataCollection& collection, const Json& state, int firstRun,
               const std::vector<std::string>& profiles, bool live);

  // What the runs must save.
  BatchOptions Options() const;
  bool Keeping() const { return keep_; }
  // A batch's runs, numbered from `first`: waveforms[run][profile], empty
  // for a failed simulation. With a live display the live files then hold
  // the newest.
  void Keep(int first, std::vector<std::vector<std::optional<WaveformSet>>>& waveforms);
  // Replaces the files with what was kept, and gives the engine state's
  // record of them, `historyEnd` being the runs now in the history.
  Json Commit(int historyEnd);
  bool Committed() const { return committed_; }
  // Why runs that were to be kept were not (RunKeeper::Lost), the first
  // profile's whose file could not be written; empty when all were kept.
  std::string Lost() const;

 private:
  // Copies the runs of the profile's old file numbered below `firstRun`.
  void CarryOver(const std::string& path, RunKeeper& keeper, int firstRun);
  // Replaces each live file with the batch's newest run of its profile; a
  // file that cannot be written is said once and left out from then on.
  void ShowNewest(int first, const std::vector<std::vector<std::optional<WaveformSet>>>& waveforms);

  EngineContext& context_;
  std::string profilePath_;
  bool keep_ = false;
  bool everyVector_ = false;
  bool committed_ = false;
  std::vector<std::string> profiles_;
  std::vector<std::unique_ptr<RunKeeper>> keepers_;
  std::vector<bool> carried_;  // per keeper: it continues the old file
  std::vector<std::string> liveFiles_;  // per keeper: its live file, empty when none
  // Files of earlier starts that still match the history.
  std::vector<std::string> others_;
};

// The engine state's key for the record.
inline constexpr const char* kRunDataState = "runData";

}  // namespace corvant::server::opt
