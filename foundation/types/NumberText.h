#pragma once
// Numbers printed exactly as printf prints them in the C locale ("%.*g",
// "%.*f", "%.*e", two exponent digits at least), whatever the process locale,
// and without a fixed buffer: any precision is printed whole.

#include <string>

namespace corvant::core {

// Each appends the text of `value` to `out`. A negative precision means 6,
// as printf takes it.
void AppendGeneral(std::string& out, double value, int precision);
void AppendFixed(std::string& out, double value, int precision);
void AppendScientific(std::string& out, double value, int precision);

}  // namespace corvant::core
