#pragma once
// The two text forms of a parametric sweep's points: the description the
// user reads and edits ("Values:1,2.2,47", "Start:1,End:10,Step:1",
// "Start:1,End:1000,Points/decade:10") and the bare list that goes to the
// analysis server ("1,10,1"). Reading a description cuts each label off by
// its length without comparing it.

#include <cstdint>
#include <vector>

#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/String.h"

// The sweep type of a parameter.
enum PPlotSweepType : std::int32_t {
  PPLOT_SWEEP_DISCRETE = 0,
  PPLOT_SWEEP_LINEAR = 1,
  PPLOT_SWEEP_LOG_DEC = 2,
  PPLOT_SWEEP_LOG_OCT = 3,
};

namespace corvant::model {

// Empty for no points, for fewer than the three points a range sweep needs,
// and for an unknown type. Numbers with "%g"; the points per decade or
// octave truncated toward zero.
CString FormatSweepDescription(std::int32_t sweepType, const std::vector<CZWDoubleEx>& points);
// Every point with "%g", separated by ","; the third point of a logarithmic
// sweep rounded to a whole number, halves away from zero.
CString FormatSweepPoints(std::int32_t sweepType, const std::vector<CZWDoubleEx>& points);
// Whether the point is one the program could not read (a word, a gap in a
// list): it shows as "?", and a sweep holding one is refused by the run.
bool IsUnreadPoint(const CZWDoubleEx& point);
// The points a description gives for the type; none for an unknown type. A
// field shorter than its label, or not a number, gives the unset value (a
// point count gives 0).
std::vector<CZWDoubleEx> ParseSweepDescription(std::int32_t sweepType, const char* text);

}  // namespace corvant::model
