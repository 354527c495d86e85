/*
 * Derives the default ranges and point lists from a parameter's nominal value, and a nominal value
 * of 0 gives none.
 */
#include "pplot/sweep/SweepDefaults.h"

#include "pplot/sweep/SweepCount.h"

namespace corvant::pplot {

NominalRange RangeFromNominal(double nominal) {
  if (nominal > 0) return {nominal / 10, nominal * 10, nominal};
  // Example: -5 gives start -50, end -0.5 and step 5, so the range still rises.
  return {nominal * 10, nominal / 10, -nominal};
}

std::vector<double> DefaultSweepPoints(int kind, double nominal) {
  if (nominal == 0) return {};
  const NominalRange range = RangeFromNominal(nominal);
  switch (kind) {
    case kLinearSweep:
      return {range.start, range.end, range.step};
    case kDecadeSweep:
      return {range.start, range.end, kDefaultPointsPerDecade};
    case kOctaveSweep:
      return {range.start, range.end, kDefaultPointsPerOctave};
    default:
      return {};
  }
}

}  // namespace corvant::pplot
