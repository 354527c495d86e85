// The parametric-sweep engine through the server, on a computed simulator:
// an RC low-pass whose corner lies at 1 / (2 pi R1 C1) and whose step
// response rises as vstep (1 - exp(-t / (R1 C1))).

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <numbers>
#include <optional>

#include "platform/testing/Sandbox.h"
#include "server/engines/common/tests/EngineServer.h"
#include "server/engines/pplot/ParametricSweepAnalysis.h"
#include "server/engines/pplot/files/ValueTable.h"
#include "server/engines/pplot/plot/PlotColumns.h"
#include "server/engines/pplot/tests/ListedParameter.h"
#include "server/simfake/DeckValues.h"

namespace corvant::server::pplot {
namespace {

using testing::CallbackRecorder;
using testing::EngineServer;
using testing::ListedParameter;

constexpr const char* kNetlist =
    "rc low-pass\n"
    ".param vstep=1\n"
    "V1 in 0 {vstep}\n"
    "R1 in out 1k\n"
    "C1 out 0 1u\n";

double Corner(double r, double c) { return 1 / (2 * std::numbers::pi * r * c); }
// Where the response is 3 dB down: a little below the corner's 3.01 dB. The
// measurement finds it between points 2.3 % apart, to within a few tenths of
// a per cent.
double ThreeDbDown(double r, double c) { return Corner(r, c) * std::sqrt(std::pow(10.0, 0.3) - 1); }

// The values each deck gave R1 and C1, in the order the decks were run.
struct DeckLog {
  std::mutex mutex;
  std::vector<std::pair<double, double>> decks;
  // Called with each deck's analysis as it is simulated; set between runs.
  std::function<void(AnalysisKind)> onDeck;
};

FunctionSimulator::RunFunction LowPass(std::shared_ptr<DeckLog> log) {
  return [log](const SimJob& job) {
    Design design;
    std::string error;
    if (!ReadDeckDesign(job, design, error)) return SimOutcome{SimStatus::SimulationFailed, {}, error, {}, {}};
    const double r = design.NominalValue("R1").value_or(NAN), c = design.NominalValue("C1").value_or(NAN);
    const double vstep = design.NominalValue("vstep").value_or(NAN);
    {
      std::lock_guard lock(log->mutex);
      log->decks.emplace_back(r, c);
    }
    if (log->onDeck) log->onDeck(job.kind);
    SimOutcome outcome;
    WaveformSet& run = outcome.waveforms;
    run.kind = job.kind;
    WaveformVector out{"v(out)", {}, {}};
    if (job.kind == AnalysisKind::Ac) {
      run.scale.name = "frequency";
      for (int i = 0; i <= 600; ++i) {
        double f = std::pow(10.0, i / 100.0);
        std::complex<double> h = 1.0 / std::complex<double>(1, f / Corner(r, c));
        run.scale.real.push_back(f);
        out.real.push_back(h.real());
        out.imag.push_back(h.imag());
      }
    } else {
      run.scale.name = "time";
      for (int i = 0; i <= 10; ++i) {
        double t = i * 1e-3;
        run.scale.real.push_back(t);
        out.real.push_back(vstep * (1 - std::exp(-t / (r * c))));
      }
    }
    run.vectors.push_back(std::move(out));
    return outcome;
  };
}

std::unique_ptr<CPplotSpecification> Specification(const char* profile, const char* name, bool isMeasurement = true) {
  auto specification = std::make_unique<CPplotSpecification>();
  specification->setState(1);
  specification->setProfileName(profile);
  specification->setName(name);
  specification->setIsMeasurement(isMeasurement);
  return specification;
}

template <class T>
std::vector<T*> Pointers(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<T*> list;
  for (const auto& item : owned) list.push_back(item.get());
  return list;
}

constexpr const char* kCorner = "ac.sim::highcutoff(v(out),3)";

class ParametricSweepTest : public ::testing::Test {
 protected:
  ParametricSweepTest()
      : log_(std::make_shared<DeckLog>()),
        server_(kNetlist, {{"ac.sim", ".ac dec 100 1 1meg\n"}, {"tran.sim", ".tran 1m 10m\n"}}, Engines,
                LowPass(log_), 3) {}

  static EngineSet Engines() {
    EngineSet engines;
    engines.parametricPlot = std::make_unique<ParametricSweepAnalysis>();
    return engines;
  }

  IQXPPlotController& Controller() { return *server_.Server().GetPPlotController(); }

  // R1 outer over 1k and 2k, C1 inner over 1u, 2u, 3u; the corner measured.
  void SweepRAndC() {
    std::vector<std::unique_ptr<CPplotParameter>> parameters;
    parameters.push_back(ListedParameter("c1", "c", "inner1", 1, "1u,3u,1u"));
    parameters.push_back(ListedParameter("r1", "r", "Outer", 0, "1k,2k"));
    ASSERT_EQ(Controller().SetParameters(Pointers(parameters)), 0);
    std::vector<std::unique_ptr<CPplotSpecification>> specifications;
    specifications.push_back(Specification("ac.sim", "highcutoff(v(out),3)"));
    specifications.push_back(Specification("tran.sim", "v(out)", false));
    specifications.push_back(Specification("tran.sim", "nosuch(v(out))", false));
    ASSERT_EQ(Controller().SetSpecifications(Pointers(specifications)), 0);
  }

  // The sweep run, and a plot of its corner over R1 as "Plot 1".
  CPplotPlotInfo SweptCornerOverR() {
    SweepRAndC();
    EXPECT_TRUE(Run());
    CPplotPlotInfo info;
    info.setValue("Plot 1", "r1::r", "X-Axis");
    info.setValue("Plot 1", kCorner, "Y-Axis");
    info.setIsMeasurement("Plot 1", kCorner, true);
    return info;
  }

  std::vector<double> ValuesOf(const std::string& fullName) {
    std::vector<double> values;
    EXPECT_EQ(Controller().GetRunValues(fullName, values), 0);
    return values;
  }

  // Stops the sweep from its progress callback once the code comes (with
  // the value, when one is given), as a Stop pressed then would; without a
  // code, something else stops it.
  struct StopOnProgress {
    std::optional<int> code;
    std::optional<long> value;
    CallbackRecorder recorder;
    IQXPPlotController* controller = nullptr;
    static void OnProgress(int code, long value, void* context) {
      auto& self = *static_cast<StopOnProgress*>(context);
      if (code == self.code && self.value.value_or(value) == value) self.controller->Stop();
      CallbackRecorder::OnProgress(code, value, &self.recorder);
    }
  };
  // Starts the sweep with the stop listening and waits for its 10119.
  bool RunStopped(StopOnProgress& stop) {
    stop.controller = &Controller();
    Controller().SetProgressCallback(&StopOnProgress::OnProgress, &stop);
    Controller().SetTextCallback(&CallbackRecorder::OnText, &stop.recorder);
    const bool ended = Controller().Start(1, 0) == 0 && stop.recorder.WaitFor(status::kComplete);
    EngineServer::Listen(Controller(), nullptr);
    return ended;
  }

  bool Run(CallbackRecorder& recorder) { return EngineServer::RunToEnd(Controller(), recorder); }
  bool Run() {
    CallbackRecorder recorder;
    return Run(recorder);
  }

  std::shared_ptr<DeckLog> log_;
  EngineServer server_;
};

TEST_F(ParametricSweepTest, NestedSweepsRunEveryCombinationWithTheOuterSlowest) {
  SweepRAndC();
  CallbackRecorder recorder;
  ASSERT_TRUE(Run(recorder)) << ::testing::PrintToString(recorder.texts);

  const std::vector<double> r = {1e3, 1e3, 1e3, 2e3, 2e3, 2e3};
  const std::vector<double> c = {1e-6, 2e-6, 3e-6, 1e-6, 2e-6, 3e-6};
  EXPECT_EQ(ValuesOf("R1::R"), r);
  EXPECT_EQ(ValuesOf("c1::c"), c);
  std::vector<double> corners = ValuesOf(kCorner);
  ASSERT_EQ(corners.size(), 6u);
  for (std::size_t run = 0; run < 6; ++run) {
    EXPECT_NEAR(corners[run], ThreeDbDown(r[run], c[run]), Corner(r[run], c[run]) * 3e-3) << "run " << run;
  }
  std::vector<std::pair<double, double>> decks(log_->decks.begin(), log_->decks.begin() + 6);
  std::sort(decks.begin(), decks.end());
  EXPECT_EQ(decks.front(), std::make_pair(1e3, 1e-6));
  EXPECT_EQ(log_->decks.size(), 12u) << "six runs of each profile";

  std::vector<int> codes = recorder.CodeList();
  EXPECT_EQ(codes, (std::vector<int>{10103, 10609, 10609, 10609, 10609, 10609, 10609, 10120, 10119}));
  EXPECT_EQ(recorder.codes[6].value, 6) << "runs that every profile had";
  EXPECT_EQ(recorder.codes[7].value, 6);

  std::vector<CPplotSpecification*> specifications;
  ASSERT_EQ(Controller().GetSpecifications(specifications), 0);
  std::string notes;
  specifications[1]->notes(notes);
  EXPECT_EQ(notes, "Okay");
  specifications[2]->notes(notes);
  EXPECT_NE(notes.find("nosuch"), std::string::npos) << notes;
  EXPECT_TRUE(std::filesystem::exists(server_.Folder() / "analysis.$xp-data" / "tran" / "pp.dat"));
}

TEST_F(ParametricSweepTest, MoreRunsThanTheMaximumAreRefused) {
  SweepRAndC();
  ASSERT_EQ(Controller().SetMaxSweeps(5), 0);
  EXPECT_EQ(Controller().PrepareSweeps(), 10354);
  CallbackRecorder recorder;
  ASSERT_TRUE(Run(recorder));
  // The text names the count and the limit, so the user knows how far to cut.
  EXPECT_NE(::testing::PrintToString(recorder.texts)
                .find("Number of sweeps specified has crossed the upper limit: the parameters that are on make 6 "
                      "runs, the limit is 5 (Profile Settings > Parametric Plot)."),
            std::string::npos);
  EXPECT_EQ(server_.Simulator().RunCount(), 0u);

  // One parameter alone over the limit is named with it.
  ASSERT_EQ(Controller().SetMaxSweeps(2), 0);
  CallbackRecorder alone;
  ASSERT_TRUE(Run(alone));
  EXPECT_NE(::testing::PrintToString(alone.texts)
                .find("Number of sweeps specified has crossed the upper limit: the limit is 2 runs (Profile Settings > "
                      "Parametric Plot).\\n"
                      "Parameter error: c1::c: the sweep has more than 2 values"),
            std::string::npos)
      << ::testing::PrintToString(alone.texts);
  EXPECT_EQ(server_.Simulator().RunCount(), 0u);

  ASSERT_EQ(Controller().SetMaxSweeps(6), 0);
  EXPECT_EQ(Controller().PrepareSweeps(), 0);
  EXPECT_EQ(ValuesOf("r1::r").size(), 6u) << "the run values are prepared before any run";
  EXPECT_TRUE(ValuesOf(kCorner).empty());
}

// A sweep prepared again as it was keeps what its runs measured (a start
// that is then refused loses nothing); one whose values changed, or that
// leaves out a parameter it swept, keeps none of them.
TEST_F(ParametricSweepTest, APreparedSweepKeepsItsMeasuredValuesOnlyWhileItIsTheSame) {
  SweepRAndC();
  ASSERT_TRUE(Run());
  const std::vector<double> corners = ValuesOf(kCorner);
  ASSERT_EQ(corners.size(), 6u);
  ASSERT_EQ(Controller().PrepareSweeps(), 0);
  EXPECT_EQ(ValuesOf(kCorner), corners) << "the same sweep";

  struct Case {
    const char* name;
    std::vector<std::unique_ptr<CPplotParameter>> parameters;
  };
  std::vector<Case> cases;
  cases.push_back({"other values", {}});
  cases.back().parameters.push_back(ListedParameter("c1", "c", "inner1", 1, "1u,4u,1u"));
  cases.back().parameters.push_back(ListedParameter("r1", "r", "Outer", 0, "1k,2k"));
  cases.push_back({"a parameter left out", {}});
  cases.back().parameters.push_back(ListedParameter("r1", "r", "Outer", 0, "1k,2k"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SweepRAndC();
    ASSERT_TRUE(Run());
    ASSERT_EQ(Controller().SetParameters(Pointers(c.parameters)), 0);
    ASSERT_EQ(Controller().PrepareSweeps(), 0);
    EXPECT_TRUE(ValuesOf(kCorner).empty());
  }
}

TEST_F(ParametricSweepTest, InvalidParametersSayWhyInTheirNotes) {
  std::vector<std::unique_ptr<CPplotParameter>> parameters;
  parameters.push_back(ListedParameter("r1", "r", "outer", 1, "1k,2k,0"));
  parameters.push_back(ListedParameter("c1", "c", "inner1", 0, "1u"));
  ASSERT_EQ(Controller().SetParameters(Pointers(parameters)), 0);
  EXPECT_EQ(Controller().PrepareSweeps(), 10328);
  std::vector<CPplotParameter*> marked;
  ASSERT_EQ(Controller().GetParameters(marked), 0);
  std::string notes;
  bool valid = true;
  marked[0]->notes(notes);
  marked[0]->isValid(valid);
  EXPECT_EQ(notes, "r1::r: the step is 0");
  EXPECT_FALSE(valid);
  EXPECT_EQ(marked[1]->notes(notes), datamodel::kFieldUnset) << "a valid parameter is left alone";
}

// A resistor or capacitor swept through 0 or below would give the simulator
// a part it cannot have: the sweep is refused before any run, naming the
// values. A .param parameter and a source take any value.
TEST_F(ParametricSweepTest, ValuesAPartCannotTakeAreRefusedBeforeAnyRun) {
  struct Case {
    const char* part;
    const char* name;
    int kind;
    const char* points;
    const char* notes;  // empty: the sweep runs
  };
  const Case cases[] = {
      {"r1", "r", 1, "-1k,1k,1k", "r1::r: a resistor takes only values above 0, and the sweep gives it -1k and 0"},
      {"C1", "c", 0, "1u,0,-2u,0", "C1::c: a capacitor takes only values above 0, and the sweep gives it 0 and -2u"},
      {"PARAM", "vstep", 1, "-1,1,1", ""},
      {"V1", "dc", 0, "-1,1", ""},
      {"r1", "r", 1, "500,1k,500", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " " + c.points);
    std::vector<std::unique_ptr<CPplotParameter>> parameters;
    parameters.push_back(ListedParameter(c.part, c.name, "outer", c.kind, c.points));
    ASSERT_EQ(Controller().SetParameters(Pointers(parameters)), 0);
    std::vector<std::unique_ptr<CPplotSpecification>> specifications;
    specifications.push_back(Specification("ac.sim", "highcutoff(v(out),3)"));
    ASSERT_EQ(Controller().SetSpecifications(Pointers(specifications)), 0);
    const bool refused = *c.notes != '\0';
    EXPECT_EQ(Controller().PrepareSweeps(), refused ? status::kInvalidParameters : 0);
    std::vector<CPplotParameter*> marked;
    ASSERT_EQ(Controller().GetParameters(marked), 0);
    std::string notes;
    if (refused) {
      marked[0]->notes(notes);
      EXPECT_EQ(notes, c.notes);
    }
    const std::size_t simulated = server_.Simulator().RunCount();
    CallbackRecorder recorder;
    ASSERT_TRUE(Run(recorder));
    const std::string said = ::testing::PrintToString(recorder.texts);
    if (refused) {
      EXPECT_EQ(server_.Simulator().RunCount(), simulated) << "nothing ran";
      EXPECT_NE(said.find(std::string("Parameter error: ") + c.notes), std::string::npos) << said;
    } else {
      EXPECT_GT(server_.Simulator().RunCount(), simulated) << said;
    }
  }
}

// The swept parameters' notes say how their last sweep ended: "Okay" when
// it measured, the sweep's failure when it did not (a circuit that no run
// can simulate), so that a saved profile does not call a failed sweep's
// parameters fine. A parameter that is off is left alone.
TEST_F(ParametricSweepTest, TheSweptParametersNotesSayHowTheSweepEnded) {
  struct Case {
    const char* name;
    FunctionSimulator::RunFunction simulate;
    const char* notes;
  };
  const Case cases[] = {
      {"measured", LowPass(std::make_shared<DeckLog>()), "Okay"},
      {"no run simulates",
       [](const SimJob&) { return SimOutcome{SimStatus::SimulationFailed, {}, "voltage source loop", {}, {}}; },
       "The parametric sweep ended with errors: ac.sim highcutoff(v(out),3) gave no value: 2 of 2 runs gave no "
       "value; the first because: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineServer server(kNetlist, {{"ac.sim", ".ac dec 100 1 1meg\n"}}, Engines, c.simulate, 2);
    IQXPPlotController& controller = *server.Server().GetPPlotController();
    std::vector<std::unique_ptr<CPplotParameter>> parameters;
    parameters.push_back(ListedParameter("r1", "r", "outer", 0, "1k,2k"));
    parameters.push_back(ListedParameter("c1", "c", "inner1", 0, "1u,2u"));
    parameters.back()->setState(0);
    parameters.back()->setNotes("as the user left it");
    ASSERT_EQ(controller.SetParameters(Pointers(parameters)), 0);
    std::vector<std::unique_ptr<CPplotSpecification>> specifications;
    specifications.push_back(Specification("ac.sim", "highcutoff(v(out),3)"));
    ASSERT_EQ(controller.SetSpecifications(Pointers(specifications)), 0);
    CallbackRecorder recorder;
    ASSERT_TRUE(EngineServer::RunToEnd(controller, recorder));
    std::vector<CPplotParameter*> swept;
    ASSERT_EQ(controller.GetParameters(swept), 0);
    std::string notes;
    bool valid = false;
    swept[0]->notes(notes);
    swept[0]->isValid(valid);
    EXPECT_EQ(notes.rfind(c.notes, 0), 0u) << notes;
    EXPECT_EQ(valid, notes == "Okay");
    swept[1]->notes(notes);
    EXPECT_EQ(notes, "as the user left it");
  }
}

// Measurements of a simulation profile that the profile no longer lists are
// not run: their notes say why, and the profiles still listed run.
TEST_F(ParametricSweepTest, AProfileNoLongerListedIsNotRun) {
  SweepRAndC();
  ASSERT_EQ(server_.Server().SetSimulationProfileList({"tran.sim"}), 0);
  CallbackRecorder recorder;
  ASSERT_TRUE(Run(recorder));
  const std::string said = ::testing::PrintToString(recorder.texts);
  EXPECT_NE(said.find("The simulation profile ac.sim is not included in the project: its measurements and traces "
                      "are not run."),
            std::string::npos)
      << said;
  EXPECT_TRUE(ValuesOf(kCorner).empty());
  EXPECT_EQ(ValuesOf("tran.sim::v(out)").size(), 12u) << "two extremes in each of the six runs";
  EXPECT_EQ(log_->decks.size(), 6u) << "only the listed profile's runs";
  std::vector<CPplotSpecification*> specifications;
  ASSERT_EQ(Controller().GetSpecifications(specifications), 0);
  std::string notes;
  specifications[0]->notes(notes);
  EXPECT_EQ(notes, "The simulation profile is not included in the project.");

  // With no listed profile measured, nothing runs at all.
  ASSERT_EQ(server_.Server().SetSimulationProfileList({"other.sim"}), 0);
  CallbackRecorder none;
  ASSERT_TRUE(Run(none));
  EXPECT_EQ(log_->decks.size(), 6u);
  EXPECT_NE(::testing::PrintToString(none.texts).find("Cannot proceed without measurement"), std::string::npos);
}

// A Stop pressed just as the last run is counted (forced here from the
// callback of the runs-done count) finds the sweep complete: the run says so
// once and is not also called stopped.
TEST_F(ParametricSweepTest, AStopAsTheSweepEndsLeavesItComplete) {
  SweepRAndC();
  StopOnProgress late;
  late.code = status::kRunsDone;
  ASSERT_TRUE(RunStopped(late));
  std::vector<int> codes = late.recorder.CodeList();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), status::kStopped), 0);
  std::lock_guard lock(late.recorder.mutex);
  const std::vector<std::string>& texts = late.recorder.texts;
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "1 Parametric sweep analysis completed.");
  EXPECT_EQ(texts.back(), "1 Analysis complete");
}

// A sweep stopped part way keeps what its runs measured and says where it
// stopped: the measurements of the profile under way hold the runs made and
// name how many, those of a profile the stop never reached say that none of
// theirs was made, and neither reads "Okay".
TEST_F(ParametricSweepTest, AStoppedSweepKeepsWhatItMeasuredAndSaysWhereItStopped) {
  SweepRAndC();
  // Two profiles count as one run every two: four runs of ac.sim.
  StopOnProgress stop;
  stop.code = status::kRunCompleted;
  stop.value = 2;
  ASSERT_TRUE(RunStopped(stop));
  std::vector<int> codes = stop.recorder.CodeList();
  EXPECT_EQ(std::vector<int>(codes.end() - 2, codes.end()), (std::vector<int>{status::kStopped, status::kComplete}));

  EXPECT_EQ(ValuesOf("r1::r").size(), 6u) << "the sweep's values";
  const std::vector<double> corners = ValuesOf(kCorner);
  ASSERT_EQ(corners.size(), 4u) << "the runs made";
  for (std::size_t run = 0; run < corners.size(); ++run) EXPECT_LT(corners[run], FLT_MAX) << "measured";
  std::vector<CPplotSpecification*> specifications;
  ASSERT_EQ(Controller().GetSpecifications(specifications), 0);
  const std::string expected[] = {"Stopped after 4 of 6 sweeps.", "The analysis stopped before these runs were made.",
                                  "The analysis stopped before these runs were made."};
  for (std::size_t i = 0; i < specifications.size(); ++i) {
    std::string notes;
    specifications[i]->notes(notes);
    EXPECT_EQ(notes, expected[i]) << i;
  }
  std::lock_guard lock(stop.recorder.mutex);
  const std::string said = ::testing::PrintToString(stop.recorder.texts);
  EXPECT_NE(said.find("Runs for simulation profile ac.sim stopped after 4 of 6 sweeps."), std::string::npos) << said;
}

// A stop that comes before the runs of a simulation profile start replaces
// nothing of it while the sweep is the last one again: its measurement and
// trace keep the last sweep's values and notes, and its pp.dat stays, the
// runs they were measured from. After another sweep they have none to keep.
TEST_F(ParametricSweepTest, AProfileWhoseRunsAStopKeptFromStartingKeepsTheLastSweepsResultsAndData) {
  enum class Stop { InTheRunsOfAcSim, AsTheRunsOfTranSimStart };
  struct Case {
    const char* what;
    Stop stop;
    // Two profiles count as one run every two: a progress of 2 is four runs of ac.sim.
    long progress;
    const char* secondC1Points;
    std::size_t corners;
    const char* cornerNotes;
    bool kept;
  } cases[] = {
      {"stopped in ac.sim's runs", Stop::InTheRunsOfAcSim, 2, "1u,3u,1u", 4, "Stopped after 4 of 6 sweeps.", true},
      {"stopped as tran.sim's runs start", Stop::AsTheRunsOfTranSimStart, 0, "1u,3u,1u", 6, "Okay", true},
      {"another sweep stopped as tran.sim's runs start", Stop::AsTheRunsOfTranSimStart, 0, "1u,2u,1u", 4, "Okay",
       false},
      {"another sweep stopped in ac.sim's runs", Stop::InTheRunsOfAcSim, 1, "1u,2u,1u", 2,
       "Stopped after 2 of 4 sweeps.", false},
  };
  constexpr const char* kHighest = "tran.sim::max(v(out))";
  constexpr const char* kTrace = "tran.sim::v(out)";
  const std::filesystem::path data = server_.Folder() / "analysis.$xp-data" / "tran" / "pp.dat";
  auto sweep = [&](const char* c1Points) {
    std::vector<std::unique_ptr<CPplotParameter>> parameters;
    parameters.push_back(ListedParameter("r1", "r", "Outer", 0, "1k,2k"));
    parameters.push_back(ListedParameter("c1", "c", "inner1", 1, c1Points));
    ASSERT_EQ(Controller().SetParameters(Pointers(parameters)), 0);
  };
  std::vector<std::unique_ptr<CPplotSpecification>> specifications;
  specifications.push_back(Specification("ac.sim", "highcutoff(v(out),3)"));
  specifications.push_back(Specification("tran.sim", "max(v(out))"));
  specifications.push_back(Specification("tran.sim", "v(out)", false));
  ASSERT_EQ(Controller().SetSpecifications(Pointers(specifications)), 0);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    sweep("1u,3u,1u");
    ASSERT_TRUE(Run());
    const std::vector<double> highest = ValuesOf(kHighest), trace = ValuesOf(kTrace);
    ASSERT_EQ(highest.size(), 6u);
    ASSERT_EQ(trace.size(), 12u) << "the trace's extremes in each run";
    const std::string runs = corvant::testing::ReadFile(data);

    sweep(test.secondC1Points);
    StopOnProgress stop;
    if (test.stop == Stop::InTheRunsOfAcSim) {
      stop.code = status::kRunCompleted;
      stop.value = test.progress;
    }
    log_->onDeck = [&](AnalysisKind kind) {
      if (test.stop == Stop::AsTheRunsOfTranSimStart && kind == AnalysisKind::Transient) Controller().Stop();
    };
    ASSERT_TRUE(RunStopped(stop));
    log_->onDeck = nullptr;
    EXPECT_EQ(stop.recorder.CodeList().end()[-2], status::kStopped);

    EXPECT_EQ(ValuesOf(kCorner).size(), test.corners);
    EXPECT_EQ(ValuesOf(kHighest), test.kept ? highest : std::vector<double>{});
    EXPECT_EQ(ValuesOf(kTrace), test.kept ? trace : std::vector<double>{});
    std::vector<CPplotSpecification*> held;
    ASSERT_EQ(Controller().GetSpecifications(held), 0);
    const std::string unmade = test.kept ? "Okay" : "The analysis stopped before these runs were made.";
    const std::string expected[] = {test.cornerNotes, unmade, unmade};
    ASSERT_EQ(held.size(), std::size(expected));
    for (std::size_t i = 0; i < held.size(); ++i) {
      std::string notes;
      held[i]->notes(notes);
      EXPECT_EQ(notes, expected[i]) << i;
    }
    // Compared whole: the file is binary, and a difference printed would be all of it.
    if (test.kept) EXPECT_TRUE(corvant::testing::ReadFile(data) == runs) << "the runs the kept values came from";
    // Another sweep's runs never stand for this sweep's.
    if (!test.kept && test.stop == Stop::InTheRunsOfAcSim) EXPECT_FALSE(std::filesystem::exists(data));
  }
}

TEST_F(ParametricSweepTest, TheSweepTableIsWrittenAndReadBack) {
  SweepRAndC();
  ASSERT_TRUE(Run());
  const std::string table = (server_.Folder() / "CurrentPlot.tbl").string();
  ASSERT_EQ(Controller().WriteSweepFile(table), 0);
  std::vector<double> corners = ValuesOf(kCorner);

  EngineServer other(kNetlist, {{"ac.sim", ".ac dec 100 1 1meg\n"}}, Engines, LowPass(log_));
  IQXPPlotController& reader = *other.Server().GetPPlotController();
  EXPECT_EQ(reader.LoadSweepFile((other.Folder() / "none.tbl").string()), 0) << "no table yet is no failure";
  ASSERT_EQ(reader.LoadSweepFile(table), 0);
  std::vector<double> values;
  ASSERT_EQ(reader.GetRunValues(kCorner, values), 0);
  EXPECT_EQ(values, corners);
  ASSERT_EQ(reader.GetRunValues("r1::r", values), 0);
  EXPECT_EQ(values, ValuesOf("r1::r"));

  const std::string bad = (other.Folder() / "bad.tbl").string();
  std::ofstream(bad) << "\"r1::r\"\n1\nx\n";
  EXPECT_EQ(reader.LoadSweepFile(bad), 10339);
  ASSERT_EQ(reader.GetRunValues(kCorner, values), 0);
  EXPECT_EQ(values, corners) << "a bad table changes nothing";
}

// The table and the plot files hold the profile's runs: a private
// profile's are private too, whatever the user's umask gives new files.
TEST_F(ParametricSweepTest, TheSweepTableTakesTheProfilesAccess) {
  namespace fs = std::filesystem;
  fs::permissions(server_.ProfilePath(), fs::perms::owner_read | fs::perms::owner_write);
  SweepRAndC();
  ASSERT_TRUE(Run());
  const fs::path table = server_.Folder() / "p.tbl";
  ASSERT_EQ(Controller().WriteSweepFile(table.string()), 0);
  EXPECT_EQ(fs::status(table).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// A plotter that was never given a parameter has no runs: no table is kept
// for it, and a table that names no columns (as such a plotter once wrote it)
// opens as no runs rather than as a damaged profile.
TEST_F(ParametricSweepTest, NoRunsAreNoTableAndATableOfNoColumnsLoadsAsNoRuns) {
  const std::filesystem::path table = server_.Folder() / "CurrentPlot.tbl";
  std::ofstream(table) << "\"r1::r\"\n1\n";
  ASSERT_EQ(Controller().WriteSweepFile(table.string()), 0);
  EXPECT_FALSE(std::filesystem::exists(table)) << "the runs of an earlier sweep must not come back";
  EXPECT_EQ(Controller().WriteSweepFile(table.string()), 0) << "no table to remove is no failure";
  EXPECT_FALSE(std::filesystem::exists(table));

  SweepRAndC();
  ASSERT_TRUE(Run());
  std::ofstream(table) << "* Corvant parametric sweep values\n\n";
  ASSERT_EQ(Controller().LoadSweepFile(table.string()), 0);
  EXPECT_TRUE(ValuesOf(kCorner).empty());
  EXPECT_TRUE(ValuesOf("r1::r").empty());
}

// Only the user's Start simulates: a measurement the kept runs cannot give
// waits for the next run, and the output says so.
TEST_F(ParametricSweepTest, AMeasurementAddedLaterComesFromTheKeptRunsOrWaitsForTheNextRun) {
  SweepRAndC();
  ASSERT_TRUE(Run());
  const std::size_t simulated = server_.Simulator().RunCount();
  ASSERT_EQ(Controller().EvaluateMeasurement("ac.sim", "gainat(v(out),100)"), 0);
  EXPECT_EQ(server_.Simulator().RunCount(), simulated) << "from pp.dat";
  std::vector<double> kept = ValuesOf("ac.sim::gainat(v(out),100)");
  ASSERT_EQ(kept.size(), 6u);
  EXPECT_EQ(Controller().EvaluateMeasurement("ac.sim", "gainat(v(out)"), 10325);

  std::filesystem::remove(server_.Folder() / "analysis.$xp-data" / "ac" / "pp.dat");
  CallbackRecorder recorder;
  Controller().SetTextCallback(&CallbackRecorder::OnText, &recorder);
  EXPECT_EQ(Controller().EvaluateMeasurement("ac.sim", "gainat(v(out),1k)"), 10333);
  Controller().SetTextCallback(nullptr, nullptr);
  EXPECT_EQ(server_.Simulator().RunCount(), simulated) << "nothing simulated without Start";
  std::lock_guard lock(recorder.mutex);
  ASSERT_FALSE(recorder.texts.empty());
  EXPECT_EQ(recorder.texts.back(),
            "1 The values of ac.sim::gainat(v(out),1k) come with the next run of the parametric plot (Start): the "
            "kept runs cannot give them. The results of the simulation profile ac are without their data: the "
            "data file " +
                (server_.Folder() / "analysis.$xp-data" / "ac" / "pp.dat").string() +
                " that their run wrote is gone: it was removed since the run.");
}

// A trace has no single value a run: its smallest and largest value in each
// run stand for it, so the measurement view's Min and Max span the trace.
TEST_F(ParametricSweepTest, ATraceAddedLaterIsKeptAsItsExtremesInEachRun) {
  SweepRAndC();
  ASSERT_TRUE(Run());
  ASSERT_EQ(Controller().EvaluateMeasurement("tran.sim", "v(out)"), 0);
  const std::vector<double> extremes = ValuesOf("tran.sim::v(out)");
  ASSERT_EQ(extremes.size(), 12u);
  for (std::size_t run = 0; run < 6; ++run) {
    EXPECT_LE(extremes[2 * run], extremes[2 * run + 1]) << "run " << run;
  }

  RunTrace real{0, {}, {}};
  real.trace.real = {0.5, -1.0, 3.0, 2.0};
  RunTrace complex{1, {}, {}};
  complex.trace.real = {3.0, 0.0};
  complex.trace.imag = {4.0, 1.0};
  RunTrace empty{2, {}, {}};
  EXPECT_EQ(TraceExtremes({real, complex, empty}), (std::vector<double>{-1.0, 3.0, 1.0, 5.0}))
      << "a complex trace by its magnitude";
}

// The rows of a plot file, by column.
std::vector<RunValues> PlotFile(const std::filesystem::path& file) {
  std::vector<RunValues> columns;
  std::string error;
  EXPECT_TRUE(ParseValueTable(corvant::testing::ReadFile(file), columns, error)) << error;
  return columns;
}

TEST_F(ParametricSweepTest, PlotsOfMeasurementsAndOfTracesAreWrittenBesideTheTable) {
  CPplotPlotInfo info = SweptCornerOverR();
  info.setValue("Plot 1", "c1::c", "Constant=2u");
  info.setBasePPlotConstPos("Plot 1", "c1::c", 1);
  info.setValue("Plot 2", "Time", "X-Axis");
  info.setValue("Plot 2", "tran.sim::v(out)", "Y-Axis");
  info.setValue("Plot 2", "r1::r", "Parameter");
  info.setValue("Plot 2", "c1::c", "Constant=3u");
  info.setBasePPlotConstPos("Plot 2", "c1::c", 2);
  ASSERT_EQ(Controller().SetPlotInfo(&info), 0);
  const std::string table = (server_.Folder() / "CurrentPlot.tbl").string();

  ASSERT_EQ(Controller().WritePlotData(table, 0), 0);
  std::vector<RunValues> measurements = PlotFile(server_.Folder() / "CurrentPlot1.csd");
  ASSERT_EQ(measurements.size(), 3u);
  EXPECT_EQ(measurements[0].values, (std::vector<double>{1e3, 2e3}));
  ASSERT_EQ(measurements[1].values.size(), 2u);
  EXPECT_NEAR(measurements[1].values[1], ThreeDbDown(2e3, 2e-6), 3e-3 * Corner(2e3, 2e-6));
  EXPECT_EQ(measurements[2].values, (std::vector<double>{1, 4})) << "the runs with C1 at 2u";

  ASSERT_EQ(Controller().WritePlotData(table, 1), 0);
  std::vector<RunValues> traces = PlotFile(server_.Folder() / "CurrentPlot2.csd");
  ASSERT_EQ(traces.size(), 4u);
  EXPECT_EQ(traces[0].fullName, "time");
  EXPECT_EQ(traces[2].fullName, "r1::r");
  ASSERT_EQ(traces[0].values.size(), 22u) << "eleven points of runs 2 and 5";
  EXPECT_EQ(traces[3].values.front(), 2);
  EXPECT_EQ(traces[3].values.back(), 5);
  EXPECT_NEAR(traces[1].values[21], 1 - std::exp(-10e-3 / (2e3 * 3e-6)), 1e-12);

  EXPECT_EQ(Controller().WritePlotData(table, 2), status::kBadArguments);
}

// The table and the plot files are the plotter's own: a link that someone
// who may write the folder put in their place is refused and said, with no
// word of the free space, and the file it names keeps its bytes.
TEST_F(ParametricSweepTest, ALinkWhereTheTableOrAPlotFileGoesIsRefusedAndSaid) {
  CPplotPlotInfo info = SweptCornerOverR();
  ASSERT_EQ(Controller().SetPlotInfo(&info), 0);
  const std::filesystem::path notes = server_.Folder() / "notes.txt";
  std::ofstream(notes) << "notes";
  const std::filesystem::path table = server_.Folder() / "CurrentPlot.tbl";
  const std::filesystem::path plot = server_.Folder() / "CurrentPlot1.csd";
  std::filesystem::create_symlink(notes, table);
  std::filesystem::create_symlink(notes, plot);
  const std::string refused = ": it is a symbolic link, which Corvant does not write through";

  EXPECT_EQ(Controller().WriteSweepFile(table.string()), status::kGeneralError);
  std::string said = "%s";
  ASSERT_EQ(Controller().CompleteMessageText(said), 0);
  EXPECT_EQ(said, "Error writing data to file. The sweep table " + table.string() + " cannot be written" + refused);

  CallbackRecorder recorder;
  Controller().SetTextCallback(&CallbackRecorder::OnText, &recorder);
  EXPECT_EQ(Controller().WritePlotData(table.string(), 0), status::kGeneralError);
  Controller().SetTextCallback(nullptr, nullptr);
  {
    std::lock_guard lock(recorder.mutex);
    ASSERT_FALSE(recorder.texts.empty());
    EXPECT_EQ(recorder.texts.back(),
              "3 Error writing data to file. The plot file " + plot.string() + " cannot be written" + refused);
  }
  std::ifstream in(notes);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "notes");
  EXPECT_TRUE(std::filesystem::is_symlink(table));
  EXPECT_TRUE(std::filesystem::is_symlink(plot));
}

// The runs' data folder beside the profile is the program's own too: a link
// or a file in its place keeps the runs out of it, the sweep still ends, and
// the error names what stands there rather than the free space.
TEST_F(ParametricSweepTest, ALinkOrAFileWhereTheDataFolderGoesKeepsNoRunsThroughItAndSaysWhy) {
  const std::filesystem::path data = server_.Folder() / "analysis.$xp-data";
  const std::filesystem::path elsewhere = server_.Folder() / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  struct Case {
    const char* what;
    void (*plant)(const std::filesystem::path& data, const std::filesystem::path& elsewhere);
    const char* why;
  };
  const Case cases[] = {
      {"a link", [](const auto& at, const auto& to) { std::filesystem::create_symlink(to, at); },
       "it is a symbolic link, which Corvant does not write through"},
      {"a file", [](const auto& at, const auto&) { std::ofstream(at) << "not a folder"; },
       "a file stands where a folder is needed"},
  };
  SweepRAndC();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(data);
    c.plant(data, elsewhere);
    CallbackRecorder recorder;
    ASSERT_TRUE(Run(recorder));
    std::lock_guard lock(recorder.mutex);
    const std::string warning =
        "3 Error writing data to file. Cannot make the data folder " + data.string() + ": " + c.why;
    EXPECT_NE(std::find(recorder.texts.begin(), recorder.texts.end(), warning), recorder.texts.end())
        << ::testing::PrintToString(recorder.texts);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    EXPECT_EQ(ValuesOf("r1::r").size(), 6u) << "the sweep ran all the same";
  }
}

}  // namespace
}  // namespace corvant::server::pplot
