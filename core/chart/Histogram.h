#pragma once
// The samples behind a distribution graph: their ascending order, smallest
// and largest value and the number of bins wanted. The graph walks its bins
// and asks how many samples fall into each closed range [lo, hi] (a sample on
// the border of two adjacent bins counts in both), and walks the samples in
// ascending order for its cumulative curve.
//
// Nothing is sorted for the bins. SetData counts, in one pass, the samples
// of each of the histogram's own bins: bin k runs from the minimum plus k bin
// widths (the minimum itself for bin 0) to that plus one bin width, computed
// as the graph computes its bin edges, with every sample placed by exact
// comparisons; CountInRange answers a range that is exactly one of those bins
// from the table. Any other range, and the first GetSample, sorts the samples
// once; counts then take two binary searches.

#include <memory>
#include <new>
#include <utility>
#include <vector>

class CHistogram {
  // Makes vector elements without zeroing them first: SetData writes every
  // sample in the same pass that finds the extremes.
  template <typename T>
  struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    void construct(U* place) noexcept {
      ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
      ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
  };

 public:
  CHistogram() = default;
  virtual ~CHistogram() = default;

  // Empty: no samples, bins, extremes or largest count.
  void Reset();
  // Starts from empty. An empty list or a bin count of 0 or less leaves the
  // histogram empty. Samples that are not a number are left out (they have
  // no place in an order). With presorted set the samples are taken in the
  // given order; when that order is not ascending after all, they keep it
  // (GetSample returns them as given) and counts are still exact.
  void SetData(const std::vector<double>& samples, int binCount, bool presorted);
  // The number of samples s with lo <= s <= hi (0 when lo > hi); the largest
  // count returned is remembered.
  int CountInRange(double lo, double hi);
  // (maximum - minimum) / bin count, 0 without bins.
  double GetBinWidth() const;
  // The sample at that place of the ascending order; -1.0 outside 0 to
  // sample count - 1 (a value a sample may also have: callers keep their
  // indexes in range).
  double GetSample(int index) const;

  int GetLargestCount() const { return m_nLargestCount; }
  int GetBinCount() const { return m_nBinCount; }
  int GetSampleCount() const { return static_cast<int>(m_samples.size()); }

  // The smallest and largest sample; 0 while empty.
  double m_dMin = 0.0;
  double m_dMax = 0.0;

 private:
  // Where bin k starts, as the graph computes it.
  double BinStart(int k) const;
  void CountOwnBins();
  // The count of the range when it is exactly one of the own bins, else -1.
  int OwnBinCount(double lo, double hi) const;
  void EnsureSorted() const;

  int m_nLargestCount = 0;
  int m_nBinCount = 0;
  // The samples; sorted on first need, so mutable behind the const queries.
  mutable std::vector<double, UninitialisedAllocator<double>> m_samples;
  mutable bool m_bSorted = false;
  // Presorted samples that turned out unordered: kept as given and counted
  // by a scan.
  bool m_bKeepOrder = false;
  // Samples per own bin, bins 0 to bin count (rounding can leave the last
  // edge a hair below the maximum, so the graph may ask one bin more); empty
  // when the bins are too many or too narrow for the extremes' precision.
  std::vector<int> m_binCounts;
};
