// The real single-run path: a profile of an example design, one simulation
// profile run through the simulator pool, its measurements evaluated and
// stored in the profile, written and read back.

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <cfloat>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/core/ServerOptions.h"
#include "server/datamodel/MonteCarloData.h"
#include "server/datamodel/ProfileData.h"
#include "server/design/DeckBuilder.h"
#include "server/eval/MeasurementExpression.h"
#include "server/interface/QXStatus.h"
#include "server/sim/Simulator.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server {
namespace {

namespace fs = std::filesystem;
using testing::CallbackRecorder;
using testing::FinishesInTime;

// Runs every simulation profile its enabled measurements name once, with the
// design as it is, and stores each measurement's value as its one run.
class SingleRunEngine : public MonteCarloEngine {
 public:
  // Copies the design path and the specifications under the store lock, then simulates on those
  // copies without the lock. Enabled specifications are grouped by simulation profile, and each
  // profile gets one deck and one job. Every measurement is parsed and evaluated against that
  // job's waveforms, and its value becomes its single result. The whole copied list then replaces
  // the stored one.
  int Run(EngineContext& context) override {
    std::string netlist;
    ObjectList<CMonteSpecification> specifications;
    {
      // The lock is held only while copying, so the simulation never runs with the profile locked.
      auto profile = context.Store().Lock();
      netlist = profile->designPath;
      specifications = profile->monteCarlo.specifications;
    }
    Design design;
    std::string error;
    if (!design.Read(netlist, error)) return Fail(context, status::kDesignUnreadable, error);
    auto available = context.Designs().Source().ListSimulationProfiles(design.Folder().string());

    // std::map runs the profiles in name order. The pointers point into the local copy, so
    // setResults changes only the copy until the final Replace.
    std::map<std::string, std::vector<CMonteSpecification*>> byProfile;
    for (CMonteSpecification* specification : specifications.Pointers()) {
      bool state = false;
      std::string profileName;
      specification->state(state);
      specification->profileName(profileName);
      // A disabled specification is left out of every run but still stays in the copy, so it goes
      // back unchanged.
      if (state) byProfile[profileName].push_back(specification);
    }
    ISimulator* simulator = context.Simulator();
    if (simulator == nullptr) return Fail(context, status::kNoSimulator, "no simulator");
    for (auto& [profileName, measured] : byProfile) {
      // A false CheckPoint ends the run with kOk before anything is written back, and no 10609
      // progress is sent.
      if (!context.CheckPoint()) return status::kOk;
      const SimulationProfileInfo* info = FindSimulationProfile(available, profileName);
      SimulationProfile profile;
      // A profile name that is not available and a file that fails to read both give 10502 with
      // the same text. The read's own error is dropped.
      if (info == nullptr || !ReadSimulationProfile(info->path, profile, error)) {
        return Fail(context, 10502, "Unable to load simulation profile " + profileName);
      }
      std::vector<MeasurementExpression> expressions(measured.size());
      // Vectors are gathered from all of a profile's measurements, repeats included, and passed to
      // BuildDeck in one list.
      std::vector<std::string> vectors;
      for (std::size_t i = 0; i < measured.size(); ++i) {
        std::string text;
        measured[i]->name(text);
        if (!expressions[i].Parse(text, error)) return Fail(context, 10510, error);
        for (const std::string& vector : expressions[i].NeededVectors()) vectors.push_back(vector);
      }
      SimJob job;
      if (!BuildDeck(design, profile, {}, vectors, job, error)) return Fail(context, 10503, error);
      std::vector<SimOutcome> outcomes = RunAll(*simulator, std::span(&job, 1), &context.StopFlag());
      // An empty outcome list ends the run with kOk and stores nothing.
      if (outcomes.empty()) return status::kOk;
      if (!outcomes[0].Ok()) return Fail(context, 10509, outcomes[0].error);
      for (std::size_t i = 0; i < measured.size(); ++i) {
        // If evaluation fails, the value stays FLT_MIN. The error goes out as a group-5 text and
        // the loop continues, so the run still succeeds.
        double value = FLT_MIN;
        if (!expressions[i].EvaluateNumber(outcomes[0].waveforms, value, error)) context.Text(5, error);
        measured[i]->setResults({value});
      }
    }
    // Sent once, after every profile has run. The test expects it between 10103 and 10119.
    context.Progress(10609, 1);
    auto profile = context.Store().Lock();
    profile->monteCarlo.specifications.Replace(std::move(specifications), profile.Bin(Analysis::MonteCarlo));
    return status::kOk;
  }
  // Evaluating a single expression does nothing here and always reports kOk.
  int Evaluate(EngineContext&, const std::string&, const std::string&) override { return status::kOk; }

 private:
  // Reports the text under the group that status::GroupOf gives for the code, and returns the code
  // itself as the run's status.
  static int Fail(EngineContext& context, int code, const std::string& text) {
    context.Text(status::GroupOf(code), text);
    return code;
  }
};

// Returns DBL_MAX unless there is exactly one result, so a missing or extra result fails the
// near-comparisons by far.
double OnlyResult(const CMonteSpecification& specification) {
  std::vector<double> results;
  specification.getResults(results);
  return results.size() == 1 ? results[0] : DBL_MAX;
}

// Swaps in SingleRunEngine for the Monte Carlo engine and sends two enabled measurements on
// response.sim. After one started run, it checks the codes and both values, then writes the
// profile and reopens it on a second server with default options.
TEST(SingleRun, TheFiltersCornerAndGainAreSimulatedEvaluatedAndKeptInTheProfile) {
  corvant::testing::TempDir folder;
  fs::path design = corvant::testing::ExampleFolder("sallen_key") / "sallen_key.cir";
  std::string profilePath =
      folder.WriteFile("filter.qxp", "{\"format\": 1, \"design\": \"" + design.string() +
                                         "\", \"simulationProfiles\": [\"response.sim\", \"step.sim\"]}")
          .string();
  ServerOptions options = DefaultServerOptions();
  options.engines = [] {
    EngineSet engines;
    engines.monteCarlo = std::make_unique<SingleRunEngine>();
    return engines;
  };
  auto server = CreateServer(options);
  ASSERT_EQ(server->OpenProfileFile(profilePath), 0);

  std::vector<CProfileData*> profiles;
  ASSERT_EQ(server->GetSimulationProfiles(profiles), 0);
  ASSERT_EQ(profiles.size(), 2u);
  short kind = -1;
  profiles[0]->kind(kind);
  EXPECT_EQ(kind, 2) << "response.sim is an AC profile";
  std::vector<std::string> parts;
  ASSERT_EQ(server->GetDesignProperties()->GetParts(parts), 0);
  EXPECT_EQ(parts.back(), "PARAM") << "the .param parameters are the parameter part";

  std::vector<std::unique_ptr<CMonteSpecification>> sent;
  // Both measurements name response.sim, so only that profile is simulated. step.sim is never
  // named and never runs.
  for (const char* measurement : {"HighCutoff(V(out),3)", "GainAt(V(out),100)"}) {
    sent.push_back(std::make_unique<CMonteSpecification>());
    sent.back()->setState(true);
    sent.back()->setProfileName("response.sim");
    sent.back()->setName(measurement);
  }
  IQXMonteCarloController* monteCarlo = server->GetMonteCarloController();
  ASSERT_EQ(monteCarlo->SetSpecifications({sent[0].get(), sent[1].get()}), 0);
  CallbackRecorder recorder;
  monteCarlo->SetProgressCallback(&CallbackRecorder::OnProgress, &recorder);
  monteCarlo->SetTextCallback(&CallbackRecorder::OnText, &recorder);
  ASSERT_EQ(monteCarlo->Start(1, 0), 0);
  ASSERT_TRUE(recorder.WaitFor(status::kComplete));
  // 10609 comes from Run; the other two codes are sent outside the engine's Run.
  EXPECT_EQ(recorder.CodeList(), (std::vector<int>{10103, 10609, 10119})) << ::testing::PrintToString(recorder.texts);

  std::vector<CMonteSpecification*> results;
  ASSERT_EQ(monteCarlo->GetSpecifications(results), 0);
  ASSERT_EQ(results.size(), 2u);
  // The tolerance is 0.5% of 1125.4, so any value within about 5.63 of it passes.
  EXPECT_NEAR(OnlyResult(*results[0]), 1125.4, 1125.4 * 0.005) << "f0 = 1 / (2 pi sqrt(R1 R2 C1 C2))";
  EXPECT_NEAR(OnlyResult(*results[1]), 0.0, 0.01) << "the pass band's gain is 0 dB";

  ASSERT_EQ(server->WriteProfile(nullptr), 0);
  // The reader shares only the file, so the exact equality below shows the result survives writing
  // and reading without rounding.
  auto reader = CreateServer(DefaultServerOptions());
  ASSERT_EQ(reader->OpenProfileFile(profilePath), 0);
  std::vector<CMonteSpecification*> reread;
  ASSERT_EQ(reader->GetMonteCarloController()->GetSpecifications(reread), 0);
  ASSERT_EQ(reread.size(), 2u);
  EXPECT_EQ(OnlyResult(*reread[0]), OnlyResult(*results[0])) << "the run's values are kept exactly";
}

// A run whose simulation never ends: its worker was asked to hang.
class HangingEngine : public Engine {
 public:
  // The deck carries a test marker line for a pool made with testHooks. Progress 10601 goes out
  // before RunAll, so the test knows the simulation has started.
  int Run(EngineContext& context) override {
    SimJob job;
    job.deck = "hanging run\n*corvant-test hang\nV1 1 0 1\nR1 1 0 1k\n.op\n.end\n";
    job.kind = AnalysisKind::OperatingPoint;
    context.Progress(10601, 0);
    RunAll(*context.Simulator(), std::span(&job, 1), &context.StopFlag());
    return status::kOk;
  }
};

// Starts a hanging optimizer run, captures its worker process ids, then destroys the server. This
// must finish in time, free the pool, and leave none of the workers in existence.
TEST(SingleRun, DeletingTheServerDuringASimulationEndsItAndLeavesNoWorker) {
  corvant::testing::TempDir folder;
  std::string profilePath = folder.WriteFile("run.qxp", "{\"format\": 1}").string();
  // The engine's thread makes the pool; the test looks at it from its own.
  std::mutex poolMutex;
  // A weak_ptr lets the test watch the pool without keeping it alive; expired() after the reset
  // shows the pool was destroyed.
  std::weak_ptr<SimulatorPool> pool;
  ServerOptions options = DefaultServerOptions();
  options.simulator = [&] {
    SimulatorPoolOptions poolOptions;
    poolOptions.workers = 1;
    poolOptions.testHooks = true;
    auto made = std::make_shared<SimulatorPool>(poolOptions);
    // The factory runs on the engine's thread, so the assignment is guarded by the same mutex the
    // test reads under.
    std::lock_guard lock(poolMutex);
    pool = made;
    return made;
  };
  options.engines = [] {
    EngineSet engines;
    engines.optimizer = std::make_unique<HangingEngine>();
    return engines;
  };
  auto server = CreateServer(options);
  ASSERT_EQ(server->OpenProfileFile(profilePath), 0);
  CallbackRecorder recorder;
  server->GetOptimizerController()->SetProgressCallback(&CallbackRecorder::OnProgress, &recorder);
  ASSERT_EQ(server->GetOptimizerController()->Start(1, 0), 0);
  ASSERT_TRUE(recorder.WaitFor(10601));
  std::vector<pid_t> workers;
  // Polls up to 1000 times with a 5 ms sleep (about 5 s) until the pool is made and reports its
  // workers.
  for (int attempt = 0; attempt < 1000 && workers.empty(); ++attempt) {
    std::unique_lock lock(poolMutex);
    if (auto running = pool.lock()) workers = running->WorkerProcessIds();
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(workers.empty()) << "the hanging run has its worker";

  EXPECT_TRUE(FinishesInTime([&] { server.reset(); }));
  std::lock_guard lock(poolMutex);
  EXPECT_TRUE(pool.expired());
  for (pid_t worker : workers) {
    // Signal 0 only checks that the process exists. A zombie would still be found, so -1 with
    // ESRCH means the worker ended and was reaped.
    EXPECT_EQ(::kill(worker, 0), -1) << "worker " << worker << " is gone, and reaped";
    EXPECT_EQ(errno, ESRCH);
  }
}

}  // namespace
}  // namespace corvant::server
