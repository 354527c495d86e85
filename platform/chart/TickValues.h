#pragma once
// Where an axis puts its ticks. Linear axes step by 1, 2 or 5 times a power of
// ten, logarithmic axes by whole decades, indexed axes by whole indexes; no
// axis gets more intervals than it is given room for. An automatic scale is
// widened outward to whole steps; a fixed one (a zoom or the user's limits)
// keeps its ends and gets the steps that lie within it.

#include <vector>

#include "platform/chart/Scale.h"

struct SRGTickValues {
  CScale scale;                // the axis's scale after widening
  std::vector<double> values;  // ascending
};

// maxIntervals below 1 counts as 1. Ends that are not finite give no ticks
// and an empty scale; equal ends are widened around the value (by a tenth of
// it, or by 1 around 0) when extend is set, else give the one tick.
SRGTickValues SRGLinearTicks(double lo, double hi, int maxIntervals, bool extend);
// Decade ticks of the logarithmic forms of lo and hi (SRGLogForm).
SRGTickValues SRGDecadeTicks(double lo, double hi, int maxIntervals, bool extend);
// Ticks at whole indexes from first to last, the last always among them;
// the scale is first to last.
SRGTickValues SRGIndexTicks(int first, int last, int maxIntervals);
