#pragma once
// How much simulation data a series of runs will keep, estimated before the
// first run from what each run saves: runs x saved vectors x points x the
// bytes of a value. The points come from the profile's analysis line (a
// transient analysis's stop time over its step, an AC sweep's points per
// decade over its decades, a DC sweep's steps); the vectors are those the
// measurements read, or every node voltage and every source and inductor
// current of the design when every vector is kept. The simulator may take
// more time points than the step asks for, so the figure is a floor.

#include <cstdint>
#include <optional>
#include <string>

#include "server/engines/common/SimulationPlan.h"

namespace corvant::server {

struct KeptDataSize {
  std::uint64_t runs = 0;
  std::uint64_t vectors = 0;  // the scale included
  std::uint64_t points = 0;
  std::uint64_t bytes = 0;
};

// Nothing for an analysis line whose points cannot be told.
std::optional<KeptDataSize> EstimateKeptData(const SimulationPlan& plan, bool everyVector, std::uint64_t runs);

// From this size on a run is said to keep a great deal.
constexpr std::uint64_t kLargeKeptData = std::uint64_t{1} << 30;

// "1.5 GB", "640 MB": the size as a person reads it.
std::string ByteSizeText(std::uint64_t bytes);

}  // namespace corvant::server
