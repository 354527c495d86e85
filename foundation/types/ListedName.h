#pragma once
// How a list names its entries when it must name each once: a profile's
// lists as they are read and written, and the analysis grids as a row is
// typed, pasted or sent into them. Both compare by the same key, so that a
// row a grid takes is never one that makes the saved profile refused.

#include <string>
#include <string_view>

namespace corvant {

// An entry named by two texts (a simulation profile and a measurement, a
// part and its parameter) goes by "first::second"; empty when both are, as
// an entry without a name holds no key.
std::string JoinedName(std::string_view first, std::string_view second);

// The name as entries are compared: case (of ASCII letters) and blanks
// (spaces, tabs and line breaks) do not count.
std::string ComparedName(std::string_view shown);

}  // namespace corvant
