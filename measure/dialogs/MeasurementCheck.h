#pragma once
// What a measurement text must be before a grid takes it: not empty, one
// line, and its parentheses paired. Everything else (the functions it calls,
// the nodes it names) the analysis server judges when it runs the
// measurement, and the grid then marks the row with its reason.

#include <string>
#include <string_view>

// True for a text the grids take; false with a short reason otherwise.
bool CheckMeasurementText(std::string_view text, std::string& reason);
