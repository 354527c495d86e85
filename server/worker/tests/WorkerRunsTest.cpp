/*
 * Runs a 1 ms RC low-pass through a two-worker simulator pool under transient, AC and DC profiles,
 * and compares the results with closed-form answers. It also checks which vectors come back when
 * none are asked for, and how simulator errors and missing vectors are reported. A second group of
 * tests runs a one-worker pool. There it checks that runs applying values to a kept circuit match
 * fresh loads of decks with those values, and that measurements can be computed in the worker
 * without sending waveforms back. `SetUp` writes and reads the netlist anew for each test.
 * `RunProfile` parses a profile, builds one job and runs it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "platform/testing/Sandbox.h"
#include "server/design/DeckBuilder.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server {
namespace {

// A first-order RC low-pass: tau = R C = 1 ms, corner 1 / (2 pi tau) = 159.15 Hz.
constexpr const char* kRcNetlist = R"(RC low-pass
VIN in 0 dc 0 ac 1 pulse(0 1 0 1n 1n 1 2)
R1 in out 1k ;@ tol=1% pdm=0.25
C1 out 0 1u ;@ tol=5%
)";
constexpr double kTau = 1e-3;

class WorkerRunsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SimulatorPoolOptions options;
    // Two workers, so that a worker retiring after an error still leaves runs somewhere to go.
    options.workers = 2;
    pool_ = new SimulatorPool(options);
  }
  static void TearDownTestSuite() {
    delete pool_;
    pool_ = nullptr;
  }
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(design_.Read(dir_.WriteFile("rc.cir", kRcNetlist), error)) << error;
  }
  SimOutcome RunProfile(const std::string& profileText, const std::vector<std::string>& vectors,
                        const std::vector<ValueOverride>& overrides = {}) {
    SimulationProfile profile;
    std::string error;
    EXPECT_TRUE(ParseSimulationProfile(profileText, dir_ / "p.sim", profile, error)) << error;
    std::vector<SimJob> jobs(1);
    EXPECT_TRUE(BuildDeck(design_, profile, overrides, vectors, jobs[0], error)) << error;
    std::vector<SimOutcome> outcomes = RunAll(*pool_, jobs);
    EXPECT_EQ(outcomes.size(), 1u);
    return outcomes.empty() ? SimOutcome{} : std::move(outcomes[0]);
  }

  static SimulatorPool* pool_;
  testing::TempDir dir_;
  Design design_;
};

SimulatorPool* WorkerRunsTest::pool_ = nullptr;

TEST_F(WorkerRunsTest, TheStepResponseFollowsTheExponential) {
  SimOutcome outcome = RunProfile(".tran 10u 5m\n", {"v(out)", "v(in)", "i(vin)", "i(r1)"});
  ASSERT_TRUE(outcome.Ok()) << outcome.error;
  EXPECT_EQ(outcome.waveforms.kind, AnalysisKind::Transient);
  const WaveformVector& time = outcome.waveforms.scale;
  EXPECT_EQ(time.name, "time");
  EXPECT_NEAR(time.real.back(), 5e-3, 1e-12);
  // The upper-case name is found, so vector lookup is expected to ignore case.
  const WaveformVector* out = outcome.waveforms.Find("V(OUT)");
  const WaveformVector* in = outcome.waveforms.Find("v(in)");
  const WaveformVector* current = outcome.waveforms.Find("i(vin)");
  const WaveformVector* resistor = outcome.waveforms.Find("i(r1)");
  ASSERT_TRUE(out && in && current && resistor);
  ASSERT_EQ(out->real.size(), time.real.size());
  // Only every 25th time point is checked.
  for (std::size_t i = 0; i < time.real.size(); i += 25) {
    double t = time.real[i];
    // The expected curve starts 1 ns late, following the source's 1 ns rise time, so it is 0
    // before that point.
    double expected = t < 1e-9 ? 0.0 : 1 - std::exp(-(t - 1e-9) / kTau);
    EXPECT_NEAR(out->real[i], expected, 2e-3) << "at " << t;
    // The source's current flows into its + terminal: minus the resistor's.
    EXPECT_NEAR(current->real[i], -(in->real[i] - out->real[i]) / 1e3, 1e-9) << "at " << t;
    // R1's current is the source's current with its sign flipped.
    EXPECT_NEAR(resistor->real[i], -current->real[i], 1e-9) << "at " << t;
  }
  // The simulator's messages are kept even on a successful run.
  EXPECT_FALSE(outcome.messages.empty());
}

TEST_F(WorkerRunsTest, TheAcResponseHasItsCornerWhereRAndCPutIt) {
  SimOutcome outcome = RunProfile(".ac dec 10 1 100k\n", {"v(out)"});
  ASSERT_TRUE(outcome.Ok()) << outcome.error;
  const WaveformVector& frequency = outcome.waveforms.scale;
  EXPECT_EQ(frequency.name, "frequency");
  EXPECT_FALSE(frequency.IsComplex());
  // Ten points a decade over five decades, plus the endpoint, gives 51 points.
  ASSERT_EQ(frequency.real.size(), 51u);
  const WaveformVector* out = outcome.waveforms.Find("v(out)");
  ASSERT_TRUE(out && out->IsComplex());
  for (std::size_t i = 0; i < frequency.real.size(); ++i) {
    // H = 1/(1 + jωτ). At the 159.15 Hz corner this is 0.5 − 0.5j, whose magnitude is 1/√2.
    std::complex<double> expected = 1.0 / std::complex<double>(1, 2 * std::numbers::pi * frequency.real[i] * kTau);
    EXPECT_NEAR(std::abs(out->At(i) - expected), 0, 1e-6) << frequency.real[i];
  }
  // With R doubled the corner halves: at 79.58 Hz the gain is 1/sqrt(2).
  outcome = RunProfile(".ac lin 1 79.577 79.577\n", {"v(out)"}, {{"R1", "2k"}});
  ASSERT_TRUE(outcome.Ok()) << outcome.error;
  EXPECT_NEAR(std::abs(outcome.waveforms.Find("v(out)")->At(0)), std::sqrt(0.5), 1e-4);
}

TEST_F(WorkerRunsTest, ADcSweepIsScaledByItsSource) {
  SimOutcome outcome = RunProfile(".dc VIN 0 5 1\n", {"v(out)"});
  ASSERT_TRUE(outcome.Ok()) << outcome.error;
  EXPECT_EQ(outcome.waveforms.kind, AnalysisKind::Dc);
  EXPECT_EQ(outcome.waveforms.scale.name, "vin");
  // From 0 to 5 V in steps of 1 V gives six sweep points, and the scale is named after the swept
  // source.
  EXPECT_EQ(outcome.waveforms.scale.real, (std::vector<double>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(outcome.waveforms.Find("v(out)")->real, outcome.waveforms.scale.real) << "no DC current in C1";
}

TEST_F(WorkerRunsTest, NoVectorsAskedGivesEveryVectorByItsName) {
  SimOutcome outcome = RunProfile(".tran 100u 1m\n", {});
  ASSERT_TRUE(outcome.Ok()) << outcome.error;
  std::vector<std::string> names;
  for (const WaveformVector& vector : outcome.waveforms.vectors) names.push_back(vector.name);
  std::sort(names.begin(), names.end());
  // Only node voltages and source currents come back. R1's current is not included unless it is
  // asked for by name.
  EXPECT_EQ(names, (std::vector<std::string>{"i(vin)", "v(in)", "v(out)"}));
}

TEST_F(WorkerRunsTest, ASimulatorErrorFailsTheRunWithItsTextAndTheNextRunIsClean) {
  // ngspice gives up on itself over an unknown parameter: its worker answers
  // and then retires, and the runs after it go to a fresh one.
  for (int twice = 0; twice < 2; ++twice) {
    SimOutcome outcome = RunProfile(".tran 10u 1m\n", {"v(out)"}, {{"C1", "{undefined_parameter}"}});
    EXPECT_EQ(outcome.status, SimStatus::SimulationFailed);
    EXPECT_NE(outcome.error.find("undefined_parameter"), std::string::npos) << outcome.error;
    EXPECT_TRUE(outcome.waveforms.vectors.empty());
  }

  // A source value the simulator cannot read also fails the run.
  SimOutcome outcome = RunProfile(".tran 10u 1m\n", {"v(out)"}, {{"C1", "1u"}, {"VIN", "foo"}});
  EXPECT_EQ(outcome.status, SimStatus::SimulationFailed);
  EXPECT_FALSE(outcome.error.empty());

  // A vector the run lacks fails no run: the measurements that read it say so.
  outcome = RunProfile(".tran 10u 1m\n", {"v(out)", "v(nowhere)"});
  EXPECT_TRUE(outcome.Ok()) << outcome.error;
  EXPECT_NE(outcome.waveforms.Find("v(out)"), nullptr);
  EXPECT_EQ(outcome.waveforms.Find("v(nowhere)"), nullptr);

  // A plain run after all the failures must succeed, which shows the pool recovered.
  outcome = RunProfile(".tran 10u 1m\n", {"v(out)"});
  EXPECT_TRUE(outcome.Ok()) << outcome.error;
}

}  // namespace
}  // namespace corvant::server

namespace corvant::server {
namespace {

// A worker that keeps a deck's circuit loaded and sets each run's values in
// it gives what loading a deck with those values written in gives, whatever
// the runs before it changed: parameters (with the reset they need), parts,
// a part whose value is a parameter's, values put back and values left out.
TEST(KeptCircuits, EveryRunEqualsAFreshLoadOfItsValues) {
  testing::TempDir dir;
  Design design;
  std::string error;
  ASSERT_TRUE(design.Read(dir.WriteFile("rc.cir", "RC ladder\n.param rval=1k cval=1u\n"
                                                  "VIN in 0 dc 0 ac 1 pulse(0 1 0 1n 1n 1 2)\n"
                                                  "R1 in a {rval}\nC1 a 0 {cval}\nR2 a out 2k\nC2 out 0 470n\n"
                                                  "EB buf 0 out 0 2\nRL buf 0 1k\n"),
                          error))
      << error;
  SimulationProfile profile;
  ASSERT_TRUE(ParseSimulationProfile(".tran 20u 4m\n", dir / "p.sim", profile, error)) << error;
  // Each row is one run's overrides, applied in order to the same kept circuit. Empty rows at the
  // start and in the middle check that values changed earlier are put back. Rows that set `rval`
  // also set or reset parts that depend on it.
  const std::vector<std::vector<ValueOverride>> runs = {
      {},
      {{"R2", "3000"}},
      {{"rval", "2000"}, {"R2", "1500"}},
      {{"rval", "2000"}, {"C2", "1e-7"}, {"EB", "3"}},
      {{"R1", "500"}},
      {{"cval", "2e-6"}, {"VIN", "0.5"}},
      {},
      {{"RL", "10"}, {"rval", "700"}},
  };
  std::vector<SimJob> decks(runs.size()), changes(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    ASSERT_TRUE(BuildDeck(design, profile, runs[i], {"v(out)", "v(buf)"}, decks[i], error)) << error;
    std::vector<ValueOverride> inDeck;
    // Each kept-circuit job is built with no overrides; its changes are then filled in separately.
    ASSERT_TRUE(BuildDeck(design, profile, {}, {"v(out)", "v(buf)"}, changes[i], error)) << error;
    ASSERT_TRUE(BuildCircuitChanges(design, runs[i], changes[i].changes, inDeck, error)) << error;
    // Every override here is expected to be settable as a change to the loaded circuit, so none
    // need to be written into the deck.
    EXPECT_TRUE(inDeck.empty());
  }
  SimulatorPoolOptions options;
  // A single worker makes every kept run reuse one circuit in order, so any state left behind by
  // an earlier run would show up in a later one.
  options.workers = 1;
  SimulatorPool pool(options);
  std::vector<SimOutcome> fresh = RunAll(pool, decks), kept = RunAll(pool, changes);
  ASSERT_EQ(fresh.size(), runs.size());
  ASSERT_EQ(kept.size(), runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(fresh[i].Ok()) << fresh[i].error;
    ASSERT_TRUE(kept[i].Ok()) << kept[i].error;
    EXPECT_EQ(kept[i].waveforms.scale.real, fresh[i].waveforms.scale.real);
    for (const char* name : {"v(out)", "v(buf)"}) {
      ASSERT_NE(kept[i].waveforms.Find(name), nullptr);
      // The vectors must be exactly equal, not merely close, to a fresh load.
      EXPECT_EQ(kept[i].waveforms.Find(name)->real, fresh[i].waveforms.Find(name)->real) << name;
    }
  }
  // Guards against the comparison passing only because every run gave the same waveform.
  EXPECT_NE(fresh[0].waveforms.Find("v(out)")->real, fresh[1].waveforms.Find("v(out)")->real) << "the runs differ";
}

// The worker measures when asked, and leaves the vectors out when they are
// not wanted.
TEST(KeptCircuits, TheWorkerMeasuresAndSendsOnlyTheValues) {
  testing::TempDir dir;
  Design design;
  std::string error;
  ASSERT_TRUE(design.Read(dir.WriteFile("rc.cir", kRcNetlist), error)) << error;
  SimulationProfile profile;
  ASSERT_TRUE(ParseSimulationProfile(".tran 10u 5m\n", dir / "p.sim", profile, error)) << error;
  std::vector<SimJob> jobs(1);
  ASSERT_TRUE(BuildDeck(design, profile, {}, {"v(out)"}, jobs[0], error)) << error;
  // One good measurement, one empty string, one that reads a missing vector, and one that calls an
  // unknown function. Each one yields its own value entry, in the same order.
  jobs[0].measurements = {"Max(V(out))", "", "Max(V(nowhere))", "Nosuch(V(out))"};
  jobs[0].returnWaveforms = false;
  SimulatorPoolOptions options;
  options.workers = 1;
  SimulatorPool pool(options);
  std::vector<SimOutcome> outcomes = RunAll(pool, jobs);
  ASSERT_EQ(outcomes.size(), 1u);
  ASSERT_TRUE(outcomes[0].Ok()) << outcomes[0].error;
  EXPECT_TRUE(outcomes[0].waveforms.vectors.empty());
  ASSERT_EQ(outcomes[0].values.size(), 4u);
  EXPECT_TRUE(outcomes[0].values[0].ok) << outcomes[0].values[0].error;
  // By 5 ms, which is five time constants, the output has risen to 1 − e^-5, about 0.9933.
  EXPECT_NEAR(outcomes[0].values[0].value, 1 - std::exp(-5.0), 2e-3);
  EXPECT_FALSE(outcomes[0].values[1].ok);
  EXPECT_NE(outcomes[0].values[2].error.find("v(nowhere)"), std::string::npos) << outcomes[0].values[2].error;
  EXPECT_NE(outcomes[0].values[3].error.find("Nosuch"), std::string::npos) << outcomes[0].values[3].error;
}

}  // namespace
}  // namespace corvant::server
