// The names a menu shows for long paths.

#include <gtest/gtest.h>

#include "platform/mfc/RecentFileList.h"

namespace {

// The path "/home/user/derate/mine.drt" has 26 characters. At 25 only "home" becomes "...", giving
// 25; at 24 "user" goes too, leaving 20; at 13 only the name follows "/.../". Below that just the
// name remains, even over the limit, unless atLeastName is FALSE, which gives empty text. A bare
// name is never shortened, and a drive prefix such as "C:\" is kept.
TEST(RecentFileName, LongPathsLoseTheirFirstFoldersAndKeepTheirName) {
  struct Case {
    const char* path;
    int max;
    BOOL atLeastName;
    const char* shown;
  };
  const Case cases[] = {
      {"/home/user/derate/mine.drt", 45, TRUE, "/home/user/derate/mine.drt"},
      {"/home/user/derate/mine.drt", 25, TRUE, "/.../user/derate/mine.drt"},
      {"/home/user/derate/mine.drt", 24, TRUE, "/.../derate/mine.drt"},
      {"/home/user/derate/mine.drt", 20, TRUE, "/.../derate/mine.drt"},
      {"/home/user/derate/mine.drt", 13, TRUE, "/.../mine.drt"},
      {"/home/user/derate/mine.drt", 10, TRUE, "mine.drt"},
      {"/home/user/derate/mine.drt", 5, TRUE, "mine.drt"},
      {"/home/user/derate/mine.drt", 5, FALSE, ""},
      {"C:\\Designs\\Amplifier\\lib\\derate.drt", 31, TRUE, "C:\\...\\Amplifier\\lib\\derate.drt"},
      {"C:\\Designs\\Amplifier\\lib\\derate.drt", 30, TRUE, "C:\\...\\lib\\derate.drt"},
      {"derating_of_the_whole_design.drt", 10, TRUE, "derating_of_the_whole_design.drt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AbbreviatePathName(c.path, c.max, c.atLeastName), c.shown) << c.path << " in " << c.max;
  }
}

}  // namespace
