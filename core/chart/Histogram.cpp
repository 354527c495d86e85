#include "core/chart/Histogram.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// The own bins are counted only while the table stays small and a bin is
// wide against the rounding of its edges, so that placing a sample takes a
// step or two.
constexpr int kMaxOwnBins = 1 << 16;
constexpr double kMinRelativeBinWidth = 1e-9;
// With bins that wide, a sample's position in bin widths is off by less than
// 1e-6 of a bin; one that lies further than this from a bin edge is inside
// that bin alone.
constexpr double kEdgeMargin = 1e-5;

// Copies the samples and finds the smallest and largest that is a number,
// and whether all are (a comparison with NaN is false, so NaN never becomes
// an extreme). Four lanes keep the comparisons from waiting for one another.
template <typename Target>
bool CopyAndScan(const std::vector<double>& samples, Target& target, double& lo, double& hi) {
  constexpr std::size_t kLanes = 4;
  double low[kLanes];
  double high[kLanes];
  bool notNumber[kLanes];
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    low[lane] = std::numeric_limits<double>::infinity();
    high[lane] = -std::numeric_limits<double>::infinity();
    notNumber[lane] = false;
  }
  target.resize(samples.size());
  const double* from = samples.data();
  double* to = target.data();
  const std::size_t count = samples.size();
  for (std::size_t i = 0; i < count; i += kLanes) {
    for (std::size_t lane = 0; lane < kLanes && i + lane < count; ++lane) {
      const double sample = from[i + lane];
      to[i + lane] = sample;
      low[lane] = sample < low[lane] ? sample : low[lane];
      high[lane] = sample > high[lane] ? sample : high[lane];
      notNumber[lane] |= sample != sample;
    }
  }
  lo = std::min({low[0], low[1], low[2], low[3]});
  hi = std::max({high[0], high[1], high[2], high[3]});
  return !(notNumber[0] || notNumber[1] || notNumber[2] || notNumber[3]);
}

}  // namespace

void CHistogram::Reset() {
  m_dMin = 0.0;
  m_dMax = 0.0;
  m_nBinCount = 0;
  m_nLargestCount = 0;
  m_samples.clear();
  m_bSorted = false;
  m_bKeepOrder = false;
  m_binCounts.clear();
}

void CHistogram::SetData(const std::vector<double>& samples, int binCount, bool presorted) {
  Reset();
  if (samples.empty() || binCount <= 0 || samples.size() > static_cast<std::size_t>(INT_MAX)) return;
  double lo = 0.0;
  double hi = 0.0;
  const bool numbersOnly = CopyAndScan(samples, m_samples, lo, hi);
  if (!numbersOnly) {
    m_samples.erase(std::remove_if(m_samples.begin(), m_samples.end(), [](double s) { return std::isnan(s); }),
                    m_samples.end());
  }
  if (m_samples.empty()) return;
  m_nBinCount = binCount;
  m_dMin = lo;
  m_dMax = hi;
  if (presorted) {
    m_bSorted = std::is_sorted(m_samples.begin(), m_samples.end());
    m_bKeepOrder = !m_bSorted;
  }
  CountOwnBins();
}

double CHistogram::BinStart(int k) const { return k == 0 ? m_dMin : m_dMin + GetBinWidth() * k; }

void CHistogram::CountOwnBins() {
  const double width = GetBinWidth();
  const double magnitude = std::max(std::fabs(m_dMin), std::fabs(m_dMax));
  if (m_nBinCount > kMaxOwnBins || !std::isfinite(width) || !(width > 0.0) ||
      width < kMinRelativeBinWidth * magnitude) {
    return;
  }
  const int last = m_nBinCount;
  std::vector<double> starts(static_cast<std::size_t>(last) + 2);
  for (int k = 0; k <= last + 1; ++k) starts[static_cast<std::size_t>(k)] = BinStart(k);
  const auto end = [&](int k) { return starts[static_cast<std::size_t>(k)] + width; };
  m_binCounts.assign(static_cast<std::size_t>(last) + 1, 0);
  const double perWidth = 1.0 / width;
  for (double sample : m_samples) {
    // Samples lie at or above the minimum, and the maximum lies at most a
    // hair beyond the last bin's start, so the position is 0 to the bin count.
    const double position = (sample - m_dMin) * perWidth;
    int k = static_cast<int>(position);
    const double within = position - k;
    if ((within > kEdgeMargin) & (within < 1.0 - kEdgeMargin) & (k < last)) {
      ++m_binCounts[static_cast<std::size_t>(k)];
      continue;
    }
    // Near an edge: bin starts and ends rise with k, so the bins holding the
    // sample run from the first whose end reaches it to the last whose start
    // does, found by exact comparisons.
    while (k > 0 && starts[static_cast<std::size_t>(k)] > sample) --k;
    while (k < last && starts[static_cast<std::size_t>(k) + 1] <= sample) ++k;
    for (int j = k; j >= 0 && end(j) >= sample; --j) ++m_binCounts[static_cast<std::size_t>(j)];
  }
}

int CHistogram::OwnBinCount(double lo, double hi) const {
  if (m_binCounts.empty()) return -1;
  const double width = GetBinWidth();
  const double position = std::min(std::max(0.0, (lo - m_dMin) / width + 0.5), static_cast<double>(m_nBinCount));
  const int k = static_cast<int>(position);
  if (lo != BinStart(k) || hi != BinStart(k) + width) return -1;
  return m_binCounts[static_cast<std::size_t>(k)];
}

void CHistogram::EnsureSorted() const {
  if (m_bSorted || m_bKeepOrder) return;
  std::sort(m_samples.begin(), m_samples.end());
  m_bSorted = true;
}

int CHistogram::CountInRange(double lo, double hi) {
  int count = 0;
  if (!m_samples.empty() && lo <= hi) {
    count = OwnBinCount(lo, hi);
    if (count < 0 && m_bKeepOrder) {
      count = static_cast<int>(std::count_if(m_samples.begin(), m_samples.end(),
                                             [&](double sample) { return lo <= sample && sample <= hi; }));
    } else if (count < 0) {
      EnsureSorted();
      count = static_cast<int>(std::upper_bound(m_samples.begin(), m_samples.end(), hi) -
                               std::lower_bound(m_samples.begin(), m_samples.end(), lo));
    }
  }
  m_nLargestCount = std::max(m_nLargestCount, count);
  return count;
}

double CHistogram::GetBinWidth() const { return m_nBinCount > 0 ? (m_dMax - m_dMin) / m_nBinCount : 0.0; }

double CHistogram::GetSample(int index) const {
  if (index < 0 || index >= GetSampleCount()) return -1.0;
  EnsureSorted();
  return m_samples[static_cast<std::size_t>(index)];
}
