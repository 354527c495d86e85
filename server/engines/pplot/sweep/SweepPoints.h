#pragma once
// The values one swept parameter takes, from its sweep kind and its point
// list ("1k,10k,1k": the values, or start, end and step, or start, end and
// points per decade or octave).
//
// - Discrete (0): the values as listed, duplicates kept.
// - Linear (1): start, start + step, ... up to the end; (end - start) / step
//   is taken as a whole number when it lies within 1e-9 of one, so 0 to 0.3
//   by 0.1 ends at 0.3 as written instead of a rounding error short of it.
//   The step must lead from the start towards the end.
// - Per decade (2) and per octave (3): start x B^(i/n) for B = 10 or 2 and n
//   points per decade or octave, from the start towards the end (either way),
//   the end itself added when the last of them falls short of it: 1 to 5 at
//   2 per decade gives 1, 3.16228, 5. Start and end lie on the same side of
//   0; n is rounded to a whole number of at least 1.
// A value within 1e-9 of a step of the end is the end itself.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvant::server::pplot {

enum class SweepKind { Discrete = 0, Linear = 1, PerDecade = 2, PerOctave = 3 };

// The numbers of a point list, separated by ","; engineering suffixes are
// read ("2.2k"). False with a text for a field that is not a number, and for
// an empty field among values ("5k,,10k", "5k,10k,"): a list of empty fields
// alone is a list without values.
bool ParsePointList(std::string_view text, std::vector<double>& points, std::string& error);

// The sweep's values. False with a text for a kind outside 0 to 3, a list
// that does not define a sweep, or more than `limit` values (then overLimit,
// when given, is set).
bool SweepValues(int kind, const std::vector<double>& points, std::size_t limit, std::vector<double>& values,
                 std::string& error, bool* overLimit = nullptr);

}  // namespace corvant::server::pplot
