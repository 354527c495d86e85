#pragma once
// Fills a catalog text's printf-style placeholders (%s, %d, %ld, %lg, %5.2f,
// ...) with a message's parameters, in order.
//
// A text raised without parameters comes back exactly as written, so callers
// may use it as a format of their own. With parameters, each placeholder takes
// the next one, "%%" becomes "%", and placeholders beyond the last parameter
// stay as written. A parameter is never reinterpreted: a number meets a text
// placeholder as its decimal text, a text meets a number placeholder as itself,
// and numbers are converted by value between the integer and the floating
// conversions.

#include <string>
#include <vector>

#include "platform/msglib/YbParamList.h"

std::string SubstituteMessageParameters(const std::string& text, const std::vector<YbParam>& params);
