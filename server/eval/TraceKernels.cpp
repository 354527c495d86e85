/*
 * Numerical kernels over a sampled trace given as parallel X and Y vectors, treating the trace as
 * straight between samples. The window average builds on the running integral, and the envelope on
 * a windowed extreme found with a queue. The other kernels stand alone, and each running form
 * returns one value per point.
 */
#include "server/eval/TraceKernels.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace corvant::server::eval {

namespace {

double SegmentSlope(const std::vector<double>& x, const std::vector<double>& y, std::size_t segment) {
  return (y[segment + 1] - y[segment]) / (x[segment + 1] - x[segment]);
}

// Each point's largest (or smallest) neighbour within `reach` places, the
// point itself included, in one pass with a queue of candidates.
std::vector<double> WindowExtreme(const std::vector<double>& y, std::size_t reach, bool largest) {
  const std::size_t n = y.size();
  // Clipping reach to n keeps i + reach from overflowing and the window inside the data.
  reach = std::min(reach, n);
  std::vector<double> extreme(n);
  std::deque<std::size_t> candidates;
  std::size_t next = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t last = std::min(n - 1, i + reach);
    for (; next <= last; ++next) {
      // A candidate behind a newcomer that is at least as extreme can never win again. Dropping it
      // keeps the queue ordered from most to least extreme, so its front answers the window.
      while (!candidates.empty() && (largest ? y[next] >= y[candidates.back()] : y[next] <= y[candidates.back()]))
        candidates.pop_back();
      candidates.push_back(next);
    }
    const std::size_t first = i >= reach ? i - reach : 0;
    while (candidates.front() < first) candidates.pop_front();
    extreme[i] = y[candidates.front()];
  }
  return extreme;
}

}  // namespace

std::vector<double> Derivative(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t n = y.size();
  std::vector<double> d(n, std::nan(""));
  if (n < 2) return d;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double h1 = x[i] - x[i - 1];
    const double h2 = x[i + 1] - x[i];
    if (h1 > 0.0 && h2 > 0.0) {
      // Weights each neighbouring slope by the other side's spacing: h1 = 1, h2 = 3 and slopes 2
      // and 6 give (2*3 + 6*1)/4 = 3. Repeated X values fall back to the one usable slope or the
      // previous point's value.
      d[i] = (SegmentSlope(x, y, i - 1) * h2 + SegmentSlope(x, y, i) * h1) / (h1 + h2);
    } else if (h2 > 0.0) {
      d[i] = SegmentSlope(x, y, i);
    } else if (h1 > 0.0) {
      d[i] = SegmentSlope(x, y, i - 1);
    } else {
      d[i] = d[i - 1];
    }
  }
  // An end point uses its own segment's slope, or its neighbour's derivative when that segment has
  // zero width; with two points, both ends take the single slope.
  d[0] = x[1] != x[0] || n == 2 ? SegmentSlope(x, y, 0) : d[1];
  d[n - 1] = x[n - 1] != x[n - 2] || n == 2 ? SegmentSlope(x, y, n - 2) : d[n - 2];
  return d;
}

std::vector<double> RunningIntegral(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<double> s(y.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    if (i > 0) sum += (x[i] - x[i - 1]) * (y[i] + y[i - 1]) * 0.5;
    s[i] = sum;
  }
  return s;
}

double TotalIntegral(const std::vector<double>& x, const std::vector<double>& y) {
  double sum = 0.0;
  for (std::size_t i = 1; i < y.size(); ++i) sum += (x[i] - x[i - 1]) * (y[i] + y[i - 1]) * 0.5;
  return sum;
}

std::vector<double> RunningIntegralOfSquare(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<double> s(y.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    // The exact integral of the square of a straight piece from a to b is h(a*a + a*b + b*b)/3, so
    // a = 0, b = 1 and h = 1 give 1/3.
    if (i > 0) sum += (x[i] - x[i - 1]) * (y[i - 1] * y[i - 1] + y[i - 1] * y[i] + y[i] * y[i]) * (1.0 / 3.0);
    s[i] = sum;
  }
  return s;
}

double TotalIntegralOfSquare(const std::vector<double>& x, const std::vector<double>& y) {
  double sum = 0.0;
  for (std::size_t i = 1; i < y.size(); ++i)
    sum += (x[i] - x[i - 1]) * (y[i - 1] * y[i - 1] + y[i - 1] * y[i] + y[i] * y[i]) * (1.0 / 3.0);
  return sum;
}

std::vector<double> WindowAverage(const std::vector<double>& x, const std::vector<double>& y, double width) {
  const std::vector<double> s = RunningIntegral(x, y);
  std::vector<double> average(y.size());
  std::size_t j = 0;  // the last point at or before the window's left edge
  for (std::size_t i = 0; i < y.size(); ++i) {
    const double left = x[i] - width;
    // While the window reaches back past the first sample, the average covers only x[0] to x[i];
    // where x[i] equals x[0], it is the sample itself.
    if (left <= x[0]) {
      average[i] = x[i] > x[0] ? s[i] / (x[i] - x[0]) : y[i];
      continue;
    }
    while (j + 1 < i && x[j + 1] <= left) ++j;
    const double step = x[j + 1] - x[j];
    const double yLeft = step > 0.0 ? y[j] + (left - x[j]) / step * (y[j + 1] - y[j]) : y[j];
    // Adds the trapezoid from x[j] to the interpolated left edge; for width 2 at x[i] = 5, the
    // average is the integral from 3 to 5 over 2.
    const double sLeft = s[j] + (left - x[j]) * (y[j] + yLeft) * 0.5;
    average[i] = (s[i] - sLeft) / width;
  }
  return average;
}

std::vector<double> Envelope(const std::vector<double>& x, const std::vector<double>& y, std::size_t reach,
                             bool upper) {
  const std::vector<double> extreme = WindowExtreme(y, reach, upper);
  std::vector<std::size_t> peaks;
  for (std::size_t i = 0; i < y.size(); ++i)
    if (y[i] == extreme[i]) peaks.push_back(i);
  std::vector<double> envelope(y.size());
  if (peaks.empty()) return envelope;
  std::size_t k = 0;  // peaks[k] is the last peak at or before i
  for (std::size_t i = 0; i < y.size(); ++i) {
    while (k + 1 < peaks.size() && peaks[k + 1] <= i) ++k;
    const std::size_t a = peaks[k];
    // Before the first peak and after the last, the envelope holds that peak's value; between two
    // peaks it is the straight line joining them.
    if (i <= a || k + 1 == peaks.size()) {
      envelope[i] = y[a];
      continue;
    }
    const std::size_t b = peaks[k + 1];
    const double width = x[b] - x[a];
    envelope[i] = width != 0.0 ? y[a] + (x[i] - x[a]) / width * (y[b] - y[a]) : y[a];
  }
  return envelope;
}

std::vector<double> UnwrappedPhase(const std::vector<double>& re, const std::vector<double>& im) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  std::vector<double> phase(re.size());
  double previousRaw = 0.0;
  for (std::size_t i = 0; i < re.size(); ++i) {
    const double raw = std::atan2(im.empty() ? 0.0 : im[i], re[i]);
    if (i == 0) {
      phase[i] = raw;
    } else {
      const double step = raw - previousRaw;
      // Removes whole turns from each step: raw going from 3.1 to -3.1 is a step of -6.2, which
      // becomes about 0.083, so the phase keeps climbing past pi.
      phase[i] = phase[i - 1] + step - kTurn * std::round(step / kTurn);
    }
    previousRaw = raw;
  }
  return phase;
}

}  // namespace corvant::server::eval
