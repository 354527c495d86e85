// What a measurement's specification says after the runs: "Okay" only
// beside values that every run gave.

#include <gtest/gtest.h>

#include "server/engines/montecarlo/MeasurementRuns.h"

namespace corvant::server::montecarlo {
namespace {

struct Said {
  int severity = 0;
  std::string notes;
};

Said Apply(const MeasurementRuns& runs) {
  CMonteSpecification specification;
  runs.ApplyTo(specification, 1);
  Said said;
  specification.severity(said.severity);
  specification.notes(said.notes);
  return said;
}

TEST(MeasurementRuns, OkayOnlyWhenEveryRunGaveAValueAndThereWasARun) {
  MeasurementRuns none;
  const Said noRun = Apply(none);
  EXPECT_EQ(noRun.severity, 3);
  EXPECT_EQ(noRun.notes, "no run gave a value: none was made");

  MeasurementRuns failed;
  failed.AddMissing("the simulator worker ended by signal 9 (Killed)");
  const Said allFailed = Apply(failed);
  EXPECT_EQ(allFailed.severity, 3);
  EXPECT_EQ(allFailed.notes, "1 of 1 runs gave no value; the first because: the simulator worker ended by signal 9 (Killed)");

  MeasurementRuns good;
  good.Add({true, 1.5, {}}, true, {});
  EXPECT_EQ(Apply(good).notes, "Okay");
}

}  // namespace
}  // namespace corvant::server::montecarlo
