// A batch on the real worker pool: the Sallen-Key example's corner frequency
// with R1 and R2 scaled together, which moves it as 1/R.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing/Examples.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/tests/DesignFolder.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server {
namespace {

// R1 and R2 are both scaled by 1, 2 and 0.5 in three runs. Since f0 goes as 1/sqrt(R1 R2), scaling
// both by s divides the corner by s.
TEST(SallenKeyBatch, TheCornerFrequencyMovesAsOneOverR) {
  DesignCache designs(std::make_shared<NetlistDesignSource>());
  const std::string netlist = (corvant::testing::ExampleFolder("sallen_key") / "sallen_key.cir").string();
  SimulationPlan plan;
  std::string error;
  ASSERT_EQ(plan.Load(designs, netlist, "response.sim", error), PlanFailure::None) << error;
  // corner and gain are indices in the order the measurements were added. The same indices select
  // values from each run's result.measurements.
  const std::size_t corner = plan.AddMeasurement("HighCutoff(V(out),3)");
  const std::size_t gain = plan.AddMeasurement("GainAt(V(out),100)");
  ASSERT_TRUE(plan.Measurements()[corner].Ok()) << plan.Measurements()[corner].error;

  const double scales[] = {1, 2, 0.5};
  std::vector<RunOverrides> runs;
  // Each run overrides both resistors with the same value: scale 2 sets R1 = R2 = 20e3.
  for (double scale : scales) runs.push_back({{"R1", 10e3 * scale}, {"R2", 10e3 * scale}});
  SimulatorPoolOptions options;
  options.workers = 2;
  SimulatorPool pool(options);
  std::vector<double> corners;
  // The values are pushed in the order the callback hears them. The check below pairs corners[i]
  // with scales[i], so it relies on runs arriving in run order.
  BatchResult batch = RunBatch(pool, plan, runs, {}, [&](std::size_t, const RunMeasurements& result) {
    ASSERT_TRUE(result.simulated) << result.simulationError;
    ASSERT_TRUE(result.measurements[corner].ok) << result.measurements[corner].error;
    corners.push_back(result.measurements[corner].value);
    // Only the corner moves with the scaling, so the gain measurement at 100 stays within 0.01 of
    // 0 in every run.
    EXPECT_NEAR(result.measurements[gain].value, 0.0, 0.01);
  }, nullptr);
  EXPECT_EQ(batch.end, BatchEnd::Complete);
  ASSERT_EQ(corners.size(), 3u);
  // f0 = 1 / (2 pi sqrt(R1 R2 C1 C2)) = 1125.4 Hz at 10k.
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // The tolerance is 0.5% of the expected corner: scale 2 expects 562.7 Hz ± 2.8 Hz.
    EXPECT_NEAR(corners[i], 1125.4 / scales[i], 1125.4 / scales[i] * 0.005) << "R scaled by " << scales[i];
  }
}

}  // namespace
}  // namespace corvant::server
