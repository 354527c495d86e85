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
  const WaveformVector* out = outcome.waveforms.Find("V(OUT)");
  const WaveformVector* in = outcome.waveforms.Find("v(in)");
  const WaveformVector* current = outcome.waveforms.Find("i(vin)");
  const WaveformVector* resistor = outcome.waveforms.Find("i(r1)");
  ASSERT_TRUE(out && in && current && resistor);
  ASSERT_EQ(out->real.size(), time.real.size());
  for (std::size_t i = 0; i < time.real.size(); i += 25) {
    double t = time.real[i];
    double expected = t < 1e-9 ? 0.0 : 1 - std::exp(-(t - 1e-9) / kTau);
    EXPECT_NEAR(out->real[i], expected, 2e-3) << "at " << t;
    // The source's current flows into its + terminal: minus the resistor's.
    EXPECT_NEAR(current->real[i], -(in->real[i] - out->real[i]) / 1e3, 1e-9) << "at " << t;
    EXPECT_NEAR(resistor->real[i], -current->real[i], 1e-9) << "at " << t;
  }
  EXPECT_FALSE(outcome.messages.empty());
}

TEST_F(WorkerRunsTest, TheAcResponseHasItsCornerWhereRAndCPutIt) {
  SimOutcome outcome = RunProfile(".ac dec 10 1 100k\n", {"v(out)"});
  ASSERT_TRUE(outcome.Ok()) << outcome.error;
  const WaveformVector& frequency = outcome.waveforms.scale;
  EXPECT_EQ(frequency.name, "frequency");
  EXPECT_FALSE(frequency.IsComplex());
  ASSERT_EQ(frequency.real.size(), 51u);
  const WaveformVector* out = outcome.waveforms.Find("v(out)");
  ASSERT_TRUE(out && out->IsComplex());
  for (std::size_t i = 0; i < frequency.real.size(); ++i) {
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
  EXPECT_EQ(outcome.waveforms.scale.real, (std::vector<double>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(outcome.waveforms.Find("v(out)")->real, outcome.waveforms.scale.real) << "no DC current in C1";
}

TEST_F(WorkerRunsTest, NoVectorsAskedGivesEveryVectorByItsName) {
  SimOutcome outcome = RunProfile(".tran 100u 1m\n", {});
  ASSERT_TRUE(outcome.Ok()) << outcome.error;
  std::vector<std::string> names;
  for (const WaveformVector& vector : outcome.waveforms.vectors) names.push_back(vector.name);
  std::sort(names.begin(), names.end());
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

  SimOutcome outcome = RunProfile(".tran 10u 1m\n", {"v(out)"}, {{"C1", "1u"}, {"VIN", "foo"}});
  EXPECT_EQ(outcome.status, SimStatus::SimulationFailed);
  EXPECT_FALSE(outcome.error.empty());

  outcome = RunProfile(".tran 10u 1m\n", {"v(out)", "v(nowhere)"});
  EXPECT_EQ(outcome.status, SimStatus::SimulationFailed);
  EXPECT_NE(outcome.error.find("'v(nowhere)'"), std::string::npos) << outcome.error;

  outcome = RunProfile(".tran 10u 1m\n", {"v(out)"});
  EXPECT_TRUE(outcome.Ok()) << outcome.error;
}

}  // namespace
}  // namespace corvant::server
