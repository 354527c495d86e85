#pragma once

#include <string>
#include <vector>

// Appends to out the parts of text between occurrences of delimiter, then the
// rest after the last one. Empty parts are kept; an empty delimiter gives the
// whole text as one part.
void SplitString(const std::string& text, std::vector<std::string>& out, const std::string& delimiter);
