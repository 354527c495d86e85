#pragma once
// The values one Monte Carlo measurement took over the runs, and what they
// make of its specification. A run whose simulation failed holds DBL_MAX; a
// run whose measurement could not be evaluated (a crossing that never
// happens, a vector the run lacks) holds FLT_MIN.

#include <cstdint>
#include <string>
#include <vector>

#include "server/datamodel/MonteCarloData.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/RunFailures.h"

namespace corvant::server::montecarlo {

class MeasurementRuns {
 public:
  // The next run's value.
  void Add(const MeasuredValue& value, bool simulated, const std::string& simulationError);
  // The next run gave nothing at all: its simulation or its data are missing.
  void AddMissing(const std::string& why);
  // The measurement cannot be evaluated in any run (severity 3), or was not
  // (severity 2): the notes say why instead of counting failed runs.
  void SetUnusable(const std::string& why, int severity = 3) {
    unusable_ = why;
    unusableSeverity_ = severity;
  }

  // The runs were to be kept in the data file and were not: the notes say
  // why, and a measurement that would read "Okay" is a warning.
  void SetDataLost(const std::string& why) { dataLost_ = why; }

  // The runs were stopped before all were made (`where`: StoppedAfter): the
  // notes say where, and a measurement that would read "Okay" is a warning.
  void SetStopped(const std::string& where) { stopped_ = where; }

  const std::vector<double>& Values() const { return values_; }
  bool Unusable() const { return !unusable_.empty(); }
  std::size_t Failed() const { return failures_.failed; }
  // The failures, for the analysis to say, under that label.
  MeasurementFailures Failures(std::string label) const;

  // Results, starting run, severity (1 every run measured, 2 some runs gave
  // no value, or that of SetUnusable), notes and statistics.
  void ApplyTo(CMonteSpecification& specification, std::uint64_t firstRun) const;

 private:
  void Failure(double marker, const std::string& why);

  std::vector<double> values_;
  MeasurementFailures failures_;
  std::string unusable_;
  int unusableSeverity_ = 3;
  std::string dataLost_;
  std::string stopped_;
};

}  // namespace corvant::server::montecarlo
