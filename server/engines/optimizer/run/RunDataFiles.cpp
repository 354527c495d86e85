/*
 * Manages, per analysis profile, the data file that keeps the waveforms of the optimizer runs. The
 * constructor compares the saved state with this start: the state matches only if its recorded
 * history end is this start's first run. On a match, the earlier runs are carried into the new
 * file; otherwise files of other histories are removed. Keep shows each batch's newest waveform in
 * the live file and hands every waveform to the profile's RunKeeper. Commit then returns the state
 * the next start compares against.
 */
#include "server/engines/optimizer/run/RunDataFiles.h"

#include <filesystem>
#include <system_error>

#include "server/engines/common/RunData.h"
#include "server/engines/common/RunSeries.h"
#include "server/interface/QXStatus.h"
#include "server/services/RunDataReads.h"
#include "server/services/SimDataFile.h"

namespace corvant::server::opt {

namespace {

constexpr const char* kDataFile = "opt.dat";

// Compares by SimulationProfileKey, so two names with the same key count as one profile.
bool Listed(const std::vector<std::string>& names, const std::string& name) {
  const std::string key = SimulationProfileKey(name);
  for (const std::string& listed : names)
    if (SimulationProfileKey(listed) == key) return true;
  return false;
}

}  // namespace

RunDataFiles::RunDataFiles(EngineContext& context, const std::string& profilePath, const RunDataFolders& folders,
                           const DataCollection& collection, const Json& state, int firstRun,
                           const std::vector<std::string>& profiles, bool showLive)
    : context_(context),
      profilePath_(profilePath),
      keep_(collection.saveMode == 0),
      everyVector_(keep_ && !collection.filterNodes),
      profiles_(profiles) {
  std::vector<std::string> recorded;
  bool matches = false;
  // A missing or malformed state leaves matches false and recorded empty, so nothing is carried.
  if (state.is_object() && state.contains(kRunDataState) && state[kRunDataState].is_object()) {
    const Json& record = state[kRunDataState];
    matches = record.value("historyEnd", Json()) == Json(firstRun);
    const Json names = record.value("profiles", Json::array());
    if (names.is_array()) {
      for (const Json& name : names)
        if (name.is_string()) recorded.push_back(name.get<std::string>());
    }
  }
  // A recorded profile this start does not use is kept in others_ when the state matches, so
  // Commit lists it again; otherwise its file is removed.
  for (const std::string& name : recorded) {
    if (Listed(profiles, name)) continue;
    if (matches) {
      others_.push_back(name);
    } else {
      RemoveRunDataFile(context, profilePath, name, kDataFile);
    }
  }
  for (const std::string& name : profiles) {
    std::string live;
    std::string unused;
    if (RunDataFilePath(profilePath, name, kDataFile, live, unused)) {
      live = LiveDataFilePath(live);
      // An earlier start's holds a run of its own: it would pass for this start's.
      std::error_code ignored;
      std::filesystem::remove(live, ignored);
    }
    // Every profile gets an entry, empty when not shown live, so liveFiles_, carried_ and keepers_
    // stay aligned with profiles_.
    liveFiles_.push_back(showLive && keep_ ? live : std::string());
    // Carrying needs all three: keeping, a matching state, and the profile having been recorded
    // before.
    const bool carry = keep_ && matches && Listed(recorded, name);
    // A file this start does not continue holds runs of another history.
    if (!carry) RemoveRunDataFile(context, profilePath, name, kDataFile);
    auto keeper = std::make_unique<RunKeeper>(context, profilePath, name, kDataFile, keep_);
    std::string path;
    // Only the file the kept runs' results name is carried over; a file of
    // another save never is.
    if (const std::string problem = carry ? RunDataProblem(folders, name, kDataFile) : std::string();
        !problem.empty()) {
      context_.Text(status::kWarning, "The runs kept before are not carried into the new data file. " + problem);
    } else if (carry && FindRunDataFile(folders, name, kDataFile, path)) {
      CarryOver(path, *keeper, firstRun);
    } else if (carry) {
      context_.Text(status::kWarning, "The runs kept before cannot be copied into the new data file: " + path +
                                          " is not there.");
    }
    carried_.push_back(carry);
    keepers_.push_back(std::move(keeper));
  }
}

BatchOptions RunDataFiles::Options() const {
  BatchOptions options;
  options.everyVector = everyVector_;
  return options;
}

void RunDataFiles::CarryOver(const std::string& path, RunKeeper& keeper, int firstRun) {
  std::string error;
  // When copying fails, only a warning is given and the keeper still takes this start's runs.
  if (!keeper.ContinueFrom(path, static_cast<std::uint64_t>(firstRun), error)) {
    context_.Text(status::kWarning, "The runs kept before cannot be copied into the new data file: " + error);
  }
}

void RunDataFiles::ShowNewest(int first, const std::vector<std::vector<std::optional<WaveformSet>>>& waveforms) {
  for (std::size_t profile = 0; profile < liveFiles_.size(); ++profile) {
    std::string& live = liveFiles_[profile];
    if (live.empty()) continue;
    // Walks from the newest run backward and stops after the first one holding this profile's
    // waveform, so only that run is shown.
    for (std::size_t run = waveforms.size(); run-- > 0;) {
      if (profile >= waveforms[run].size() || !waveforms[run][profile]) continue;
      SimDataWriter writer;
      std::string error;
      if (!writer.Begin(live, error, profilePath_) ||
          !writer.Append(first + static_cast<int>(run), *waveforms[run][profile], error) ||
          !writer.Commit(error, SimDataWriter::Durability::kShownOnly)) {
        context_.Text(status::kWarning, "The runs made so far cannot be shown while the analysis goes on: " + error);
        // After a failure the profile is not shown live again in later batches.
        live.clear();
      }
      break;
    }
  }
}

void RunDataFiles::Keep(int first, std::vector<std::vector<std::optional<WaveformSet>>>& waveforms) {
  // Without keeping, nothing is shown live either.
  if (!keep_) return;
  ShowNewest(first, waveforms);
  for (std::size_t run = 0; run < waveforms.size(); ++run) {
    for (std::size_t profile = 0; profile < waveforms[run].size() && profile < keepers_.size(); ++profile) {
      std::optional<WaveformSet>& kept = waveforms[run][profile];
      // The waveform is moved out and kept under run number first plus the position in the batch.
      if (kept) keepers_[profile]->Keep(static_cast<std::uint64_t>(first) + run, std::move(*kept));
    }
  }
}

std::string RunDataFiles::Lost() const {
  for (const std::unique_ptr<RunKeeper>& keeper : keepers_) {
    // Gives the first non-empty loss in profile order, or an empty text when no keeper lost any.
    if (!keeper->Lost().empty()) return keeper->Lost();
  }
  return {};
}

Json RunDataFiles::Commit(int historyEnd) {
  committed_ = true;
  Json profiles = Json::array();
  for (const std::string& name : others_) profiles.push_back(name);
  for (std::size_t p = 0; p < keepers_.size(); ++p) {
    // A file that could not be replaced keeps the earlier runs it was to continue.
    if (keepers_[p]->Commit() || carried_[p]) profiles.push_back(profiles_[p]);
  }
  // The next start matches this state only when its first run equals historyEnd.
  return {{"historyEnd", historyEnd}, {"profiles", std::move(profiles)}};
}

}  // namespace corvant::server::opt
