/*
 * Turns a histogram into the two curves of a distribution graph and thins a long cumulative
 * staircase. It also maps a point index back to the bin or stair it belongs to for a tip, and
 * writes both curves as a text dump. Only the builders read the histogram. The lookups, tip and
 * dump work on the lists the builders return, whose even and odd points pair up as the
 * declarations describe.
 */
#include "montecarlo/DistributionCurves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/chart/Histogram.h"

namespace corvant::montecarlo {

namespace {


// Line(37, "BEGIN", 38) and Line(38, "END", 39) are both 80 characters long before the newline.
std::string Line(int before, const char* word, int after) {
  return std::string(static_cast<std::size_t>(before), '*') + word + std::string(static_cast<std::size_t>(after), '*') +
         "\n";
}

// Each row is two "%20.14g" columns, well within the buffer. A point equal to the last one written
// is skipped, and the comparison starts from (0, 0), so a leading (0, 0) is dropped too.
void AppendSection(std::string& out, const char* title, const CurvePoints& points) {
  out += title;
  out += "~~~~~~~~\n\n";
  double lastX = 0.0;
  double lastY = 0.0;
  char buffer[96];
  for (const CQXGraphPoint& point : points) {
    if (point.GetX() == lastX && point.GetY() == lastY) continue;
    std::snprintf(buffer, sizeof buffer, "%20.14g       %20.14g \n", point.GetX(), point.GetY());
    out += buffer;
    lastX = point.GetX();
    lastY = point.GetY();
  }
}

}  // namespace

// Even steps write the current edge with the count from it to the next edge; odd steps move to the
// next edge, computed from the minimum, and write 0. For min 0, max 2 and width 1 this gives (0,
// c0), (1, 0), (1, c1), (2, 0), and then stops because 2 is not below the maximum. A width of 0
// gives two points at the minimum, or none without samples.
CurvePoints BuildDensityList(CHistogram& histogram) {
  CurvePoints list;
  const int samples = histogram.GetSampleCount();
  const double width = histogram.GetBinWidth();
  const double min = histogram.m_dMin;
  const double max = histogram.m_dMax;
  if (width == 0.0) {
    if (samples > 0) list = {{min, static_cast<double>(samples)}, {min, 0.0}};
    return list;
  }
  // The edges are computed from the minimum each time, as the histogram
  // computes its own; the bound keeps a width too small to move an edge
  // from walking without end.
  const int lastBin = histogram.GetBinCount() + 1;
  double x = min;
  for (int i = 0; x < max && i / 2 <= lastBin; ++i) {
    if (i % 2 == 0) {
      list.emplace_back(x, static_cast<double>(histogram.CountInRange(x, x + width)));
    } else {
      x = min + width * (i / 2 + 1);
      list.emplace_back(x, 0.0);
    }
  }
  return list;
}

// Equal samples merge only while they follow each other, so the samples must come in ascending
// order. Each new value first closes the previous stair at the running count, then opens its own
// at that count. For {1, 1, 2} this gives (1, 0), then (1, 2) and (2, 2) when 2 arrives, then (2,
// 3) after the last sample. No samples give an empty list.
CurvePoints BuildCumulativeList(const CHistogram& histogram) {
  CurvePoints list;
  const int samples = histogram.GetSampleCount();
  bool havePrevious = false;
  double previous = 0.0;
  double count = 0.0;
  for (int i = 0; i < samples; ++i) {
    const double a = histogram.GetSample(i);
    const bool last = i == samples - 1;
    if (havePrevious && a == previous) {
      count += 1.0;
    } else {
      if (havePrevious) list.emplace_back(previous, count);
      list.emplace_back(a, count);
      previous = a;
      havePrevious = true;
      count += 1.0;
    }
    if (last) list.emplace_back(a, count);
  }
  return list;
}

// The step is ceil(total / (maxPoints / 2)), so a final count of 100 with maxPoints 10 gives 20. A
// riser is kept when it reaches the next multiple of the step or is the last one. A kept riser
// starts from the last kept count, taking in the risers skipped before it. A maxPoints below 2
// returns the list as it is.
CurvePoints ThinStaircase(const CurvePoints& staircase, std::size_t maxPoints) {
  if (staircase.size() <= maxPoints || maxPoints < 2) return staircase;
  // The list is risers: points 2k and 2k + 1 share their x.
  const double total = staircase.back().GetY();
  const double step = std::ceil(total / static_cast<double>(maxPoints / 2));
  CurvePoints thin;
  thin.reserve(maxPoints + 2);
  double kept = staircase.front().GetY();
  double next = kept + step;
  for (std::size_t k = 0; k + 1 < staircase.size(); k += 2) {
    const double after = staircase[k + 1].GetY();
    // k + 2 < size - 1 is false only for the final pair, so the last stair is never skipped.
    if (after < next && k + 2 < staircase.size() - 1) continue;
    thin.emplace_back(staircase[k].GetX(), kept);
    thin.emplace_back(staircase[k + 1].GetX(), after);
    kept = after;
    next = (std::floor(after / step) + 1.0) * step;
  }
  return thin;
}

std::optional<CurveStep> DensityStepAt(const CurvePoints& density, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= density.size()) return std::nullopt;
  // Clearing the lowest bit picks the bin's left point, so indexes 2 and 3 both give 2. The right
  // end is clamped, so a lone last point pairs with itself.
  const std::size_t first = static_cast<std::size_t>(index) & ~std::size_t{1};
  const std::size_t second = std::min(first + 1, density.size() - 1);
  return CurveStep{density[first].GetY(), density[first].GetX(), density[second].GetX()};
}

std::optional<CurveStep> CumulativeStepAt(const CurvePoints& cumulative, int index) {
  if (index <= 0 || static_cast<std::size_t>(index) >= cumulative.size()) return std::nullopt;
  // (index - 1) | 1 picks the stair's odd point: indexes 1 and 2 give 1, 3 and 4 give 3. For the
  // {1, 1, 2} list, index 2 gives y 2 over 1 to 2, and index 3 gives y 3 over 2 to 2.
  const std::size_t first = (static_cast<std::size_t>(index) - 1) | std::size_t{1};
  const std::size_t second = std::min(first + 1, cumulative.size() - 1);
  return CurveStep{cumulative[first].GetY(), cumulative[first].GetX(), cumulative[second].GetX()};
}

CString FormatStepTip(const CString& yTitle, const CurveStep& step) {
  // For the title "Count" and the step {3, 1, 2} this gives "Count=3 Range=<1-2>".
  return CString(FormatString("%s=%g Range=<%g-%g>", yTitle.GetString(), step.y, step.xFrom, step.xTo));
}

std::string FormatDump(const CurvePoints& density, const CurvePoints& cumulative) {
  std::string out = Line(37, "BEGIN", 38);
  // Each section starts its own duplicate check, so the cumulative list is not compared with the
  // last density point.
  AppendSection(out, "PDG Dump\n", density);
  out += "\n";
  AppendSection(out, "CDG Dump\n", cumulative);
  out += Line(38, "END", 39);
  return out;
}

}  // namespace corvant::montecarlo
