#pragma once
// The simulator data library's string: plain text, owned by value.

#include <string>

using tvr_string = std::string;
