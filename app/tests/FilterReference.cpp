/*
 * Computes the gain in dB of a second-order low-pass, 1/(1 + sC2(R1+R2) + s²R1R2C1C2), at 201
 * log-spaced frequencies and formats the rows as comma-separated text with nine significant
 * digits.
 */
#include "app/tests/FilterReference.h"

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

namespace corvant::app::testing {

std::string FilterReferenceText(double r1, double c1) {
  constexpr double kR2 = 10e3;
  constexpr double kC2 = 10e-9;
  std::string text = "Frequency,gain\n";
  for (int step = 0; step <= 200; ++step) {
    // With 50 steps a decade, step 0 gives 10 Hz, step 50 gives 100 Hz and step 200 gives 100 kHz.
    const double f = 10.0 * std::pow(10.0, step / 50.0);
    const std::complex<double> s(0.0, 2.0 * std::numbers::pi * f);
    const std::complex<double> h = 1.0 / (1.0 + s * kC2 * (r1 + kR2) + s * s * r1 * kR2 * c1 * kC2);
    char line[64];
    std::snprintf(line, sizeof line, "%.9g,%.9g\n", f, 20.0 * std::log10(std::abs(h)));
    text += line;
  }
  return text;
}

}  // namespace corvant::app::testing
