// The parametric sweep as the program gets it, on the Sallen-Key example
// through the real worker pool: both resistors set by one parameter, whose
// sweep moves the corner frequency as 1/R.

#include <gtest/gtest.h>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "server/core/ServerOptions.h"
#include "server/engines/common/tests/EngineServer.h"

namespace corvant::server {
namespace {

// The example's netlist with R1 and R2 both {rval}.
std::string SharedResistorNetlist() {
  std::string netlist =
      corvant::testing::ReadFile(corvant::testing::ExampleFolder("sallen_key") / "sallen_key.cir");
  for (const char* part : {"R1 in a 10k", "R2 a b 10k"}) {
    std::size_t at = netlist.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    if (at != std::string::npos) netlist.replace(at + std::string(part).size() - 3, 3, "{rval}");
  }
  return netlist.insert(netlist.find('\n') + 1, ".param rval=10k\n");
}

TEST(SallenKeySweep, TheCornerFrequencyMovesAsOneOverR) {
  corvant::testing::TempDir folder;
  folder.WriteFile("filter/filter.cir", SharedResistorNetlist());
  folder.WriteFile("filter/response.sim",
                   corvant::testing::ReadFile(corvant::testing::ExampleFolder("sallen_key") / "response.sim"));
  const std::string profilePath =
      folder.WriteFile("filter/filter.qxp", "{\"format\": 1, \"design\": \"filter.cir\"}").string();
  auto server = CreateServer(DefaultServerOptions());
  ASSERT_EQ(server->OpenProfileFile(profilePath), 0);
  IQXPPlotController& controller = *server->GetPPlotController();

  CPplotParameter rval;
  rval.setRefDes("param");
  rval.setParamName("rval");
  rval.setSweepVariable("outer");
  rval.setSweepType(0);
  rval.setPoints("5k,10k,20k");
  ASSERT_EQ(controller.SetParameters({&rval}), 0);
  CPplotSpecification corner;
  corner.setProfileName("response.sim");
  corner.setName("highcutoff(v(out),3)");
  ASSERT_EQ(controller.SetSpecifications({&corner}), 0);
  ASSERT_EQ(controller.PrepareSweeps(), 0);

  testing::CallbackRecorder recorder;
  ASSERT_TRUE(testing::EngineServer::RunToEnd(controller, recorder)) << ::testing::PrintToString(recorder.texts);
  std::vector<double> resistances, corners;
  ASSERT_EQ(controller.GetRunValues("param::rval", resistances), 0);
  ASSERT_EQ(controller.GetRunValues("response.sim::highcutoff(v(out),3)", corners), 0);
  ASSERT_EQ(resistances, (std::vector<double>{5e3, 10e3, 20e3}));
  ASSERT_EQ(corners.size(), 3u) << ::testing::PrintToString(recorder.texts);
  // f0 = 1 / (2 pi R sqrt(C1 C2)): 1125.4 Hz at 10k.
  for (std::size_t run = 0; run < 3; ++run) {
    EXPECT_NEAR(corners[run] * resistances[run], 1125.4 * 10e3, 1125.4 * 10e3 * 0.005) << "run " << run;
  }
}

}  // namespace
}  // namespace corvant::server
