// The shipped example profiles, opened as a user opens them and run through
// the real server and simulator pool: every analysis a profile is set up for
// runs to its end and gives the numbers examples/README.md works out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/core/ServerOptions.h"
#include "server/engines/common/ValueText.h"
#include "server/interface/IQXServer.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {
namespace {

using testing::CallbackRecorder;

constexpr const char* kFilterCorner = "HighCutoff(V(out),3)";
constexpr const char* kOvershoot = "Overshoot(V(out))";
constexpr const char* kAmplifierGain = "GainAt(V(out),1k)";
constexpr const char* kAmplifierCorner = "HighCutoff(V(out),3)";

double Number(const std::string& text) { return ReadValueText(text).value_or(NAN); }

// A copy of one example folder (runs write their data beside the profile)
// with its profile open on a server of the default options.
class ExampleProfile {
 public:
  explicit ExampleProfile(const std::string& example) {
    platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    corvant::testing::CopyExample(example, folder_ / example);
    server_ = CreateServer(DefaultServerOptions());
    const auto profile = folder_ / example / (example + ".qxp");
    opened_ = server_->OpenProfileFile(profile.string());
  }

  int Opened() const { return opened_; }
  IQXServer& Server() { return *server_; }

  // Starts the controller's analysis and waits (bounded) for its end.
  template <class Controller>
  bool RunToEnd(Controller& controller) {
    controller.SetProgressCallback(&CallbackRecorder::OnProgress, &recorder_);
    controller.SetTextCallback(&CallbackRecorder::OnText, &recorder_);
    const bool ended = controller.Start(1, 0) == 0 && recorder_.WaitFor(status::kComplete);
    controller.SetProgressCallback(nullptr, nullptr);
    controller.SetTextCallback(nullptr, nullptr);
    return ended;
  }
  std::string Texts() { return ::testing::PrintToString(recorder_.texts); }
  std::vector<int> Codes() { return recorder_.CodeList(); }

  // The relative sensitivity of every part value ("R1.r") for the measurement.
  std::map<std::string, double> Relative(const char* profile, const char* measurement) {
    std::vector<CSensParameter*> list;
    EXPECT_EQ(server_->GetSensitivityController()->GetResults(profile, measurement, list), 0) << measurement;
    std::map<std::string, double> relative;
    for (const CSensParameter* parameter : list) {
      std::string refDes, name, text;
      parameter->refDes(refDes);
      parameter->paramName(name);
      parameter->relSens(text);
      relative[refDes + "." + name] = Number(text);
    }
    return relative;
  }
  // The statistics of the Monte Carlo specification named so.
  CMonteSpecification* MonteCarlo(const char* measurement) {
    std::vector<CMonteSpecification*> list;
    EXPECT_EQ(server_->GetMonteCarloController()->GetSpecifications(list), 0);
    for (CMonteSpecification* specification : list) {
      std::string name;
      specification->name(name);
      if (name == measurement) return specification;
    }
    return nullptr;
  }
  // The optimizer's best value of its first goal and of each parameter.
  std::pair<double, std::vector<double>> Best() {
    std::vector<COptSpecification*> specifications;
    std::vector<COptParameter*> parameters;
    EXPECT_EQ(server_->GetOptimizerController()->GetSpecifications(specifications, 1000, false), 0);
    EXPECT_EQ(server_->GetOptimizerController()->GetParameters(parameters, 1000), 0);
    std::string text;
    if (!specifications.empty()) specifications[0]->current(text);
    std::pair<double, std::vector<double>> best{Number(text), {}};
    for (const COptParameter* parameter : parameters) {
      parameter->current(text);
      best.second.push_back(Number(text));
    }
    return best;
  }
  // Every smoke result row by "<part> <rating>", with its status text.
  std::map<std::string, CSmokeResultsData*> Smoke(const char* profile) {
    char text[1024] = {};
    EXPECT_EQ(server_->GetSmokeController()->Run(profile, text, sizeof text, "standard.drt"), 0) << text;
    std::vector<CSmokeResultsData*> list;
    EXPECT_EQ(server_->GetSmokeController()->GetResults(list), 0);
    std::map<std::string, CSmokeResultsData*> rows;
    for (CSmokeResultsData* row : list) {
      std::string refDes, keyword;
      row->getRefDes(refDes);
      row->getKeyword(keyword);
      rows[refDes + " " + keyword] = row;
      owned_.emplace_back(row);
    }
    return rows;
  }

 private:
  struct Deleter {
    void operator()(CSmokeResultsData* row) const { row->deleteObject(); }
  };
  corvant::testing::ScopedEnvironment environment_;
  corvant::testing::TempDir folder_;
  std::unique_ptr<IQXServer> server_;
  int opened_ = -1;
  CallbackRecorder recorder_;
  std::vector<std::unique_ptr<CSmokeResultsData, Deleter>> owned_;
};

class SallenKeyProfile : public ::testing::Test {
 protected:
  ExampleProfile example{"sallen_key"};
  void SetUp() override { ASSERT_EQ(example.Opened(), 0); }
};

TEST_F(SallenKeyProfile, SensitivityOfTheCornerAndTheOvershootToTheFilterParts) {
  ASSERT_TRUE(example.RunToEnd(*example.Server().GetSensitivityController())) << example.Texts();
  // f3dB moves with R1 and R2 by -1/2 each and with C2 by -1 (Q moves too).
  auto corner = example.Relative("response.sim", kFilterCorner);
  EXPECT_NEAR(corner["R1.r"], -0.5, 0.005);
  EXPECT_NEAR(corner["R2.r"], -0.5, 0.005);
  EXPECT_NEAR(corner["C1.c"], 0.0, 0.005);
  EXPECT_NEAR(corner["C2.c"], -1.0, 0.005);
  // The overshoot depends on Q alone, d ln(overshoot) / d ln Q = 2 pi at
  // Q = 0.7071, and Q moves by +1/2 with C1, -1/2 with C2, not with R1 = R2.
  auto overshoot = example.Relative("step.sim", kOvershoot);
  EXPECT_NEAR(overshoot["C1.c"], M_PI, 0.1);
  EXPECT_NEAR(overshoot["C2.c"], -M_PI, 0.1);
  EXPECT_NEAR(overshoot["R1.r"], 0.0, 0.05);
}

TEST_F(SallenKeyProfile, MonteCarloSpreadOfTheCornerFollowsThePartTolerances) {
  ASSERT_TRUE(example.RunToEnd(*example.Server().GetMonteCarloController())) << example.Texts();
  CMonteSpecification* corner = example.MonteCarlo(kFilterCorner);
  ASSERT_NE(corner, nullptr);
  std::string mean, stdDev;
  corner->mean(mean);
  corner->stdDev(stdDev);
  EXPECT_NEAR(Number(mean), 1125.4, 1125.4 * 0.01);
  // Tolerances at three sigma: 1 % resistors, 5 % capacitors. With the
  // relative sensitivities -1/2, -1/2, 0, -1 the corner's relative sigma is
  // sqrt(2 (0.5 * 0.333 %)^2 + (1.667 %)^2) = 1.683 %: 18.9 Hz. A hundred
  // runs estimate it within about 7 %.
  EXPECT_NEAR(Number(stdDev), 18.9, 18.9 * 0.25);
}

TEST_F(SallenKeyProfile, TheOptimizerMovesTheCornerToItsGoal) {
  ASSERT_TRUE(example.RunToEnd(*example.Server().GetOptimizerController())) << example.Texts();
  auto [corner, values] = example.Best();
  EXPECT_NEAR(corner, 1500, 1.5) << example.Texts();
  ASSERT_EQ(values.size(), 2u);
  // The corner follows 1 / sqrt(R1 R2): the product fell by (1125.4 / 1500)^2.
  EXPECT_NEAR(values[0] * values[1] / 1e8, std::pow(1125.4 / 1500, 2), 0.01);
}

TEST_F(SallenKeyProfile, TheSmokeCheckOfTheStepResponseFindsNothingNearItsLimits) {
  auto rows = example.Smoke("step.sim");
  ASSERT_TRUE(rows.count("RL PDM")) << "the load's power rating";
  for (const auto& [name, row] : rows) {
    std::string status;
    row->getErrorString(status);
    EXPECT_EQ(status, "") << name;
  }
  // The load's peak power is the output's peak squared over 10k: 1.0432^2 / 10k.
  double peak = 0;
  rows["RL PDM"]->getPeakValue(peak);
  EXPECT_NEAR(peak, 1.0432 * 1.0432 / 10e3, 1e-6);
}

TEST_F(SallenKeyProfile, TheSweepOfR1GivesTheCornerAtEachValue) {
  IQXPPlotController& sweep = *example.Server().GetPPlotController();
  ASSERT_EQ(sweep.PrepareSweeps(), 0);
  ASSERT_TRUE(example.RunToEnd(sweep)) << example.Texts();
  std::vector<double> resistances, corners;
  ASSERT_EQ(sweep.GetRunValues("R1::r", resistances), 0);
  ASSERT_EQ(sweep.GetRunValues(std::string("response.sim::") + kFilterCorner, corners), 0);
  ASSERT_EQ(resistances, (std::vector<double>{5e3, 10e3, 20e3, 40e3}));
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_NEAR(corners[1], 1125.4, 1125.4 * 0.005);
  for (std::size_t run = 1; run < corners.size(); ++run) EXPECT_LT(corners[run], corners[run - 1]) << run;
}

class AmplifierProfile : public ::testing::Test {
 protected:
  ExampleProfile example{"ce_amplifier"};
  void SetUp() override { ASSERT_EQ(example.Opened(), 0); }
};

TEST_F(AmplifierProfile, TheUpperCornerMovesAsOneOverTheCollectorCapacitance) {
  ASSERT_TRUE(example.RunToEnd(*example.Server().GetSensitivityController())) << example.Texts();
  // fH = 1 / (2 pi (RC || RL || ro) CL), a little short of -1 per relative
  // change of CL: the transistor's own capacitances share the collector.
  EXPECT_NEAR(example.Relative("gain.sim", kAmplifierCorner)["CL.c"], -0.985, 0.015);
}

TEST_F(AmplifierProfile, MonteCarloGainStaysNearTheHandValue) {
  ASSERT_TRUE(example.RunToEnd(*example.Server().GetMonteCarloController())) << example.Texts();
  CMonteSpecification* gain = example.MonteCarlo(kAmplifierGain);
  ASSERT_NE(gain, nullptr);
  std::string mean;
  gain->mean(mean);
  EXPECT_NEAR(Number(mean), 44.02, 0.3);
}

TEST_F(AmplifierProfile, TheOptimizerSetsTheCollectorCapacitanceForItsCorner) {
  ASSERT_TRUE(example.RunToEnd(*example.Server().GetOptimizerController())) << example.Texts();
  auto [corner, values] = example.Best();
  EXPECT_NEAR(corner, 40e3, 40.0) << example.Texts();
  ASSERT_EQ(values.size(), 1u);
  // (CL + 4.5 pF) scales by 51.1 / 40.
  EXPECT_NEAR(values[0], 1.0045e-9 * 51.1 / 40 - 4.5e-12, 0.02e-9);
}

TEST_F(AmplifierProfile, TheSmokeCheckOfTheSineRunFindsNothingNearItsLimits) {
  auto rows = example.Smoke("sine.sim");
  ASSERT_TRUE(rows.count("Q1 IC"));
  for (const auto& [name, row] : rows) {
    std::string status;
    row->getErrorString(status);
    EXPECT_EQ(status, "") << name;
  }
  // The collector current averages the bias, 1.381 mA.
  double average = 0;
  rows["Q1 IC"]->getAverageValue(average);
  EXPECT_NEAR(average, 1.381e-3, 0.02e-3);
}

TEST_F(AmplifierProfile, TheSweepOfTheEmitterResistorLowersTheGain) {
  IQXPPlotController& sweep = *example.Server().GetPPlotController();
  ASSERT_EQ(sweep.PrepareSweeps(), 0);
  ASSERT_TRUE(example.RunToEnd(sweep)) << example.Texts();
  std::vector<double> gains;
  ASSERT_EQ(sweep.GetRunValues(std::string("gain.sim::") + kAmplifierGain, gains), 0);
  ASSERT_EQ(gains.size(), 4u);
  // The bias current, and with it gm, falls as RE grows.
  for (std::size_t run = 1; run < gains.size(); ++run) EXPECT_LT(gains[run], gains[run - 1]) << run;
  EXPECT_NEAR(gains[1], 44.02, 0.05) << "RE = 1k, the design's own";
}

}  // namespace
}  // namespace corvant::server
