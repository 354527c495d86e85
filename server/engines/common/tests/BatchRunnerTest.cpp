/*
 * Tests the batch runner with a fake simulator that computes a voltage divider from the values in
 * each job's deck. The cases cover runs delivered in order with their overrides, a failed
 * simulation reported in every measurement, the vectors and limits jobs carry, and jobs holding
 * changes for a simulator that keeps circuits loaded. They also cover overrides refused before
 * anything runs, stopping on a flag, and measuring runs kept in a data file without simulating
 * again.
 */
#include "server/engines/common/BatchRunner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "server/engines/common/RunData.h"
#include "server/engines/common/tests/DesignFolder.h"
#include "server/services/SimDataFile.h"
#include "server/simfake/DeckValues.h"
#include "server/simfake/FunctionSimulator.h"

namespace corvant::server {
namespace {

using testing::DesignFolder;

// The divider computed from the values the deck gives it: v(out) =
// vin R2 / (R1 + R2) over the whole run. An R1 of 666 makes the simulator fail.
SimOutcome Divider(const SimJob& job) {
  SimOutcome outcome;
  Design design;
  std::string error;
  // Reads the circuit back from the deck, so the values used below are those the batch wrote into
  // the job.
  if (!ReadDeckDesign(job, design, error)) return {SimStatus::SimulationFailed, {}, error, {}, {}};
  const double r1 = design.NominalValue("R1").value_or(NAN);
  const double r2 = design.NominalValue("R2").value_or(NAN);
  const double vin = design.NominalValue("vin").value_or(NAN);
  // An R1 of 666 fails with an error and one simulator message, so even the failing run carries a
  // message.
  if (r1 == 666) return {SimStatus::SimulationFailed, {}, "singular matrix", {"doAnalyses: iteration limit"}, {}};
  const double out = vin * r2 / (r1 + r2);
  outcome.waveforms.kind = AnalysisKind::Transient;
  // Three time points; v(out) is 0 at the first and the divided value at the other two, so a trace
  // reads {0, out, out}.
  outcome.waveforms.scale = {"time", {0, 0.5e-3, 1e-3}, {}};
  outcome.waveforms.vectors = {{"v(out)", {0, out, out}, {}}, {"v(in)", {0, vin, vin}, {}}};
  outcome.messages = {"run " + std::to_string(r1)};
  return outcome;
}

class BatchRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_EQ(plan_.Load(folder_.Designs(), folder_.Netlist(), "tran", error), PlanFailure::None) << error;
    plan_.AddMeasurement("V(out)");
    // HALF comes from the macros DesignFolder writes for the tran profile.
    plan_.AddMeasurement("HALF(V(in))");
    // Nosuch is defined nowhere, so this measurement fails to parse but still holds index 2.
    plan_.AddMeasurement("Nosuch(V(out))");
    plan_.AddTrace("V(out)*1k");
  }

  DesignFolder folder_;
  SimulationPlan plan_;
  FunctionSimulator simulator_{Divider, 3};
};

TEST_F(BatchRunnerTest, EveryRunsValuesComeInRunOrderWithItsOverrides) {
  // Nominal R1 1k, R2 3k, vin 10 give 10 × 3000 / 4000 = 7.5; R1 3k gives 10 × 3000 / 6000 = 5; R2
  // 1k with vin 4 gives 4 × 1000 / 2000 = 2, and "r2" and "VIN" match in any case. R1 666 makes
  // run 3 fail.
  const std::vector<RunOverrides> runs = {{}, {{"R1", 3e3}}, {{"r2", 1e3}, {"VIN", 4}}, {{"R1", 666}}};
  std::vector<RunMeasurements> seen;
  std::vector<std::string> messages;
  BatchResult batch = RunBatch(simulator_, plan_, runs, {}, [&](std::size_t run, const RunMeasurements& result) {
    // The run index must equal the count already seen, so runs arrive one at a time in order.
    EXPECT_EQ(run, seen.size());
    EXPECT_EQ(result.waveforms != nullptr, result.simulated);
    if (result.simulatorMessages && !result.simulatorMessages->empty()) messages.push_back(result.simulatorMessages->front());
    seen.push_back(result);
  }, nullptr);
  EXPECT_EQ(batch.end, BatchEnd::Complete);
  EXPECT_EQ(batch.delivered, 4u);
  ASSERT_EQ(seen.size(), 4u);

  const double expected[] = {7.5, 5.0, 2.0};
  const double halfInput[] = {5.0, 5.0, 2.0};
  for (std::size_t run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    const RunMeasurements& result = seen[run];
    ASSERT_TRUE(result.simulated);
    ASSERT_EQ(result.measurements.size(), 3u);
    EXPECT_TRUE(result.measurements[0].ok);
    EXPECT_DOUBLE_EQ(result.measurements[0].value, expected[run]);
    EXPECT_DOUBLE_EQ(result.measurements[1].value, halfInput[run]);
    EXPECT_FALSE(result.measurements[2].ok) << "an unknown function is reported in every run, never a 0";
    EXPECT_EQ(result.measurements[2].error, plan_.Measurements()[2].error);
    ASSERT_TRUE(result.traces[0].ok) << result.traces[0].error;
    EXPECT_EQ(result.traces[0].trace.real, (std::vector<double>{0, expected[run] * 1e3, expected[run] * 1e3}));
  }
  const RunMeasurements& failed = seen[3];
  EXPECT_FALSE(failed.simulated);
  EXPECT_EQ(failed.simulationError, "singular matrix");
  // A failed run keeps its measurement slots, each carrying the simulator's error instead of a
  // value.
  for (const MeasuredValue& value : failed.measurements) {
    EXPECT_FALSE(value.ok);
    EXPECT_EQ(value.error, "singular matrix");
  }
  EXPECT_EQ(failed.traces[0].error, "singular matrix");
  EXPECT_EQ(messages.size(), 4u) << "the simulator's messages come with every run";
}

TEST_F(BatchRunnerTest, JobsSaveTheVectorsTheExpressionsReadOrEveryVector) {
  std::vector<SimJob> jobs;
  std::string error;
  const std::vector<RunOverrides> runs = {{{"R1", 1.0 / 3.0}}};
  BatchOptions options;
  options.extraVectors = {"i(v1)"};
  options.timeLimit = std::chrono::milliseconds(1500);
  ASSERT_TRUE(BuildBatchJobs(plan_, runs, options, {}, jobs, error)) << error;
  ASSERT_EQ(jobs.size(), 1u);
  // The plan reads v(out) and v(in), in the order its expressions name them, and the extra vector
  // comes last.
  EXPECT_EQ(jobs[0].vectors, (std::vector<std::string>{"v(out)", "v(in)", "i(v1)"}));
  EXPECT_EQ(jobs[0].timeLimit, std::chrono::milliseconds(1500));
  Design deck;
  ASSERT_TRUE(ReadDeckDesign(jobs[0], deck, error)) << error;
  // 1/3 has no short decimal form, so this checks that the deck's text reads back equal to the
  // double.
  EXPECT_EQ(deck.NominalValue("R1"), 1.0 / 3.0) << "the deck's text reads back as the same double";

  options.everyVector = true;
  ASSERT_TRUE(BuildBatchJobs(plan_, runs, options, {}, jobs, error)) << error;
  EXPECT_TRUE(jobs[0].vectors.empty());
}

// For a simulator that keeps circuits loaded, every run shares the nominal
// deck and carries its values as changes, each with the number that puts it
// back; for one that measures, the measurements' texts go along.
TEST_F(BatchRunnerTest, JobsForASimulatorThatKeepsCircuitsCarryChangesAndMeasurements) {
  std::vector<SimJob> jobs, decks;
  std::string error;
  const std::vector<RunOverrides> runs = {{{"r1", 2e3}, {"VIN", 4}}, {{"R2", 0.5}}};
  ASSERT_TRUE(BuildBatchJobs(plan_, runs, {}, {}, decks, error)) << error;
  // The first call builds plain decks to compare against; the second passes {true, true}, the
  // simulator that keeps circuits and measures.
  ASSERT_TRUE(BuildBatchJobs(plan_, runs, {}, {true, true}, jobs, error)) << error;
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].deck, jobs[1].deck);
  EXPECT_NE(jobs[0].deck, decks[0].deck) << "the values are not written into the shared deck";
  using Target = CircuitChange::Target;
  // Each change holds the new value and the nominal one: r1 2000 over 1000, the parameter vin 4
  // over 10; names arrive lower-case.
  EXPECT_EQ(jobs[0].changes, (std::vector<CircuitChange>{{Target::Device, "r1", "resistance", "2000", "1000"},
                                                         {Target::Parameter, "vin", "", "4", "10"}}));
  EXPECT_EQ(jobs[1].changes, (std::vector<CircuitChange>{{Target::Device, "r2", "resistance", "0.5", "3000"}}));
  ASSERT_EQ(jobs[0].measurements.size(), 3u);
  EXPECT_EQ(jobs[0].measurements[0], "V(out)");
  // The unparsed measurement keeps its slot as an empty text, so indices still match the plan.
  EXPECT_EQ(jobs[0].measurements[2], "") << "a measurement that does not parse is not sent";
  EXPECT_TRUE(jobs[0].returnWaveforms) << "the plan's trace reads them";

  SimulationPlan numbers;
  ASSERT_EQ(numbers.Load(folder_.Designs(), folder_.Netlist(), "tran", error), PlanFailure::None) << error;
  numbers.AddMeasurement("V(out)");
  // A plan with a measurement and no trace asks for no waveforms unless BatchOptions.waveforms
  // asks for them.
  ASSERT_TRUE(BuildBatchJobs(numbers, runs, {}, {true, true}, jobs, error)) << error;
  EXPECT_FALSE(jobs[0].returnWaveforms) << "only numbers come back";
  BatchOptions keep;
  keep.waveforms = true;
  ASSERT_TRUE(BuildBatchJobs(numbers, runs, keep, {true, true}, jobs, error)) << error;
  EXPECT_TRUE(jobs[0].returnWaveforms);
}

TEST_F(BatchRunnerTest, AnOverrideTheDesignCannotTakeRefusesTheBatchBeforeAnythingRuns) {
  // Three overrides the design cannot take: an unknown part, a NaN value, and the same part twice
  // in different case.
  for (const RunOverrides& bad : {RunOverrides{{"R9", 1}}, RunOverrides{{"R1", NAN}}, RunOverrides{{"R1", 1}, {"r1", 2}}}) {
    const std::vector<RunOverrides> runs = {{{"R1", 2e3}}, bad};
    bool called = false;
    BatchResult batch = RunBatch(simulator_, plan_, runs, {}, [&](std::size_t, const RunMeasurements&) { called = true; }, nullptr);
    EXPECT_EQ(batch.end, BatchEnd::JobsRefused);
    // The error starts with "Run 2: ", the second run counted from one.
    EXPECT_EQ(batch.error.rfind("Run 2: ", 0), 0u) << batch.error;
    EXPECT_FALSE(called);
  }
  EXPECT_EQ(simulator_.RunCount(), 0u);
}

TEST_F(BatchRunnerTest, TheStopFlagEndsTheBatchAfterAPrefix) {
  std::atomic<bool> stop{false};
  // Eight nominal runs; the flag set during run 2's callback means runs 0 to 2 are all that is
  // delivered.
  const std::vector<RunOverrides> runs(8);
  std::size_t seen = 0;
  BatchResult batch = RunBatch(simulator_, plan_, runs, {}, [&](std::size_t run, const RunMeasurements&) {
    ++seen;
    if (run == 2) stop = true;
  }, &stop);
  EXPECT_EQ(batch.end, BatchEnd::Stopped);
  EXPECT_EQ(batch.delivered, 3u);
  EXPECT_EQ(seen, 3u);
}

TEST_F(BatchRunnerTest, KeptRunsAreMeasuredAgainWithoutSimulating) {
  corvant::testing::TempDir profileFolder;
  const std::string profile = (profileFolder / "analysis.qxp").string();
  std::string path, error;
  ASSERT_TRUE(RunDataFilePath(profile, "tran.sim", "mc.dat", path, error)) << error;
  // The data file goes in a folder derived from the profile's name, under the simulation profile's
  // name without ".sim".
  EXPECT_EQ(path, (profileFolder / "analysis.$xp-data" / "tran" / "mc.dat").string());

  SimDataWriter writer;
  ASSERT_TRUE(writer.Begin(path, error)) << error;
  const std::vector<RunOverrides> runs = {{{"R1", 1e3}}, {{"R1", 666}}, {{"R1", 9e3}}};
  BatchOptions options;
  options.everyVector = true;
  RunBatch(simulator_, plan_, runs, options, [&](std::size_t run, const RunMeasurements& result) {
    if (result.waveforms) {
      // Kept runs are numbered 10 + run; run 1 fails and writes nothing, leaving runs 10 and 12.
      EXPECT_TRUE(writer.Append(10 + int(run), *result.waveforms, error)) << error;
    }
  }, nullptr);
  ASSERT_TRUE(writer.Commit(error)) << error;
  const std::size_t simulated = simulator_.RunCount();

  std::vector<StoredValue> values;
  // Run 0 (R1 1k) has v(out) 7.5, so 10 − 7.5 / 2; run 2 (R1 9k) has 10 × 3000 / 12000 = 2.5, so
  // 10 − 2.5 / 2.
  ASSERT_TRUE(MeasureStoredRuns(path, plan_.Parse("V(in)-HALF(V(out))"), values, error)) << error;
  ASSERT_EQ(values.size(), 2u) << "the failed run kept nothing";
  EXPECT_EQ(values[0].run, 10);
  EXPECT_DOUBLE_EQ(values[0].value.value, 10 - 7.5 / 2);
  EXPECT_EQ(values[1].run, 12);
  EXPECT_DOUBLE_EQ(values[1].value.value, 10 - 2.5 / 2);
  // An expression that failed to parse still lets the call succeed; each stored value carries the
  // failure.
  ASSERT_TRUE(MeasureStoredRuns(path, plan_.Parse("Nosuch(1)"), values, error)) << error;
  EXPECT_FALSE(values[0].value.ok);

  std::vector<StoredTrace> traces;
  ASSERT_TRUE(TraceStoredRuns(path, plan_.Parse("V(out)"), traces, error)) << error;
  ASSERT_EQ(traces.size(), 2u);
  EXPECT_EQ(traces[1].value.trace.real, (std::vector<double>{0, 2.5, 2.5}));
  // The simulator's run count is unchanged, so all of this came from the file.
  EXPECT_EQ(simulator_.RunCount(), simulated);

  EXPECT_FALSE(MeasureStoredRuns(path + ".gone", plan_.Parse("V(out)"), values, error));
  // A profile name that climbs out of the data folder with ".." is refused.
  EXPECT_FALSE(RunDataFilePath(profile, "../tran", "mc.dat", path, error));
}

}  // namespace
}  // namespace corvant::server
