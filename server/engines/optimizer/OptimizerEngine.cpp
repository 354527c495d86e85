#include "server/engines/optimizer/OptimizerEngine.h"

#include <algorithm>
#include <string>

#include "server/engines/common/SettingNotes.h"
#include "server/engines/optimizer/run/EngineSettings.h"
#include "server/engines/optimizer/run/OptimizerInputs.h"
#include "server/engines/optimizer/run/OptimizerSession.h"
#include "server/engines/optimizer/run/RunDataFiles.h"
#include "server/engines/optimizer/search/LsqSearch.h"
#include "server/engines/optimizer/search/SampleSearch.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {

namespace {

using namespace opt;

// "Can not find discrete value of any parameter": the Discrete engine has no table to work with.
constexpr int kNoTableAtAll = 10525;

int Fail(EngineContext& context, const SetFailure& failure) {
  context.Text(status::GroupOf(failure.code), failure.text);
  context.SetMessageArguments(failure.arguments);
  return failure.code;
}

bool IsOn(const COptSpecification& specification) {
  bool on = false;
  specification.state(on);
  return on;
}

bool IsOn(const COptParameter& parameter) {
  bool on = false;
  parameter.state(on);
  return on;
}

// Why a parameter the start read has no table although it names one; empty
// when it has one, names none or was not read.
std::string TableProblemOf(const OptimizerInputs& inputs, std::size_t record) {
  for (const UsedParameter& parameter : inputs.set) {
    if (parameter.record == record) return parameter.tableProblem;
  }
  return {};
}

// The next run's entry after a start that made no run, so that nothing it
// took part in reads "Okay": the goal row or parameter at fault says why,
// as does every one the start took when the failure is the whole start's;
// the others say they were not run (a warning); a parameter whose table
// cannot be used says why. A start its inputs refused (`refused`) changes no
// result: the values of the runs before stand, as nothing was run, and a
// refusal of the start as a whole (nothing to vary, no goal) is no row's to
// say: the output says it, and the rows stay as they were. A start whose
// runs could not be made leaves no earlier value beside its failure.
void NoteFailedStart(RunHistory& history, const OptimizerInputs& inputs, const SetFailure& failure, bool refused) {
  using Subject = SetFailure::Subject;
  const bool whole = failure.subject == Subject::Start;
  const bool rowsSayIt = !(refused && whole);
  std::vector<RecordNote> specifications;
  for (std::size_t i = 0; i < inputs.specifications.size() && rowsSayIt; ++i) {
    if (!IsOn(inputs.specifications[i])) continue;
    if (whole || (failure.subject == Subject::Specification && failure.record == i)) {
      specifications.push_back({i, kSeverityError, failure.text});
    } else {
      specifications.push_back({i, kSeverityWarning, "Not measured, as the start failed: " + failure.text});
    }
  }
  std::vector<RecordNote> parameters;
  for (std::size_t i = 0; i < inputs.parameters.size(); ++i) {
    if (!IsOn(inputs.parameters[i])) continue;
    const std::string problem = TableProblemOf(inputs, i);
    if (failure.subject == Subject::Parameter && failure.record == i) {
      parameters.push_back({i, kSeverityError, failure.text});
    } else if (!problem.empty()) {
      parameters.push_back({i, failure.code == kNoTableAtAll ? kSeverityError : kSeverityWarning, problem});
    } else if (!rowsSayIt) {
      continue;
    } else if (whole) {
      parameters.push_back({i, kSeverityError, failure.text});
    } else {
      parameters.push_back({i, kSeverityWarning, "Not tried, as the start failed: " + failure.text});
    }
  }
  history.NoteInNextRun(specifications, parameters, refused);
}

// What a start copies from the profile.
struct Snapshot {
  std::string netlistPath;
  std::string profilePath;
  RunDataFolders dataFolders;
  OptimizerSection section;
  bool historyEmpty = true;
  int firstRun = 0;  // the number the start's first run gets
};

// The Random engine's place in its sequence: a start that continues the
// history with the same seed draws the samples after those drawn before.
std::uint64_t SamplesDrawnBefore(const Snapshot& snapshot, std::uint64_t seed) {
  const Json& state = snapshot.section.engineState;
  if (snapshot.historyEmpty || !state.contains("random")) return 0;
  const Json& random = state["random"];
  if (!random.is_object() || random.value("seed", Json()) != Json(seed)) return 0;
  const Json samples = random.value("samples", Json());
  return samples.is_number_unsigned() ? samples.get<std::uint64_t>() : 0;
}

// The most runs (Random) or iterations (the least-squares engines) a start
// may make; the other engines end by themselves.
int* BudgetOf(EngineSettings& settings) {
  switch (settings.engine) {
    case EngineCode::Lsq:
      return &settings.lsq.maxIterations;
    case EngineCode::ModifiedLsq:
      return &settings.modifiedLsq.maxIterations;
    case EngineCode::Random:
      return &settings.random.runs;
    default:
      return nullptr;
  }
}

// Whether the start resumes a pause of its own engine: the place the
// paused start kept names the engine.
bool ResumesWith(const Json& place, const EngineSettings& settings) {
  return place.is_object() && place.value("engine", -1) == static_cast<int>(settings.engine);
}

// A start that resumes a pause of its own engine goes on with what the
// paused start had left of its budget, when it runs on the history the
// pause left.
void GoOnAfterPause(EngineContext& context, const Json& place, const Snapshot& snapshot, EngineSettings& settings) {
  int* budget = BudgetOf(settings);
  if (!budget || !ResumesWith(place, settings) || place.value("historyEnd", -1) != snapshot.firstRun) return;
  *budget = std::clamp(place.value("left", *budget), 0, *budget);
  context.Text(status::kInformation, "Going on after the pause: " + std::to_string(*budget) +
                                         (settings.engine == EngineCode::Random ? " runs" : " iterations") + " left");
}

// Where a start that ends for a pause stopped, for the start that resumes
// it: its engine, and the budget it had left on the history it left.
void KeepPlace(EngineContext& context, EngineSettings settings, int spent) {
  int historyEnd = 0;
  {
    auto profile = context.Store().Lock();
    if (!profile.IsOpen()) return;
    historyEnd = static_cast<int>(profile->optimizer.runs.size()) - 1;
  }
  Json place = {{"engine", static_cast<int>(settings.engine)}, {"historyEnd", historyEnd}};
  if (const int* budget = BudgetOf(settings)) place["left"] = std::max(0, *budget - spent);
  context.KeepPlace(std::move(place));
}

// Replaces the run data files with the runs kept and records what they
// hold; nothing is replaced once the profile has gone.
void KeepRunData(EngineContext& context, RunDataFiles& files) {
  int historyEnd = 0;
  {
    auto profile = context.Store().Lock();
    if (!profile.IsOpen()) return;
    historyEnd = static_cast<int>(profile->optimizer.runs.size()) - 1;
  }
  Json record = files.Commit(historyEnd);
  auto profile = context.Store().Lock();
  if (profile.IsOpen()) profile->optimizer.engineState[kRunDataState] = std::move(record);
}

void SayBestRun(EngineContext& context, const OptimizerSession& session) {
  context.Text(status::kInformation, "The best run is run " + std::to_string(session.BestRun()) + ".");
}

// The nominal run and the engine's search, from the session on; the run
// data are kept before the end is said, so that the program finds them.
// `spent` counts what the search made of its budget (BudgetOf).
int Search(EngineContext& context, const Snapshot& snapshot, const EngineSettings& settings,
           const OptimizerInputs& inputs, RunHistory& history, OptimizerSession& session, RunDataFiles& files,
           int& spent) {
  const ParameterSpace space = inputs.Space();
  const Point start = inputs.Start();
  // The Discrete engine's result holds table values, whatever the start had.
  if (settings.engine == EngineCode::Discrete) session.KeepBestOnTables(space);
  std::vector<Evaluation> nominal;
  if (!session.Evaluate(std::span(&start, 1), RunKind::Nominal, nominal)) {
    if (session.Failure().code == 0) return status::kOk;
    NoteFailedStart(history, inputs, session.Failure(), false);
    return Fail(context, session.Failure());
  }
  if (const auto& failed = session.NominalFailure()) {
    // The next run shows what the nominal run measured, and why it did not.
    history.MakeNextRun(*session.NominalRun());
    const UsedSpecification& used = inputs.used[failed->first];
    std::string name;
    std::string profile;
    inputs.specifications[used.record].name(name);
    inputs.specifications[used.record].profileName(profile);
    return Fail(context, {10510, {name, profile},
                          "The nominal run cannot measure " + name + " (" + profile + "): " + failed->second});
  }

  SearchEnd end = SearchEnd::Complete;
  std::uint64_t samplesDrawn = 0;
  RandomSettings random = settings.random;
  switch (settings.engine) {
    case EngineCode::Lsq:
      end = RunLsq(session, space, start, nominal[0], settings.lsq, spent);
      break;
    case EngineCode::ModifiedLsq:
      end = RunLsq(session, space, start, nominal[0], settings.modifiedLsq, spent);
      break;
    case EngineCode::Random:
      random.firstSample = SamplesDrawnBefore(snapshot, random.seed);
      end = RunRandom(session, space, start, nominal[0], random, samplesDrawn);
      spent = static_cast<int>(samplesDrawn);
      break;
    case EngineCode::Discrete:
      context.Text(status::kInformation, "Rounding off parameters to the nearest discrete table value");
      end = RunDiscrete(session, space, start, nominal[0]);
      break;
    case EngineCode::SimulatedAnnealing:
      end = RunAnnealing(session, space, start, nominal[0], settings.annealing);
      break;
  }
  if (const RunRecord* best = session.Best()) history.MakeNextRun(*best);
  if (session.Failure().code != 0) return Fail(context, session.Failure());

  if (settings.engine == EngineCode::Random) {
    auto profile = context.Store().Lock();
    if (profile.IsOpen()) {
      profile->optimizer.engineState["random"] = {{"seed", random.seed}, {"samples", random.firstSample + samplesDrawn}};
    }
  }
  KeepRunData(context, files);
  // A search stopped (or paused) says its best run so far, as one that
  // ended says its best: the next run holds that run's values.
  if (end == SearchEnd::Stopped) {
    if (session.Best()) SayBestRun(context, session);
    return status::kOk;
  }
  if (settings.engine == EngineCode::Discrete && !session.UnmetInBest().empty()) {
    context.Text(status::kWarning, "Specifications not met after rounding off parameter value(s)");
  }
  for (const std::string& unmet : session.UnmetInBest()) {
    context.Text(status::kWarning, "Specification goal/constraint not achieved: " + unmet);
  }
  const int code = StatusCodeOf(end);
  context.Text(status::kInformation, code == 10108   ? "Optimization complete"
                                     : code == 10109 ? "Optimization stopped. Progress is no longer being achieved."
                                     : code == 10110 ? "Optimization stopped. Optimization Run limit has been reached"
                                                     : "Optimization runs completed");
  if (session.Best()) SayBestRun(context, session);
  context.Progress(code, session.LastRun());
  return status::kOk;
}

}  // namespace

int OptimizerEngine::Run(EngineContext& context) {
  SaySettingNotes(context, Analysis::Optimizer);
  Snapshot snapshot;
  {
    auto profile = context.Store().Lock();
    snapshot.netlistPath = profile->designPath;
    snapshot.profilePath = profile.Path();
    snapshot.dataFolders = profile.DataFolders();
    snapshot.section.engine = profile->optimizer.engine;
    snapshot.section.curveFitErrorMode = profile->optimizer.curveFitErrorMode;
    snapshot.section.engines = profile->optimizer.engines;
    snapshot.section.runs = {profile->optimizer.NextRun()};
    snapshot.section.engineState = profile->optimizer.engineState;
    snapshot.section.dataCollection = profile->optimizer.dataCollection;
    snapshot.historyEmpty = profile->optimizer.runs.size() == 1;
    snapshot.firstRun = static_cast<int>(profile->optimizer.runs.size()) - 1;
  }
  std::vector<std::string> optionWarnings;
  EngineSettings settings = ReadEngineSettings(snapshot.section, optionWarnings);
  for (const std::string& warning : optionWarnings) context.Text(status::kWarning, warning);
  // A start that resumes a pause of the same engine loads nothing new: its
  // first line says that it resumes.
  const Json place = context.TakePlace();
  if (!ResumesWith(place, settings)) {
    context.Text(status::kInformation, std::string("Loading ") + DisplayName(settings.engine) + " engine");
  }
  GoOnAfterPause(context, place, snapshot, settings);

  RunHistory history(context.Store(), static_cast<int>(settings.engine));
  OptimizerInputs inputs;
  SetFailure failure;
  std::vector<std::pair<int, std::string>> warnings;
  InputContext input{context.Designs(), snapshot.netlistPath, snapshot.profilePath, settings};
  const int read = ReadOptimizerInputs(input, snapshot.section.NextRun(), inputs, failure, warnings);
  // Said also when the start fails: a table that cannot be used may be why.
  for (const auto& [code, text] : warnings) context.Text(status::GroupOf(code), text);
  ISimulator* simulator = context.Simulator();
  if (read == 0 && simulator == nullptr) failure = {status::kNoSimulator, {}, "The server has no simulator."};
  if (read != 0 || simulator == nullptr) {
    NoteFailedStart(history, inputs, failure, read != 0);
    return Fail(context, failure);
  }

  RunDataFiles files(context, snapshot.profilePath, snapshot.dataFolders, snapshot.section.dataCollection, snapshot.section.engineState,
                     snapshot.firstRun, inputs.simulations.ProfileNames(), inputs.liveDisplay);
  inputs.simulations.SetBatchOptions(files.Options());
  OptimizerSession session(context, inputs, history, *simulator, &context.ShutdownFlag(), &files);
  int spent = 0;
  const int result = Search(context, snapshot, settings, inputs, history, session, files, spent);
  // The runs a start that failed made are in the history too.
  if (!files.Committed()) KeepRunData(context, files);
  if (context.StopRequested()) KeepPlace(context, settings, spent);
  // Runs that were to be kept and were lost make a start that failed, though
  // its search went to its end: the waveforms asked for are not there.
  if (const std::string lost = files.Lost(); !lost.empty() && result == status::kOk && !context.StopRequested()) {
    history.NoteLostDataInNextRun(lost);
    return Fail(context, {status::kWriteFailed, {}, "The optimization's runs could not be kept: " + lost});
  }
  return result;
}

}  // namespace corvant::server
