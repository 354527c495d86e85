/*
 * Runs the circuits shipped as examples through a shared simulator pool and checks the results
 * against values worked out by hand: a Sallen-Key filter's frequency and step response, a
 * common-emitter amplifier's gain, band edges and bias, and the tolerance and rating properties
 * read from that amplifier's netlist. One pool is created for the whole suite and deleted after
 * it. Each test gets its own fixture, so `design_` holds only the design that test's `Run` read.
 * `Run` validates every profile in the example's folder, but only the named one is simulated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/testing/Examples.h"
#include "server/design/DeckBuilder.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server {
namespace {

std::filesystem::path Example(const char* name) { return testing::ExampleFolder(name); }

// Magnitude in decibels, 20·log10|value|: a magnitude of 10 gives 20 dB, and 1/√2 gives about
// -3.01 dB.
double Db(std::complex<double> value) { return 20 * std::log10(std::abs(value)); }

// The index of the scale point nearest to x.
std::size_t Nearest(const WaveformVector& scale, double x) {
  // The comparator orders points by their distance from x, so the minimum is the closest point. On
  // a tie, `min_element` keeps the earlier index.
  auto it = std::min_element(scale.real.begin(), scale.real.end(),
                             [x](double a, double b) { return std::abs(a - x) < std::abs(b - x); });
  return static_cast<std::size_t>(it - scale.real.begin());
}

class ExamplesTest : public ::testing::Test {
 protected:
  // Created once per suite, so the tests share the pool's workers rather than starting them again
  // for each test.
  static void SetUpTestSuite() { pool_ = new SimulatorPool(); }
  static void TearDownTestSuite() {
    delete pool_;
    pool_ = nullptr;
  }

  // Reads the design and every one of its profiles, and runs the named one.
  SimOutcome Run(const char* folder, const char* netlist, const char* profileName,
                 const std::vector<std::string>& vectors) {
    std::string error;
    EXPECT_TRUE(design_.Read(Example(folder) / netlist, error)) << error;
    SimulationProfile chosen;
    // Every profile is read and has its measurements file checked, even those not run, so a broken
    // profile anywhere in the example fails the test.
    for (const auto& file : FindSimulationProfiles(Example(folder))) {
      SimulationProfile profile;
      EXPECT_TRUE(ReadSimulationProfile(file, profile, error)) << error;
      EXPECT_TRUE(std::filesystem::exists(profile.MeasurementsPath())) << profile.MeasurementsPath();
      if (profile.name == profileName) chosen = profile;
    }
    // `chosen` stays default-built when no profile has the name, and this check reports that case.
    EXPECT_EQ(chosen.name, profileName);
    std::vector<SimJob> jobs(1);
    EXPECT_TRUE(BuildDeck(design_, chosen, {}, vectors, jobs[0], error)) << error;
    std::vector<SimOutcome> outcomes = RunAll(*pool_, jobs);
    EXPECT_EQ(outcomes.size(), 1u);
    // Gives back a default outcome, rather than indexing an empty vector, when the pool returned
    // nothing.
    return outcomes.empty() ? SimOutcome{} : std::move(outcomes[0]);
  }

  static SimulatorPool* pool_;
  Design design_;
};

SimulatorPool* ExamplesTest::pool_ = nullptr;

TEST_F(ExamplesTest, TheFilterCornerIsWhereRAndCPutIt) {
  SimOutcome outcome = Run("sallen_key", "sallen_key.cir", "response", {"v(out)"});
  ASSERT_TRUE(outcome.Ok()) << outcome.error;
  const WaveformVector& frequency = outcome.waveforms.scale;
  const WaveformVector* out = outcome.waveforms.Find("v(out)");
  ASSERT_NE(out, nullptr);
  // f0 = 1 / (2 pi sqrt(R1 R2 C1 C2)); a Butterworth response is 1/sqrt(1 + (f/f0)^4) in magnitude.
  const double f0 = 1 / (2 * std::numbers::pi * std::sqrt(10e3 * 10e3 * 20e-9 * 10e-9));
  EXPECT_NEAR(f0, 1125.4, 0.05);
  for (std::size_t i = 0; i < frequency.real.size(); ++i) {
    double expected = -10 * std::log10(1 + std::pow(frequency.real[i] / f0, 4));
    EXPECT_NEAR(Db(out->At(i)), expected, 0.01) << frequency.real[i] << " Hz";
  }
}

TEST_F(ExamplesTest, TheFilterStepOvershootsByEToTheMinusPi) {
  SimOutcome outcome = Run("sallen_key", "sallen_key.cir", "step", {"v(out)"});
  ASSERT_TRUE(outcome.Ok()) << outcome.error;
  const std::vector<double>& out = outcome.waveforms.Find("v(out)")->real;
  auto peak = std::max_element(out.begin(), out.end());
  // e^-π is about 0.0432, so the peak should be about 1.0432.
  EXPECT_NEAR(*peak, 1 + std::exp(-std::numbers::pi), 5e-4);
  // The time of the peak is expected at π/5000, about 628.3 µs.
  EXPECT_NEAR(outcome.waveforms.scale.real[static_cast<std::size_t>(peak - out.begin())], std::numbers::pi / 5000, 5e-6);
}

TEST_F(ExamplesTest, TheAmplifierGainAndCornersAreTheHandComputedOnes) {
  SimOutcome outcome = Run("ce_amplifier", "ce_amplifier.cir", "gain", {"v(out)", "i(q1:c)"});
  ASSERT_TRUE(outcome.Ok()) << outcome.error;
  const WaveformVector& frequency = outcome.waveforms.scale;
  const WaveformVector* out = outcome.waveforms.Find("v(out)");
  EXPECT_NEAR(Db(out->At(Nearest(frequency, 1e3))), 44.1, 0.3);
  // The -3 dB points, 3 dB below the peak, within a step of the sweep (20 a decade).
  std::vector<double> db;
  for (std::size_t i = 0; i < frequency.real.size(); ++i) db.push_back(Db(out->At(i)));
  // 3.0103 dB is 10·log10(2), the half-power drop below the highest gain in the sweep.
  double level = *std::max_element(db.begin(), db.end()) - 3.0103;
  auto above = std::find_if(db.begin(), db.end(), [level](double g) { return g >= level; });
  // `above` is the first point inside the band and `after` is the first point past it, so `low`
  // lies at or above the lower corner and `high` lies above the upper one.
  auto after = std::find_if(above, db.end(), [level](double g) { return g < level; });
  ASSERT_TRUE(above != db.end() && after != db.end());
  // One sweep step is a ratio of about 1.122. The lower window therefore runs from 85 Hz to about
  // 107 Hz (two steps), and the upper window from about 46.3 kHz to 58.3 kHz.
  double step = std::pow(10.0, 1.0 / 20);
  double low = frequency.real[static_cast<std::size_t>(above - db.begin())];
  double high = frequency.real[static_cast<std::size_t>(after - db.begin())];
  EXPECT_TRUE(low >= 85 && low <= 85 * step * step) << low;
  EXPECT_TRUE(high >= 52e3 / step && high <= 52e3 * step) << high;
}

TEST_F(ExamplesTest, TheAmplifierBiasAndItsPropertiesAreRead) {
  SimOutcome outcome = Run("ce_amplifier", "ce_amplifier.cir", "sine", {"v(coll)", "i(q1:c)", "i(vcc)"});
  ASSERT_TRUE(outcome.Ok()) << outcome.error;
  const std::vector<double>& collector = outcome.waveforms.Find("i(q1:c)")->real;
  // The collector current's first sample is taken as the operating point.
  EXPECT_NEAR(collector.front(), 1.379e-3, 0.02e-3) << "the bias point the README computes";
  for (const DesignPart& part : design_.Parts()) {
    // The load's tolerance is its parameter's.
    bool varied = (part.kind == 'R' || part.kind == 'C') && part.reference != "RL";
    EXPECT_EQ(part.properties.tolerance.has_value(), varied) << part.reference;
    bool powerRated = part.kind == 'R' || part.kind == 'Q';
    EXPECT_EQ(part.properties.FindRating("PDM") != nullptr, powerRated) << part.reference;
  }
  EXPECT_TRUE(design_.FindParameter("rload")->properties.tolerance);
  EXPECT_EQ(design_.FindPart("CE")->properties.tolerance->distribution, ToleranceDistribution::Uniform);
  EXPECT_EQ(design_.FindModel("qgp_npn")->type, "npn");
}

}  // namespace
}  // namespace corvant::server
