// The optimizer end to end on the filter example: the measured -3 dB corner
// driven to a goal by real simulations through the worker pool.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "server/engines/optimizer/tests/OptimizerServer.h"

namespace corvant::server {
namespace {

using testing::Goal;
using testing::OptimizerServer;
using testing::Parameter;

TEST(SallenKeyOptimizer, LsqAndModifiedLsqDriveTheMeasuredCornerToItsGoal) {
  corvant::testing::TempDir folder;
  const std::filesystem::path design = corvant::testing::ExampleFolder("sallen_key") / "sallen_key.cir";
  // UseEngine codes 0 and 2 pick "Lsq" and "Hybrid"; each pass rewrites the profile and builds its
  // own server.
  for (int engine : {0, 2}) {
    SCOPED_TRACE(engine);
    std::string profile = folder.WriteFile("filter.qxp", "{\"format\": 1, \"design\": \"" + design.string() +
                                                             "\", \"simulationProfiles\": [\"response.sim\"]}")
                              .string();
    // nullptr keeps the default simulator, so the runs go through the real pool.
    OptimizerServer server(profile, nullptr);
    std::vector<std::unique_ptr<COptSpecification>> specifications;
    specifications.push_back(Goal("response.sim", "HighCutoff(V(out),3)", "1500", "1500"));
    std::vector<std::unique_ptr<COptParameter>> parameters;
    parameters.push_back(Parameter("R1", "r", "10k", "1k", "100k"));
    parameters.push_back(Parameter("R2", "r", "10k", "1k", "100k"));
    server.Send(specifications, parameters);
    server.UseEngine(engine, {});
    ASSERT_TRUE(server.RunToEnd()) << ::testing::PrintToString(server.recorder.texts);

    auto codes = server.LastRunCodes();
    // LastRunCodes begins at kStarting, so codes[1] is the first code after it, and size minus 3
    // leaves out those two entries and the last one.
    ASSERT_GE(codes.size(), 4u);
    EXPECT_EQ(codes[1].code, 10610);
    EXPECT_EQ(codes[codes.size() - 2].code, 10108) << ::testing::PrintToString(server.recorder.texts);
    EXPECT_LE(codes.size() - 3, 40u) << "simulations made";

    std::vector<COptSpecification*> best;
    ASSERT_EQ(server.optimizer->GetSpecifications(best, 1000, false), 0);
    ASSERT_EQ(best.size(), 1u);
    std::string current;
    best[0]->current(current);
    // A current value ReadValueText cannot read counts as 0, which fails the check.
    EXPECT_NEAR(ReadValueText(current).value_or(0), 1500, 1.5) << "within 0.1 %";
    // The filter's corner follows 1 / sqrt(R1 R2) closely: the product fell
    // by (1125.4 / 1500)^2.
    const double product = server.CurrentValue(1000, 0) * server.CurrentValue(1000, 1);
    // Both resistors start at 10k, so the starting product is 1e8 and the expected ratio is
    // 0.75027 squared, about 0.563.
    EXPECT_NEAR(product / 1e8, std::pow(1125.4 / 1500, 2), 0.01);
  }
}

}  // namespace
}  // namespace corvant::server
