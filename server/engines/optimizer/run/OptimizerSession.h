#pragma once
// One start of the optimizer: the search target the engines work on. Each
// batch of points is simulated, every specification scored, every point
// appended to the run history with its progress code and run number, and
// the best run kept.

#include <atomic>
#include <optional>

#include "server/control/EngineContext.h"
#include "server/engines/optimizer/run/OptimizerInputs.h"
#include "server/engines/optimizer/run/RunDataFiles.h"
#include "server/engines/optimizer/run/RunHistory.h"
#include "server/engines/optimizer/search/SearchTarget.h"

namespace corvant::server::opt {

class OptimizerSession : public SearchTarget {
 public:
  // `shutdown` ends a batch at once (the server goes away); a stop or a
  // pause waits for the iteration in progress. `files`, when given, keeps
  // the waveforms of every run the history gets.
  OptimizerSession(EngineContext& context, const OptimizerInputs& inputs, RunHistory& history, ISimulator& simulator,
                   const std::atomic<bool>* shutdown, RunDataFiles* files = nullptr);

  std::size_t ResidualCount() const override;
  bool Evaluate(std::span<const Point> points, RunKind kind, std::vector<Evaluation>& evaluations) override;
  bool ContinueAfterIteration() override;

  // Set when a batch could not be simulated for a reason other than a stop.
  const SetFailure& Failure() const { return failure_; }
  // From now on only a run whose parameters with a table hold table values
  // may be the best: a search that rounds to the tables ends on a run it
  // rounded, not on an earlier point between the table values.
  void KeepBestOnTables(const ParameterSpace& space) { tables_ = space; }
  // The run with the lowest cost so far, and its number; null before any
  // run succeeded (or, with KeepBestOnTables, any run on the tables).
  const RunRecord* Best() const { return best_ ? &*best_ : nullptr; }
  int BestRun() const { return bestRun_; }
  int LastRun() const { return lastRun_; }
  // The texts of the best run's specifications that are not met.
  const std::vector<std::string>& UnmetInBest() const { return bestUnmet_; }
  // The first failure of the nominal run's measurements, when it had one.
  const std::optional<std::pair<std::size_t, std::string>>& NominalFailure() const { return nominalFailure_; }
  // The nominal run, once it was made; null before.
  const RunRecord* NominalRun() const { return nominalRun_ ? &*nominalRun_ : nullptr; }

 private:
  RunRecord Record(const Point& point, const std::vector<Measured>& measured, RunKind kind, Evaluation& evaluation,
                   std::vector<std::string>& unmet);

  EngineContext& context_;
  const OptimizerInputs& inputs_;
  RunHistory& history_;
  ISimulator& simulator_;
  const std::atomic<bool>* shutdown_;
  RunDataFiles* files_;
  SetFailure failure_;
  std::vector<std::optional<double>> nominal_;
  std::optional<ParameterSpace> tables_;
  std::optional<RunRecord> best_;
  double bestCost_ = 0;
  int bestRun_ = -1;
  int lastRun_ = -1;
  std::vector<std::string> bestUnmet_;
  std::optional<std::pair<std::size_t, std::string>> nominalFailure_;
  std::optional<RunRecord> nominalRun_;
};

}  // namespace corvant::server::opt
