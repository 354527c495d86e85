#pragma once
// Numbers in measurement expressions are read as the program reads every
// engineering value: a decimal number in the C locale (an exponent only when
// digits follow its letter), then an optional scale suffix f p n u m mil k
// meg g t in either case ("M" is milli, as in a netlist), then an optional
// unit made of letters, which is ignored: "10meg", "2.2uF", "1MHz" (1 mHz),
// "4.7kOhm".

#include <cstddef>
#include <string_view>

namespace corvant::server::eval {

// The number of characters the number at the start of `text` takes, with its
// value in `value`; 0 (and `value` untouched) when `text` does not start with
// a digit, or with a point and a digit. No sign is read: a leading "-" is
// the expression's own operator.
std::size_t ScanEngineeringNumber(std::string_view text, double& value);

}  // namespace corvant::server::eval
