#pragma once
// One smoke result record: a part's rating, derated by its factor, against
// the peak, average and RMS values of the rated quantity in the run.

#include <optional>
#include <string>

#include "server/datamodel/SmokeData.h"
#include "server/engines/smoke/StressValues.h"

namespace corvant::server {

struct RatingCheck {
  std::string refDes;
  std::string keyword;      // upper case
  std::string description;
  double ratedMax = 0;      // the design's rating
  double derateFactor = 1;  // 1 without derating
  unsigned mask = 0;        // the figures the rating limits (RatingMeasures.h)
  // The run's values; nullopt when the rating could not be measured, with
  // the reason in `unmeasured`.
  std::optional<StressValues> stress;
  std::string unmeasured;
};

// The percent that stands for "no limit at all": a derated maximum of 0
// with a non-zero value (the program shows it as "< MAX >").
constexpr double kOverAnyLimitPercent = 1e36;

// The record: the rated and derated maxima, each figure with its percent of
// the derated maximum, the mask, and a status text that says "Fatal:" when a
// limited figure exceeds the rating itself, "Warning:" when it exceeds the
// derated maximum or the rating could not be checked, and nothing otherwise.
CSmokeResultsData MakeSmokeRecord(const RatingCheck& check);

}  // namespace corvant::server
