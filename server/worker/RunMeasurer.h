#pragma once
// Evaluates a run's measurements in the worker, so that only their numbers
// go back to the pool when the run's vectors are not wanted there. Each
// expression is parsed once and kept for the runs after it.

#include <map>
#include <string>

#include "server/eval/MeasurementExpression.h"
#include "server/sim/Protocol.h"

namespace corvant::server {

class RunMeasurer {
 public:
  // Fills the result's values from its vectors when the run worked, and
  // drops the vectors (and a working run's messages) when the job does not
  // want them.
  void Measure(const SimJob& job, RunResult& result);

 private:
  MeasuredValue Evaluate(const std::string& text, const WaveformSet& run);

  // Parsed expressions, or why they do not parse, by text.
  struct Parsed {
    MeasurementExpression expression;
    std::string error;
  };
  std::map<std::string, Parsed, std::less<>> parsed_;
};

}  // namespace corvant::server
