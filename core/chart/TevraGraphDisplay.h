#pragma once
// The plot area of every chart of the program: a plain framed plot rectangle
// with tick marks and dotted grid lines, and XY data drawn from pairs of
// groups (X values, Y values) either as bars, one per two points, or as one
// polyline per pair. Everything else (scales, ticks, axis numbers, indexed
// data) is the chart library's display.

#include "platform/chart/SRGraphDisplay.h"

class CTevraGraphDisplay : public SRGraphDisplay {
 public:
  // The plot's fill (axis-style bit SRG_AXIS_FILL), the tick marks, the
  // dotted grid lines at the ticks and the frame, each left out when its
  // axis-style bit says so.
  void DrawClassicAxis(CDC* dc) override;
  // Pairs of groups from the first group shown: bars while the first group
  // is below 4, polylines from 4 on, placed on the zoom states (a
  // logarithmic scale end at 0 counts as 0.001, see SRGLogForm). Only the XY
  // kinds (SRGIsScatterKind) draw; a display whose scales are all 0 draws
  // nothing. Each item drawn has
  // its point recorded at (index, X group).
  void DrawScatterData(CDC* dc) override;
};
