#pragma once
// What evaluation reads: the run's vectors and its X axis.

#include <vector>

#include "server/eval/Axis.h"
#include "server/waveform/WaveformSet.h"

namespace corvant::server::eval {

class EvalContext {
 public:
  explicit EvalContext(const WaveformSet& run);
  EvalContext(const EvalContext&) = delete;
  EvalContext& operator=(const EvalContext&) = delete;

  const WaveformSet& run;
  // The X values: the run's scale, or the single X = 0 of an operating
  // point, which has no scale and one value per vector.
  const std::vector<double>& x;
  Axis axis;

 private:
  static const std::vector<double>& ScaleOf(const WaveformSet& run);
};

}  // namespace corvant::server::eval
