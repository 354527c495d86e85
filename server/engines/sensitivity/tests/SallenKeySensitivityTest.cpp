// The sensitivity analysis end to end: the Sallen-Key example's response
// through the real server and simulator pool. Its natural frequency
// f0 = 1 / (2 pi sqrt(R1 R2 C1 C2)) moves by -1/2 per relative change of each
// of the four. Its -3 dB corner equals f0 only while Q = 0.7071, and
// Q = sqrt(R1 R2 C1 C2) / (C2 (R1 + R2)) moves with C1 (+1/2) and C2 (-1/2)
// but not with R1 or R2 (they are equal); at Q = 1/sqrt(2) the corner moves
// as Q itself (d ln f3dB / d ln Q = 1 / (2 Q^2) = 1), so its relative
// sensitivities are -1/2 to R1 and R2, 0 to C1 and -1 to C2. With both
// resistors set by one parameter r and both capacitors by one parameter c
// (C1 = 2c keeps Q), the corner moves as 1/(r c): -1 to each.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/core/ServerOptions.h"
#include "server/engines/common/ValueText.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {
namespace {

using testing::CallbackRecorder;

constexpr const char* kCorner = "HighCutoff(V(out),3)";
constexpr const char* kNatural = "XatNthY(P(V(out)),-90,1)";

// A server with a profile of the design at 1 % variation and both
// measurements of its response profile, run to its end.
class FilterSensitivity {
 public:
  explicit FilterSensitivity(const std::string& design) {
    std::string profile = folder_.WriteFile("filter.qxp", "{\"format\": 1, \"design\": \"" + design +
                                                              "\", \"simulationProfiles\": [\"response.sim\"]}")
                              .string();
    server_ = CreateServer(DefaultServerOptions());
    EXPECT_EQ(server_->OpenProfileFile(profile), 0);
    CSensSettings settings;
    settings.setSensVar("1");
    EXPECT_EQ(server_->SetSensitivitySettings(&settings), 0);
    std::vector<std::unique_ptr<CSensSpecification>> owned;
    for (const char* measurement : {kCorner, kNatural}) {
      owned.push_back(std::make_unique<CSensSpecification>());
      owned.back()->setState(true);
      owned.back()->setProfileName("response.sim");
      owned.back()->setName(measurement);
    }
    IQXSensitivityController* controller = Controller();
    EXPECT_EQ(controller->SetSpecifications({owned[0].get(), owned[1].get()}), 0);
    controller->SetProgressCallback(&CallbackRecorder::OnProgress, &recorder_);
    controller->SetTextCallback(&CallbackRecorder::OnText, &recorder_);
    EXPECT_EQ(controller->Start(1, 0), 0);
    EXPECT_TRUE(recorder_.WaitFor(status::kComplete));
  }

  IQXSensitivityController* Controller() { return server_->GetSensitivityController(); }
  CallbackRecorder& Recorder() { return recorder_; }

  // The relative sensitivity of every parameter ("R1.r", "PARAM.c") for the measurement.
  std::map<std::string, double> Relative(const char* measurement) {
    std::vector<CSensParameter*> list;
    EXPECT_EQ(Controller()->GetResults("response.sim", measurement, list), 0) << measurement;
    std::map<std::string, double> relative;
    for (const CSensParameter* parameter : list) {
      std::string refDes, name, text;
      parameter->refDes(refDes);
      parameter->paramName(name);
      parameter->relSens(text);
      relative[refDes + "." + name] = ReadValueText(text).value_or(NAN);
    }
    return relative;
  }

 private:
  corvant::testing::TempDir folder_;
  std::unique_ptr<IQXServer> server_;
  CallbackRecorder recorder_;
};

TEST(SallenKeySensitivity, TheCornerAndTheNaturalFrequencyMoveWithTheFilterPartsAsWorkedOutByHand) {
  FilterSensitivity run((corvant::testing::ExampleFolder("sallen_key") / "sallen_key.cir").string());
  IQXSensitivityController* controller = run.Controller();
  CallbackRecorder& recorder = run.Recorder();
  // R1, R2, C1, C2, EOP, RL and vstep each twice, and the nominal run; VIN's
  // DC value of 0 is left out.
  EXPECT_EQ(recorder.codes[2].value, 15) << ::testing::PrintToString(recorder.texts);

  auto f3 = run.Relative(kCorner);
  EXPECT_NEAR(f3["R1.r"], -0.5, 0.005);
  EXPECT_NEAR(f3["R2.r"], -0.5, 0.005);
  EXPECT_NEAR(f3["C1.c"], 0.0, 0.005);
  EXPECT_NEAR(f3["C2.c"], -1.0, 0.005);
  EXPECT_NEAR(f3["RL.r"], 0.0, 0.005) << "the follower drives the load";
  auto f0 = run.Relative(kNatural);
  for (const char* part : {"R1.r", "R2.r", "C1.c", "C2.c"}) EXPECT_NEAR(f0[part], -0.5, 0.005) << part;

  std::vector<CSensSpecification*> specifications;
  ASSERT_EQ(controller->GetSpecifications(specifications), 0);
  std::string nominal;
  specifications[0]->nominal(nominal);
  EXPECT_NEAR(ReadValueText(nominal).value_or(0), 1125.4, 1125.4 * 0.005);
}

TEST(SallenKeySensitivity, ScalingBothResistorsOrBothCapacitorsMovesTheCornerAsOneOverIt) {
  corvant::testing::TempDir folder;
  corvant::testing::CopyExampleFiles("sallen_key", folder.Path(), {"response.sim", "response.vtl"});
  std::string design = folder.WriteFile("scaled.cir",
                                        "Sallen-Key low-pass, resistors and capacitors by two parameters\n"
                                        ".param r=10k c=10n\n"
                                        "VIN in 0 dc 0 ac 1\n"
                                        "R1 in a {r}\n"
                                        "R2 a b {r}\n"
                                        "C1 a out {2*c}\n"
                                        "C2 b 0 {c}\n"
                                        "EOP out 0 b out 100k\n")
                           .string();
  FilterSensitivity run(design);
  auto relative = run.Relative(kCorner);
  EXPECT_NEAR(relative["PARAM.r"], -1.0, 0.005);
  EXPECT_NEAR(relative["PARAM.c"], -1.0, 0.005);
  EXPECT_NEAR(relative["R1.r"], -0.5, 0.005) << "one resistor alone";
  bool said = false;
  for (const std::string& text : run.Recorder().texts) said = said || text.find("\"C1.c\" as its value is defined as an expression") != std::string::npos;
  EXPECT_TRUE(said) << "C1 = {2*c} cannot be moved on its own";
}

}  // namespace
}  // namespace corvant::server
