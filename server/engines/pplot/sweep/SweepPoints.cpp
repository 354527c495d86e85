/*
 * Turns a parameter's point list and sweep kind into the values it is swept over. ParsePointList
 * reads the numbers. SweepValues checks the kind and the number of points, then copies a discrete
 * list or passes start, end and step (or points per unit) to LinearValues or LogarithmicValues.
 * All of these share one Refusal, so error text goes to the caller's string and TooMany can flag a
 * refusal made for size alone.
 */
#include "server/engines/pplot/sweep/SweepPoints.h"

#include <charconv>
#include <cmath>

#include "platform/win32/ElidedText.h"
#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"

namespace corvant::server::pplot {

namespace {

// How close to a whole number of steps counts as on it.
constexpr double kStepSlack = 1e-9;

std::string Text(double value) { return FormatSpiceNumber(value); }

// Why a field of a point list is no value: a number beyond a double's range
// reads as one, yet cannot be swept.
std::string NotAValue(std::string_view field) {
  double number = 0;
  // "1e999" reads as out of range; any other field that ParseSpiceNumber refused is called not a
  // number.
  const bool outOfRange =
      std::from_chars(field.data(), field.data() + field.size(), number).ec == std::errc::result_out_of_range;
  return "the value '" + platform::ElideMiddle(field) + (outOfRange ? "' is out of range" : "' is not a number");
}

// What a sweep that fails says, and whether it failed for its size alone.
struct Refusal {
  // Held by reference, so every copy of a Refusal passed by value writes to the caller's text.
  std::string& error;
  bool* overLimit;
};

bool TooMany(double count, std::size_t limit, Refusal refusal) {
  // The count is a double, so a huge number of steps is compared before any cast to size_t. With a
  // limit of 2, three values give "more than 2 values".
  if (count <= static_cast<double>(limit)) return false;
  refusal.error = "the sweep has more than " + std::to_string(limit) + " values";
  if (refusal.overLimit) *refusal.overLimit = true;
  return true;
}

bool LinearValues(const std::vector<double>& points, std::size_t limit, std::vector<double>& values,
                  Refusal refusal) {
  std::string& error = refusal.error;
  double start = points[0], end = points[1], step = points[2];
  if (step == 0) {
    error = "the step is 0";
    return false;
  }
  double steps = (end - start) / step;
  // A step that leads away from the end (0 to 1 by -0.1 gives -10 steps) or a NaN quotient is
  // refused; the slack lets a start and end that are equal up to rounding pass.
  if (std::isnan(steps) || steps < -kStepSlack) {
    error = "a step of " + Text(step) + " does not lead from " + Text(start) + " to " + Text(end);
    return false;
  }
  // 0 to 0.3 by 0.1 gives 2.9999999999999996 steps: the slack makes that 3 whole steps and 4
  // values, the last snapped to 0.3. 0 to 1 by 0.3 gives 0, 0.3, 0.6 and about 0.9, and stops
  // short of the end.
  double whole = std::floor(steps + kStepSlack);
  if (TooMany(whole + 1, limit, refusal)) return false;
  auto count = static_cast<std::size_t>(whole) + 1;
  for (std::size_t i = 0; i < count; ++i) values.push_back(start + static_cast<double>(i) * step);
  if (std::fabs(steps - whole) <= kStepSlack) values.back() = end;
  return true;
}

bool LogarithmicValues(double base, const std::vector<double>& points, std::size_t limit,
                       std::vector<double>& values, Refusal refusal) {
  std::string& error = refusal.error;
  double start = points[0], end = points[1];
  double perUnit = std::round(points[2]);
  // This test also refuses NaN; 0.4 rounds to 0 and is refused.
  if (!(perUnit >= 1)) {
    error = "the number of points per " + std::string(base == 10 ? "decade" : "octave") + " is below 1";
    return false;
  }
  if (start == 0 || end == 0 || (start < 0) != (end < 0)) {
    error = "a logarithmic sweep from " + Text(start) + " to " + Text(end) + " crosses or touches 0";
    return false;
  }
  // Steps of 1/n of a decade (octave) from the start, signed towards the end.
  double steps = perUnit * std::log(end / start) / std::log(base);
  double direction = steps < 0 ? -1 : 1;
  double whole = std::floor(std::fabs(steps) + kStepSlack);
  bool endAdded = std::fabs(steps) - whole > kStepSlack;
  if (TooMany(whole + 1 + (endAdded ? 1 : 0), limit, refusal)) return false;
  auto count = static_cast<std::size_t>(whole) + 1;
  for (std::size_t i = 0; i < count; ++i) {
    values.push_back(start * std::pow(base, direction * static_cast<double>(i) / perUnit));
  }
  // Otherwise the last step lands on the end and is replaced by it exactly. 1 to 100 at 1 per
  // decade gives 1, 10, 100; a start equal to the end gives the end alone.
  if (endAdded) {
    values.push_back(end);
  } else {
    values.back() = end;
  }
  return true;
}

}  // namespace

bool ParsePointList(std::string_view text, std::vector<double>& points, std::string& error) {
  points.clear();
  std::size_t emptyField = 0;  // the first, counted from 1
  std::size_t start = 0;
  // Fields lie between commas. "5k,,10k" records place 2 as the first empty field, and "5k,10k,"
  // records place 3.
  for (std::size_t field = 1;; ++field) {
    const std::size_t comma = text.find(',', start);
    const std::string_view value =
        Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (value.empty()) {
      if (emptyField == 0) emptyField = field;
    } else if (std::optional<double> number = ParseSpiceNumber(value)) {
      points.push_back(*number);
    } else {
      error = NotAValue(value);
      return false;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // A list of values with a gap ("5k,,10k") has lost one: it would sweep
  // the others as if they were all. A list of gaps alone has no values.
  if (emptyField != 0 && !points.empty()) {
    points.clear();
    error = "the list '" + platform::ElideMiddle(text) + "' has no value in place " + std::to_string(emptyField);
    return false;
  }
  // An empty text or commas alone give no points and return true; SweepValues then reports that
  // the sweep has no values.
  return true;
}

bool SweepValues(int kind, const std::vector<double>& points, std::size_t limit, std::vector<double>& values,
                 std::string& error, bool* overLimit) {
  values.clear();
  if (overLimit) *overLimit = false;
  const Refusal refusal{error, overLimit};
  if (kind < static_cast<int>(SweepKind::Discrete) || kind > static_cast<int>(SweepKind::PerOctave)) {
    error = "the sweep type " + std::to_string(kind) +
            " is none of 0 (Discrete), 1 (Linear), 2 (LogarithmicDec) and 3 (LogarithmicOct)";
    return false;
  }
  if (points.empty()) {
    error = "the sweep has no values";
    return false;
  }
  switch (static_cast<SweepKind>(kind)) {
    case SweepKind::Discrete:
      if (TooMany(static_cast<double>(points.size()), limit, refusal)) return false;
      values = points;
      return true;
    case SweepKind::Linear:
    case SweepKind::PerDecade:
    case SweepKind::PerOctave:
      break;
  }
  // Points past the third are not read.
  if (points.size() < 3) {
    error = kind == 1 ? "a linear sweep needs a start, an end and a step"
                      : "a logarithmic sweep needs a start, an end and a number of points";
    return false;
  }
  if (kind == 1) return LinearValues(points, limit, values, refusal);
  // Kind 2 steps by decades (base 10), kind 3 by octaves (base 2).
  return LogarithmicValues(kind == 2 ? 10.0 : 2.0, points, limit, values, refusal);
}

}  // namespace corvant::server::pplot
