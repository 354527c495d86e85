// The smoke check end to end: the common-emitter amplifier's sine profile
// through the real server and simulator pool, with the standard derating.
// The bias (examples/README.md) gives the hand values: IC = 1.381 mA, the
// base at VB = 2.05 V, the collector at 12 - 4.7k IC = 5.51 V.

#include <gtest/gtest.h>

#include <map>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "server/core/ServerOptions.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {
namespace {

struct Row {
  std::string status;
  unsigned mask = 0;
  double derated = 0, peak = 0, average = 0, averagePercent = 0;
};

TEST(AmplifierSmoke, EveryRatingOfTheAmplifierIsCheckedAgainstItsDeratedLimit) {
  corvant::testing::ScopedEnvironment environment;
  platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
  corvant::testing::TempDir folder;
  std::string design = (corvant::testing::ExampleFolder("ce_amplifier") / "ce_amplifier.cir").string();
  std::string profile = folder.WriteFile("amplifier.qxp", "{\"format\": 1, \"design\": \"" + design +
                                                              "\", \"simulationProfiles\": [\"sine.sim\"]}")
                            .string();
  auto server = CreateServer(DefaultServerOptions());
  ASSERT_EQ(server->OpenProfileFile(profile), 0);
  char text[1024] = {};
  ASSERT_EQ(server->GetSmokeController()->Run("sine.sim", text, sizeof text, "standard.drt"), 0) << text;
  EXPECT_STREQ(text, "");

  std::vector<CSmokeResultsData*> list;
  ASSERT_EQ(server->GetSmokeController()->GetResults(list), 0);
  std::map<std::string, Row> rows;
  std::vector<std::string> order;
  for (CSmokeResultsData* data : list) {
    std::string refDes, keyword;
    data->getRefDes(refDes);
    data->getKeyword(keyword);
    order.push_back(refDes + " " + keyword);
    Row& row = rows[order.back()];
    data->getErrorString(row.status);
    data->getMaxOpMask(row.mask);
    data->getPeakDeratedMax(row.derated);
    data->getPeakValue(row.peak);
    data->getAverageValue(row.average);
    data->getAveragePercent(row.averagePercent);
    data->deleteObject();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"RS PDM", "CIN CV", "R1 PDM", "R2 PDM", "RC PDM", "RE PDM", "CE CV",
                                             "Q1 IC", "Q1 VCE", "Q1 VCB", "Q1 VEB", "Q1 PDM", "CL CV", "COUT CV",
                                             "RL PDM"}))
      << "every rating of every part, in netlist order";
  for (const auto& [name, row] : rows) EXPECT_EQ(row.status, "") << name << ": nothing near its limit";

  // The standard derating: resistor power 0.55, capacitor voltage 0.9, the
  // NPN's collector current 0.8, VCE 0.5, power 0.75, VCB and VEB 1.
  struct Derated {
    const char* row;
    double limit;
  };
  for (const Derated& d : {Derated{"RC PDM", 0.1375}, Derated{"CE CV", 14.4}, Derated{"Q1 IC", 0.48},
                           Derated{"Q1 VCE", 20}, Derated{"Q1 PDM", 0.375}, Derated{"Q1 VCB", 60},
                           Derated{"Q1 VEB", 6}}) {
    EXPECT_DOUBLE_EQ(rows[d.row].derated, d.limit) << d.row;
  }

  const double ic = rows["Q1 IC"].average;
  EXPECT_NEAR(ic, 1.381e-3, 1.381e-3 * 0.005);
  EXPECT_NEAR(rows["Q1 IC"].averagePercent, ic / 0.48 * 100, 1e-9);
  const double vb = rows["CIN CV"].peak;  // the input sits at 0 V
  EXPECT_NEAR(vb, 2.05, 0.02);
  EXPECT_NEAR(rows["R1 PDM"].average, (12 - vb) * (12 - vb) / 47e3, 2.1e-3 * 0.005) << "the bias current's power";
  EXPECT_NEAR(rows["R2 PDM"].average, vb * vb / 10e3, 0.42e-3 * 0.005);
  // The emitter voltage across the bypass capacitor, and the power in RE.
  const double ve = rows["CE CV"].average;
  EXPECT_NEAR(rows["RE PDM"].average, ve * ve / 1e3, 1.93e-3 * 0.005);
  EXPECT_NEAR(rows["COUT CV"].average, 12 - 4.7e3 * ic, 0.02) << "the collector's bias";
  EXPECT_NEAR(rows["Q1 VCE"].average, 12 - 4.7e3 * ic - ve, 0.02);
  EXPECT_EQ(rows["Q1 VEB"].peak, 0) << "the forward-biased emitter junction blocks nothing";
  EXPECT_GT(rows["RL PDM"].average, 0) << "the load sees only the amplified signal";
  EXPECT_LT(rows["RL PDM"].average, 0.2e-3);
}

}  // namespace
}  // namespace corvant::server
