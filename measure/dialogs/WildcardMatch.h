#pragma once
// The wildcard patterns with which the new-measurement dialog filters the
// design's output variables.

#include <string_view>

// Whether the whole text matches the whole pattern, ignoring case: "?" is
// any one character, "*" any run of characters (none too), "\" makes the
// next pattern character stand for itself (a "\" at the pattern's end
// stands for itself). The pattern is the user's text, so the match never
// backtracks more than once per text character: its time is at most the
// product of the two lengths.
bool MatchWildcard(std::string_view pattern, std::string_view text);
