// The optimizer engine through the server, on computed runs: the filter's
// corner frequency from its formula and an RC step from its exponential.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <numbers>
#include <set>

#include "platform/testing/Sandbox.h"
#include "server/engines/optimizer/tests/OptimizerServer.h"
#include "server/profile/ProfilePaths.h"
#include "server/services/SimDataFile.h"
#include "server/services/SimDataService.h"
#include "server/simfake/DeckValues.h"
#include "server/simfake/FunctionSimulator.h"

namespace corvant::server {
namespace {

using testing::CallbackRecorder;
using testing::CurveFit;
using testing::Goal;
using testing::OptimizerServer;
using testing::Parameter;

// Gives the corner frequency 1 / (2π·sqrt(R1·R2·C1·C2)). With the netlist's nominal 10k, 10k, 20n
// and 10n, sqrt(2e-8) ≈ 1.414e-4, so the corner is about 1125.4 Hz, well short of the 1500 Hz goal
// the tests set.
double Corner(double r1, double r2, double c1, double c2) {
  return 1 / (2 * std::numbers::pi * std::sqrt(r1 * r2 * c1 * c2));
}

// The filter's runs give its corner as the vector "corner"; the RC's give
// v(out) = 1 - exp(-t / RC) on 0..5 ms.
SimOutcome Compute(const SimJob& job) {
  Design design;
  std::string error;
  // A deck that cannot be read gives a failed simulation that carries the reader's error text, and
  // no waveforms.
  if (!ReadDeckDesign(job, design, error)) return {SimStatus::SimulationFailed, {}, error, {}, {}};
  SimOutcome outcome;
  // A design without R1 yields NaN here rather than stopping, so the result comes out as NaN.
  const double r1 = design.NominalValue("R1").value_or(NAN);
  // Only the filter netlist has a C2, so its presence picks the AC answer over the RC step.
  if (design.FindPart("C2") != nullptr) {
    // The filter deck always holds R2, C1 and C2, so the optionals are read without a check.
    double corner = Corner(r1, *design.NominalValue("R2"), *design.NominalValue("C1"), *design.NominalValue("C2"));
    outcome.waveforms.kind = AnalysisKind::Ac;
    // A single frequency point makes "corner" a one-value vector that a goal can measure directly.
    outcome.waveforms.scale = {"frequency", {1}, {}};
    outcome.waveforms.vectors = {{"corner", {corner}, {}}};
    return outcome;
  }
  // The time constant is R1·C1. The RC netlist's 1k and 1u give 1 ms, and the reference wants 2.2
  // ms.
  const double tau = r1 * *design.NominalValue("C1");
  outcome.waveforms.kind = AnalysisKind::Transient;
  outcome.waveforms.scale.name = "time";
  WaveformVector out{"v(out)", {}, {}};
  // There are 101 points, 50 µs apart, covering 0 to 5 ms like the ".tran 50u 5m" analysis. At t =
  // 1 ms with τ = 1 ms, v(out) = 1 - e^-1 ≈ 0.632.
  for (int i = 0; i <= 100; ++i) {
    double t = i * 50e-6;
    outcome.waveforms.scale.real.push_back(t);
    out.real.push_back(1 - std::exp(-t / tau));
  }
  outcome.waveforms.vectors = {out};
  return outcome;
}

class OptimizerEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // In the filter netlist, only R1 and R2 carry a 1k to 100k range in their line comments; C1
    // and C2 stay fixed.
    folder_.WriteFile("filter/filter.cir",
                      "filter\n"
                      "R1 in a 10k ;@ min=1k max=100k\n"
                      "R2 a b 10k ;@ min=1k max=100k\n"
                      "C1 a out 20n\n"
                      "C2 b 0 10n\n");
    folder_.WriteFile("filter/response.sim", ".ac dec 10 10 100k\n");
    // The RC circuit has no range annotations: its range comes only from the parameters a test
    // sends.
    folder_.WriteFile("rc/rc.cir", "rc\nR1 in out 1k\nC1 out 0 1u\n");
    folder_.WriteFile("rc/step.sim", ".tran 50u 5m\n");
  }

  std::string Profile(const std::string& design) {
    // The profile names the netlist by its full path inside the temporary folder.
    std::string netlist = (folder_ / design / (design + ".cir")).string();
    // Writes the profile beside its netlist as "<design>/<design>.qxp" and returns the written
    // file's path, which later tests reopen and save to.
    return folder_.WriteFile(design + "/" + design + ".qxp", "{\"format\": 1, \"design\": \"" + netlist + "\"}").string();
  }

  OptimizerServer& Server(const std::string& design) {
    profilePath_ = Profile(design);
    // Each call replaces server_ and so destroys any earlier server. The server takes simulator_
    // as it is at this moment, so a test that swaps the simulator must do it before calling Server
    // or CornerGoal.
    server_ = std::make_unique<OptimizerServer>(profilePath_, simulator_);
    return *server_;
  }

  // The corner frequency goal of 1.5 kHz with R1 and R2 free.
  OptimizerServer& CornerGoal(int engine, const std::vector<std::pair<std::string, std::string>>& options = {}) {
    OptimizerServer& server = Server("filter");
    std::vector<std::unique_ptr<COptSpecification>> specifications;
    // Giving the same minimum and maximum makes the goal a single target value of 1500 Hz.
    specifications.push_back(Goal("response", "corner", "1500", "1500"));
    std::vector<std::unique_ptr<COptParameter>> parameters;
    // The arguments are part, parameter name, start value, minimum and maximum. Both resistors
    // start at 10k, which is where the 1125 Hz nominal corner comes from.
    parameters.push_back(Parameter("R1", "r", "10k", "1k", "100k"));
    parameters.push_back(Parameter("R2", "r", "10k", "1k", "100k"));
    server.Send(specifications, parameters);
    // The engine and its options are set after the inputs are sent, so every test built on this
    // helper first holds the same goal and parameters.
    server.UseEngine(engine, options);
    return server;
  }

  // The RC's step with R1 = 2.2k, v = 1 - exp(-t / 2.2 ms), as "rc/reference.txt".
  void WriteRcReference() {
    // The header's second column is named "vout"; the curve fits name it "VOUT".
    std::string reference = "Time vout\n";
    for (int i = 0; i <= 40; ++i) {
      // There are 41 points, 125 µs apart, over the same 0 to 5 ms as the simulated step, but on a
      // coarser grid than the simulation's 50 µs.
      double t = i * 125e-6;
      reference += std::to_string(t) + " " + std::to_string(1 - std::exp(-t / 2.2e-3)) + "\n";
    }
    folder_.WriteFile("rc/reference.txt", reference);
  }

  // The temporary folder holds every netlist, profile, table and data file that a test writes.
  corvant::testing::TempDir folder_;
  // The simulator is shared across every server a test builds, so its run count adds up over the
  // loop iterations of one test.
  std::shared_ptr<FunctionSimulator> simulator_ = std::make_shared<FunctionSimulator>(Compute, 4);
  std::unique_ptr<OptimizerServer> server_;
  std::string profilePath_;
};

double BestCorner(OptimizerServer& server) {
  // The next run's entry holds the best run's values.
  return Corner(server.CurrentValue(1000, 0), server.CurrentValue(1000, 1), 20e-9, 10e-9);
}

TEST_F(OptimizerEngineTest, LsqAndModifiedLsqDriveTheCornerToItsGoal) {
  // Both engines face the same goal from the same start. Engine 2 is the one the pause test loads
  // as "Modified LSQ".
  for (int engine : {0, 2}) {
    SCOPED_TRACE(engine);
    OptimizerServer& server = CornerGoal(engine);
    // Because the shared simulator counts on across iterations, the count is taken before each run
    // so that the 40-run limit applies to this engine alone.
    const std::size_t before = simulator_->RunCount();
    ASSERT_TRUE(server.RunToEnd());
    // The best run must land within 0.1% of 1500 Hz, that is, between 1498.5 and 1501.5 Hz.
    EXPECT_LT(std::abs(BestCorner(server) / 1500 - 1), 1e-3);
    EXPECT_LE(simulator_->RunCount() - before, 40u);

    auto codes = server.LastRunCodes();
    ASSERT_GE(codes.size(), 5u);
    EXPECT_EQ(codes[0].code, 10103);
    EXPECT_EQ(codes[1].code, 10610) << "the nominal run comes first";
    EXPECT_EQ(codes[1].value, 0);
    EXPECT_EQ(codes[2].code, 10603) << "then the Jacobian's sensitivity runs";
    EXPECT_EQ(codes[codes.size() - 2].code, 10108);
    EXPECT_EQ(codes.back().code, 10119);
    // Every code between the first and the last two carries the run number in order: index 1
    // carries run 0, index 2 carries run 1, and so on.
    for (std::size_t i = 1; i + 2 < codes.size(); ++i) EXPECT_EQ(codes[i].value, static_cast<long>(i - 1));
    // The second-to-last code repeats the number of the last run made, so a reader can learn the
    // final run from it.
    EXPECT_EQ(codes[codes.size() - 2].value, codes[codes.size() - 3].value) << "the end names the last run";
    int runEngine = -1;
    // The run record keeps the engine that made run 0, and it must match the one the test asked
    // for.
    EXPECT_EQ(server.server->GetRunEngine(0, runEngine), 0);
    EXPECT_EQ(runEngine, engine);
  }
}

TEST_F(OptimizerEngineTest, EveryRunIsKeptWithItsValuesAndErrors) {
  OptimizerServer& server = CornerGoal(0);
  ASSERT_TRUE(server.RunToEnd());
  auto codes = server.LastRunCodes();
  ASSERT_EQ(codes[codes.size() - 2].code, 10108);
  // last is the number of the final run made. The history then holds runs 0 to last, and last + 1
  // is the next run.
  const long last = codes[codes.size() - 2].value;
  auto curves = server.ErrorHistory();
  ASSERT_EQ(curves.size(), 1u);
  std::vector<double> points;
  curves[0]->errors(points);
  std::string name;
  curves[0]->name(name);
  EXPECT_EQ(name, "corner");
  // For example, if runs 0 to 11 were made, the history holds 13 points: 12 runs and the next
  // run's DBL_MAX.
  ASSERT_EQ(points.size(), static_cast<std::size_t>(last + 2)) << "one point per run and the next run's placeholder";
  EXPECT_EQ(points.back(), DBL_MAX);
  // 1125.4 Hz against 1500 Hz gives (1125.4 - 1500) / 1500 ≈ -24.97%. The error history stores its
  // magnitude, about 24.97.
  const double nominalError = 100 * (Corner(10e3, 10e3, 20e-9, 10e-9) - 1500) / 1500;
  EXPECT_NEAR(points[0], std::abs(nominalError), 1e-6);

  std::vector<COptSpecification*> specifications;
  ASSERT_EQ(server.optimizer->GetSpecifications(specifications, 0, false), 0);
  ASSERT_EQ(specifications.size(), 1u);
  std::string current;
  std::string error;
  std::string relative;
  int severity = 0;
  specifications[0]->current(current);
  specifications[0]->error(error);
  specifications[0]->errorRel(relative);
  specifications[0]->severity(severity);
  EXPECT_NEAR(ReadValueText(current).value_or(0), Corner(10e3, 10e3, 20e-9, 10e-9), 1e-6);
  // The error is current minus goal, about -374.6 Hz, and it keeps its sign, unlike the error
  // history.
  EXPECT_NEAR(ReadValueText(error).value_or(0), Corner(10e3, 10e3, 20e-9, 10e-9) - 1500, 1e-6);
  EXPECT_NEAR(ReadValueText(relative).value_or(0), nominalError, 1e-6);
  // The goal is not met, so the nominal run's specification carries severity 2.
  EXPECT_EQ(severity, 2) << "the goal is not met in the nominal run";
  // Run 0 holds the start value of 10k that the parameter was sent with.
  EXPECT_DOUBLE_EQ(server.CurrentValue(0), 10e3);

  // Written and read back, the history is the same.
  ASSERT_EQ(server.server->WriteProfile(nullptr), 0);
  // A second server opened on the same profile reads only what WriteProfile put on disk, so any
  // difference would show a loss on saving.
  OptimizerServer reader(profilePath_, simulator_);
  auto reread = reader.ErrorHistory();
  ASSERT_EQ(reread.size(), 1u);
  std::vector<double> rereadPoints;
  reread[0]->errors(rereadPoints);
  EXPECT_EQ(rereadPoints, points);
  // The final run's parameter value must read back exactly the same, not just approximately.
  EXPECT_EQ(reader.CurrentValue(static_cast<int>(last)), server.CurrentValue(static_cast<int>(last)));

  // Clearing the history leaves the next run's inputs and no points but its own.
  ASSERT_EQ(reader.optimizer->ClearRuns(0, static_cast<int>(last) + 1), 0);
  auto cleared = reader.ErrorHistory();
  ASSERT_EQ(cleared.size(), 1u);
  std::vector<double> clearedPoints;
  cleared[0]->errors(clearedPoints);
  // After clearing, only the next run's DBL_MAX remains, the same placeholder a finished history
  // ends with.
  EXPECT_EQ(clearedPoints, (std::vector<double>{DBL_MAX}));
  EXPECT_LT(std::abs(BestCorner(reader) / 1500 - 1), 1e-3) << "the next run starts from the best";
}

TEST_F(OptimizerEngineTest, ACurveFitRecoversTheTimeConstantOfItsReference) {
  WriteRcReference();
  // Each of the four curve-fit error modes must recover the reference's R1 from the same start.
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    OptimizerServer& server = Server("rc");
    std::vector<std::unique_ptr<COptSpecification>> specifications;
    specifications.push_back(CurveFit("step", "V(out)", "reference.txt", "VOUT"));
    std::vector<std::unique_ptr<COptParameter>> parameters;
    // The fit starts at 1k, where τ = 1 ms, and must reach 2.2k, where τ = 2.2 ms. The 100 to 10k
    // range holds both values.
    parameters.push_back(Parameter("R1", "r", "1k", "100", "10k"));
    server.Send(specifications, parameters);
    server.UseEngine(0, {});
    // The mode is set after the engine is chosen and before the run starts.
    ASSERT_EQ(server.server->SetCurveFitErrorMode(mode), 0);
    ASSERT_TRUE(server.RunToEnd()) << ::testing::PrintToString(server.recorder.texts);
    // The allowed tolerance is 0.2% of 2.2k, which is ±4.4 Ω.
    EXPECT_NEAR(server.CurrentValue(1000), 2.2e3, 2.2e3 * 2e-3);
    std::vector<COptSpecification*> fitted;
    ASSERT_EQ(server.optimizer->GetSpecifications(fitted, 1000, true), 0);
    ASSERT_EQ(fitted.size(), 1u);
    int severity = 0;
    fitted[0]->severity(severity);
    // Severity 1 here is what the fit reports once it lies within its tolerance, in contrast with
    // the 2 of an unmet goal.
    EXPECT_EQ(severity, 1) << "the fit is within its tolerance";
  }
}

TEST_F(OptimizerEngineTest, RandomAndDiscreteFindTheTableValueClosestToTheGoal) {
  // The table lists twelve values under ".decades", and the expected results show it being applied
  // across decades, so 3.3k counts as one of its values.
  folder_.WriteFile("filter/e12.table", "* E12\n.decades\n1.0 1.2 1.5 1.8 2.2 2.7 3.3 3.9 4.7 5.6 6.8 8.2\n");
  // R1 alone: the corner falls as 1 / sqrt(R1); 2 kHz wants R1 = 3.166k, so
  // 3.3k (1959.9 Hz) beats 2.7k (2166.6 Hz).
  for (int engine : {1, 3}) {
    SCOPED_TRACE(engine);
    OptimizerServer& server = Server("filter");
    std::vector<std::unique_ptr<COptSpecification>> specifications;
    specifications.push_back(Goal("response", "corner", "2000", "2000"));
    std::vector<std::unique_ptr<COptParameter>> parameters;
    parameters.push_back(Parameter("R1", "r", "10k", "1k", "100k"));
    parameters.back()->setDiscreteTableAlias("E12");
    server.Send(specifications, parameters);
    // A fixed seed and a fixed run count make the Random engine's choices repeat from one test run
    // to the next. The third argument ties the alias E12 to the table file in the filter folder.
    server.UseEngine(engine, {{"NumRuns", "120"}, {"RandomSeed", "3"}}, {{"E12", "e12.table"}});
    ASSERT_TRUE(server.RunToEnd()) << ::testing::PrintToString(server.recorder.texts);
    // The next run must hold exactly the table value 3.3k, not something near it.
    EXPECT_DOUBLE_EQ(server.CurrentValue(1000), 3.3e3);
    auto codes = server.LastRunCodes();
    ASSERT_GE(codes.size(), 4u);
    // The two engines end on different codes: 10121 for engine 1 and 10108 for engine 3.
    EXPECT_EQ(codes[codes.size() - 2].code, engine == 1 ? 10121 : 10108);
    // The first run after the nominal one reports a different code for each engine.
    EXPECT_EQ(codes[2].code, engine == 1 ? 10605 : 10601);
  }
}

// A Discrete start from a value between the table's (the result of a
// least-squares run) ends on table values whatever the start met: its best
// run, its next run and its warnings are those of the values it rounded to.
// 2 kHz wants R1 = 3.166k; the table's nearest, 3.3k, gives 1959.9 Hz.
TEST_F(OptimizerEngineTest, ADiscreteStartBetweenTheTableValuesEndsOnThem) {
  folder_.WriteFile("filter/e12.table", "* E12\n.decades\n1.0 1.2 1.5 1.8 2.2 2.7 3.3 3.9 4.7 5.6 6.8 8.2\n");
  // This text must appear exactly once when rounding to the table loses the goal, and never
  // otherwise.
  constexpr const char* kRoundingMissed = "2 Specifications not met after rounding off parameter value(s)";
  struct Case {
    const char* what;
    const char* min;
    const char* max;
    bool warned;
  };
  // At 3.166k the corner is 2000 Hz and at 3.3k it is 1959.9 Hz. The first band, 1990 to 2010,
  // holds 2000 Hz but not 1959.9 Hz, so a warning is expected. The second band, 1950 to 1970,
  // holds only 1959.9 Hz, so none is.
  const Case cases[] = {
      {"the start meets the goal, the table values miss it", "1990", "2010", true},
      {"the table value meets the goal, the start misses it", "1950", "1970", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OptimizerServer& server = Server("filter");
    std::vector<std::unique_ptr<COptSpecification>> specifications;
    specifications.push_back(Goal("response", "corner", c.min, c.max));
    std::vector<std::unique_ptr<COptParameter>> parameters;
    // The start value 3.166k lies between the table's 2.7k and 3.3k.
    parameters.push_back(Parameter("R1", "r", "3.166k", "1k", "100k"));
    parameters.back()->setDiscreteTableAlias("E12");
    server.Send(specifications, parameters);
    server.UseEngine(3, {}, {{"E12", "e12.table"}});
    ASSERT_TRUE(server.RunToEnd()) << ::testing::PrintToString(server.recorder.texts);
    EXPECT_DOUBLE_EQ(server.CurrentValue(1000), 3.3e3) << "the next run";
    const std::vector<std::string>& texts = server.recorder.texts;
    const auto best = std::find_if(texts.begin(), texts.end(),
                                   [](const std::string& text) { return text.starts_with("1 The best run is run "); });
    ASSERT_NE(best, texts.end()) << ::testing::PrintToString(texts);
    // The run number is read from what follows the fixed prefix; std::stoi stops at the first
    // character that is not a digit.
    const int bestRun = std::stoi(best->substr(std::string("1 The best run is run ").size()));
    EXPECT_NE(bestRun, 0) << "not the nominal run at the start";
    // The reported best run must itself hold the rounded value 3.3k, not the unrounded start.
    EXPECT_DOUBLE_EQ(server.CurrentValue(bestRun), 3.3e3);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kRoundingMissed), c.warned ? 1 : 0)
        << ::testing::PrintToString(texts);
  }
}

TEST_F(OptimizerEngineTest, AStopEndsTheIterationInProgressAndAStartGoesOnWithTheHistory) {
  // Asked to stop during the first Jacobian's batch, the run finishes that batch.
  std::atomic<IQXOptimizerController*> controller{nullptr};
  std::atomic<int> runs{0};
  // The simulator is replaced before CornerGoal builds the server, so the server uses this one.
  simulator_ = std::make_shared<FunctionSimulator>([&](const SimJob& job) {
    if (++runs == 2) controller.load()->Stop();
    return Compute(job);
  }, 1);
  OptimizerServer& server = CornerGoal(0);
  controller = server.optimizer;
  ASSERT_TRUE(server.RunToEnd());
  std::vector<int> codes;
  for (const auto& code : server.LastRunCodes()) codes.push_back(code.code);
  // After the nominal run, both sensitivity runs of that batch still complete. The stop's end code
  // is not the 10108 of a finished run.
  EXPECT_EQ(codes, (std::vector<int>{10103, 10610, 10603, 10603, 10104, 10119}))
      << "the nominal run, then both sensitivity runs of the batch the stop came in";

  // Passing 0 makes the new start continue the existing history instead of starting a new one.
  ASSERT_TRUE(server.RunToEnd(0));
  auto resumed = server.LastRunCodes();
  ASSERT_GE(resumed.size(), 4u);
  EXPECT_EQ(resumed[1].code, 10610);
  // The stopped start made runs 0 to 2, so the continued start numbers its first run 3.
  EXPECT_EQ(resumed[1].value, 3) << "the history goes on after runs 0 to 2";
  EXPECT_EQ(resumed[resumed.size() - 2].code, 10108);
  EXPECT_LT(std::abs(BestCorner(server) / 1500 - 1), 1e-3);
}

// A Random run stopped after some of its batches says which of its runs is
// the best, as one that made all its runs does, and its next run holds that
// run's values, whichever run came last.
TEST_F(OptimizerEngineTest, AStoppedRandomRunSaysItsBestRunAsAFinishedOneDoes) {
  std::atomic<IQXOptimizerController*> controller{nullptr};
  std::atomic<int> runs{0};
  simulator_ = std::make_shared<FunctionSimulator>([&](const SimJob& job) {
    // The stop comes at the 20th simulation, far below the 1000 runs requested.
    if (++runs == 20) controller.load()->Stop();
    return Compute(job);
  }, 1);
  OptimizerServer& server = CornerGoal(1, {{"NumRuns", "1000"}, {"RandomSeed", "5"}});
  controller = server.optimizer;
  ASSERT_TRUE(server.RunToEnd());
  const auto codes = server.LastRunCodes();
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes[codes.size() - 2].code, status::kStopped);
  // As in the first test, the third-to-last code carries the number of the last run made.
  const int last = codes[codes.size() - 3].value;
  ASSERT_LT(last, 1000) << "stopped before its runs were made";

  const std::vector<std::string>& texts = server.recorder.texts;
  const auto said = std::find_if(texts.begin(), texts.end(),
                                 [](const std::string& text) { return text.starts_with("1 The best run is run "); });
  ASSERT_NE(said, texts.end()) << ::testing::PrintToString(texts);
  const int best = std::stoi(said->substr(std::string("1 The best run is run ").size()));
  // miss(run) is the distance from 1500 Hz of the corner computed from that run's two resistor
  // values.
  const auto miss = [&](int run) {
    return std::abs(Corner(server.CurrentValue(run, 0), server.CurrentValue(run, 1), 20e-9, 10e-9) - 1500);
  };
  // The 1e-12 relative tolerance allows for floating-point rounding when two runs miss the target
  // by the same amount.
  for (int run = 0; run <= last; ++run) EXPECT_LE(miss(best), miss(run) * (1 + 1e-12)) << "run " << run;
  // The next run is run last + 1. It must copy the best run's values, not the last run's.
  EXPECT_DOUBLE_EQ(server.CurrentValue(last + 1, 0), server.CurrentValue(best, 0)) << "the next run holds the best";
  EXPECT_DOUBLE_EQ(server.CurrentValue(last + 1, 1), server.CurrentValue(best, 1));
}

// The optimizer's pause ends its run after the batch in progress; the start
// that resumes it says so and makes only what the paused start had left of
// its runs or iterations, unless a stop came after the pause: that start is
// a new one, and says which engine it loads.
TEST_F(OptimizerEngineTest, AResumeGoesOnWithTheBudgetThePauseLeftAndAStopGivesItUp) {
  struct Case {
    const char* what;
    int engine;
    std::vector<std::pair<std::string, std::string>> options;
    bool stopAfterThePause;
    int budget;
    const char* loading;
  };
  const Case cases[] = {
      {"Random, resumed", 1, {{"NumRuns", "40"}, {"RandomSeed", "5"}}, false, 40, "1 Loading Random engine"},
      {"Random, stopped while paused", 1, {{"NumRuns", "40"}, {"RandomSeed", "5"}}, true, 40,
       "1 Loading Random engine"},
      {"Modified LSQ, resumed", 2, {{"maxiters", "4"}}, false, 4, "1 Loading Modified LSQ engine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<IQXOptimizerController*> controller{nullptr};
    std::atomic<int> runs{0};
    simulator_ = std::make_shared<FunctionSimulator>([&](const SimJob& job) {
      // Paused in the second batch of the first start.
      if (++runs == 6) controller.load()->Pause();
      return Compute(job);
    }, 4);
    OptimizerServer& server = CornerGoal(c.engine, c.options);
    controller = server.optimizer;
    ASSERT_TRUE(server.RunToEnd());
    auto paused = server.LastRunCodes();
    ASSERT_GE(paused.size(), 3u);
    EXPECT_EQ(paused[paused.size() - 2].code, status::kPaused) << "ended for its pause";
    // The test counts the runs the paused start made under code 10605; this is the number the
    // resumed start must subtract from its budget.
    const int randomRunsBefore =
        static_cast<int>(std::count_if(paused.begin(), paused.end(), [](const auto& code) { return code.code == 10605; }));
    if (c.stopAfterThePause) {
      // Stopping while paused makes the next start a new one, which owes nothing to the paused
      // start's budget.
      EXPECT_EQ(server.optimizer->Stop(), 0);
    }
    // The simulator's callback no longer refers to this server's controller after this point.
    controller = nullptr;

    // The texts are cleared so that the counts below cover only the second start.
    server.recorder.texts.clear();
    ASSERT_TRUE(server.RunToEnd());
    auto resumed = server.LastRunCodes();
    ASSERT_GE(resumed.size(), 3u);
    std::string goingOn;
    for (const std::string& text : server.recorder.texts) {
      if (text.find("Going on after the pause") != std::string::npos) goingOn = text;
    }
    const auto said = [&](const std::string& text) {
      return std::count(server.recorder.texts.begin(), server.recorder.texts.end(), text);
    };
    // Exactly one of the two openings appears: "Analysis resumed" for a resume, or the start
    // banner plus the engine loading line for a new start.
    EXPECT_EQ(said("1 Analysis resumed"), c.stopAfterThePause ? 0 : 1);
    EXPECT_EQ(said("1 -------------------- Starting Optimizer --------------------"), c.stopAfterThePause ? 1 : 0);
    EXPECT_EQ(said(c.loading), c.stopAfterThePause ? 1 : 0);
    if (c.stopAfterThePause) {
      EXPECT_EQ(goingOn, "");
    } else {
      EXPECT_NE(goingOn, "");
    }
    if (c.engine == 1) {
      const int randomRuns = static_cast<int>(
          std::count_if(resumed.begin(), resumed.end(), [](const auto& code) { return code.code == 10605; }));
      EXPECT_EQ(resumed[resumed.size() - 2].code, 10121) << "the runs asked for are done";
      // For example, if the paused start made 8 runs, the resumed start makes 32 and says "32 runs
      // left". After a stop, the new start makes all 40.
      EXPECT_EQ(randomRuns, c.stopAfterThePause ? c.budget : c.budget - randomRunsBefore);
      if (!c.stopAfterThePause) {
        EXPECT_EQ(goingOn, "1 Going on after the pause: " + std::to_string(c.budget - randomRunsBefore) + " runs left");
      }
    } else {
      EXPECT_NE(goingOn.find(" iterations left"), std::string::npos);
      // The start was limited to four iterations and made at least one before the pause, so "4
      // iterations left" must not appear.
      EXPECT_EQ(goingOn.find(" 4 iterations left"), std::string::npos) << "the paused start made one at least";
    }
  }
}

// The runs of the last start as the program receives them: the numbers that
// come with the codes of one run done.
std::vector<int> ReportedRuns(OptimizerServer& server) {
  std::vector<int> runs;
  for (const auto& code : server.LastRunCodes()) {
    // Only codes 10601 to 10605 and 10610 are counted as runs; the start and end codes are left
    // out.
    if ((code.code >= 10601 && code.code <= 10605) || code.code == 10610) runs.push_back(static_cast<int>(code.value));
  }
  return runs;
}

// The optimizer's data file of a simulation profile, found as the program finds it.
std::string DataFile(OptimizerServer& server, const std::string& simulationProfile) {
  std::string directory;
  std::string path;
  IQXProfileObject* files = server.server->GetProfileObject();
  // The data directory belongs to the simulation profile. The opt.dat file inside it is what the
  // program reads.
  EXPECT_EQ(files->GetDataDirectory(simulationProfile, directory), 0);
  // EXPECT instead of ASSERT lets the helper still return a path, which can be empty, to its
  // caller.
  EXPECT_EQ(files->GetDataFilePath(directory, "opt.dat", path), 0);
  return path;
}

std::vector<int> KeptRuns(const std::string& path) {
  SimDataReader reader;
  std::string error;
  EXPECT_TRUE(reader.Open(path, error)) << error;
  // The run numbers come back in the order the file stores them, so callers compare order as well
  // as contents.
  return reader.RunNumbers();
}

// first is taken by value, so appending to it leaves the caller's vector unchanged.
std::vector<int> Concatenated(std::vector<int> first, const std::vector<int>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST_F(OptimizerEngineTest, EveryRunsWaveformsAreKeptUnderTheNumberTheProgramReceives) {
  OptimizerServer& server = CornerGoal(0);
  ASSERT_TRUE(server.RunToEnd());
  const std::vector<int> first = ReportedRuns(server);
  ASSERT_GE(first.size(), 3u);
  const std::string path = DataFile(server, "response");
  // The file must hold exactly the reported runs, under the same numbers and in the same order.
  EXPECT_EQ(KeptRuns(path), first);

  // The section the program asks for holds the run it picked: its corner is the one the history shows.
  SimDataService service;
  ASSERT_EQ(service.Open(path.c_str(), "r"), 0);
  SimDataReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(path, error)) << error;
  // The test checks the first run after the nominal one and the last run, which makes an offset or
  // reversed numbering show up.
  for (int run : {first[1], first.back()}) {
    SCOPED_TRACE(run);
    int section = 0;
    ASSERT_EQ(service.GetRunSection(run, section), 0);
    SimDataRun kept;
    // The service returns a section number that starts at 1, while ReadRun takes an index from 0,
    // so the code subtracts one.
    ASSERT_TRUE(reader.ReadRun(static_cast<std::size_t>(section - 1), kept, error)) << error;
    EXPECT_EQ(kept.run, run);
    const WaveformVector* corner = kept.waveforms.Find("corner");
    ASSERT_NE(corner, nullptr);
    std::vector<COptSpecification*> specifications;
    ASSERT_EQ(server.optimizer->GetSpecifications(specifications, run, false), 0);
    std::string current;
    specifications[0]->current(current);
    // The comparison is relative, to one part in a million of the stored corner.
    EXPECT_NEAR(corner->real[0], ReadValueText(current).value_or(0), 1e-6 * corner->real[0]);
  }

  // A start that goes on with the history keeps the earlier runs ahead of its own.
  ASSERT_TRUE(server.RunToEnd(0));
  const std::vector<int> second = ReportedRuns(server);
  ASSERT_FALSE(second.empty());
  // The continued start numbers its runs from just after the first start's last run.
  EXPECT_EQ(second.front(), first.back() + 1);
  // The file keeps the first start's runs ahead of the second start's.
  EXPECT_EQ(KeptRuns(path), Concatenated(first, second));

  // After the history is cleared, the numbers start again and no earlier run passes for a new one.
  ASSERT_EQ(server.optimizer->ClearRuns(0, second.back()), 0);
  ASSERT_TRUE(server.RunToEnd());
  const std::vector<int> third = ReportedRuns(server);
  ASSERT_FALSE(third.empty());
  EXPECT_EQ(third.front(), 0);
  // None of the earlier runs may remain under a reused number.
  EXPECT_EQ(KeptRuns(path), third);
}

// Saved, the history names its data file by its stamp: a start that goes on
// with the history never carries the runs of another save's file in its
// place into the new data, and says why.
TEST_F(OptimizerEngineTest, AStartThatGoesOnNeverCarriesTheRunsOfAnotherSave) {
  namespace fs = std::filesystem;
  OptimizerServer& server = CornerGoal(0);
  ASSERT_TRUE(server.RunToEnd());
  ASSERT_EQ(server.server->WriteProfile(nullptr), 0);
  // Saved: the runs' data is the saved data, and a file of another save takes its place.
  fs::rename(WorkingDataFolder(profilePath_), DataFolder(profilePath_));
  const fs::path saved = fs::path(DataFolder(profilePath_)) / "response" / "opt.dat";
  {
    SimDataWriter other;
    std::string error;
    WaveformSet run;
    run.scale = {"frequency", {1, 10}, {}};
    // The other file holds a single run, numbered 100, with a two-point scale and no vectors.
    // Neither its number nor its content matches anything the optimizer made.
    ASSERT_TRUE(other.Begin(saved.string(), error) && other.Append(100, run, error) && other.Commit(error)) << error;
  }
  // The profile is reopened so that the server reads the saved history and finds the replaced
  // file.
  ASSERT_EQ(server.server->OpenProfileFile(profilePath_), 0);

  ASSERT_TRUE(server.RunToEnd(0));
  const std::vector<int> second = ReportedRuns(server);
  ASSERT_FALSE(second.empty());
  // The new file holds only the runs this start reported: neither run 100 nor the first start's
  // runs.
  EXPECT_EQ(KeptRuns(DataFile(server, "response")), second) << "no run of the other save, nor of the first start";
  const std::string texts = ::testing::PrintToString(server.recorder.texts);
  EXPECT_NE(texts.find("The runs kept before are not carried into the new data file. The results of the simulation "
                       "profile response are without their data: the data file " +
                       saved.string() + " was written by another save"),
            std::string::npos)
      << texts;
}

// A curve fit shown live in the waveform viewer: when a run is reported,
// the live file beside the data file holds the newest run of its batch
// alone, so that the viewer asked for the newest run finds it, however many
// runs came before; the data file itself comes whole at the end, and the
// live file keeps the last run for the program, which hears of the runs
// later. Without a live display there is no live file.
TEST_F(OptimizerEngineTest, ALiveDisplayFindsEachReportedRunInTheLiveFile) {
  WriteRcReference();
  // The callback may run on the optimizer's threads, so every field it writes is guarded by the
  // mutex, and the test reads them under the same lock.
  struct Watch {
    std::string path;
    CallbackRecorder* recorder = nullptr;
    std::mutex mutex;
    std::vector<int> reported;
    std::vector<int> newest;  // at each report, the live file's run (-1: none)
    bool dataFileSeen = false;
  };
  const auto onProgress = [](int code, long value, void* context) {
    auto& watch = *static_cast<Watch*>(context);
    if ((code >= 10601 && code <= 10605) || code == 10610) {
      SimDataReader reader;
      std::string error;
      // The live file counts only when it opens and holds exactly one run. Otherwise the report
      // records -1.
      const bool open = reader.Open(LiveDataFilePath(watch.path), error) && reader.RunCount() == 1;
      const int newest = open ? reader.RunNumbers()[0] : -1;
      std::lock_guard lock(watch.mutex);
      watch.reported.push_back(static_cast<int>(value));
      watch.newest.push_back(newest);
      // The flag stays set once the data file has been seen at any report, so a file that existed
      // only briefly is still caught.
      watch.dataFileSeen = watch.dataFileSeen || std::filesystem::exists(watch.path);
    }
    // Forwarding to the recorder keeps the texts and codes that RunToEnd and the checks rely on.
    CallbackRecorder::OnProgress(code, value, watch.recorder);
  };
  for (bool live : {true, false}) {
    SCOPED_TRACE(live ? "live" : "not live");
    OptimizerServer& server = Server("rc");
    std::vector<std::unique_ptr<COptSpecification>> specifications;
    specifications.push_back(CurveFit("step", "V(out)", "reference.txt", "VOUT"));
    // The live file is turned on or off through the specification's dynamic flag.
    specifications.back()->setDynamic(live);
    std::vector<std::unique_ptr<COptParameter>> parameters;
    parameters.push_back(Parameter("R1", "r", "1k", "100", "10k"));
    server.Send(specifications, parameters);
    server.UseEngine(0, {});
    Watch watch;
    // The path is found before the run starts. The live file's path is derived from it inside the
    // callback.
    watch.path = DataFile(server, "step");
    watch.recorder = &server.recorder;
    server.optimizer->SetProgressCallback(onProgress, &watch);
    ASSERT_TRUE(server.RunToEnd()) << ::testing::PrintToString(server.recorder.texts);
    {
      // Released before the server goes: its end takes the callback's lock.
      std::lock_guard lock(watch.mutex);
      ASSERT_GE(watch.reported.size(), 3u);
      for (std::size_t i = 0; i < watch.reported.size(); ++i) {
        if (live) {
          // Since the file holds the newest run of the batch, a report can find a later run number
          // than its own, but never an earlier one.
          EXPECT_GE(watch.newest[i], watch.reported[i]) << "at run " << watch.reported[i];
        } else {
          EXPECT_EQ(watch.newest[i], -1) << "at run " << watch.reported[i];
        }
      }
      EXPECT_FALSE(watch.dataFileSeen) << "the data file is written at the end";
      EXPECT_EQ(KeptRuns(watch.path), watch.reported) << "the end leaves every run";
      SimDataReader reader;
      std::string error;
      EXPECT_EQ(reader.Open(LiveDataFilePath(watch.path), error) ? reader.RunNumbers() : std::vector<int>{},
                live ? std::vector<int>{watch.reported.back()} : std::vector<int>{})
          << "the live file keeps the last run";
    }
    // The next server starts a fresh history in the same folder.
    server_.reset();
    // Removing the data file lets the next iteration's existence check and run list start from
    // nothing.
    std::filesystem::remove(watch.path);
  }
}

TEST_F(OptimizerEngineTest, TheDataCollectionSaysWhatIsKept) {
  std::mutex mutex;
  std::set<std::vector<std::string>> asked;
  // The set records each distinct list of vectors that the jobs ask for. An empty list means all
  // vectors are saved.
  simulator_ = std::make_shared<FunctionSimulator>([&](const SimJob& job) {
    std::lock_guard lock(mutex);
    asked.insert(job.vectors);
    return Compute(job);
  }, 2);
  struct Case {
    int saveMode;
    bool filterNodes;
    bool kept;
    std::vector<std::string> vectors;  // what the runs save; empty: every one
  };
  // There are three cases: save mode 0 saves every vector; save mode 0 with node filtering saves
  // only "corner"; save mode 1 runs with only "corner" and keeps no file.
  for (const Case& c : {Case{0, false, true, {}}, Case{0, true, true, {"corner"}}, Case{1, false, false, {"corner"}}}) {
    SCOPED_TRACE(::testing::Message() << c.saveMode << " " << c.filterNodes);
    OptimizerServer& server = CornerGoal(0);
    // The first start writes a data file, so the third case can show that the file is removed.
    ASSERT_TRUE(server.RunToEnd()) << "a first start keeps its runs";
    ASSERT_EQ(server.server->SetSaveMode(0, c.saveMode), 0);
    ASSERT_EQ(server.server->SetFilterNodes(0, c.filterNodes), 0);
    // Clearing the set leaves only the second start's requests in it.
    asked.clear();
    ASSERT_TRUE(server.RunToEnd(0));
    // Every job of the second start must ask for the same list.
    EXPECT_EQ(asked, (std::set<std::vector<std::string>>{c.vectors}));
    const std::string path = DataFile(server, "response");
    EXPECT_EQ(std::filesystem::exists(path), c.kept) << "saving none removes the old file";
    if (c.kept) {
      const std::vector<int> runs = KeptRuns(path);
      ASSERT_FALSE(runs.empty());
      // The file's last run matches the last run reported by the second start.
      EXPECT_EQ(runs.back(), ReportedRuns(server).back());
      SimDataReader reader;
      std::string error;
      SimDataRun run;
      ASSERT_TRUE(reader.Open(path, error) && reader.ReadRun(0, run, error)) << error;
      EXPECT_NE(run.waveforms.Find("corner"), nullptr);
    }
  }
}

// A table a parameter names but cannot have is said once, with its file and
// why, and the parameter says it too: with the Discrete engine, which then
// has no table, the start fails; the Random engine goes on without it.
TEST_F(OptimizerEngineTest, ATableThatCannotBeUsedIsNamedOnceWithWhyAndMarksItsParameter) {
  // Each kind of file is made before any server starts: none, text, a FIFO, a folder or a loop of
  // symbolic links.
  enum class Made { Nothing, Text, Fifo, Folder, Loop };
  struct Case {
    const char* name;
    const char* file;  // as the settings name it
    Made made;
    const char* text;  // of a file made of text
    const char* why;
  };
  const Case cases[] = {
      {"missing", "missing.table", Made::Nothing, "", "Could not find discrete table file (E12 (missing.table))"},
      {"garbage", "garbage.table", Made::Text, "\x01\x02 binary\n", "is no number"},
      {"empty", "empty.table", Made::Text, "", "the table holds no value"},
      {"FIFO", "fifo.table", Made::Fifo, "", "it is no regular file"},
      {"device", "/dev/zero", Made::Nothing, "", "it is no regular file"},
      {"folder", "folder.table", Made::Folder, "", "it is a folder"},
      {"loop of links", "loop.table", Made::Loop, "", "its symbolic links lead round in a loop"},
      {"NaN", "nan.table", Made::Text, "1k\nnan\n", "\"nan\" is no number"},
      {"out of range", "small.table", Made::Text, "1 2 3\n",
       "has no value between the minimum and maximum of R1 (1k, 100k)"},
  };
  for (const Case& c : cases) {
    // The "device" case names an absolute path, so the path operator yields /dev/zero itself and
    // nothing is created.
    const std::filesystem::path path = folder_ / "filter" / c.file;
    if (c.made == Made::Text) folder_.WriteFile(path, c.text);
    if (c.made == Made::Fifo) {
      // A FIFO is opened by nobody, so reading it as a table would block; it has to be turned away
      // before any read.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    if (c.made == Made::Folder) std::filesystem::create_directories(path);
    if (c.made == Made::Loop) {
      // loop.table points to round.table, and round.table points back to loop.table, so resolving
      // either one never ends.
      std::filesystem::create_symlink("round.table", path);
      std::filesystem::create_symlink(c.file, path.parent_path() / "round.table");
    }
  }
  for (const Case& c : cases) {
    // The Discrete engine is tried first, then the Random engine, each on a fresh server with the
    // same inputs.
    for (int engine : {3, 1}) {
      SCOPED_TRACE(std::string(c.name) + (engine == 3 ? " Discrete" : " Random"));
      OptimizerServer& server = Server("filter");
      const std::string file = c.file;
      std::vector<std::unique_ptr<COptSpecification>> specifications;
      specifications.push_back(Goal("response", "corner", "2000", "2000"));
      std::vector<std::unique_ptr<COptParameter>> parameters;
      parameters.push_back(Parameter("R1", "r", "10k", "1k", "100k"));
      parameters.back()->setDiscreteTableAlias("E12");
      server.Send(specifications, parameters);
      // Four runs keep the Random engine short, because only its messages are being checked.
      server.UseEngine(engine, {{"NumRuns", "4"}}, {{"E12", file}});
      ASSERT_TRUE(server.RunToEnd()) << ::testing::PrintToString(server.recorder.texts);
      const std::vector<std::string>& texts = server.recorder.texts;
      const auto saying = [&](const std::string& part) {
        return std::count_if(texts.begin(), texts.end(),
                             [&](const std::string& text) { return text.find(part) != std::string::npos; });
      };
      EXPECT_EQ(saying(c.why), 1) << ::testing::PrintToString(texts);
      // The count checks that the file name appears in one text only, so the same complaint is not
      // repeated for each run.
      EXPECT_EQ(saying(file), 1) << "the file is named once";
      std::vector<COptParameter*> next;
      ASSERT_EQ(server.optimizer->GetParameters(next, 1000), 0);
      ASSERT_EQ(next.size(), 1u);
      std::string notes;
      int severity = 0;
      next[0]->notes(notes);
      next[0]->severity(severity);
      EXPECT_NE(notes.find(c.why), std::string::npos) << notes;
      // The parameter's severity is 3 where the Discrete start fails and 2 where the Random engine
      // goes on.
      EXPECT_EQ(severity, engine == 3 ? 3 : 2);
      // rfind with position 0 tests whether the last text starts with the given prefix.
      EXPECT_EQ(texts.back().rfind(engine == 3 ? "3 Analysis failed" : "1 Analysis complete", 0), 0u) << texts.back();
    }
  }
}

TEST_F(OptimizerEngineTest, InputsTheRunCannotUseAreReportedWithTheirCodeAndDetails) {
  using Specifications = std::vector<std::unique_ptr<COptSpecification>>;
  using Parameters = std::vector<std::unique_ptr<COptParameter>>;
  struct Case {
    const char* what;
    // Each change is applied to freshly built inputs before they are sent, so each case fails for
    // one reason only.
    std::function<void(Specifications&, Parameters&)> change;
    const char* status;     // the code's status text
    const char* completed;  // as the program completes it
  };
  const std::vector<Case> cases = {
      {"no parameter enabled", [](Specifications&, Parameters& p) { p[0]->setState(false); },
       "Input error. You should have at least one enabled parameter and one enabled measurement.",
       "Input error. You should have at least one enabled parameter and one enabled measurement."},
      {"a part the design lacks", [](Specifications&, Parameters& p) { p[0]->setRefDes("R9"); },
       "Could not find either component name  '%s'  or parameter name  '%s'",
       "Could not find either component name  'R9'  or parameter name  'r'"},
      {"a parameter without a range",
       [](Specifications&, Parameters& p) {
         p[0]->setRefDes("C1");
         p[0]->setParamName("c");
         // The maximum is cleared, leaving C1's parameter without a complete range.
         p[0]->setMax("");
       },
       "Missing parameter values [row %d]: component '%s', parameter '%s'",
       "Missing parameter values [row %d]: component 'C1', parameter 'c'"},
      {"a value out of its range", [](Specifications&, Parameters& p) { p[0]->setParamVal("200k"); },
       "The current value of %s (%s) is out of specified range (min, max)",
       "The current value of R1 r (200k) is out of specified range (min, max)"},
      {"an unknown profile", [](Specifications& s, Parameters&) { s[0]->setProfileName("nosuch"); },
       "Simulation profile %s not found", "Simulation profile nosuch not found"},
      {"a goal without bounds",
       [](Specifications& s, Parameters&) {
         s[0]->setSpecification("");
         // Both bounds are cleared, so the goal has no value to aim at.
         s[0]->setSpecification2("");
       },
       "Invalid goal value specified for measurement '%s',  profile '%s'  [row %d]",
       "Invalid goal value specified for measurement 'corner',  profile 'response'  [row %d]"},
      {"an expression that does not parse", [](Specifications& s, Parameters&) { s[0]->setName("Nosuch(corner)"); },
       "Invalid standard specification [row %d]:  measurement '%s',  profile '%s'",
       "Invalid standard specification [row %d]:  measurement 'Nosuch(corner)',  profile 'response'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OptimizerServer& server = Server("filter");
    Specifications specifications;
    specifications.push_back(Goal("response", "corner", "1500", "1500"));
    Parameters parameters;
    parameters.push_back(Parameter("R1", "r", "10k", "1k", "100k"));
    c.change(specifications, parameters);
    server.Send(specifications, parameters);
    server.UseEngine(0, {});
    ASSERT_TRUE(server.RunToEnd());
    std::vector<int> codes;
    for (const auto& code : server.LastRunCodes()) codes.push_back(code.code);
    // A rejected input gives only the start and end codes, with no run code between them.
    EXPECT_EQ(codes, (std::vector<int>{10103, 10119})) << "no run was made";
    std::string text = c.status;
    // The status text's placeholders are filled in, in place, from the rejected inputs.
    ASSERT_EQ(server.optimizer->CompleteMessageText(text), 0);
    EXPECT_EQ(text, c.completed);
  }
}

}  // namespace
}  // namespace corvant::server
