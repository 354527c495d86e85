/*
 * Checks two scripted behaviours of ScriptedInteraction. Sleeps made from several threads at once
 * must all be counted, in both the slept total and the tick count. Popup menus must return queued
 * answers in order, including commands inside sub-menus, and must report a queued command that the
 * menu does not offer as enabled.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/testing/ScriptedInteraction.h"

namespace corvant::testing {
namespace {

// With 8 threads each sleeping 1 ms 20000 times, the clock must show exactly 160000 ms slept; any
// sleep lost to a race between threads makes it smaller.
TEST(ScriptedInteraction, SleepsFromManyThreadsAllCount) {
  ScriptedInteraction clock;
  const std::uint64_t start = clock.TickCount();
  constexpr int kThreads = 8;
  constexpr int kSleeps = 20000;
  std::vector<std::thread> sleepers;
  for (int i = 0; i < kThreads; ++i) {
    sleepers.emplace_back([&clock] {
      for (int n = 0; n < kSleeps; ++n) clock.Sleep(1);
    });
  }
  for (std::thread& sleeper : sleepers) sleeper.join();
  EXPECT_EQ(clock.SleptMilliseconds(), std::uint64_t{kThreads} * kSleeps);
  // The tick count is expected to advance by the same 160000 as the slept total.
  EXPECT_EQ(clock.TickCount() - start, std::uint64_t{kThreads} * kSleeps);
}

TEST(ScriptedInteraction, APopupMenuChoosesTheQueuedCommandWhenItIsOffered) {
  ScriptedInteraction menus;
  platform::PopupMenuRequest request;
  const auto item = [](UINT id, const char* text, bool enabled = true) {
    platform::PopupMenuItem made;
    made.id = id;
    made.text = text;
    made.enabled = enabled;
    return made;
  };
  platform::PopupMenuItem more = item(0, "&More");
  more.items = {item(12, "&Deep")};
  platform::PopupMenuItem separator;
  separator.separator = true;
  // Command 12 sits only in the "More" sub-menu, and 11 is disabled, so the menu offers 10 and 12
  // as enabled commands.
  request.items = {item(10, "&Open"), separator, item(11, "&Lock", false), more};
  EXPECT_EQ(menus.PopupMenu(request), 0u) << "nothing queued: nothing chosen";
  menus.QueuePopupMenuAnswer(12);
  menus.QueuePopupMenuAnswer(10);
  // Queued answers come back first in, first out; the nested 12 counts as offered.
  EXPECT_EQ(menus.PopupMenu(request), 12u);
  EXPECT_EQ(menus.PopupMenu(request), 10u);
  menus.QueuePopupMenuAnswer(11);
  // A queued disabled command yields 0 and a non-fatal test failure that names it.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(menus.PopupMenu(request), 0u), "no enabled command 11");
  // Every PopupMenu call is recorded, including the one with nothing queued and the one that
  // failed, which gives four.
  EXPECT_EQ(menus.PopupMenus().size(), 4u);
}

}  // namespace
}  // namespace corvant::testing
