// The native goal functions on synthetic waveforms whose measurements are
// known in closed form: a ramp, a sine, a pulse train, an RC step, a
// second-order step response, and first- and second-order frequency
// responses.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "server/eval/GoalFunctions.h"
#include "server/eval/tests/Runs.h"

namespace corvant::server::eval::testing {
namespace {

constexpr double kPiGoal = std::numbers::pi;

// One expression, the number it must measure, and the absolute tolerance; a tolerance of 0 asks
// for an exact result.
struct Case {
  std::string text;
  double value;
  double tolerance;
};

// Every case runs on the same run, and a failure names the expression text.
void ExpectMeasures(const WaveformSet& run, const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_NEAR(Measure(run, c.text), c.value, c.tolerance) << c.text;
}

TEST(GoalFunctionsTest, RampValuesCrossingsAndWindows) {
  // y = 2x over x = 0..10.
  const WaveformSet run =
      RunBuilder(AnalysisKind::Transient, Linear(0, 10, 11)).Real("v(y)", [](double x) { return 2 * x; }).Run();
  // On y = 2x, 10 % and 90 % of the 0..20 swing are 2 and 18, reached at X = 1 and 9; levels 5 and
  // 6 lie 0.5 apart on slope 2; RMS over [0.5, 1.5] is sqrt((4/3)(3.375 - 0.125)) = sqrt(13/3).
  ExpectMeasures(run, {
                          {"YatX(V(y), 2.5)", 5, 1e-12},
                          {"YatX(V(y), 10)", 20, 1e-12},
                          {"XatMax(V(y))", 10, 0},
                          {"XatMin(V(y))", 0, 0},
                          {"Max_XRange(V(y), 2.5, 7.5)", 15, 1e-12},
                          {"Min_XRange(V(y), 2.5, 7.5)", 5, 1e-12},
                          {"XatNthY(V(y), 7, 1)", 3.5, 1e-12},
                          {"XatNthY_Rising(V(y), 7, 1)", 3.5, 1e-12},
                          {"Risetime(V(y))", 8, 1e-12},  // from 2 (10 %) to 18 (90 %)
                          {"Risetime_Levels(V(y), 5, 6)", 0.5, 1e-12},
                          {"Average_XRange(V(y), 1, 3)", 4, 1e-12},
                          {"RMS_XRange(V(y), 0, 3)", std::sqrt(12.0), 1e-12},  // sqrt(∫0..3 4x² / 3)
                          {"RMS_XRange(V(y), 0.5, 1.5)", std::sqrt(13.0 / 3), 1e-12},
                          {"Overshoot(V(y))", 0, 0},
                      });
}

TEST(GoalFunctionsTest, SineCrossingsPeriodAndPulses) {
  // 5 periods of a 5 Hz sine over one second.
  const WaveformSet run = RunBuilder(AnalysisKind::Transient, Linear(0, 1, 10001))
                              .Real("v(s)", [](double t) { return std::sin(2 * kPiGoal * 5 * t); })
                              .Run();
  // sin(2π·5t) = 0.5 rises at 1/60 + 0.2k and falls at 1/12 + 0.2k; XatNthY counts both
  // directions, so its second crossing is the first falling one at 1/12 and its tenth is the fifth
  // falling one at 0.8 + 1/12.
  ExpectMeasures(run, {
                          {"Period(V(s))", 0.2, 1e-9},
                          {"MAX(V(s))", 1, 1e-12},
                          {"XatMax(V(s))", 0.05, 1e-12},
                          {"XatMin(V(s))", 0.15, 1e-12},
                          {"XatNthY_Rising(V(s), 0.5, 2)", 0.2 + 1.0 / 60, 1e-7},  // sin = 1/2 at 2 pi 5 t = pi/6
                          {"XatNthY_Falling(V(s), 0.5, 1)", 1.0 / 12, 1e-7},
                          {"XatNthY(V(s), 0.5, 2)", 1.0 / 12, 1e-7},
                          {"XatNthY(V(s), 0.5, 10)", 0.8 + 1.0 / 12, 1e-7},
                          {"Pulsewidth(V(s))", 0.1, 1e-7},
                          {"Pulsewidth_Negative(V(s))", 0.1, 1e-7},
                          {"RMS_XRange(V(s), 0, 1)", 1 / std::sqrt(2.0), 1e-6},
                          {"Average_XRange(V(s), 0, 0.1)", 2 / kPiGoal, 1e-6},  // over the first half period
                      });
  // Five periods give only five rising crossings of 0.5, so asking for the sixth fails and the
  // message states the count.
  EXPECT_EQ(MeasureError(run, "XatNthY_Rising(V(s), 0.5, 6)"),
            "XatNthY_Rising: the trace has 5 rising crossings of level 0.5; crossing 6 was asked for.");
  // The crossing number must be whole and at least 1, so 1.5 is refused.
  EXPECT_EQ(MeasureError(run, "XatNthY(V(s), 0.5, 1.5)"), "XatNthY: argument 3 must be a whole number of at least 1.");
}

TEST(GoalFunctionsTest, PulseTrainWidthAndPeriod) {
  // Two pulses from 0 to 1: edges 0.1 long, rising from 1 and 6, falling
  // from 3 and 8. The mid level 0.5 is crossed halfway along each edge.
  const WaveformSet run = RunBuilder(AnalysisKind::Transient, {0, 1, 1.1, 3, 3.1, 6, 6.1, 8, 8.1, 10})
                              .Values("v(p)", {0, 0, 1, 1, 0, 0, 1, 1, 0, 0})
                              .Run();
  // Each edge goes 0 to 1 over 0.1, so 0.5 is crossed at 1.05, 3.05, 6.05 and 8.05: high widths of
  // 2, a low width of 6.05 - 3.05 = 3 and a period of 5; the 10 % to 90 % part of an edge takes
  // 0.8 × 0.1 = 0.08.
  ExpectMeasures(run, {
                          {"Pulsewidth(V(p))", 2, 1e-12},
                          {"Pulsewidth_Negative(V(p))", 3, 1e-12},
                          {"Period(V(p))", 5, 1e-12},
                          {"Risetime_Levels(V(p), 0.1, 0.9)", 0.08, 1e-12},
                          {"Falltime_Levels(V(p), 0.9, 0.1)", 0.08, 1e-12},
                          {"XatNthY_Falling(V(p), 0.5, 2)", 8.05, 1e-12},
                          {"Average_XRange(V(p), 0, 10)", 0.4, 1e-12},  // two pulses of area 2
                      });
  // The train starts and ends at 0, so Risetime finds no rise from first to last value.
  EXPECT_EQ(MeasureError(run, "Risetime(V(p))"),
            "Risetime: the trace does not rise from its first value 0 to its last value 0.");
  EXPECT_EQ(MeasureError(run, "Risetime_Levels(V(p), 0.9, 0.1)"),
            "Risetime_Levels: the start level must lie below the end level.");
  // Overshoot needs the first and last values to differ, and the message names the shared value.
  EXPECT_EQ(MeasureError(run, "Overshoot(V(p))"), "Overshoot: the trace ends where it starts (0), so it makes no step.");
}

TEST(GoalFunctionsTest, RcStepRiseFallAndValues) {
  // 1 - e^(-t/tau) over ten time constants, and the discharge e^(-t/tau).
  constexpr double tau = 1e-3;
  const WaveformSet run = RunBuilder(AnalysisKind::Transient, Linear(0, 10 * tau, 10001))
                              .Real("v(c)", [](double t) { return 1 - std::exp(-t / tau); })
                              .Real("v(d)", [](double t) { return std::exp(-t / tau); })
                              .Run();
  // The step runs from 0 to 1 - e^-10; its 10 % and 90 % levels are reached
  // at t = -tau ln(1 - level).
  const double end = 1 - std::exp(-10.0);
  // From 1 - e^(-t/τ) = level·end, t = -τ ln(1 - level·end); the 90 % time minus the 10 % time
  // gives this ratio, close to τ ln 9 because end is nearly 1.
  const double rise = tau * std::log((1 - 0.1 * end) / (1 - 0.9 * end));
  // Absolute levels 0.2 and 0.8 are reached at -τ ln 0.8 and -τ ln 0.2, hence τ ln 4; the
  // discharge mirrors the charge, so its fall times equal the rise times; its mean over the first
  // τ is 1 - e^-1 and its RMS over 10τ is sqrt((1 - e^-20)/20).
  ExpectMeasures(run, {
                          {"Risetime(V(c))", rise, 1e-9},
                          {"Falltime(V(d))", rise, 1e-9},
                          {"Risetime_Levels(V(c), 0.2, 0.8)", tau * std::log(4.0), 1e-9},
                          {"Falltime_Levels(V(d), 0.8, 0.2)", tau * std::log(4.0), 1e-9},
                          {"XatNthY(V(c), 0.5, 1)", tau * std::log(2.0), 1e-9},
                          {"YatX(V(c), 1m)", 1 - std::exp(-1.0), 1e-9},
                          {"Overshoot(V(c))", 0, 1e-12},
                          {"Overshoot(V(d))", 0, 1e-12},
                          {"Average_XRange(V(d), 0, 1m)", 1 - std::exp(-1.0), 1e-7},
                          {"RMS_XRange(V(d), 0, 10m)", std::sqrt((1 - std::exp(-20.0)) / 20), 1e-7},
                      });
  // Falltime on the rising charge fails, and its message shows the last value 1 - e^-10 as
  // 0.999955.
  EXPECT_EQ(MeasureError(run, "Falltime(V(c))"),
            "Falltime: the trace does not fall from its first value 0 to its last value 0.999955.");
  // Level 2 is never reached and level -1 lies below the whole trace, so each Risetime_Levels call
  // fails with its own reason.
  EXPECT_EQ(MeasureError(run, "Risetime_Levels(V(c), 0.2, 2)"),
            "Risetime_Levels: the trace has no rising crossing of level 2.");
  EXPECT_EQ(MeasureError(run, "Risetime_Levels(V(c), -1, 0.5)"),
            "Risetime_Levels: the trace does not cross level -1 before it reaches level 0.5.");
  // A reversed window and an X outside [0, 0.01] are refused, each message naming the values
  // involved.
  EXPECT_EQ(MeasureError(run, "Average_XRange(V(c), 2m, 1m)"),
            "Average_XRange: the window's start 0.002 must lie before its end 0.001.");
  EXPECT_EQ(MeasureError(run, "Max_XRange(V(c), -1, 1m)"), "Max_XRange: X = -1 lies outside the run's X range [0, 0.01].");
}

TEST(GoalFunctionsTest, SecondOrderStepOvershoot) {
  // Damping 0.5 overshoots by e^(-zeta pi / sqrt(1 - zeta^2)) = 16.3 %.
  constexpr double zeta = 0.5;
  const double wn = 2 * kPiGoal * 1000;
  const double wd = wn * std::sqrt(1 - zeta * zeta);
  const WaveformSet run =
      RunBuilder(AnalysisKind::Transient, Linear(0, 10e-3, 100001))
          .Real("v(s)",
                [&](double t) {
                  return 1 - std::exp(-zeta * wn * t) *
                                 (std::cos(wd * t) + zeta / std::sqrt(1 - zeta * zeta) * std::sin(wd * t));
                })
          .Real("v(f)", [&](double t) {
            // v(f) is 1 - v(s), the same response falling from 1 toward 0, so its overshoot below
            // the final value must equal the step's.
            return std::exp(-zeta * wn * t) * (std::cos(wd * t) + zeta / std::sqrt(1 - zeta * zeta) * std::sin(wd * t));
          })
          .Run();
  const double overshoot = 100 * std::exp(-zeta * kPiGoal / std::sqrt(1 - zeta * zeta));
  // Overshoot is in percent of the step, so MAX is 1 plus overshoot/100; the first peak comes at
  // π/ωd, where the step's slope, proportional to e^(-ζωn t) sin(ωd t), first returns to zero.
  ExpectMeasures(run, {
                          {"Overshoot(V(s))", overshoot, 1e-4},
                          {"Overshoot(V(f))", overshoot, 1e-4},
                          {"XatMax(V(s))", kPiGoal / wd, 1e-7},  // the first peak
                          {"MAX(V(s))", 1 + overshoot / 100, 1e-6},
                      });
}

TEST(GoalFunctionsTest, FirstOrderLowPassCutoffAndGain) {
  // H = 1 / (1 + j f/fc) from 1 Hz to 1 MHz, 100 points a decade.
  constexpr double fc = 1000;
  // v(in) is 1 at each of 601 points, so dividing by it leaves the response unchanged.
  const WaveformSet run = RunBuilder(AnalysisKind::Ac, Decades(1, 1e6, 100))
                              .Complex("v(out)", [](double f) { return 1.0 / std::complex<double>(1, f / fc); })
                              .Values("v(in)", std::vector<double>(601, 1.0), std::vector<double>(601, 0.0))
                              .Run();
  // 3 dB below the peak at 1 Hz: 10 log10(1 + (f/fc)^2) = 3 + 10 log10(1 + (1/fc)^2).
  const double cutoff = fc * std::sqrt((1 + 1 / (fc * fc)) * std::pow(10.0, 0.3) - 1);
  // At 1 kHz the gain is -10 log10 2 ≈ -3.01 dB with phase -45°, at 10 kHz -10 log10 101;
  // Bandwidth gives the same cutoff whether fed the response, its ratio to v(in) or the response
  // already in dB.
  ExpectMeasures(run, {
                          {"HighCutoff(V(out), 3)", cutoff, 1e-4 * cutoff},
                          {"Bandwidth(V(out), 3)", cutoff, 1e-4 * cutoff},      // down to 0: a low-pass
                          {"Bandwidth(V(out)/V(in), 3)", cutoff, 1e-4 * cutoff},
                          {"Bandwidth(DB(V(out)), 3)", cutoff, 1e-4 * cutoff},  // already in dB
                          {"GainAt(V(out), 1k)", -10 * std::log10(2.0), 1e-6},
                          {"GainAt(V(out), 10k)", -10 * std::log10(101.0), 1e-6},
                          {"YatX(P(V(out)), 1k)", -45, 1e-6},
                          {"YatX(V(out), 1k)", 1 / std::sqrt(2.0), 1e-6},       // the magnitude
                          {"DB(V(out))", -10 * std::log10(1 + 1e6), 1e-9},      // at the end of the sweep
                          {"MAX(DB(V(out)))", -10 * std::log10(1 + 1e-6), 1e-12},
                      });
  // A low-pass never falls toward lower X, the whole sweep loses only about 60 dB so 100 dB is
  // never reached, a drop of 0 is refused, and 2 MHz lies past the sweep's end.
  EXPECT_EQ(MeasureError(run, "LowCutoff(V(out), 3)"),
            "LowCutoff: the response does not fall 3 dB below its peak at lower X.");
  EXPECT_EQ(MeasureError(run, "HighCutoff(V(out), 100)"),
            "HighCutoff: the response does not fall 100 dB below its peak at higher X.");
  EXPECT_EQ(MeasureError(run, "Bandwidth(V(out), 0)"),
            "Bandwidth: the drop in dB (argument 2) must be greater than 0.");
  EXPECT_EQ(MeasureError(run, "GainAt(V(out), 2meg)"), "GainAt: X = 2e+06 lies outside the run's X range [1, 1e+06].");
}

TEST(GoalFunctionsTest, SecondOrderResonanceBandEdges) {
  // H = 1 / (1 - r^2 + j r/Q), r = f/f0, Q = 2: a peak near f0 with a band
  // 3 dB below it on both sides. With s = r^2, |H|^-2 = (1 - s)^2 + s/Q^2,
  // smallest at s = 1 - 1/(2Q^2); the edges solve (1 - s)^2 + s/Q^2 = K.
  constexpr double f0 = 1000;
  constexpr double q = 2;
  const WaveformSet run = RunBuilder(AnalysisKind::Ac, Decades(10, 1e5, 1000))
                              .Complex("v(out)",
                                       [](double f) {
                                         const double r = f / f0;
                                         return 1.0 / std::complex<double>(1 - r * r, r / q);
                                       })
                              .Run();
  // The smallest |H|^-2, at s = 1 - 1/(2Q²), is 1/Q² - 1/(4Q⁴); with Q = 2 that is 1/4 - 1/64 =
  // 15/64.
  const double least = 1 / (q * q) - 1 / (4 * q * q * q * q);
  // Falling 3 dB below the peak multiplies |H|^-2 by 10^0.3, giving the target k.
  const double k = least * std::pow(10.0, 0.3);
  const double b = 2 - 1 / (q * q);
  // (1 - s)² + s/Q² = k rearranges to s² - b s + (1 - k) = 0; its two roots are the squared
  // frequency ratios of the lower and upper band edges.
  const double root = std::sqrt(b * b - 4 * (1 - k));
  const double low = f0 * std::sqrt((b - root) / 2);
  const double high = f0 * std::sqrt((b + root) / 2);
  // The peak of |H| lies at f0·√(1 - 1/(2Q²)) = f0·√0.875 ≈ 935 Hz, below f0.
  ExpectMeasures(run, {
                          {"LowCutoff(V(out), 3)", low, 1e-5 * low},
                          {"HighCutoff(V(out), 3)", high, 1e-5 * high},
                          {"Bandwidth(V(out), 3)", high - low, 1e-4 * (high - low)},
                          {"MAX(DB(V(out)))", -10 * std::log10(least), 1e-4},
                          {"XatMax(V(out))", f0 * std::sqrt(1 - 1 / (2 * q * q)), 2e-3 * f0},
                      });
}

// A run with a three-point axis and no vectors: a number is constant over it, so YatX reads 3
// anywhere, and Period reports a constant trace.
TEST(GoalFunctionsTest, ANumberStandsForAConstantTrace) {
  const WaveformSet run = RunBuilder(AnalysisKind::Transient, Linear(0, 1, 3)).Run();
  EXPECT_DOUBLE_EQ(Measure(run, "YatX(3, 0.5)"), 3);
  EXPECT_EQ(MeasureError(run, "Period(3)"), "Period: the trace is constant.");
}

TEST(GoalFunctionsTest, PositionsNeedAnIncreasingAxis) {
  // The DC sweep's X falls 5, 4, 3, so YatX and AVGX, which look up positions by X, refuse it with
  // the same message.
  const WaveformSet run = RunBuilder(AnalysisKind::Dc, {5, 4, 3}).Values("v(y)", {1, 2, 3}).Run();
  EXPECT_EQ(MeasureError(run, "YatX(V(y), 4)"), "YatX: the run's X axis does not increase.");
  EXPECT_EQ(MeasureError(run, "AVGX(V(y), 1)"), "AVGX: the run's X axis does not increase.");
  // Crossings need no lookup: 1.5 is crossed halfway from X = 5 to X = 4.
  EXPECT_DOUBLE_EQ(Measure(run, "XatNthY(V(y), 1.5, 1)"), 4.5);
}

}  // namespace
}  // namespace corvant::server::eval::testing
