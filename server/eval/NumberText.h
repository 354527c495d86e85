#pragma once
// Numbers as error texts show them: six significant digits, C locale.

#include <string>

namespace corvant::server::eval {

std::string NumberText(double value);

}  // namespace corvant::server::eval
