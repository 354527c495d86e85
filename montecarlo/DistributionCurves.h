#pragma once
// The two curves of a Monte Carlo measurement's distribution graph, built
// from its histogram, with what the graph tells about their points and the
// dump file they are written to.
//
// The density list alternates a bin's left edge with its count and the next
// edge with 0: (min, c0), (min + w, 0), (min + w, c1), (min + 2w, 0), ...,
// ending with the first edge that is not below the maximum; a sample on an
// inner edge counts in both bins that share it. All samples equal (width 0)
// give (v, N), (v, 0).
//
// The cumulative list is a staircase over the ascending samples that rises
// by the number of equal samples at each distinct value: {1, 1, 2} gives
// (1, 0), (1, 2), (2, 2), (2, 3).

#include <optional>
#include <string>
#include <vector>

#include "model/QXGraphPoint.h"
#include "platform/mfc/String.h"

class CHistogram;

namespace corvant::montecarlo {

using CurvePoints = std::vector<CQXGraphPoint>;

CurvePoints BuildDensityList(CHistogram& histogram);
CurvePoints BuildCumulativeList(const CHistogram& histogram);

// A staircase of more than maxPoints points drawn with fewer: stairs are
// kept where the count passes a multiple of the step that keeps the list
// within maxPoints, and the last one always, so that the drawn curve stays
// within that step of the exact one. A list within the limit comes back as
// it is.
CurvePoints ThinStaircase(const CurvePoints& staircase, std::size_t maxPoints);

// What a point of a curve stands for: a bin of the density list (its even
// point and the next), or a stair of the cumulative list (its odd point and
// the next; the last point alone). None for the first cumulative point and
// for an index outside the list.
struct CurveStep {
  double y;
  double xFrom;
  double xTo;
};
std::optional<CurveStep> DensityStepAt(const CurvePoints& density, int index);
std::optional<CurveStep> CumulativeStepAt(const CurvePoints& cumulative, int index);
// "<title>=<y> Range=<from-to>", each number as "%g".
CString FormatStepTip(const CString& yTitle, const CurveStep& step);

// Both lists in the dump's layout, between the BEGIN and END lines; a point
// equal to the one written before it in its section (the first compared
// with (0, 0)) is left out.
std::string FormatDump(const CurvePoints& density, const CurvePoints& cumulative);

}  // namespace corvant::montecarlo
