#pragma once
// Filling the "%s" placeholders of a status text with the details of a
// failure. The details are put in as they are: they never act as a format,
// and a placeholder inside a detail stays as it is.

#include <string>
#include <string_view>
#include <vector>

namespace corvant::server {

// Replaces each "%s" of the text, in order, with the next argument ("" when
// they run out); "%%" stays "%%", every other "%" sequence is left alone.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& arguments);

}  // namespace corvant::server
