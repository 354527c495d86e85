#pragma once
// The sweep levels of a parametric plot: "outer", the outermost loop of the
// runs, then "inner1", "inner2" and so on, each inside the one before. Names
// are compared without regard to case.
//
// When the swept parameters are written back, each of the n parameters that
// are on must hold one of the first n levels, and no level may be held by
// two of them; parameters that are off take no level.

#include <string>
#include <string_view>
#include <vector>

namespace corvant::pplot {

// "outer" for 0, "inner<k>" for k >= 1.
std::string SweepLevelName(int level);
// The level a name stands for (blanks around it and case ignored); -1 for
// a text that is no level name.
int SweepLevelOf(std::string_view name);

enum LevelStatus : int { kLevelOkay = 0, kLevelNotValid = 1, kLevelRepeated = 2 };

struct LevelEntry {
  bool on = true;
  std::string level;
};

// Each parameter's status, in order: okay, a level beyond the levels of the
// parameters that are on, or a level another parameter that is on holds too.
std::vector<LevelStatus> CheckSweepLevels(const std::vector<LevelEntry>& parameters);

// "The sweep variable <level> has been applied more than once."
std::string RepeatedLevelText(int level);

}  // namespace corvant::pplot
