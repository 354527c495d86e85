// Work spread over the processors: every item is worked once, whatever the
// count and the slice, and the call returns once all of it is done.

#include "server/engines/common/ParallelEach.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace corvant::server {
namespace {

TEST(ParallelEach, EveryItemIsWorkedOnceWhateverTheCountAndTheSlice) {
  struct Case {
    std::size_t count;
    std::size_t slice;
  };
  const Case cases[] = {{0, 4}, {1, 4}, {4, 4}, {5, 4}, {1000, 1}, {100000, 256}, {7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " items, slices of " << c.slice);
    std::vector<std::atomic<int>> worked(c.count);
    ParallelEach(c.count, c.slice, [&](std::size_t i) { worked[i].fetch_add(1); });
    std::size_t once = 0;
    for (const std::atomic<int>& item : worked) once += item.load() == 1 ? 1 : 0;
    EXPECT_EQ(once, c.count);
  }
}

}  // namespace
}  // namespace corvant::server
