// The Monte Carlo engine as the program gets it, on the Sallen-Key example
// through the real worker pool.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/core/ServerOptions.h"
#include "server/engines/common/tests/EngineServer.h"

namespace corvant::server {
namespace {

TEST(MonteCarloFilter, TheCornerFrequencySpreadsAroundItsNominalValue) {
  corvant::testing::TempDir folder;
  const auto design = corvant::testing::ExampleFolder("sallen_key") / "sallen_key.cir";
  const std::string profilePath =
      folder.WriteFile("filter.qxp", "{\"format\": 1, \"design\": \"" + design.string() + "\"}").string();
  auto server = CreateServer(DefaultServerOptions());
  ASSERT_EQ(server->OpenProfileFile(profilePath), 0);
  CMonteSettings settings;
  settings.setNumOfRuns("16");
  settings.setSeed("2");
  ASSERT_EQ(server->SetMonteCarloSettings(&settings), 0);
  CMonteSpecification corner;
  corner.setState(true);
  corner.setProfileName("response.sim");
  corner.setName("HighCutoff(V(out),3)");
  IQXMonteCarloController& controller = *server->GetMonteCarloController();
  ASSERT_EQ(controller.SetSpecifications({&corner}), 0);

  testing::CallbackRecorder recorder;
  ASSERT_TRUE(testing::EngineServer::RunToEnd(controller, recorder)) << ::testing::PrintToString(recorder.texts);
  std::vector<CMonteSpecification*> results;
  ASSERT_EQ(controller.GetSpecifications(results), 0);
  std::vector<double> corners;
  results[0]->getResults(corners);
  ASSERT_EQ(corners.size(), 16u) << ::testing::PrintToString(recorder.texts);
  // f0 = 1 / (2 pi sqrt(R1 R2 C1 C2)) = 1125.4 Hz; 1 % resistors and 5 %
  // capacitors at three sigma move it by about 1.2 % (one sigma).
  double sum = 0;
  for (double value : corners) {
    EXPECT_NEAR(value, 1125.4, 1125.4 * 0.06);
    sum += value;
  }
  EXPECT_NEAR(sum / 16, 1125.4, 1125.4 * 0.015);
  EXPECT_NE(corners.front(), corners.back()) << "the runs differ";

  // A measurement added afterwards comes from the kept runs.
  ASSERT_EQ(controller.Evaluate("response.sim", "GainAt(V(out),100)"), 0);
  ASSERT_EQ(controller.GetSpecifications(results), 0);
  ASSERT_EQ(results.size(), 2u);
  std::vector<double> gains;
  results[1]->getResults(gains);
  ASSERT_EQ(gains.size(), 16u);
  for (double gain : gains) EXPECT_NEAR(gain, 0.0, 0.01) << "the pass band";
}

}  // namespace
}  // namespace corvant::server
