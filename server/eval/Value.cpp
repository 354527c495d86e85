/*
 * Builds traces that either point at a run's vector or own computed values, and reduces any value
 * to the real numbers a measurement reads: the trace itself, or the per-point magnitude of a
 * complex one.
 */
#include "server/eval/Value.h"

#include <cmath>

namespace corvant::server::eval {

Trace Trace::Borrow(const WaveformVector& vector) {
  Trace trace;
  trace.borrowed_ = &vector;
  return trace;
}

Trace Trace::Own(std::vector<double> re, std::vector<double> im) {
  Trace trace;
  trace.re_ = std::move(re);
  trace.im_ = std::move(im);
  return trace;
}

std::vector<double> Trace::TakeRe() { return borrowed_ ? borrowed_->real : std::move(re_); }

std::vector<double> Trace::TakeIm() { return borrowed_ ? borrowed_->imag : std::move(im_); }

RealView::RealView(const Trace& trace) {
  if (!trace.IsComplex()) {
    real_ = &trace.Re();
    return;
  }
  const auto& re = trace.Re();
  const auto& im = trace.Im();
  magnitude_.resize(re.size());
  for (std::size_t i = 0; i < re.size(); ++i) magnitude_[i] = std::hypot(re[i], im[i]);
}

Trace AsTrace(Value& value, std::size_t points) {
  if (value.isTrace) return std::move(value.trace);
  return Trace::Own(std::vector<double>(points, value.number));
}

// trace_ is declared before view_, so it is built first and the view's pointer lands in this
// object's own trace, not in the moved-from value.
RealArgument::RealArgument(Value& value, std::size_t points) : trace_(AsTrace(value, points)), view_(trace_) {}

}  // namespace corvant::server::eval
