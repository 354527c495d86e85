// The 27 built-in waveform functions against values worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "server/eval/BuiltinFunctions.h"
#include "server/eval/tests/Runs.h"

namespace corvant::server::eval::testing {
namespace {

constexpr double kPi = std::numbers::pi;

// A one-point run: the functions applied to numbers and to one complex point.
WaveformSet Point() {
  // One AC point at X = 1: v(z) = 3+4i, of magnitude 5, and v(w) = 1-i, of phase -45 degrees.
  return RunBuilder(AnalysisKind::Ac, {1}).Values("v(z)", {3}, {4}).Values("v(w)", {1}, {-1}).Run();
}

// Both the count and the exact name set are checked, so adding or renaming a function must update
// both.
TEST(BuiltinFunctionsTest, TheTableHasTheTwentySevenFunctions) {
  std::set<std::string> names;
  for (const BuiltinFunction& f : BuiltinFunctions()) names.insert(f.name);
  EXPECT_EQ(BuiltinFunctions().size(), 27u);
  EXPECT_EQ(names, (std::set<std::string>{"ABS", "SGN",  "M",    "P",      "R",   "IMG",  "DB",
                                          "G",   "EXP",  "LOG",  "LOG10",  "PWR", "SQRT", "SIN",
                                          "COS", "TAN",  "ATAN", "ARCTAN", "D",   "S",    "AVG",
                                          "RMS", "MAX",  "MIN",  "AVGX",   "ENVMAX", "ENVMIN"}));
}

TEST(BuiltinFunctionsTest, PointwiseFunctionsOfNumbersAndComplexPoints) {
  const WaveformSet run = Point();
  // P is in degrees, so P(-1) is 180; DB takes a negative number's magnitude, 20 log10 0.1 = -20;
  // and PWR(-2, 3) expects 8, the power of the base's magnitude.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"ABS(-3)", 3},
      {"ABS(V(z))", 5},
      {"SGN(-2)", -1},
      {"SGN(0)", 0},
      {"SGN(7)", 1},
      {"SGN(-V(w))", -1},
      {"M(-3)", 3},
      {"M(V(z))", 5},
      {"P(-1)", 180},
      {"P(2)", 0},
      {"P(V(w))", -45},
      {"R(V(z))", 3},
      {"R(-2)", -2},
      {"IMG(V(z))", 4},
      {"IMG(5)", 0},
      {"DB(10)", 20},
      {"DB(-0.1)", -20},
      {"DB(V(z))", 20 * std::log10(5.0)},
      {"EXP(1)", std::exp(1.0)},
      {"LOG(EXP(2))", 2},
      {"LOG10(1000)", 3},
      {"PWR(-2, 3)", 8},
      {"PWR(4, 0.5)", 2},
      {"PWR(V(z), 2)", 25},
      {"SQRT(16)", 4},
      {"SIN(0.5)", std::sin(0.5)},
      {"COS(0)", 1},
      {"TAN(0.5)", std::tan(0.5)},
      {"ATAN(1)", kPi / 4},
      {"ARCTAN(-1)", -kPi / 4},
      // A complex result measures its magnitude: |e^(1-i)| = e, |sqrt(3+4i)| = sqrt 5.
      {"EXP(V(w))", std::exp(1.0)},
      {"SQRT(V(z))", std::sqrt(5.0)},
      {"LOG(V(z))", std::abs(std::log(std::complex<double>(3, 4)))},
      {"LOG10(V(z))", std::abs(std::log10(std::complex<double>(3, 4)))},
      {"SIN(V(w))", std::abs(std::sin(std::complex<double>(1, -1)))},
      {"COS(V(w))", std::abs(std::cos(std::complex<double>(1, -1)))},
      {"TAN(V(w))", std::abs(std::tan(std::complex<double>(1, -1)))},
      {"ATAN(V(w))", std::abs(std::atan(std::complex<double>(1, -1)))},
  };
  // Each case is checked to 1e-12, and a failure names the expression text.
  for (const auto& c : cases) EXPECT_NEAR(Measure(run, c.text), c.value, 1e-12) << c.text;
}

// SQRT of a complex point keeps both parts, while P of a complex trace is real and has no
// imaginary part.
TEST(BuiltinFunctionsTest, ComplexPointwiseResultsKeepBothParts) {
  const WaveformVector root = TraceOf(Point(), "SQRT(V(z))");  // sqrt(3+4i) = 2+i
  EXPECT_NEAR(root.real[0], 2, 1e-12);
  EXPECT_NEAR(root.imag[0], 1, 1e-12);
  EXPECT_TRUE(TraceOf(Point(), "P(V(z))").imag.empty());
}

// y = 2x over x = 0..10: integrals, averages and extremes by hand.
WaveformSet Ramp() {
  // Eleven points, X = 0, 1, ..., 10, with v(y) = 2x.
  return RunBuilder(AnalysisKind::Transient, Linear(0, 10, 11)).Real("v(y)", [](double x) { return 2 * x; }).Run();
}

TEST(BuiltinFunctionsTest, RunningFunctionsOfARamp) {
  const WaveformSet run = Ramp();
  EXPECT_DOUBLE_EQ(Measure(run, "S(V(y))"), 100);                       // ∫0..10 2x
  EXPECT_DOUBLE_EQ(Measure(run, "AVG(V(y))"), 10);
  EXPECT_NEAR(Measure(run, "RMS(V(y))"), std::sqrt(400.0 / 3), 1e-12);  // sqrt(∫4x² / 10)
  EXPECT_DOUBLE_EQ(Measure(run, "MAX(V(y))"), 20);
  EXPECT_DOUBLE_EQ(Measure(run, "MIN(V(y)-3)"), -3);
  // A number stands for a constant trace: MAX(4) is 4, and S(3) integrates 3 over width 10.
  EXPECT_DOUBLE_EQ(Measure(run, "MAX(4)"), 4);
  EXPECT_DOUBLE_EQ(Measure(run, "S(3)"), 30);

  const WaveformVector s = TraceOf(run, "S(V(y))");
  const WaveformVector avg = TraceOf(run, "AVG(V(y))");
  const WaveformVector rms = TraceOf(run, "RMS(V(y))");
  const WaveformVector d = TraceOf(run, "D(V(y))");
  const WaveformVector avgx = TraceOf(run, "AVGX(V(y), 2)");
  // At X = x the running integral of 2x is x², the running mean x, the running RMS sqrt((4x³/3) /
  // x) = 2x/√3, and the derivative of a straight ramp is 2 at every point.
  for (std::size_t i = 0; i <= 10; ++i) {
    const double x = static_cast<double>(i);
    EXPECT_NEAR(s.real[i], x * x, 1e-12) << i;
    EXPECT_NEAR(avg.real[i], x, 1e-12) << i;                             // the first point: its value
    EXPECT_NEAR(rms.real[i], 2 * x / std::sqrt(3.0), 1e-12) << i;
    EXPECT_NEAR(d.real[i], 2, 1e-12) << i;
    // For x ≥ 2 the window [x-2, x] averages 2(x-1); below 2 it starts at 0 and averages x.
    EXPECT_NEAR(avgx.real[i], i < 2 ? x : 2 * x - 2, 1e-12) << i;      // mean over [x-2, x], cut at 0
  }
}

// The window [7.5, 10] starts between samples 7 and 8, so its edge value 15 comes from
// interpolation, and the mean of the straight piece from 15 to 20 is 17.5.
TEST(BuiltinFunctionsTest, AWindowAverageEdgeMayFallBetweenSamples) {
  const WaveformSet run = Ramp();
  // Over [10 - 2.5, 10] the mean of 2x is 17.5.
  EXPECT_NEAR(Measure(run, "AVGX(V(y), 2.5)"), 17.5, 1e-12);
  // A zero width and a trace given as the width are refused, each with its own message.
  EXPECT_TRUE(Contains(MeasureError(run, "AVGX(V(y), 0)"), "AVGX: the window width (argument 2) must be greater"));
  EXPECT_TRUE(Contains(MeasureError(run, "AVGX(V(y), V(y))"), "AVGX: argument 2 must be a number, not a trace."));
}

TEST(BuiltinFunctionsTest, TheFinalValueIsTheEndOfTheTrace) {
  // S, AVG and RMS measure without building their trace; the number must
  // still be the trace's last point, for real and complex traces.
  const WaveformSet run = RunBuilder(AnalysisKind::Ac, Linear(1, 5, 9))
                              .Complex("v(c)", [](double f) { return std::complex<double>(f, 2 - f * f); })
                              .Real("v(r)", [](double f) { return std::sin(f); })
                              .Run();
  // Each function is checked on a complex and on a real vector, and again multiplied by 1, an
  // expression of another shape that must give the same number.
  for (const char* function : {"S", "AVG", "RMS"}) {
    for (const char* vector : {"V(c)", "V(r)"}) {
      const std::string text = std::string(function) + "(" + vector + ")";
      const WaveformVector trace = TraceOf(run, text);
      // The expected number is the magnitude of the trace's last point, which for a real trace is
      // its absolute value.
      const double last = std::hypot(trace.real.back(), trace.imag.empty() ? 0.0 : trace.imag.back());
      EXPECT_NEAR(Measure(run, text), last, 1e-12) << text;
      EXPECT_NEAR(Measure(run, text + "*1"), last, 1e-12) << text;
    }
  }
}

// At X = 1 the neighbours 0 and 3 give a second-order slope of exactly 2, at X = 3 exactly 6; the
// first segment's slope is 1 and the last's (16 - 9)/1 = 7.
TEST(BuiltinFunctionsTest, DerivativeIsExactForAParabolaOnAnUnevenAxis) {
  const WaveformSet run =
      RunBuilder(AnalysisKind::Transient, {0, 1, 3, 4}).Real("v(y)", [](double x) { return x * x; }).Run();
  // Inner points by the three-point slope (2x); the ends by their segment.
  EXPECT_EQ(TraceOf(run, "D(V(y))").real, (std::vector<double>{1, 2, 6, 7}));
  // A single point has no segment, so D fails with this message.
  const WaveformSet one = RunBuilder(AnalysisKind::Transient, {0}).Values("v(y)", {1}).Run();
  EXPECT_EQ(MeasureError(one, "D(V(y))"), "D: the run has fewer than two points.");
}

// With reach 1 the peaks of 0,3,1,5,2,4,0 are 3 at X = 1, 5 at X = 3 and 4 at X = 5; between them
// the line gives 4 at X = 2 and 4.5 at X = 4, and it holds 3 before the first peak and 4 after the
// last.
TEST(BuiltinFunctionsTest, EnvelopesRunThroughThePeaks) {
  const WaveformSet run =
      RunBuilder(AnalysisKind::Transient, Linear(0, 6, 7)).Values("v(y)", {0, 3, 1, 5, 2, 4, 0}).Run();
  EXPECT_EQ(TraceOf(run, "ENVMAX(V(y), 1)").real, (std::vector<double>{3, 3, 4, 5, 4.5, 4, 4}));
  // Troughs at X = 0, 2, 4, 6 (values 0, 1, 2, 0) give the lower envelope; the end points are
  // troughs themselves.
  EXPECT_EQ(TraceOf(run, "ENVMIN(V(y), 1)").real, (std::vector<double>{0, 0.5, 1, 1.5, 2, 1, 0}));
  // With reach 2 the 5 at X = 3 overshadows 3 and 4, leaving one peak and a flat envelope; a reach
  // longer than the trace does the same.
  EXPECT_EQ(TraceOf(run, "ENVMAX(V(y), 2)").real, (std::vector<double>(7, 5.0)));
  EXPECT_EQ(TraceOf(run, "ENVMAX(V(y), 100)").real, (std::vector<double>(7, 5.0)));
  // The reach must be a whole number: 1.5 and 0 are both refused.
  EXPECT_TRUE(Contains(MeasureError(run, "ENVMIN(V(y), 1.5)"), "ENVMIN: argument 2 must be a whole number"));
  EXPECT_TRUE(Contains(MeasureError(run, "ENVMAX(V(y), 0)"), "ENVMAX: argument 2 must be a whole number"));
}

TEST(BuiltinFunctionsTest, GroupDelayOfAFirstOrderLowPass) {
  // H = 1 / (1 + j f/fc) delays by 1 / (2 pi fc (1 + (f/fc)^2)).
  constexpr double fc = 1000;
  const WaveformSet run = RunBuilder(AnalysisKind::Ac, Decades(1, 1e6, 100))
                              .Complex("v(out)", [](double f) { return 1.0 / std::complex<double>(1, f / fc); })
                              .Run();
  const WaveformVector delay = TraceOf(run, "G(V(out))");
  // Inner points only: the ends take the slope of one segment.
  for (std::size_t i = 50; i + 1 < run.scale.real.size(); i += 50) {
    const double f = run.scale.real[i];
    // At f = fc this is 1/(4π fc), about 79.6 microseconds for fc = 1000.
    const double expected = 1 / (2 * kPi * fc * (1 + f * f / (fc * fc)));
    EXPECT_NEAR(delay.real[i], expected, 1e-3 * expected) << f;
  }
  // Through the phase turning past -180 degrees, unwrapping keeps it smooth:
  // a cubed first-order response delays three times as long.
  EXPECT_NEAR(Measure(run, "YatX(G(V(out)^3), 1k)"), 3 / (4 * kPi * fc), 1e-3 * 3 / (4 * kPi * fc));
}

}  // namespace
}  // namespace corvant::server::eval::testing
