// The Monte Carlo engine through the server, on a computed simulator whose
// output is the value each run gave R1.

#include "server/engines/montecarlo/MonteCarloAnalysis.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "server/engines/common/ValueText.h"
#include "server/engines/common/tests/EngineServer.h"
#include "server/services/SimDataFile.h"
#include "server/simfake/DeckValues.h"

namespace corvant::server::montecarlo {
namespace {

using testing::CallbackRecorder;
using testing::EngineServer;

// R1 is the only value with a tolerance, so it alone is varied in each run. V1 and R2 stay fixed
// and serve only to make a complete circuit.
constexpr const char* kNetlist =
    "toleranced divider\n"
    "V1 in 0 1\n"
    "R1 in out 1k ;@ tol=5%\n"
    "R2 out 0 1k\n";

// v(out) is R1's value throughout the run; a run whose R1 lies above
// `failAbove` fails to simulate.
FunctionSimulator::RunFunction ComputedRun(double failAbove = INFINITY) {
  // The computed run reads the run's deck back into a Design, so R1 is the value that run drew. A
  // deck that cannot be read fails the run with the reader's error text.
  return [failAbove](const SimJob& job) {
    Design design;
    std::string error;
    if (!ReadDeckDesign(job, design, error)) return SimOutcome{SimStatus::SimulationFailed, {}, error, {}, {}};
    double r1 = design.NominalValue("R1").value_or(NAN);
    // With the default infinite limit no run fails. FailingRuns passes 1010 so that the runs
    // drawing R1 above it fail with this reason.
    if (r1 > failAbove) return SimOutcome{SimStatus::SimulationFailed, {}, "timestep too small", {}, {}};
    SimOutcome outcome;
    // The waveform has two time points, both carrying r1, so every measurement of v(out) sees the
    // run's R1 value. v(in) is always 1, which the later V(in) evaluation expects as a list of
    // ones.
    outcome.waveforms.scale = {"time", {0, 1e-3}, {}};
    outcome.waveforms.vectors = {{"v(out)", {r1, r1}, {}}, {"v(in)", {1, 1}, {}}};
    return outcome;
  };
}

// Only the Monte Carlo engine is installed, with its default publishing interval. PublishingAtOnce
// builds its own set with a zero interval.
EngineSet MonteCarloEngines() {
  EngineSet engines;
  engines.monteCarlo = std::make_unique<MonteCarloAnalysis>();
  return engines;
}

// Every test gets one EngineServer over kNetlist with a single tran.sim profile. Subclasses change
// the simulated run, the worker count or the engines through the constructor's arguments.
class MonteCarloTest : public ::testing::Test {
 protected:
  explicit MonteCarloTest(FunctionSimulator::RunFunction run = ComputedRun(), int threads = 1,
                          std::function<EngineSet()> engines = MonteCarloEngines)
      : server_(kNetlist, {{"tran.sim", ".tran 1u 1m\n"}}, std::move(engines), std::move(run), threads) {}

  IQXMonteCarloController& Controller() { return *server_.Server().GetMonteCarloController(); }

  // Settings are passed as texts so that the tests can give invalid ones. An ASSERT here ends only
  // this helper, not the calling test.
  void Settings(const char* runs, const char* seed, const char* start = "1") {
    CMonteSettings settings;
    settings.setNumOfRuns(runs);
    settings.setSeed(seed);
    settings.setStartingRunNum(start);
    ASSERT_EQ(server_.Server().SetMonteCarloSettings(&settings), 0);
  }

  // The objects handed to SetSpecifications are destroyed when Measure returns. The tests read the
  // measurements back only through GetSpecifications, never through these pointers.
  void Measure(std::vector<std::pair<const char*, bool>> measurements) {
    std::vector<std::unique_ptr<CMonteSpecification>> owned;
    std::vector<CMonteSpecification*> list;
    for (const auto& [name, state] : measurements) {
      owned.push_back(std::make_unique<CMonteSpecification>());
      owned.back()->setState(state);
      owned.back()->setProfileName("tran.sim");
      owned.back()->setName(name);
      list.push_back(owned.back().get());
    }
    ASSERT_EQ(Controller().SetSpecifications(list), 0);
  }

  // Runs the analysis to its end and returns the results of each measurement.
  std::vector<std::vector<double>> Run(CallbackRecorder& recorder) {
    // On failure, the recorded texts are printed to show why the analysis did not reach its end.
    EXPECT_TRUE(EngineServer::RunToEnd(Controller(), recorder)) << ::testing::PrintToString(recorder.texts);
    return Results();
  }
  std::vector<std::vector<double>> Run() {
    CallbackRecorder recorder;
    return Run(recorder);
  }

  // The list comes back in the order it was set. Measurements added later by Evaluate follow it,
  // which is why later tests look at indices 1 and 2.
  std::vector<CMonteSpecification*> Specifications() {
    std::vector<CMonteSpecification*> list;
    EXPECT_EQ(Controller().GetSpecifications(list), 0);
    return list;
  }
  // Results gives one vector per measurement, in list order. A measurement without values gives an
  // empty vector.
  std::vector<std::vector<double>> Results() {
    std::vector<std::vector<double>> results;
    for (CMonteSpecification* specification : Specifications()) {
      results.emplace_back();
      specification->getResults(results.back());
    }
    return results;
  }

  EngineServer server_;
};

// Text calls any const string getter of a specification through a member pointer. The getter's
// return code is not checked.
std::string Text(int (CMonteSpecification::*getter)(std::string&) const, const CMonteSpecification& specification) {
  std::string text;
  (specification.*getter)(text);
  return text;
}

// A text that does not read as a number gives NaN, so an EXPECT_NEAR on it fails instead of
// passing on a default 0.
double Number(int (CMonteSpecification::*getter)(std::string&) const, const CMonteSpecification& specification) {
  return ReadValueText(Text(getter, specification)).value_or(NAN);
}

TEST_F(MonteCarloTest, AFivePercentGaussianPartGivesItsMeanAndDeviationWithinTheirConfidenceBounds) {
  Settings("10000", "17");
  Measure({{"V(out)", true}});
  CallbackRecorder recorder;
  std::vector<std::vector<double>> results = Run(recorder);
  ASSERT_EQ(results.size(), 1u);
  ASSERT_EQ(results[0].size(), 10000u);

  // R1 is normal with mean 1000 and sigma 1000 x 5 % / 3; the bounds are at
  // four standard errors of each estimate.
  const double sigma = 1000 * 0.05 / 3;
  const CMonteSpecification& corner = *Specifications()[0];
  // The bounds are four standard errors of each estimate. With sigma = 16.667 and n = 10000, the
  // mean's bound is 4 × 0.1667 = 0.667 Ω. The deviation's bound is 4 × 16.667 / 141.42 = 0.471.
  // The median's bound is 4 × 1.2533 × 0.1667 = 0.836.
  EXPECT_NEAR(Number(&CMonteSpecification::mean, corner), 1000, 4 * sigma / std::sqrt(10000.0));
  EXPECT_NEAR(Number(&CMonteSpecification::stdDev, corner), sigma, 4 * sigma / std::sqrt(2 * 10000.0));
  EXPECT_NEAR(Number(&CMonteSpecification::median, corner), 1000, 4 * 1.2533 * sigma / std::sqrt(10000.0));
  EXPECT_NEAR(Number(&CMonteSpecification::sigma3, corner), 99.73, 0.2) << "99.73 % lie within three sigma";
  EXPECT_EQ(Text(&CMonteSpecification::startingRunNum, corner), "1");
  EXPECT_EQ(Text(&CMonteSpecification::notes, corner), "Okay");

  // 10103 first, one 10609 per run counting up, 10120 with the run count, 10119 last.
  std::vector<CallbackRecorder::Code> codes = recorder.codes;
  // There are 10003 codes: one before the runs, 10000 run reports and two after them.
  ASSERT_EQ(codes.size(), 10003u);
  EXPECT_EQ(codes.front().code, 10103);
  // The run-th code is that run's report, carrying its number, so the reports arrive counted up
  // with none missing or repeated.
  for (long run = 1; run <= 10000; ++run) {
    ASSERT_EQ(codes[static_cast<std::size_t>(run)].code, 10609);
    ASSERT_EQ(codes[static_cast<std::size_t>(run)].value, run);
  }
  EXPECT_EQ(codes[10001].code, 10120);
  EXPECT_EQ(codes[10001].value, 10000);
  EXPECT_EQ(codes[10002].code, 10119);
}

// The fixture here simulates with eight workers instead of one.
class EightWorkers : public MonteCarloTest {
 protected:
  EightWorkers() : MonteCarloTest(ComputedRun(), 8) {}
};

TEST_F(EightWorkers, GiveTheRunsOfOneWorker) {
  Settings("300", "5");
  Measure({{"V(out)", true}});
  std::vector<double> eight = Run()[0];

  // A second server with one worker, the same settings and the same measurements must give exactly
  // the values of the eight workers. This holds because each run's draws depend only on the seed
  // and the run number.
  EngineServer single(kNetlist, {{"tran.sim", ".tran 1u 1m\n"}}, MonteCarloEngines, ComputedRun(), 1);
  CMonteSettings settings;
  settings.setNumOfRuns("300");
  settings.setSeed("5");
  ASSERT_EQ(single.Server().SetMonteCarloSettings(&settings), 0);
  std::vector<CMonteSpecification*> specifications;
  // The measurements read back from the eight-worker controller are given to the single-worker
  // one, so both measure the same name on the same profile.
  ASSERT_EQ(Controller().GetSpecifications(specifications), 0);
  ASSERT_EQ(single.Server().GetMonteCarloController()->SetSpecifications(specifications), 0);
  CallbackRecorder recorder;
  ASSERT_TRUE(EngineServer::RunToEnd(*single.Server().GetMonteCarloController(), recorder));
  std::vector<CMonteSpecification*> singleResults;
  ASSERT_EQ(single.Server().GetMonteCarloController()->GetSpecifications(singleResults), 0);
  std::vector<double> one;
  singleResults[0]->getResults(one);
  EXPECT_EQ(one, eight);

  std::vector<SimDataRun> kept;
  std::string error;
  // The kept data lies in a folder named after the profile without ".sim", under
  // analysis.$xp-data.
  ASSERT_TRUE(ReadSimData((server_.Folder() / "analysis.$xp-data" / "tran" / "mc.dat").string(), kept, error)) << error;
  ASSERT_EQ(kept.size(), eight.size()) << "every run is kept, in run order";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kept[i].run, static_cast<int>(i) + 1);
    const WaveformVector* output = kept[i].waveforms.Find("v(out)");
    ASSERT_NE(output, nullptr);
    // Each kept run's v(out) holds its two time points, both equal to that run's measured value.
    EXPECT_EQ(output->real, std::vector<double>(2, eight[i]));
  }
}

// The same seed repeats every value. Starting at run 41 with 10 runs gives exactly runs 41 to 50
// of the 100-run series, first[40] to first[49], because run k's generator is made from the seed
// and k alone.
TEST_F(MonteCarloTest, TheSeedReproducesTheRunsAndTheStartingRunPicksThemOut) {
  Settings("100", "3");
  Measure({{"V(out)", true}});
  std::vector<double> first = Run()[0];
  std::vector<double> again = Run()[0];
  EXPECT_EQ(again, first);

  Settings("100", "4");
  EXPECT_NE(Run()[0], first) << "another seed, other runs";

  Settings("10", "3", "41");
  std::vector<double> picked = Run()[0];
  EXPECT_EQ(picked, std::vector<double>(first.begin() + 40, first.begin() + 50)) << "runs 41 to 50 by themselves";
  EXPECT_EQ(Text(&CMonteSpecification::startingRunNum, *Specifications()[0]), "41");
}

// Pauses or stops the controller when the run with the given count is reported.
struct InterruptAt {
  // The recorder keeps every code and text. run is the run count at which to act, and stop chooses
  // Stop over Pause.
  CallbackRecorder recorder;
  IQXMonteCarloController* controller = nullptr;
  long run = 0;
  bool stop = false;

  // The controller is paused or stopped from inside the progress callback for the chosen run. That
  // report is still recorded, so it is the last run seen before the interruption.
  static void OnProgress(int code, long value, void* context) {
    auto& self = *static_cast<InterruptAt*>(context);
    if (code == 10609 && value == self.run) self.stop ? self.controller->Stop() : self.controller->Pause();
    CallbackRecorder::OnProgress(code, value, &self.recorder);
  }
  // Both callbacks are set before Start so that no report of this analysis is missed.
  bool Start() {
    controller->SetProgressCallback(&InterruptAt::OnProgress, this);
    controller->SetTextCallback(&CallbackRecorder::OnText, &recorder);
    return controller->Start(1, 0) == 0;
  }
};

// A straight run gives the reference values. The same analysis is paused at run 25, resumed, and
// must end with identical values.
TEST_F(MonteCarloTest, APausedRunContinuesExactlyWhereItStopped) {
  Settings("60", "9");
  Measure({{"V(out)", true}});
  std::vector<double> straight = Run()[0];

  InterruptAt pause;
  pause.controller = &Controller();
  pause.run = 25;
  ASSERT_TRUE(pause.Start());
  ASSERT_TRUE(pause.recorder.WaitFor(10106));
  EXPECT_FALSE(Controller().IsRunning()) << "a run that waits paused offers to resume";
  EXPECT_EQ(Controller().Start(1, 0), status::kAlreadyRunning) << "but no second start";
  std::vector<int> codes = pause.recorder.CodeList();
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes.back(), 10106);
  // The code just before 10106 must be run 25's report, so no later run was reported before the
  // pause took hold.
  EXPECT_EQ(pause.recorder.codes[codes.size() - 2].value, 25) << "no run is reported after the pause";
  ASSERT_EQ(Controller().Resume(), 0);
  ASSERT_TRUE(pause.recorder.WaitFor(status::kComplete));
  EngineServer::Listen(Controller(), nullptr);
  EXPECT_EQ(Results()[0], straight);
}

// Over two simulation profiles the first one's measurements hold all their
// runs once it says it completed, and the second one's hold none of the
// last analysis's values while they wait for theirs.
TEST(MonteCarloTwoProfiles, AProfileShowsAllItsRunsWhenItEndsAndTheOtherWaitsEmpty) {
  // Both profiles measure V(out). A first full analysis fills both with 40 values, so the paused
  // second analysis shows whether the second profile's old values were cleared.
  EngineServer server(kNetlist, {{"first.sim", ".tran 1u 1m\n"}, {"second.sim", ".tran 1u 1m\n"}},
                      MonteCarloEngines, ComputedRun());
  IQXMonteCarloController& controller = *server.Server().GetMonteCarloController();
  CMonteSettings settings;
  settings.setNumOfRuns("40");
  settings.setSeed("3");
  ASSERT_EQ(server.Server().SetMonteCarloSettings(&settings), 0);
  std::vector<std::unique_ptr<CMonteSpecification>> owned;
  for (const char* profile : {"first.sim", "second.sim"}) {
    owned.push_back(std::make_unique<CMonteSpecification>());
    owned.back()->setState(true);
    owned.back()->setProfileName(profile);
    owned.back()->setName("V(out)");
  }
  ASSERT_EQ(controller.SetSpecifications({owned[0].get(), owned[1].get()}), 0);
  // For each measurement, this gives the number of values it holds and its notes, in list order.
  const auto results = [&] {
    std::vector<CMonteSpecification*> list;
    EXPECT_EQ(controller.GetSpecifications(list), 0);
    std::vector<std::pair<std::size_t, std::string>> counts;
    for (CMonteSpecification* specification : list) {
      std::vector<double> values;
      specification->getResults(values);
      counts.emplace_back(values.size(), Text(&CMonteSpecification::notes, *specification));
    }
    return counts;
  };
  CallbackRecorder first;
  ASSERT_TRUE(EngineServer::RunToEnd(controller, first));

  // The second analysis pauses as soon as the first profile says it completed.
  struct PauseAfterFirst {
    CallbackRecorder recorder;
    IQXMonteCarloController* controller;
    static void OnText(int severity, const char* text, void* context) {
      auto& self = *static_cast<PauseAfterFirst*>(context);
      if (std::string(text) == "Runs for simulation profile first.sim completed") self.controller->Pause();
      CallbackRecorder::OnText(severity, text, &self.recorder);
    }
  } pause{{}, &controller};
  controller.SetProgressCallback(&CallbackRecorder::OnProgress, &pause.recorder);
  controller.SetTextCallback(&PauseAfterFirst::OnText, &pause);
  ASSERT_EQ(controller.Start(1, 0), 0);
  ASSERT_TRUE(pause.recorder.WaitFor(10106));
  EXPECT_EQ(results(), (std::vector<std::pair<std::size_t, std::string>>{
                           {40, "Okay"}, {0, "Waiting for the runs of simulation profile second.sim."}}));
  ASSERT_EQ(controller.Resume(), 0);
  ASSERT_TRUE(pause.recorder.WaitFor(status::kComplete));
  EngineServer::Listen(controller, nullptr);
  EXPECT_EQ(results(), (std::vector<std::pair<std::size_t, std::string>>{{40, "Okay"}, {40, "Okay"}}));
}

// While a run goes on, the measurements hold the runs made so far: here
// published at every chance (no interval), after runs 1, 2 and 4 of a run
// paused at its fourth.
class PublishingAtOnce : public MonteCarloTest {
 protected:
  // Here the Monte Carlo engine has a zero publishing interval, so only the run-count rule decides
  // when values appear.
  PublishingAtOnce()
      : MonteCarloTest(ComputedRun(), 1, [] {
          EngineSet engines;
          engines.monteCarlo = std::make_unique<MonteCarloAnalysis>(std::chrono::milliseconds(0));
          return engines;
        }) {}
};

TEST_F(PublishingAtOnce, ARunShowsItsValuesSoFar) {
  Settings("10", "9");
  Measure({{"V(out)", true}});
  std::vector<double> all = Run()[0];
  InterruptAt pause;
  pause.controller = &Controller();
  pause.run = 4;
  ASSERT_TRUE(pause.Start());
  ASSERT_TRUE(pause.recorder.WaitFor(10106));
  std::vector<double> soFar;
  // Published values appear asynchronously, so this polls for up to about 10 s, 1000 times 10 ms,
  // until exactly the four runs made before the pause are visible.
  for (int i = 0; i < 1000 && soFar.size() != 4; ++i) {
    soFar = Results()[0];
    if (soFar.size() != 4) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(soFar, std::vector<double>(all.begin(), all.begin() + 4));
  ASSERT_EQ(Controller().Resume(), 0);
  ASSERT_TRUE(pause.recorder.WaitFor(status::kComplete));
  EngineServer::Listen(Controller(), nullptr);
  EXPECT_EQ(Results()[0], all) << "the end publishes every run";
}

// The steps show the rule. Publishing is due once the interval has passed since the last publish
// and the runs exceed 1.5 times the runs last published. At 500 ms, 1 run is due. At 900 ms, 2
// runs are not, being under 1000 ms. At 1000 ms, 2 runs are. 3 runs are not, since 3 is not above
// 3. 4 are, 6 are not, and 7 are. With a zero interval this publishes after runs 1, 2 and 4.
TEST(PartialPublisher, WaitsForTheIntervalAndForHalfAsManyRunsAgain) {
  using Clock = PartialPublisher::Clock;
  const Clock::time_point start{};
  PartialPublisher publisher(std::chrono::milliseconds(500), start);
  struct Step {
    std::size_t runs;
    int ms;
    bool due;
  };
  const Step steps[] = {{1, 100, false}, {1, 500, true},  {1, 1200, false}, {2, 900, false},
                        {2, 1000, true}, {3, 2000, false}, {4, 2000, true}, {6, 3000, false}, {7, 3000, true}};
  for (const Step& step : steps) {
    EXPECT_EQ(publisher.Due(step.runs, start + std::chrono::milliseconds(step.ms)), step.due)
        << step.runs << " runs at " << step.ms << " ms";
  }
}

// A stopped run keeps the runs it made, says where it stopped (its notes and
// the output, never "Okay"), and measures them later; the runs' numbers are
// named when they do not start at 1.
TEST_F(MonteCarloTest, AStoppedRunKeepsTheRunsMadeSaysWhereAndMeasuresThemLater) {
  // The same stop is tried from run 1 and from run 41. Starting at 41, 30 runs made covers runs 41
  // to 41 + 30 − 1 = 70, which the notes name.
  struct Case {
    const char* start;
    const char* notes;
  };
  const Case cases[] = {{"1", "Stopped after 30 of 60 runs."},
                        {"41", "Stopped after 30 of 60 runs (runs 41 to 70)."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Settings("60", "9", c.start);
    Measure({{"V(out)", true}});
    InterruptAt stop;
    stop.controller = &Controller();
    stop.run = 30;
    stop.stop = true;
    ASSERT_TRUE(stop.Start());
    ASSERT_TRUE(stop.recorder.WaitFor(status::kComplete));
    EngineServer::Listen(Controller(), nullptr);
    std::vector<int> codes = stop.recorder.CodeList();
    ASSERT_GE(codes.size(), 3u);
    // The last codes are run 30's report followed by the two closing codes, without the completion
    // code that a full analysis sends.
    EXPECT_EQ(std::vector<int>(codes.end() - 3, codes.end()), (std::vector<int>{10609, 10104, 10119}))
        << "no 10120: the analysis did not complete";
    std::vector<double> made = Results()[0];
    ASSERT_EQ(made.size(), 30u);
    const CMonteSpecification& stopped = *Specifications()[0];
    EXPECT_EQ(Text(&CMonteSpecification::notes, stopped), c.notes);
    int severity = 0;
    stopped.severity(severity);
    EXPECT_EQ(severity, 2) << "a warning, not the flag of a finished run";
    const std::string said = ::testing::PrintToString(stop.recorder.texts);
    // The output sentence carries the notes with their first letter lowered, for example "Runs for
    // simulation profile tran.sim stopped after 30 of 60 runs."
    EXPECT_NE(said.find("Runs for simulation profile tran.sim " + std::string(c.notes).replace(0, 1, "s")),
              std::string::npos)
        << said;

    // The new measurement joins the list at index 1 and is computed over the 30 runs made. Run
    // 30's value is three times V(out)'s.
    ASSERT_EQ(Controller().Evaluate("tran.sim", "V(out)*3"), 0);
    std::vector<double> tripled;
    Specifications()[1]->getResults(tripled);
    ASSERT_EQ(tripled.size(), 30u) << "over the runs made";
    EXPECT_EQ(tripled[29], 3 * made[29]);
  }
}

TEST_F(MonteCarloTest, ResultsStayInTheProfileAndANewMeasurementComesFromTheKeptRuns) {
  Settings("50", "11");
  Measure({{"V(out)", true}, {"V(in)", false}});
  std::vector<double> outputs = Run()[0];
  // Writing the profile keeps the runs' data in mc.dat. The folder is then renamed to the name the
  // reopened profile's reads look in.
  ASSERT_EQ(server_.Server().WriteProfile(nullptr), 0);
  EXPECT_TRUE(std::filesystem::exists(server_.Folder() / "analysis.$xp-data" / "tran" / "mc.dat"));
  // Saved: the runs' data is the saved data now, which the reads find.
  std::filesystem::rename(server_.Folder() / "analysis.$xp-data", server_.Folder() / "analysis-data");

  std::size_t simulated = server_.Simulator().RunCount();
  ASSERT_EQ(server_.Server().OpenProfileFile(server_.ProfilePath()), 0);
  std::vector<std::vector<double>> reread = Results();
  EXPECT_EQ(reread[0], outputs) << "the profile keeps every run's value";
  EXPECT_TRUE(reread[1].empty()) << "a disabled measurement is not evaluated";

  // The new measurement is computed from the kept data without any simulation, and its values are
  // exactly twice each run's V(out).
  ASSERT_EQ(Controller().Evaluate("tran.sim", "V(out)*2"), 0);
  EXPECT_EQ(server_.Simulator().RunCount(), simulated) << "no simulation";
  std::vector<CMonteSpecification*> specifications = Specifications();
  ASSERT_EQ(specifications.size(), 3u) << "a new measurement joins the list";
  std::vector<double> doubled;
  specifications[2]->getResults(doubled);
  ASSERT_EQ(doubled.size(), outputs.size());
  for (std::size_t i = 0; i < doubled.size(); ++i) EXPECT_EQ(doubled[i], 2 * outputs[i]);

  // The profile is named here in capitals and without ".sim", and still reaches tran.sim's runs.
  // The values go to the existing disabled V(in) measurement, not to a new one.
  ASSERT_EQ(Controller().Evaluate("TRAN", "V(in)"), 0);
  std::vector<double> inputs;
  Specifications()[1]->getResults(inputs);
  EXPECT_EQ(inputs, std::vector<double>(50, 1.0)) << "the disabled measurement of that name gets the values";
}

// The saved runs' data of an earlier analysis does not pass for this one's.
TEST_F(MonteCarloTest, WithoutKeptRunsANewMeasurementSimulatesTheSameRunsAgain) {
  // A first analysis's data is renamed to the saved-data folder, and SetSaveMode(2, 1) follows
  // before the 40-run analysis. That analysis writes no mc.dat, so its later measurement cannot
  // use the kept data.
  Settings("10", "3");
  Measure({{"V(out)", true}});
  Run();
  std::filesystem::rename(server_.Folder() / "analysis.$xp-data", server_.Folder() / "analysis-data");
  ASSERT_EQ(server_.Server().SetSaveMode(2, 1), 0);
  Settings("40", "12", "7");
  std::vector<double> outputs = Run()[0];
  EXPECT_FALSE(std::filesystem::exists(server_.Folder() / "analysis.$xp-data" / "tran" / "mc.dat"));

  // The settings change after the analysis, yet Evaluate simulates the analysis's own 40 runs from
  // seed 12, starting at 7. This is why every shifted value is its output plus 1 and the new
  // measurement says it starts at run 7.
  Settings("5", "99");
  std::size_t simulated = server_.Simulator().RunCount();
  ASSERT_EQ(Controller().Evaluate("tran.sim", "V(out)+1"), 0);
  EXPECT_EQ(server_.Simulator().RunCount(), simulated + 40) << "the last analysis's runs, not the new settings'";
  std::vector<double> shifted;
  Specifications()[1]->getResults(shifted);
  ASSERT_EQ(shifted.size(), outputs.size());
  for (std::size_t i = 0; i < shifted.size(); ++i) EXPECT_EQ(shifted[i], outputs[i] + 1);
  EXPECT_EQ(Text(&CMonteSpecification::startingRunNum, *Specifications()[1]), "7");
}

// Saved, the results name their data file by its stamp: a file of another
// analysis in its place, or none at all, is never measured for them; a new
// measurement simulates the runs again and says why.
TEST_F(MonteCarloTest, KeptRunsOfAnotherSaveAreNeverMeasuredForTheResults) {
  namespace fs = std::filesystem;
  const fs::path saved = server_.Folder() / "analysis-data" / "tran" / "mc.dat";
  struct Case {
    const char* what;
    std::function<void(const fs::path& other)> put;
    const char* said;
  };
  // One case puts the other analysis's data file in the saved file's place; the other removes it.
  // Both must lead to simulating again, with their own reason in the texts.
  const Case cases[] = {
      {"another analysis's data file in its place",
       [&](const fs::path& other) { fs::copy_file(other, saved, fs::copy_options::overwrite_existing); },
       "was written by another save"},
      {"the data file removed", [&](const fs::path&) { fs::remove(saved); }, "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with no saved data. The V(out) measurement set for the 6-run analysis stays
    // for the 10-run one, whose values are the ones checked.
    fs::remove_all(server_.Folder() / "analysis-data");
    // Another analysis, whose data file is kept aside.
    Settings("6", "5");
    Measure({{"V(out)", true}});
    Run();
    const fs::path other = server_.Folder() / "other.dat";
    fs::rename(server_.Folder() / "analysis.$xp-data" / "tran" / "mc.dat", other);
    // The analysis saved: its runs' data is the saved data.
    Settings("10", "11");
    std::vector<double> outputs = Run()[0];
    ASSERT_EQ(server_.Server().WriteProfile(nullptr), 0);
    fs::rename(server_.Folder() / "analysis.$xp-data", server_.Folder() / "analysis-data");
    c.put(other);

    ASSERT_EQ(server_.Server().OpenProfileFile(server_.ProfilePath()), 0);
    const std::size_t simulated = server_.Simulator().RunCount();
    CallbackRecorder recorder;
    EngineServer::Listen(Controller(), &recorder);
    ASSERT_EQ(Controller().Evaluate("tran.sim", "V(out)*2"), 0);
    EngineServer::Listen(Controller(), nullptr);
    // Reopening reads the saved results, but Evaluate simulates all 10 runs again, and the values
    // come out the same as the saved analysis's because its seed and runs are kept.
    EXPECT_EQ(server_.Simulator().RunCount(), simulated + 10) << "the runs are simulated again";
    std::vector<double> doubled;
    Specifications().back()->getResults(doubled);
    ASSERT_EQ(doubled.size(), outputs.size());
    for (std::size_t i = 0; i < doubled.size(); ++i) EXPECT_EQ(doubled[i], 2 * outputs[i]);
    const std::string texts = ::testing::PrintToString(recorder.texts);
    EXPECT_NE(texts.find("so they are simulated again: The results of the simulation profile tran are without "
                         "their data: the data file " +
                         saved.string()),
              std::string::npos)
        << texts;
    EXPECT_NE(texts.find(c.said), std::string::npos) << texts;
    fs::remove(other);
  }
}

TEST_F(MonteCarloTest, ADataFileThatCannotBeWrittenIsSaidAndItsRunsAreSimulatedAgainLater) {
  // A file where the data folder should be.
  std::ofstream(server_.Folder() / "analysis.$xp-data") << "in the way";
  Settings("20", "13");
  Measure({{"V(out)", true}});
  CallbackRecorder recorder;
  std::vector<double> outputs = Run(recorder)[0];
  // Recorded texts begin with their severity, here 3. The analysis still completes all 20 runs.
  EXPECT_NE(::testing::PrintToString(recorder.texts).find("3 Error writing data to file."), std::string::npos)
      << ::testing::PrintToString(recorder.texts);
  ASSERT_EQ(outputs.size(), 20u) << "the analysis goes on without the file";

  std::size_t simulated = server_.Simulator().RunCount();
  // With no data file, measuring again simulates all 20 runs and reproduces the same values.
  ASSERT_EQ(Controller().Evaluate("tran.sim", "V(out)"), 0);
  EXPECT_EQ(server_.Simulator().RunCount(), simulated + 20);
  EXPECT_EQ(Results()[0], outputs);
}

// Runs fail when R1 exceeds 1010 Ω, which is 10 Ω, or 0.6 sigma, above nominal. About 27 % of
// draws lie there, roughly 55 of 200 runs.
class FailingRuns : public MonteCarloTest {
 protected:
  FailingRuns() : MonteCarloTest(ComputedRun(1010)) {}
};

TEST_F(FailingRuns, HoldTheirMarkersAndAreLeftOutOfTheStatistics) {
  Settings("200", "21");
  // V(out) stays near 1000, so a crossing at 2000 is never found. Nosuch is a function that cannot
  // be read, so these two give FLT_MIN while a failed run gives DBL_MAX in every measurement.
  Measure({{"V(out)", true}, {"XatNthY(V(out),2000,1)", true}, {"Nosuch(V(out))", true}});
  std::vector<std::vector<double>> results = Run();
  std::size_t failed = 0;
  double sum = 0;
  for (std::size_t run = 0; run < results[0].size(); ++run) {
    if (results[0][run] == DBL_MAX) {
      ++failed;
      EXPECT_EQ(results[1][run], DBL_MAX) << "a failed simulation fails every measurement";
      EXPECT_EQ(results[2][run], DBL_MAX);
    } else {
      EXPECT_LE(results[0][run], 1010);
      EXPECT_EQ(results[1][run], FLT_MIN) << "a crossing that never happens";
      EXPECT_EQ(results[2][run], FLT_MIN) << "a measurement that cannot be read";
      sum += results[0][run];
    }
  }
  EXPECT_GT(failed, 50u) << "R1 above 1010 in about a quarter of the runs";
  std::vector<CMonteSpecification*> specifications = Specifications();
  // The mean is taken over the valid runs only: the sum of their values divided by 200 minus the
  // failed count.
  EXPECT_NEAR(Number(&CMonteSpecification::mean, *specifications[0]), sum / double(200 - failed), 1e-9);
  int severity = 0;
  specifications[0]->severity(severity);
  // Some runs without a value make a warning, severity 2. The measurement that cannot be read is
  // an error, severity 3, and its notes name the unknown function.
  EXPECT_EQ(severity, 2);
  EXPECT_NE(Text(&CMonteSpecification::notes, *specifications[0]).find(std::to_string(failed) + " of 200 runs"),
            std::string::npos);
  specifications[2]->severity(severity);
  EXPECT_EQ(severity, 3);
  EXPECT_NE(Text(&CMonteSpecification::notes, *specifications[2]).find("Nosuch"), std::string::npos);
}

TEST_F(MonteCarloTest, RefusesToRunWithoutRunsMeasurementsOrTolerances) {
  Measure({{"V(out)", true}});
  const std::pair<const char*, const char*> settings[] = {
      {"0", "numOfRuns is \\\"0\\\", not a whole number from 1 to 1000000"},
      {"10", "not a whole number from 0 to 2147483647"}};
  for (const auto& [runs, expected] : settings) {
    // "0" runs is paired with a valid seed "1", and "10" runs with the invalid seed "-3", so each
    // pairing gives exactly one complaint.
    Settings(runs, runs[0] == '0' ? "1" : "-3");
    CallbackRecorder recorder;
    Run(recorder);
    // Each refusal gives only the opening and closing codes, with no run report between them.
    EXPECT_EQ(recorder.CodeList(), (std::vector<int>{10103, 10119}));
    EXPECT_NE(::testing::PrintToString(recorder.texts).find(expected), std::string::npos)
        << ::testing::PrintToString(recorder.texts);
  }
  Settings("10", "1");
  Measure({{"V(out)", false}});
  CallbackRecorder none;
  Run(none);
  EXPECT_NE(::testing::PrintToString(none.texts).find("Cannot proceed without measurement"), std::string::npos);
  // Neither the refused settings nor the disabled-only measurement caused any simulation.
  EXPECT_EQ(server_.Simulator().RunCount(), 0u);
}

// A start the design refuses (no value has a tolerance any more) changes
// none of the last analysis's results.
TEST_F(MonteCarloTest, AStartTheDesignRefusesKeepsTheLastResults) {
  Settings("20", "4");
  Measure({{"V(out)", true}});
  const std::vector<double> made = Run()[0];
  ASSERT_EQ(made.size(), 20u);
  const std::string mean = Text(&CMonteSpecification::mean, *Specifications()[0]);
  // The design is rewritten with R1 lacking its tolerance, so the next start finds nothing to vary
  // and is refused.
  corvant::testing::WriteFile(server_.Folder() / "design.cir", "fixed\nV1 in 0 1\nR1 in out 1k\nR2 out 0 1k\n");
  CallbackRecorder refused;
  EXPECT_EQ(Run(refused)[0], made);
  EXPECT_NE(::testing::PrintToString(refused.texts).find("All the parameters have zero tolerances"), std::string::npos)
      << ::testing::PrintToString(refused.texts);
  // The refused start leaves the earlier values, statistics text and "Okay" notes exactly as they
  // were.
  EXPECT_EQ(Text(&CMonteSpecification::mean, *Specifications()[0]), mean);
  EXPECT_EQ(Text(&CMonteSpecification::notes, *Specifications()[0]), "Okay");
}

// Runs three runs of V(out) on the design and returns the texts said.
std::string RunDesign(const std::string& netlist, std::size_t& simulated) {
  // Each design gets its own server. Only the run count is set, and the profile is given as
  // "tran".
  EngineServer server(netlist, {{"tran.sim", ".tran 1u 1m\n"}}, MonteCarloEngines, ComputedRun());
  CMonteSettings settings;
  settings.setNumOfRuns("3");
  EXPECT_EQ(server.Server().SetMonteCarloSettings(&settings), 0);
  CMonteSpecification specification;
  specification.setState(true);
  specification.setProfileName("tran");
  specification.setName("V(out)");
  IQXMonteCarloController& controller = *server.Server().GetMonteCarloController();
  EXPECT_EQ(controller.SetSpecifications({&specification}), 0);
  CallbackRecorder recorder;
  EXPECT_TRUE(EngineServer::RunToEnd(controller, recorder));
  simulated = server.Simulator().RunCount();
  return ::testing::PrintToString(recorder.texts);
}

TEST(MonteCarloDesigns, ValuesWithoutANumberAreIgnoredAndWithoutAnyToleranceNothingRuns) {
  std::size_t simulated = 0;
  // R1's 0 % tolerance leaves it fixed. R2 has no tolerance, and R3's "{2*x}" is not a plain name,
  // so it is ignored as an expression. Nothing is left to vary, and nothing is simulated.
  std::string texts = RunDesign(
      "fixed\nV1 in 0 1\nR1 in out 1k ;@ tol=0%\nR2 out 0 {x}\n.param x=1k\nR3 out 0 {2*x} ;@ tol=5%\n", simulated);
  EXPECT_NE(texts.find("Ignoring the parameter \\\"R3\\\" as its value is defined as an expression."),
            std::string::npos) << texts;
  EXPECT_NE(texts.find("Analysis aborted. All the parameters have zero tolerances"), std::string::npos) << texts;
  EXPECT_EQ(simulated, 0u);

  // A .param with 1 % tolerance is varied on its own, so the three runs are simulated.
  texts = RunDesign("varied\nV1 in 0 1\nR1 in out 1k\nR2 out 0 {x}\n.param x=1k ;@ tol=1%\n", simulated);
  EXPECT_EQ(texts.find("zero tolerances"), std::string::npos) << "a parameter's tolerance is enough";
  EXPECT_EQ(simulated, 3u);
}

}  // namespace
}  // namespace corvant::server::montecarlo

namespace corvant::server::montecarlo {
namespace {

// Runs that will keep a great deal of data say how much before they start,
// from the runs, the vectors kept and the points the analysis line asks for,
// and the analysis goes on; a small analysis says nothing of it.
TEST(MonteCarloKeptData, ALargeAnalysisSaysHowMuchItWillKeepBeforeItsRuns) {
  // The points follow from the analysis lines. 10 s in 1 ns steps is 1e10 steps plus the first
  // point, 10000000001. 1g points per decade over 6 decades, 1 Hz to 1 MHz, is 6e9 + 1. 0 to 1 V
  // in 1 nV steps is 1e9 + 1. The last line gives 1001 points, below the warning.
  struct Case {
    const char* analysis;
    const char* figure;  // empty: no warning
  } cases[] = {
      {".tran 1n 10\n", "2 runs x 4 vectors x 10000000001 points"},
      {".ac dec 1g 1 1meg\n", "2 runs x 4 vectors x 6000000001 points"},
      {".dc v1 0 1 1n\n", "2 runs x 4 vectors x 1000000001 points"},
      {".tran 1u 1m\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.analysis);
    EngineServer server(kNetlist, {{"tran.sim", c.analysis}}, MonteCarloEngines, ComputedRun(), 1);
    CMonteSettings settings;
    settings.setNumOfRuns("2");
    settings.setSeed("1");
    ASSERT_EQ(server.Server().SetMonteCarloSettings(&settings), 0);
    CMonteSpecification measurement;
    measurement.setState(true);
    measurement.setProfileName("tran.sim");
    measurement.setName("max(v(out))");
    ASSERT_EQ(server.Server().GetMonteCarloController()->SetSpecifications({&measurement}), 0);
    CallbackRecorder recorder;
    ASSERT_TRUE(EngineServer::RunToEnd(*server.Server().GetMonteCarloController(), recorder));
    const std::vector<std::string>& texts = recorder.texts;
    auto warning = std::find_if(texts.begin(), texts.end(),
                                [](const std::string& text) { return text.find("of simulation data in") != std::string::npos; });
    const std::vector<int> codes = recorder.CodeList();
    // The analysis completes even after the warning. The computed simulator gives two points
    // whatever the analysis line asks for.
    EXPECT_NE(std::find(codes.begin(), codes.end(), 10120), codes.end()) << "the analysis goes on";
    // With an empty figure, no warning may appear. The streamed *warning is evaluated only if the
    // expectation fails, which means a warning was found.
    if (*c.figure == '\0') {
      EXPECT_EQ(warning, texts.end()) << *warning;
      continue;
    }
    ASSERT_NE(warning, texts.end()) << ::testing::PrintToString(texts);
    // The warning is recorded with severity 2 and must begin the text exactly as shown.
    EXPECT_EQ(warning->rfind("2 The 2 runs of simulation profile tran will keep at least ", 0), 0u) << *warning;
    EXPECT_NE(warning->find(c.figure), std::string::npos) << *warning;
    EXPECT_NE(warning->find("mc.dat"), std::string::npos) << *warning;
    auto done = std::find_if(texts.begin(), texts.end(),
                             [](const std::string& text) { return text.find("Runs for simulation profile") != std::string::npos; });
    // The warning must come before the profile's closing "Runs for simulation profile" text, so it
    // is given before the runs, not after them.
    EXPECT_LT(warning, done) << "the warning comes before the runs";
  }
}

}  // namespace
}  // namespace corvant::server::montecarlo
