/*
 * Tests the optimizer, sensitivity, Monte Carlo, parametric plot and smoke controllers against a
 * fake design source, a profile store opened on a temporary netlist, and scripted engines. The
 * fixture builds one EngineServices bundle from the store, a design cache over the fake source, a
 * simulator provider and file steps. Each test builds a controller over that bundle, and some
 * first seed the profile through store.Lock(). The tests check who owns returned objects, that
 * names match without regard to case, the status codes for bad arguments and for a missing
 * profile, design or engine, and that engine work runs off the caller's thread.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

#include "platform/testing/Sandbox.h"
#include "server/control/MonteCarloController.h"
#include "server/control/OptimizerController.h"
#include "server/control/PPlotController.h"
#include "server/control/SensitivityController.h"
#include "server/control/SmokeController.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/fake/FakeDesignSource.h"
#include "server/fake/ScriptedEngines.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {
namespace {

using testing::CallbackRecorder;

// The services a server gives its controllers, with a fake design source and
// an open profile whose design is the sample design.
class ControllersTest : public ::testing::Test {
 protected:
  // Writes a one-line netlist into the temp folder and registers the sample design under that path
  // with the fake source. The profile is then opened with that path as its design. All of this
  // happens before any test builds a controller, so the cache can resolve the design when a
  // controller asks for it.
  void SetUp() override {
    netlist = folder.WriteFile("filter.cir", "* the design\n").string();
    designs->SetDesign(netlist, fake::SampleDesign());
    ProfileContents contents;
    contents.designPath = netlist;
    store.Open((folder / "filter.qxp").string(), std::move(contents));
  }

  // Reads a name through its out-parameter getter so assertions can compare a plain string. It
  // works for any type with a name(std::string&) member.
  template <class T>
  static std::string NameOf(const T* object) {
    std::string name;
    object->name(name);
    return name;
  }

  corvant::testing::TempDir folder;
  std::string netlist;
  // Members are built in declaration order, so designs, store, cache, simulator and fileSteps all
  // exist before cache and services take them. Moving these fields below services would hand it
  // unconstructed objects.
  std::shared_ptr<fake::FakeDesignSource> designs = std::make_shared<fake::FakeDesignSource>();
  ProfileStore store;
  DesignCache cache{designs};
  SimulatorProvider simulator{{}};
  platform::ReplaceSteps fileSteps;
  EngineServices services{store, cache, simulator, fileSteps};
};

// The caller owns the result and passes only raw pointers to the controllers. The tests below show
// that the controllers keep their own copies.
std::unique_ptr<COptSpecification> Specification(const char* name, bool curveFit = false) {
  auto specification = std::make_unique<COptSpecification>();
  specification->setName(name);
  specification->setIsCurveFit(curveFit);
  return specification;
}

TEST_F(ControllersTest, OptimizerSpecificationsOfEachKindAreSetAndAnsweredApart) {
  OptimizerController optimizer(services, nullptr);
  auto gain = Specification("gain");
  auto trace = Specification("v(out)");
  // The false flag selects the standard list, and a zero return means success.
  ASSERT_EQ(optimizer.SetSpecifications({gain.get()}, false), 0);
  // A curve-fit specification sent without its flag still lands as a curve fit.
  ASSERT_EQ(optimizer.SetSpecifications({trace.get(), nullptr}, true), 0);
  // The later check for "gain" passes only if the controller did not keep this pointer.
  gain->setName("changed after sending");

  std::vector<COptSpecification*> standard, curveFit;
  ASSERT_EQ(optimizer.GetSpecifications(standard, 0, false), 0);
  ASSERT_EQ(optimizer.GetSpecifications(curveFit, 7, true), 0) << "a run past the history is the next run";
  ASSERT_EQ(standard.size(), 1u);
  // One entry even though two pointers were sent, so the null entry was skipped.
  ASSERT_EQ(curveFit.size(), 1u);
  EXPECT_EQ(NameOf(standard[0]), "gain") << "the server keeps a copy";
  EXPECT_EQ(NameOf(curveFit[0]), "v(out)");

  auto bandwidth = Specification("bandwidth");
  ASSERT_EQ(optimizer.SetSpecifications({bandwidth.get()}, false), 0);
  // The same vector is filled again and still holds one entry, so the getter replaces its contents
  // rather than appending.
  ASSERT_EQ(optimizer.GetSpecifications(curveFit, 0, true), 0);
  EXPECT_EQ(curveFit.size(), 1u) << "setting the standard ones keeps the curve fits";
  EXPECT_EQ(NameOf(standard[0]), "gain") << "an object handed out stays valid after its list was replaced";
  // A negative run index is refused.
  EXPECT_EQ(optimizer.GetSpecifications(curveFit, -1, true), status::kBadArguments);
}

TEST_F(ControllersTest, ClearingTheHistoryKeepsTheNextRunAndItsErrorPoint) {
  {
    // Seeds four runs, each with one specification named run0 to run3, and one error curve of four
    // points while the profile is locked. The braces release the lock before the controller is
    // built.
    auto profile = store.Lock();
    auto& optimizer = profile->optimizer;
    optimizer.runs.resize(4);
    for (int r = 0; r < 4; ++r) optimizer.runs[r].specifications.Add(Specification(("run" + std::to_string(r)).c_str()));
    auto& curve = optimizer.errors.Add(std::make_unique<COptErrors>());
    curve.setErrors({4, 3, 2, 1});
  }
  OptimizerController optimizer(services, nullptr);
  std::vector<COptErrors*> history;
  ASSERT_EQ(optimizer.GetErrorHistory(history), 0);
  ASSERT_EQ(history.size(), 1u);
  // GetErrorHistory hands out objects the caller owns. The unique_ptr frees this one and keeps it
  // alive across ClearRuns.
  std::unique_ptr<COptErrors> mine(history[0]);

  // With four runs and the errors {4, 3, 2, 1}, ClearRuns(0, 3) leaves run3 as run 0 and the curve
  // with only its last point, 1.
  ASSERT_EQ(optimizer.ClearRuns(0, 3), 0);
  std::vector<COptSpecification*> next;
  ASSERT_EQ(optimizer.GetSpecifications(next, 0, false), 0);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(NameOf(next[0]), "run3");
  ASSERT_EQ(optimizer.GetErrorHistory(history), 0);
  std::unique_ptr<COptErrors> cleared(history[0]);
  std::vector<double> points;
  cleared->errors(points);
  EXPECT_EQ(points, std::vector<double>{1});
  mine->errors(points);
  EXPECT_EQ(points.size(), 4u) << "the caller's copy is its own";
  // A range whose start is past its end is refused.
  EXPECT_EQ(optimizer.ClearRuns(2, 1), status::kBadArguments);
}

TEST_F(ControllersTest, UnknownSensitivityResultsSayWhichSpecificationWasMissing) {
  SensitivityController sensitivity(services, nullptr);
  std::vector<CSensParameter*> results;
  // With no result stored yet the lookup fails. The names it looked for stay available to fill the
  // two %s placeholders of the message.
  EXPECT_EQ(sensitivity.GetResults("tran.sim", "max(v(out))", results), status::kSpecificationNotFound);
  std::string text = "Failed to find specification with simulation profile %s and measurement expression %s";
  EXPECT_EQ(sensitivity.CompleteMessageText(text), 0);
  EXPECT_EQ(text, "Failed to find specification with simulation profile tran.sim and measurement expression max(v(out))");

  {
    auto profile = store.Lock();
    SensitivityResult& result = profile->sensitivity.results.Add();
    result.profileName = "tran.sim";
    result.name = "max(v(out))";
    // One parameter only, so the later lookup must return exactly this one.
    result.parameters.Add(std::make_unique<CSensParameter>()).setRelSens("-1");
  }
  EXPECT_EQ(sensitivity.GetResults("TRAN.SIM", "MAX(V(OUT))", results), 0) << "names compare without case";
  ASSERT_EQ(results.size(), 1u);
}

// What a run found for a measurement (its original, minimum and maximum)
// stays with it when the program sends the specifications again without
// them; a measurement of another name starts without values.
TEST_F(ControllersTest, SentSensitivitySpecificationsKeepTheValuesARunFound) {
  SensitivityController sensitivity(services, nullptr);
  auto specification = [](const char* profile, const char* name) {
    auto made = std::make_unique<CSensSpecification>();
    made->setProfileName(profile);
    made->setName(name);
    return made;
  };
  {
    auto profile = store.Lock();
    // Stores a specification as a finished run would leave it, with nominal, min and max filled
    // in.
    CSensSpecification& corner = profile->sensitivity.specifications.Add(specification("ac.sim", "fc"));
    corner.setNominal("1125.4");
    corner.setMin("1110");
    corner.setMax("1140");
  }
  // This has the same profile and name as the stored fc in other case, so it takes fc's values.
  // fc2 matches nothing and starts empty.
  auto sameName = specification("AC.SIM", "FC");
  auto renamed = specification("ac.sim", "fc2");
  auto given = specification("ac.sim", "fc");
  // An explicit empty nominal is kept as sent. The checks below expect that min is not filled from
  // the stored fc either.
  given->setNominal("");
  ASSERT_EQ(sensitivity.SetSpecifications({sameName.get(), renamed.get()}), 0);
  std::vector<CSensSpecification*> held;
  ASSERT_EQ(sensitivity.GetSpecifications(held), 0);
  ASSERT_EQ(held.size(), 2u);
  std::string nominal, min, max;
  // The getters return 0 when a value is present and nonzero when it is absent. That is how the
  // test tells taken values from missing ones.
  EXPECT_EQ(held[0]->nominal(nominal), 0);
  EXPECT_EQ(held[0]->min(min), 0);
  EXPECT_EQ(held[0]->max(max), 0);
  EXPECT_EQ(nominal + " " + min + " " + max, "1125.4 1110 1140");
  EXPECT_NE(held[1]->nominal(nominal), 0) << "no run has measured fc2";

  ASSERT_EQ(sensitivity.SetSpecifications({given.get()}), 0);
  ASSERT_EQ(sensitivity.GetSpecifications(held), 0);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0]->nominal(nominal), 0);
  EXPECT_EQ(nominal, "") << "values the program sends are taken as sent";
  EXPECT_NE(held[0]->min(min), 0);
}

TEST_F(ControllersTest, DefaultParametersComeFromTheDesignAndBelongToTheCaller) {
  SensitivityController sensitivity(services, nullptr);
  std::vector<CSensParameter*> parameters;
  // Each returned parameter is a new object the caller must free, and moving the pointers into
  // unique_ptrs does that.
  ASSERT_EQ(sensitivity.GetDefaultParameters(parameters), 0);
  std::vector<std::unique_ptr<CSensParameter>> owned(parameters.begin(), parameters.end());
  ASSERT_EQ(owned.size(), 3u);
  std::string refDes, name, value, min, max;
  owned[2]->refDes(refDes);
  owned[2]->paramName(name);
  owned[2]->paramVal(value);
  owned[2]->min(min);
  owned[2]->max(max);
  // The third default parameter of the sample design, read as refDes, name, value, min and max.
  EXPECT_EQ(refDes + " " + name + " " + value + " " + min + " " + max, "PARAM gain 2 1 4");

  // The temporary lock holds only for this statement. Pointing the profile at a file that does not
  // exist makes the same call fail with the design-missing status.
  store.Lock()->designPath = (folder / "missing.cir").string();
  EXPECT_EQ(sensitivity.GetDefaultParameters(parameters), status::kDesignMissing);
}

TEST_F(ControllersTest, AnEvaluationRunsOnTheControllersThreadWithoutRunCodes) {
  auto engine = std::make_unique<fake::ScriptedMonteCarloEngine>();
  std::thread::id engineThread;
  bool runningDuring = false;
  // The scripted engine records its thread and reports one progress code and one text through the
  // context.
  engine->evaluate = [&](EngineContext& context, const std::string& profile, const std::string& measurement) {
    engineThread = std::this_thread::get_id();
    context.Progress(10609, 100);
    context.Text(1, profile + "::" + measurement);
    return 0;
  };
  MonteCarloController monteCarlo(services, std::move(engine));
  CallbackRecorder recorder;
  // runningDuring keeps whatever IsRunning answered when the recorder consulted it during a
  // callback, and the test expects true.
  recorder.isRunning = [&] { return runningDuring = monteCarlo.IsRunning(); };
  monteCarlo.SetProgressCallback(&CallbackRecorder::OnProgress, &recorder);
  monteCarlo.SetTextCallback(&CallbackRecorder::OnText, &recorder);
  // Evaluate returns only after the engine has finished, yet the engine ran on another thread.
  EXPECT_EQ(monteCarlo.Evaluate("tran.sim", "max(v(out))"), 0);
  EXPECT_NE(engineThread, std::this_thread::get_id());
  EXPECT_TRUE(runningDuring);
  EXPECT_FALSE(monteCarlo.IsRunning());
  // Only the engine's own code arrives, because an evaluation adds none of the opening or closing
  // codes that Start adds.
  EXPECT_EQ(recorder.CodeList(), std::vector<int>{10609});
  // Each recorded text is the level, a space, then the line, as Text(1, ...) shows.
  EXPECT_EQ(recorder.texts, std::vector<std::string>{"1 tran.sim::max(v(out))"});
}

TEST_F(ControllersTest, WithoutItsEngineAControllerRefusesAndSaysWhy) {
  MonteCarloController monteCarlo(services, nullptr);
  CallbackRecorder recorder;
  monteCarlo.SetTextCallback(&CallbackRecorder::OnText, &recorder);
  // Both calls refuse with the no-engine status, and each emits one explanatory text, which gives
  // two texts in all.
  EXPECT_EQ(monteCarlo.Start(1, 0), status::kNoMonteCarloEngine);
  EXPECT_EQ(monteCarlo.Evaluate("tran.sim", "m"), status::kNoMonteCarloEngine);
  EXPECT_FALSE(monteCarlo.IsRunning());
  EXPECT_EQ(recorder.texts.size(), 2u);
  EXPECT_EQ(recorder.texts[0], "4 This server has no Monte Carlo engine.");
}

TEST_F(ControllersTest, WithoutAnOpenProfileEveryAnswerIsMissingProfile) {
  // A store that was never opened stands for a server with no open profile.
  ProfileStore empty;
  EngineServices none{empty, cache, simulator, fileSteps};
  OptimizerController optimizer(none, std::make_unique<fake::ScriptedEngine>());
  CallbackRecorder recorder;
  optimizer.SetTextCallback(&CallbackRecorder::OnText, &recorder);
  std::vector<COptParameter*> parameters;
  EXPECT_EQ(optimizer.GetParameters(parameters, 0), status::kNoProfile);
  EXPECT_EQ(optimizer.SetParameters({}), status::kNoProfile);
  EXPECT_EQ(optimizer.Start(1, 0), status::kNoProfile);
  // Three refusals yield a single recorded text.
  EXPECT_EQ(recorder.texts, std::vector<std::string>{"3 No profile is open."});
}

TEST_F(ControllersTest, ThePlotWalkVisitsEveryPlotAndItemInOrder) {
  // Plot 1 gets an x item and a y measurement at position 2, and Plot 2 gets one x item.
  CPplotPlotInfo info;
  info.setValue("Plot 1", "r1::r", "X-Axis");
  info.setValue("Plot 1", "tran.sim::max(v(out))", "Y-Axis");
  info.setIsMeasurement("Plot 1", "tran.sim::max(v(out))", true);
  info.setBasePPlotPos("Plot 1", "tran.sim::max(v(out))", 2);
  info.setValue("Plot 2", "Time", "X-Axis");
  PPlotController plotter(services, nullptr);
  ASSERT_EQ(plotter.SetPlotInfo(&info), 0);

  std::vector<std::string> walked;
  std::string plot;
  // The walk ends on a nonzero status or an empty name. NextPlot takes the current name and writes
  // the next one into the same string.
  for (int status = plotter.FirstPlot(plot); status == 0 && !plot.empty(); status = plotter.NextPlot(plot, plot)) {
    std::string item;
    for (int s = plotter.FirstPlotItem(plot, item); s == 0 && !item.empty(); s = plotter.NextPlotItem(plot, item, item)) {
      walked.push_back(plot + "/" + item);
    }
  }
  // Plots and items come back in the order they were set.
  EXPECT_EQ(walked, (std::vector<std::string>{"Plot 1/r1::r", "Plot 1/tran.sim::max(v(out))", "Plot 2/Time"}));
  std::string role;
  int isMeasurement = 0, position = 0, constPosition = 0;
  ASSERT_EQ(plotter.GetPlotItem("Plot 1", "tran.sim::max(v(out))", role, isMeasurement, position, constPosition), 0);
  EXPECT_EQ(role, "Y-Axis");
  EXPECT_EQ(isMeasurement, 1);
  EXPECT_EQ(position, 2);
  // No constant position was set, so -1 comes back.
  EXPECT_EQ(constPosition, -1);
  // An unknown plot name is refused rather than ending the walk.
  EXPECT_EQ(plotter.NextPlot("Plot 9", plot), status::kBadArguments);
  EXPECT_EQ(plotter.GetPlotItem("Plot 1", "c1::c", role, isMeasurement, position, constPosition),
            status::kBadArguments);
}

TEST_F(ControllersTest, AnItemWithoutRunsHasNoValuesAndThatIsNoFailure) {
  // The run values are stored under an upper-case item name.
  store.Lock()->parametricPlot.runValues.push_back({"R1::R", {1, 2, 3}});
  PPlotController plotter(services, nullptr);
  std::vector<double> values{9};
  // An item with no stored runs succeeds and empties the vector, dropping the 9 it held.
  EXPECT_EQ(plotter.GetRunValues("c1::c", values), 0);
  EXPECT_TRUE(values.empty());
  // The lower-case name still finds R1::R, so item names compare without case.
  EXPECT_EQ(plotter.GetRunValues("r1::r", values), 0);
  EXPECT_EQ(values, (std::vector<double>{1, 2, 3}));
}

TEST_F(ControllersTest, SweepFilesGetNativePathsAndTheSweepLimit) {
  auto engine = std::make_unique<fake::ScriptedPPlotEngine>();
  std::vector<std::string> seen;
  // Both hooks log operation, path and number the same way. The expected list therefore shows the
  // order of every engine call, whichever hook served it.
  engine->onStore = [&](const std::string& operation, const std::string& path, int number) {
    seen.push_back(operation + " " + path + " " + std::to_string(number));
    return 0;
  };
  engine->onThread = [&](EngineContext&, const std::string& operation, const std::string& path, int number) {
    seen.push_back(operation + " " + path + " " + std::to_string(number));
    return 0;
  };
  PPlotController plotter(services, std::move(engine));
  EXPECT_EQ(plotter.SetMaxSweeps(250), 0);
  // Zero sweeps is refused before the engine is reached, so it leaves no log line.
  EXPECT_EQ(plotter.SetMaxSweeps(0), status::kBadArguments);
  EXPECT_EQ(plotter.PrepareSweeps(), 0);
  EXPECT_EQ(plotter.WriteSweepFile("\\d\\CurrentPlot.tbl"), 0);
  EXPECT_EQ(plotter.WritePlotData("\\d\\CurrentPlot.tbl", 1), 0);
  // Backslash paths arrive with forward slashes. Calls that have no path log an empty one, which
  // gives the double space.
  EXPECT_EQ(seen, (std::vector<std::string>{"SetMaxSweeps  250", "PrepareSweeps  0", "WriteSweepFile /d/CurrentPlot.tbl 0",
                                            "WritePlotData /d/CurrentPlot.tbl 1"}));
}

TEST_F(ControllersTest, ASmokeCheckFillsTheCallersBufferWithoutOverflowing) {
  auto engine = std::make_unique<fake::ScriptedSmokeEngine>();
  // The scripted check adds a result record while the profile is locked. It returns 10331 with an
  // error text longer than the buffer.
  engine->check = [](EngineContext& context, const std::string& profile, const std::string& derate,
                     std::string& error) {
    auto profileAccess = context.Store().Lock();
    auto& record = profileAccess->smoke.results.Add(std::make_unique<CSmokeResultsData>());
    record.setRefDes(profile.c_str());
    error = "derated by " + derate;
    return 10331;
  };
  SmokeController smoke(services, std::move(engine));
  char buffer[16];
  // Filling with 'x' first makes a missing terminator show up in the string comparison.
  std::memset(buffer, 'x', sizeof buffer);
  // Run passes the engine's status back unchanged.
  EXPECT_EQ(smoke.Run("tran.sim", buffer, sizeof buffer, "\\lib\\standard.drt"), 10331);
  // The 16-byte buffer holds 15 characters and the terminator: "derated by " is 11 characters and
  // "/lib" is 4, so the rest of "/lib/standard.drt" is cut. The backslashes have also become
  // slashes.
  EXPECT_STREQ(buffer, "derated by /lib");
  // A null profile is refused.
  EXPECT_EQ(smoke.Run(nullptr, buffer, sizeof buffer, nullptr), status::kBadArguments);

  std::vector<CSmokeResultsData*> results;
  ASSERT_EQ(smoke.GetResults(results), 0);
  ASSERT_EQ(results.size(), 1u);
  std::string refDes;
  results[0]->getRefDes(refDes);
  EXPECT_EQ(refDes, "tran.sim");
  // Released through the object's own deleteObject call rather than delete.
  results[0]->deleteObject();
}

}  // namespace
}  // namespace corvant::server
