// What the analyses of many runs say, and how they end, when runs give no
// value: with the real server and worker pool on a small RC low-pass. A
// failure is said at error level (a batch run then ends with status 1),
// names the measurement and why, and never reads as "completed" or "Okay".

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/testing/Sandbox.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/core/ServerOptions.h"
#include "server/engines/common/tests/EngineServer.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server {
namespace {

using testing::CallbackRecorder;

// An RC low-pass driven by a 0-to-1 V pulse, with tolerances on R1 and C1 for the Monte Carlo
// runs. RL takes its value from the .param rload, which the sweep varies.
constexpr const char* kNetlist = "RC low-pass\nVIN in 0 dc 0 pulse(0 1 0 1n 1n 1 2)\n"
                                 "R1 in out 1k ;@ tol=1%\nC1 out 0 1u ;@ tol=5%\n.param rload=1k\nRL out 0 {rload}\n";
// kGood names a node the netlist has, and kMissingNode names one it lacks.
constexpr const char* kGood = "Max(V(out))";
constexpr const char* kMissingNode = "Max(V(nosuch))";
// The tests below expect this measurement to give no value on any run.
constexpr const char* kNeverCrossed = "XatNthY(V(out),5,1)";

class RunFailures : public ::testing::Test {
 protected:
  // The analysis profile names the netlist relative to its own folder. rc/tran.sim is the
  // simulation profile that every measurement's profile name refers to.
  RunFailures() {
    folder_.WriteFile("rc/rc.cir", kNetlist);
    folder_.WriteFile("rc/tran.sim", ".tran 10u 2m\n");
    profile_ = folder_.WriteFile("rc/rc.qxp", "{\"format\": 1, \"design\": \"rc.cir\"}").string();
  }

  // Pool options come by value so a test can set workerProgram before the worker count is forced
  // to two. The lambda keeps its own copy and makes a new pool on each call.
  std::unique_ptr<IQXServer> Server(SimulatorPoolOptions pool = {}) {
    pool.workers = 2;
    ServerOptions options = DefaultServerOptions();
    options.simulator = [pool] { return std::make_shared<SimulatorPool>(pool); };
    auto server = CreateServer(std::move(options));
    EXPECT_EQ(server->OpenProfileFile(profile_), 0);
    return server;
  }

  // Runs a Monte Carlo analysis of the measurements; the results by measurement.
  std::vector<CMonteSpecification> MonteCarlo(IQXServer& server, const std::vector<const char*>& measurements,
                                              CallbackRecorder& recorder) {
    CMonteSettings settings;
    // Five runs, so a measurement that never gets a value reports "5 of 5".
    settings.setNumOfRuns("5");
    EXPECT_EQ(server.SetMonteCarloSettings(&settings), 0);
    // The controller is given pointers into owned, which lives only until this function returns.
    // The results are copied out so the caller can keep them.
    std::vector<CMonteSpecification> owned(measurements.size());
    std::vector<CMonteSpecification*> list;
    for (std::size_t i = 0; i < owned.size(); ++i) {
      owned[i].setState(true);
      owned[i].setProfileName("tran.sim");
      owned[i].setName(measurements[i]);
      list.push_back(&owned[i]);
    }
    IQXMonteCarloController& controller = *server.GetMonteCarloController();
    EXPECT_EQ(controller.SetSpecifications(list), 0);
    EXPECT_TRUE(testing::EngineServer::RunToEnd(controller, recorder));
    std::vector<CMonteSpecification*> results;
    EXPECT_EQ(controller.GetSpecifications(results), 0);
    std::vector<CMonteSpecification> copies;
    for (CMonteSpecification* result : results) copies.push_back(*result);
    return copies;
  }

  // Runs a sweep of rload over three values; the run values and notes by measurement.
  std::vector<std::pair<std::vector<double>, std::string>> Sweep(IQXServer& server,
                                                                 const std::vector<const char*>& measurements,
                                                                 CallbackRecorder& recorder) {
    IQXPPlotController& controller = *server.GetPPlotController();
    // rload is swept over three points, so a measurement has at most three run values and a total
    // failure reads "3 of 3".
    CPplotParameter rl;
    rl.setRefDes("param");
    rl.setParamName("rload");
    rl.setSweepVariable("outer");
    rl.setSweepType(0);
    rl.setPoints("500,1k,2k");
    EXPECT_EQ(controller.SetParameters({&rl}), 0);
    std::vector<CPplotSpecification> owned(measurements.size());
    std::vector<CPplotSpecification*> list;
    for (std::size_t i = 0; i < owned.size(); ++i) {
      owned[i].setProfileName("tran.sim");
      owned[i].setName(measurements[i]);
      list.push_back(&owned[i]);
    }
    EXPECT_EQ(controller.SetSpecifications(list), 0);
    EXPECT_EQ(controller.PrepareSweeps(), 0);
    EXPECT_TRUE(testing::EngineServer::RunToEnd(controller, recorder));
    std::vector<CPplotSpecification*> specifications;
    EXPECT_EQ(controller.GetSpecifications(specifications), 0);
    std::vector<std::pair<std::vector<double>, std::string>> results;
    for (std::size_t i = 0; i < measurements.size(); ++i) {
      std::vector<double> values;
      // The return code is not checked here: a failing measurement is judged through its notes,
      // not its values.
      controller.GetRunValues(std::string("tran.sim::") + measurements[i], values);
      std::string notes;
      // If fewer specifications come back than were sent, the notes stay empty rather than reading
      // past the end.
      if (i < specifications.size()) specifications[i]->notes(notes);
      results.emplace_back(values, notes);
    }
    return results;
  }

  corvant::testing::TempDir folder_;
  std::string profile_;
};

// Counts texts holding part anywhere, whatever their level.
std::size_t Count(const std::vector<std::string>& texts, const std::string& part) {
  return static_cast<std::size_t>(
      std::count_if(texts.begin(), texts.end(), [&](const std::string& text) { return text.find(part) != std::string::npos; }));
}

// The error-level texts ("3 ...", "4 ...") that hold every part.
std::size_t Errors(const std::vector<std::string>& texts, std::initializer_list<std::string> parts) {
  // Both the level prefix and every part must be present, so a part said only at a lower level
  // does not count.
  return static_cast<std::size_t>(std::count_if(texts.begin(), texts.end(), [&](const std::string& text) {
    return (text.rfind("3 ", 0) == 0 || text.rfind("4 ", 0) == 0) &&
           std::all_of(parts.begin(), parts.end(), [&](const std::string& part) { return text.find(part) != std::string::npos; });
  }));
}

// Non-finite values, DBL_MAX and FLT_MIN all count as no value.
bool Valid(double value) { return std::isfinite(value) && value != DBL_MAX && value != FLT_MIN; }

TEST_F(RunFailures, AMissingNodeFailsItsOwnMeasurementAndKeepsTheOthersValues) {
  auto server = Server();
  {
    CallbackRecorder recorder;
    // The good measurement keeps all five values while the failing one has none. Its notes and
    // exactly one error text name the lower-cased node, so the failure is said once, not once per
    // run. No raw "doAnalyses" text and no "completed." line reach the recorder.
    std::vector<CMonteSpecification> results = MonteCarlo(*server, {kGood, kMissingNode}, recorder);
    ASSERT_EQ(results.size(), 2u);
    std::vector<double> good, bad;
    results[0].getResults(good);
    results[1].getResults(bad);
    ASSERT_EQ(good.size(), 5u) << ::testing::PrintToString(recorder.texts);
    EXPECT_TRUE(std::all_of(good.begin(), good.end(), Valid)) << ::testing::PrintToString(good);
    EXPECT_TRUE(std::none_of(bad.begin(), bad.end(), Valid));
    std::string notes;
    results[1].notes(notes);
    EXPECT_NE(notes.find("v(nosuch)"), std::string::npos) << notes;
    EXPECT_EQ(Errors(recorder.texts, {kMissingNode, "v(nosuch)"}), 1u) << ::testing::PrintToString(recorder.texts);
    EXPECT_EQ(Count(recorder.texts, "doAnalyses"), 0u);
    EXPECT_EQ(Count(recorder.texts, "completed."), 0u);
  }
  {
    CallbackRecorder recorder;
    // The same failure in a sweep, on the same server: three valid values for the good measurement
    // and one error text for the missing node.
    auto sweep = Sweep(*server, {kGood, kMissingNode}, recorder);
    ASSERT_EQ(sweep.size(), 2u);
    ASSERT_EQ(sweep[0].first.size(), 3u) << ::testing::PrintToString(recorder.texts);
    EXPECT_TRUE(std::all_of(sweep[0].first.begin(), sweep[0].first.end(), Valid));
    EXPECT_NE(sweep[1].second.find("v(nosuch)"), std::string::npos) << sweep[1].second;
    EXPECT_EQ(Errors(recorder.texts, {kMissingNode, "v(nosuch)"}), 1u) << ::testing::PrintToString(recorder.texts);
  }
  {
    CallbackRecorder recorder;
    std::vector<CSensSpecification> owned(2);
    owned[0].setState(true);
    owned[0].setProfileName("tran.sim");
    owned[0].setName(kGood);
    // The copy takes over state and profile name, so only the name differs.
    owned[1] = owned[0];
    owned[1].setName(kMissingNode);
    IQXSensitivityController& controller = *server->GetSensitivityController();
    ASSERT_EQ(controller.SetSpecifications({&owned[0], &owned[1]}), 0);
    ASSERT_TRUE(testing::EngineServer::RunToEnd(controller, recorder));
    std::vector<CSensParameter*> parameters;
    ASSERT_EQ(controller.GetResults("tran.sim", kGood, parameters), 0) << ::testing::PrintToString(recorder.texts);
    EXPECT_FALSE(parameters.empty());
    // Here at least one such error text is required, not exactly one.
    EXPECT_GE(Errors(recorder.texts, {kMissingNode, "v(nosuch)"}), 1u) << ::testing::PrintToString(recorder.texts);
  }
}

TEST_F(RunFailures, MeasurementsThatNeverGetAValueEndTheAnalysisInError) {
  auto server = Server();
  {
    CallbackRecorder recorder;
    std::vector<CMonteSpecification> results = MonteCarlo(*server, {kGood, kNeverCrossed}, recorder);
    ASSERT_EQ(results.size(), 2u);
    int severity = 0;
    results[1].severity(severity);
    // Severity 3 is error level, the level a batch run ends on with status 1.
    EXPECT_EQ(severity, 3);
    EXPECT_EQ(Errors(recorder.texts, {kNeverCrossed, "5 of 5 runs gave no value"}), 1u)
        << ::testing::PrintToString(recorder.texts);
    // No "completed." line is given; instead exactly one error text says the analysis ended with
    // errors.
    EXPECT_EQ(Count(recorder.texts, "Monte Carlo analysis completed."), 0u);
    EXPECT_EQ(Errors(recorder.texts, {"ended with errors"}), 1u);
  }
  {
    CallbackRecorder recorder;
    auto sweep = Sweep(*server, {kGood, kNeverCrossed}, recorder);
    ASSERT_EQ(sweep.size(), 2u);
    // The measurement that got values reads "Okay", while the other's notes count its three failed
    // runs.
    EXPECT_EQ(sweep[0].second, "Okay");
    EXPECT_NE(sweep[1].second, "Okay");
    EXPECT_NE(sweep[1].second.find("3 of 3 runs gave no value"), std::string::npos) << sweep[1].second;
    EXPECT_EQ(Count(recorder.texts, "Parametric sweep analysis completed."), 0u);
    EXPECT_EQ(Errors(recorder.texts, {kNeverCrossed}), 1u) << ::testing::PrintToString(recorder.texts);
  }
}

// A missing worker is said once, at the first run, and ends the analysis;
// the measurements that got no run say why, never "Okay".
TEST_F(RunFailures, AMissingWorkerIsSaidOnceAndEndsTheAnalysis) {
  SimulatorPoolOptions pool;
  // The worker program sits in a folder that is never made.
  pool.workerProgram = (folder_ / "gone" / "corvant_simworker").string();
  auto server = Server(pool);
  CallbackRecorder recorder;
  std::vector<CMonteSpecification> results = MonteCarlo(*server, {kGood}, recorder);
  // Said once even though five runs were asked for, and the error names the program's path. The
  // measurement's notes carry the same reason at severity 3.
  EXPECT_EQ(Count(recorder.texts, "is not installed"), 1u) << ::testing::PrintToString(recorder.texts);
  EXPECT_EQ(Errors(recorder.texts, {pool.workerProgram, "is not installed"}), 1u);
  EXPECT_EQ(Count(recorder.texts, "completed."), 0u);
  ASSERT_EQ(results.size(), 1u);
  std::string notes;
  results[0].notes(notes);
  EXPECT_NE(notes.find("is not installed"), std::string::npos) << notes;
  int severity = 0;
  results[0].severity(severity);
  EXPECT_EQ(severity, 3);

  CallbackRecorder sweepRecorder;
  // A second analysis on the same server: the sweep's notes also give the reason, not "Okay".
  auto sweep = Sweep(*server, {kGood}, sweepRecorder);
  ASSERT_EQ(sweep.size(), 1u);
  EXPECT_NE(sweep[0].second.find("is not installed"), std::string::npos) << sweep[0].second;
}

// Runs lost to a worker that crashed or hung are counted, the first reason
// given, and the analysis ends in error even where every measurement has
// values from the other runs.
TEST(LostRuns, RunsLostToWorkersFailTheAnalysis) {
  // Counts calls to the run function across the whole analysis. If each of the six runs calls it
  // once, calls 3 and 6 crash, which matches the "2 runs were lost" expected below.
  int run = 0;
  testing::EngineServer server(
      kNetlist, {{"tran.sim", ".tran 10u 2m\n"}},
      [] { return DefaultServerOptions().engines(); },
      [&](const SimJob&) {
        SimOutcome outcome;
        if (++run % 3 == 0) {
          outcome.status = SimStatus::WorkerCrashed;
          outcome.error = "the simulator worker ended by signal 9 (Killed)";
          return outcome;
        }
        // Every other run returns a two-point v(out) waveform, so kGood gets a value from it.
        outcome.waveforms.scale = {"time", {0, 1e-3}, {}};
        outcome.waveforms.vectors = {{"v(out)", {0, 0.5}, {}}};
        return outcome;
      });
  CMonteSettings settings;
  settings.setNumOfRuns("6");
  ASSERT_EQ(server.Server().SetMonteCarloSettings(&settings), 0);
  CMonteSpecification good;
  good.setState(true);
  good.setProfileName("tran.sim");
  good.setName(kGood);
  IQXMonteCarloController& controller = *server.Server().GetMonteCarloController();
  ASSERT_EQ(controller.SetSpecifications({&good}), 0);
  CallbackRecorder recorder;
  ASSERT_TRUE(testing::EngineServer::RunToEnd(controller, recorder));
  // Although the good measurement has values from four runs, one error text gives the count of
  // lost runs and the crash's reason.
  EXPECT_EQ(Errors(recorder.texts, {"2 runs were lost", "signal 9"}), 1u) << ::testing::PrintToString(recorder.texts);
  EXPECT_EQ(Count(recorder.texts, "completed."), 0u);
}

}  // namespace
}  // namespace corvant::server
