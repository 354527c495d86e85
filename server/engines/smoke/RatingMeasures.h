#pragma once
// How the smoke check measures each rating a design gives a part: which
// waveform of the run is the rated quantity, which of its three figures
// (peak, average, RMS) the rating limits, the device category whose derate
// factors apply, and the words that describe the rating.

#include <string>
#include <string_view>

#include "server/design/Design.h"
#include "server/engines/common/DesignValues.h"
#include "server/engines/smoke/RatedSignal.h"

namespace corvant::server {

// The figures a rating limits, as the smoke records' value mask has them.
enum StressFigure : unsigned { kPeakFigure = 1, kAverageFigure = 2, kRmsFigure = 4 };

struct RatingMeasure {
  bool measured = false;
  RatedSignal signal;  // when measured
  unsigned mask = 0;   // the figures the rating limits; 0 when not measured
  std::string reason;  // why it is not measured
};

// The measure of a part's rating (keyword upper or lower case); the design
// knows the part's model. Ratings the
// simulation gives no value for (temperatures, or a keyword the part's kind
// has no such quantity for) come back unmeasured with the reason.
RatingMeasure MeasureRating(const Design& design, const RatedPart& part, std::string_view keyword);

// The derate files' device category of a part ("RES", "NPN", "NMOS"); empty
// for a part that has none.
std::string DeviceCategory(const Design& design, const RatedPart& part);

// A short description of a rating keyword ("Power dissipation").
std::string RatingDescription(std::string_view keyword);

}  // namespace corvant::server
