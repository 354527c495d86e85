#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/testing/ScriptedInteraction.h"

namespace corvant::testing {
namespace {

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
  EXPECT_EQ(clock.TickCount() - start, std::uint64_t{kThreads} * kSleeps);
}

}  // namespace
}  // namespace corvant::testing
