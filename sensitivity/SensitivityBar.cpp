/*
 * Turns a bar value into a progress cell value. A NaN gives 0 marked as below the minimum. Any
 * other value is scaled by 100, clamped to the int32 range and truncated. For example, 0.004
 * becomes 0.4, then 0, and is marked below the minimum; 0.0 stays a plain 0, and 0.256 gives 25.
 */
#include "sensitivity/SensitivityBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

SensitivityBar BarOf(double barValue) {
  if (std::isnan(barValue)) return {0, true};
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  const double scaled = std::clamp(barValue * 100.0, kLowest, kHighest);
  const auto value = static_cast<std::int32_t>(std::trunc(scaled));
  return {value, value == 0 && barValue != 0};
}
