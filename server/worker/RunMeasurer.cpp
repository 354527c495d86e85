#include "server/worker/RunMeasurer.h"

namespace corvant::server {

namespace {

// Expressions differ by analysis and by user, never by run: a bound keeps a
// long-lived worker's memory flat all the same.
constexpr std::size_t kMaxKept = 256;

}  // namespace

void RunMeasurer::Measure(const SimJob& job, RunResult& result) {
  if (result.ok) {
    result.values.reserve(job.measurements.size());
    for (const std::string& text : job.measurements) result.values.push_back(Evaluate(text, result.waveforms));
  }
  // Numbers only: the simulator's chatter of a run that worked stays here
  // too; a failed run's messages go back, they say why.
  if (!job.returnWaveforms) {
    result.waveforms = WaveformSet{job.kind, {}, {}};
    if (result.ok) result.messages.clear();
  }
}

MeasuredValue RunMeasurer::Evaluate(const std::string& text, const WaveformSet& run) {
  MeasuredValue value;
  if (text.empty()) {
    value.error = "no expression";
    return value;
  }
  auto found = parsed_.find(text);
  if (found == parsed_.end()) {
    if (parsed_.size() >= kMaxKept) parsed_.clear();
    found = parsed_.emplace(text, Parsed{}).first;
    found->second.expression.Parse(text, found->second.error);
  }
  const Parsed& parsed = found->second;
  if (!parsed.error.empty()) {
    value.error = parsed.error;
    return value;
  }
  value.ok = parsed.expression.EvaluateNumber(run, value.value, value.error);
  return value;
}

}  // namespace corvant::server
