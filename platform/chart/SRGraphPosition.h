#pragma once
// What lies under a point of the chart: a display (by its place among the
// chart's displays) or nothing the chart knows. On a display the position
// carries what the display can tell there: an indexed display the index of
// the nearest item column, and the group too when the point is on a drawn
// item; a display with X values the X and Y values at the point.

#include <optional>

#include "platform/chart/ChartKinds.h"

struct SRGraphPosition {
  // The display's place among the chart's displays; -1 off every display.
  int display = -1;
  std::optional<int> index;
  std::optional<int> group;
  std::optional<double> x;
  std::optional<double> y;
  int selectionShape = SRG_SELECT_RECT;

  bool IsOnDisplay() const { return display >= 0; }
};
