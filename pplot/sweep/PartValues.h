#pragma once
// The values of a sweep that a part taking only values above 0 (a resistor,
// a capacitor, an inductor) cannot take, and the words that say so. The
// sweep dialog that warns as the sweep is accepted and the engine that
// refuses it at Start say it alike.
//
// No user interface and no dependency beyond the standard library.

#include <span>
#include <string>
#include <vector>

namespace corvant::pplot {

// The values not above 0, each once, in the order the sweep gives them.
std::vector<double> ValuesNotAboveZero(std::span<const double> values);

// "a resistor takes only values above 0, and the sweep gives it -1k and 0"
// ("an inductor ..."):
// the part's kind ("resistor") and the refused values as written.
std::string OnlyAboveZeroText(const std::string& partKind, const std::vector<std::string>& refused);

}  // namespace corvant::pplot
