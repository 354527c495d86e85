/*
 * Checks the shell's command history from the outside: which added commands are kept, how many
 * fit, and how Older and Newer step through them while the line being typed is put aside and
 * brought back at the end of the walk.
 */
#include <gtest/gtest.h>

#include "platform/tclhost/ZkTclShellHistory.h"

namespace corvant::tclhost {
namespace {

TEST(ShellHistory, UpWalksToOlderCommandsAndDownBackToTheTypedLine) {
  ShellHistory history;
  std::string line;
  EXPECT_FALSE(history.Older("typed", line));
  EXPECT_FALSE(history.Newer(line));
  // Five lines go in but only three are kept, because the second "two" repeats the command just
  // before it and "  " holds only spaces.
  for (const char* command : {"one", "two", "two", "  ", "three"}) history.Add(command);
  EXPECT_EQ(history.Size(), 3u) << "a repeat and a blank line are not kept";

  // The first Older takes the typed text "half typ" and hands back the newest command; later calls
  // pass the shown line back in.
  ASSERT_TRUE(history.Older("half typ", line));
  EXPECT_EQ(line, "three");
  ASSERT_TRUE(history.Older(line, line));
  EXPECT_EQ(line, "two");
  ASSERT_TRUE(history.Older(line, line));
  EXPECT_EQ(line, "one");
  EXPECT_FALSE(history.Older(line, line)) << "the oldest stays";
  ASSERT_TRUE(history.Newer(line));
  EXPECT_EQ(line, "two");
  // From "two", one step reaches "three" and the next step reaches the saved typed line.
  ASSERT_TRUE(history.Newer(line));
  ASSERT_TRUE(history.Newer(line));
  EXPECT_EQ(line, "half typ") << "past the newest comes the line that was being typed";
  EXPECT_FALSE(history.Newer(line));

  // A new command ends the walk: Up starts again from the newest.
  ASSERT_TRUE(history.Older("", line));
  history.Add("four");
  ASSERT_TRUE(history.Older("", line));
  EXPECT_EQ(line, "four");
}

TEST(ShellHistory, TheOldestGoWhenItIsFull) {
  // With room for two, adding "c" drops "a", so the walk from the newest ends at "b".
  ShellHistory history(2);
  for (const char* command : {"a", "b", "c"}) history.Add(command);
  std::string line;
  ASSERT_TRUE(history.Older("", line));
  ASSERT_TRUE(history.Older(line, line));
  EXPECT_EQ(line, "b");
  EXPECT_FALSE(history.Older(line, line));
}

}  // namespace
}  // namespace corvant::tclhost
