#pragma once
// The bar of a sensitivity: a progress cell from 0 to 100 showing a bar value
// (0 to 1, as the server computes it) times 100, truncated toward zero.

#include <cstdint>

struct SensitivityBar {
  std::int32_t value = 0;
  // The value is too small to show (it truncates to 0 but is not 0, or it
  // is not a number): the cell says "< MIN >" instead of 0.
  bool belowMinimum = false;
};

// Values beyond what a cell can hold (infinities among them) are clamped
// before they become whole numbers.
SensitivityBar BarOf(double barValue);
