#pragma once
// How a plot names the curve of one run of a parametric sweep: the swept
// parameter and the value it had in that run, "RE = 1k". A part's own value
// (RE::r, C1::c) is named by the part, a design parameter (PARAM::gain) by
// its own name, any other parameter (Q1::bf) by its full name.

#include <string>

namespace corvant::core {

std::string SweptParameterName(const std::string& fullName);
std::string SweptValueLabel(const std::string& fullName, double value);

}  // namespace corvant::core
