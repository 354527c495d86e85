/*
 * Tests CZWElapsedTime. Start and Stop stamp the time of day, and ReportElapsed gives the time
 * since the last start as days, hours, minutes and seconds. Each text is prefixed by "[label] "
 * when the timer or the call has a label. The tests move the clock by hand with clock_.SetNow, and
 * the timer's reference time is taken when it is constructed.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <ctime>

#include "foundation/types/ZWElapsedTime.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"

namespace {

// A fixed clock, in UTC and the C locale, so the time of day reads the same
// everywhere: 1'700'000'000 is 22:13:20.
class CZWElapsedTimeTest : public ::testing::Test {
 protected:
  // TZ must be set and tzset called before any time is formatted, or the time of day would follow
  // the host's zone.
  CZWElapsedTimeTest() {
    corvant::platform::SetEnv("TZ", "UTC");
    ::tzset();
    std::setlocale(LC_TIME, "C");
    clock_.SetNow(1'700'000'000);
  }
  // Restore puts TZ back, and tzset makes the C library reread it, so later tests see the host's
  // own zone.
  ~CZWElapsedTimeTest() override {
    environment_.Restore();
    ::tzset();
  }

  corvant::testing::ScopedEnvironment environment_;
  corvant::testing::ScriptedInteraction clock_;
};

TEST_F(CZWElapsedTimeTest, StartAndStopGiveTheTimeOfDay) {
  CZWElapsedTime timer("Run");
  EXPECT_EQ(timer.Start(), "[Run] Start Time ---> 22:13:20");
  clock_.SetNow(1'700'000'000 + 65);
  EXPECT_EQ(timer.Stop(), "[Run] Stop Time ---> 22:14:25");
}

TEST_F(CZWElapsedTimeTest, ElapsedTimeCountsWholeDaysThenTheTimeWithinTheDay) {
  CZWElapsedTime timer;
  // The clock is 86400 + 7384 seconds past the time taken at construction, which reads as 1 day
  // and 02:03:04.
  clock_.SetNow(1'700'000'000 + 86400 + 2 * 3600 + 3 * 60 + 4);
  EXPECT_EQ(timer.ReportElapsed(), "Elapsed Time: 1d:02h:03m:04s");
  EXPECT_EQ(timer.ReportElapsed("Sweep"), "[Sweep] Elapsed Time: 1d:02h:03m:04s");
  // Start moves the reference time to now, so the elapsed time drops back to zero.
  timer.Start();
  EXPECT_EQ(timer.ReportElapsed(), "Elapsed Time: 0d:00h:00m:00s");
}

TEST_F(CZWElapsedTimeTest, AnEmptyLabelLeavesTheTextAlone) {
  // With no label the text passes through untouched, even its "%s", so it is never used as a
  // format.
  EXPECT_EQ(CZWElapsedTime::Report("", "text %s"), "text %s");
  EXPECT_EQ(CZWElapsedTime::Report(nullptr, "text"), "text");
  EXPECT_EQ(CZWElapsedTime::Report("L", "text"), "[L] text");
  CZWElapsedTime named("Own");
  EXPECT_EQ(named.ReportElapsed(), "[Own] Elapsed Time: 0d:00h:00m:00s");
}

}  // namespace
