// What a measurement's specification says after the runs: "Okay" only
// beside values that every run gave.

#include <gtest/gtest.h>

#include "server/engines/montecarlo/MeasurementRuns.h"

namespace corvant::server::montecarlo {
namespace {

// The two things a specification reports after the runs are applied, gathered so that each case
// compares both at once.
struct Said {
  int severity = 0;
  std::string notes;
};

// Each call applies the runs to a new CMonteSpecification, so no case sees another's severity or
// notes; ApplyTo's second argument is 1 in every case here.
Said Apply(const MeasurementRuns& runs) {
  CMonteSpecification specification;
  runs.ApplyTo(specification, 1);
  Said said;
  specification.severity(said.severity);
  specification.notes(said.notes);
  return said;
}

// Three states in order: nothing added gives severity 3 and says none was made; one AddMissing
// counts as 1 of 1 runs without a value and quotes its reason; one valid value added through Add
// gives "Okay".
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

// A series stopped before its end says where beside whatever else its runs
// gave: never "Okay", at least a warning, and an error stays an error.
TEST(MeasurementRuns, AStopIsSaidBesideWhatTheRunsGave) {
  // Each case's runs are passed to Add in order. An empty dataLost means SetDataLost is not
  // called.
  struct Case {
    const char* name;
    std::vector<MeasuredValue> runs;
    const char* dataLost;
    int severity;
    const char* notes;
  };
  // The failed value carries its reason, which the notes quote as "the first because".
  const MeasuredValue good{true, 1.5, {}};
  const MeasuredValue failed{false, 0, "no crossing"};
  // With nothing else to say, the stop stands alone, capitalised and ending in a full stop. After
  // another finding it is appended as "; stopped after …". Severity is 2 unless every run failed,
  // which keeps 3.
  const Case cases[] = {
      {"every run measured", {good, good}, "", 2, "Stopped after 2 of 9 runs."},
      {"some runs failed",
       {good, failed},
       "",
       2,
       "1 of 2 runs gave no value; the first because: no crossing; stopped after 2 of 9 runs"},
      {"every run failed",
       {failed},
       "",
       3,
       "1 of 1 runs gave no value; the first because: no crossing; stopped after 2 of 9 runs"},
      {"the data lost",
       {good},
       "disk full",
       2,
       "Measured, but the runs' data could not be kept: disk full; stopped after 2 of 9 runs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeasurementRuns runs;
    for (const MeasuredValue& value : c.runs) runs.Add(value, true, {});
    if (*c.dataLost) runs.SetDataLost(c.dataLost);
    // Every case uses the same StoppedAfter(2, 9), so the notes say "2 of 9" even in the one-run
    // cases. The figures come from the stop, not from how many runs were added.
    runs.SetStopped(StoppedAfter(2, 9));
    const Said said = Apply(runs);
    EXPECT_EQ(said.severity, c.severity);
    EXPECT_EQ(said.notes, c.notes);
  }
}

}  // namespace
}  // namespace corvant::server::montecarlo
