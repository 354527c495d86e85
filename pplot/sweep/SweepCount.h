#pragma once
// How many values one swept parameter takes, and which, from its sweep kind
// and its point list; and how many runs a set of sweeps makes. The window
// that shows a count and the engine that makes the runs both ask here, so
// the count a user reads is the number of runs the engine makes.
//
// Point lists: Discrete, the values; Linear, start, end and step;
// LogarithmicDec and LogarithmicOct, start, end and the points per decade
// (octave).
// - Discrete: the values as listed, duplicates kept.
// - Linear: start, start + step, ... up to the end. (end - start) / step is
//   taken as a whole number when it lies within 1e-9 of one, so 0 to 0.3 by
//   0.1 ends at 0.3 as written instead of a rounding error short of it. A
//   step of 0, or one that leads away from the end, gives no values.
// - Logarithmic: start x B^(i/n) for B = 10 (decade) or 2 (octave) and n
//   points per decade (octave) rounded to a whole number, from the start
//   towards the end (either way), the end itself added when the last of them
//   falls short of it: 1 to 5 at 2 per decade gives 1, 3.16228, 5. A range
//   that touches or crosses 0, or n below 1, gives no values.
// A value within 1e-9 of a step of the end is the end itself, and the last
// value is the end exactly as given. A range with fewer than its three
// points, a kind outside 0 to 3, or a number that is not finite gives no
// values. Counting never builds the values, so it stays quick for any range.
//
// No user interface and no dependency beyond the standard library: the
// analysis server links this too.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvant::pplot {

// The sweep kinds, as the parameter records and the server number them.
enum SweepKind : int { kDiscreteSweep = 0, kLinearSweep = 1, kDecadeSweep = 2, kOctaveSweep = 3 };

constexpr bool IsSweepKind(int kind) { return kind >= kDiscreteSweep && kind <= kOctaveSweep; }
constexpr bool IsLogarithmicSweep(int kind) { return kind == kDecadeSweep || kind == kOctaveSweep; }

// A count too large for the type: the count of a range of 1e300 steps.
constexpr std::size_t kCountBeyondReach = static_cast<std::size_t>(-1);

// The number of values the sweep takes; 0 when it defines none.
std::size_t CountSweepPoints(int kind, std::span<const double> points);

// Why the sweep defines no values, as a phrase ("the step is 0"); empty when
// it defines some.
std::string SweepPointsProblem(int kind, std::span<const double> points);

// The sweep's values. False with the problem's text for a sweep that defines
// none or more than `limit` values (then no value is made).
bool SweepValues(int kind, std::span<const double> points, std::size_t limit, std::vector<double>& values,
                 std::string& error);

// The runs of nested sweeps: the product of their counts, saturating at the
// largest value the type holds instead of wrapping around.
std::uint64_t MultiplyRuns(std::uint64_t runs, std::size_t count);

}  // namespace corvant::pplot
