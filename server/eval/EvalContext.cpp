/*
 * Binds a context to one run; x comes from the run's scale, or from one shared zero for an
 * operating point that has no scale.
 */
#include "server/eval/EvalContext.h"

namespace corvant::server::eval {

EvalContext::EvalContext(const WaveformSet& run)
    : run(run), x(ScaleOf(run)), axis(x, run.kind == AnalysisKind::Ac) {}

const std::vector<double>& EvalContext::ScaleOf(const WaveformSet& run) {
  // Static, because x is a reference and has to outlive every context that points at it.
  static const std::vector<double> kOperatingPoint{0.0};
  return run.kind == AnalysisKind::OperatingPoint && run.scale.real.empty() ? kOperatingPoint : run.scale.real;
}

}  // namespace corvant::server::eval
