#pragma once
// For tests of code that must refuse a FIFO at once rather than open, read
// or write it: the call runs on a thread of its own, and when it is still
// waiting long after it should have come back (the fault under test), the
// FIFO's other ends are opened, drained and closed, so that the call comes
// back and the test fails instead of hanging.
//
//   EXPECT_TRUE(corvant::testing::ReturnsWithoutWaitingOn(fifo, [&] { result = OpenIt(fifo); }));

#include <filesystem>
#include <functional>

namespace corvant::testing {

// Whether the call came back by itself.
bool ReturnsWithoutWaitingOn(const std::filesystem::path& fifo, const std::function<void()>& call);

}  // namespace corvant::testing
