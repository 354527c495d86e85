#pragma once
// What an expression's parts evaluate to: a real number, or a trace (one
// value per point of the run's scale, real or complex). A trace read from
// the run borrows the run's storage, so naming a vector copies nothing; a
// computed trace owns its values.

#include <complex>
#include <cstddef>
#include <vector>

#include "server/waveform/WaveformSet.h"

namespace corvant::server::eval {

class Trace {
 public:
  Trace() = default;
  // Borrows the vector's values; the vector must outlive the trace.
  static Trace Borrow(const WaveformVector& vector);
  static Trace Own(std::vector<double> re, std::vector<double> im = {});

  const std::vector<double>& Re() const { return borrowed_ ? borrowed_->real : re_; }
  // Empty for a real trace.
  const std::vector<double>& Im() const { return borrowed_ ? borrowed_->imag : im_; }
  bool IsComplex() const { return !Im().empty(); }
  std::size_t Size() const { return Re().size(); }
  std::complex<double> At(std::size_t i) const { return {Re()[i], IsComplex() ? Im()[i] : 0.0}; }

  // The values, moved out when the trace owns them, else copied.
  std::vector<double> TakeRe();
  std::vector<double> TakeIm();

 private:
  const WaveformVector* borrowed_ = nullptr;
  std::vector<double> re_;
  std::vector<double> im_;
};

struct Value {
  bool isTrace = false;
  double number = 0.0;  // when !isTrace
  Trace trace;          // when isTrace

  static Value Number(double number) { return Value{false, number, {}}; }
  static Value FromTrace(Trace trace) { return Value{true, 0.0, std::move(trace)}; }
};

// The real values a measurement of a trace looks at: the trace itself, or
// the magnitude of a complex one. Borrows a real trace's values.
class RealView {
 public:
  explicit RealView(const Trace& trace);
  RealView(const RealView&) = delete;
  RealView& operator=(const RealView&) = delete;
  const std::vector<double>& Values() const { return real_ ? *real_ : magnitude_; }

 private:
  const std::vector<double>* real_ = nullptr;
  std::vector<double> magnitude_;
};

// The real values of a function's argument: a trace's RealView, a number as
// a constant over `points`. Holds the trace it may borrow from.
class RealArgument {
 public:
  RealArgument(Value& value, std::size_t points);
  RealArgument(const RealArgument&) = delete;
  RealArgument& operator=(const RealArgument&) = delete;
  const std::vector<double>& Values() const { return view_.Values(); }

 private:
  Trace trace_;
  RealView view_;
};

// The argument as a trace over `points` points; a number is constant along
// it. Moves the value's trace out.
Trace AsTrace(Value& value, std::size_t points);

}  // namespace corvant::server::eval
