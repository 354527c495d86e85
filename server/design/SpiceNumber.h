#pragma once
// Numbers as the simulator reads them: a decimal number with an optional
// scale suffix (t g meg k m mil u n p f, in any case; "m" is milli, "meg"
// mega) followed by unit letters that carry no meaning ("10kOhm", "1.5uF").

#include <optional>
#include <string>
#include <string_view>

namespace corvant::server {

// The value of a number written that way; nullopt for anything else, such as
// an expression in braces or a parameter name.
std::optional<double> ParseSpiceNumber(std::string_view text);

// The shortest text that reads back as exactly the same double, in the C
// locale whatever the process's locale is.
std::string FormatSpiceNumber(double value);

}  // namespace corvant::server
