/*
 * Checks the values and ratings read from the divider netlist: the order values are listed in,
 * lookup by name in any case, nominals taken through a parameter, tolerance limits, and ratings
 * with their categories.
 */
#include "server/engines/common/DesignValues.h"

#include <gtest/gtest.h>

#include "server/engines/common/tests/DesignFolder.h"

namespace corvant::server {
namespace {

TEST(DesignValues, ListsPartsWithValuesThenParametersWithTheirProperties) {
  testing::DesignFolder folder;
  Design design;
  std::string error;
  ASSERT_TRUE(design.Read(folder.Netlist(), error)) << error;
  const std::vector<DesignValue> values = ListDesignValues(design);
  std::vector<std::string> names;
  for (const DesignValue& value : values) names.push_back(value.name);
  // Parts come in netlist order, then the parameter vin.
  EXPECT_EQ(names, (std::vector<std::string>{"V1", "R1", "R2", "C1", "vin"}));

  const DesignValue* source = FindDesignValue(values, "v1");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->text, "{vin}");
  EXPECT_EQ(source->nominal, 10.0) << "a value naming a parameter stands for the parameter's number";

  const DesignValue* r1 = FindDesignValue(values, "R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->kind, 'R');
  EXPECT_FALSE(r1->isParameter);
  EXPECT_EQ(r1->nominal, 1e3);
  ASSERT_TRUE(r1->tolerance.has_value());
  EXPECT_EQ(r1->tolerance->distribution, ToleranceDistribution::Uniform);
  EXPECT_EQ(r1->minimum, 100.0);
  EXPECT_EQ(r1->maximum, 10e3);
  EXPECT_EQ(r1->table, "E24");
  // R1's tolerance of 1% on 1k puts the limits at 1010 and 990.
  EXPECT_DOUBLE_EQ(r1->UpperLimit().value_or(0), 1010);
  EXPECT_DOUBLE_EQ(r1->LowerLimit().value_or(0), 990);

  const DesignValue* r2 = FindDesignValue(values, "R2");
  ASSERT_NE(r2, nullptr);
  // R2 names no distribution and reads as Gaussian; its +2%/-5% on 3k gives 3060 above and 2850
  // below.
  EXPECT_EQ(r2->tolerance->distribution, ToleranceDistribution::Gaussian);
  EXPECT_DOUBLE_EQ(r2->UpperLimit().value_or(0), 3060);
  EXPECT_DOUBLE_EQ(r2->LowerLimit().value_or(0), 2850);
  EXPECT_FALSE(r2->minimum.has_value());

  const DesignValue* c1 = FindDesignValue(values, "C1");
  ASSERT_NE(c1, nullptr);
  EXPECT_FALSE(c1->UpperLimit().has_value()) << "no tolerance";

  // Lookups ignore case: "VIN" finds the parameter written vin, as "v1" found V1 above.
  const DesignValue* parameter = FindDesignValue(values, "VIN");
  ASSERT_NE(parameter, nullptr);
  EXPECT_TRUE(parameter->isParameter);
  EXPECT_EQ(parameter->kind, 'P');
  EXPECT_EQ(parameter->maximum, 20.0);
  EXPECT_EQ(FindDesignValue(values, "R9"), nullptr);
}

TEST(DesignValues, ListsTheRatedPartsWithTheirRatings) {
  testing::DesignFolder folder;
  Design design;
  std::string error;
  ASSERT_TRUE(design.Read(folder.Netlist(), error)) << error;
  const std::vector<RatedPart> parts = ListRatedParts(design);
  // Three parts carry ratings, R1 and R2 a pdm and C1 a cv, listed in netlist order.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].reference, "R1");
  EXPECT_EQ(parts[0].nodes, (std::vector<std::string>{"in", "out"}));
  ASSERT_EQ(parts[0].ratings.size(), 1u);
  // The keyword comes back upper-case and pdm is a power rating; C1's cv below is a voltage
  // rating.
  EXPECT_EQ(parts[0].ratings[0].keyword, "PDM");
  EXPECT_EQ(parts[0].ratings[0].category, RatingCategory::Power);
  EXPECT_DOUBLE_EQ(parts[0].ratings[0].maximum, 0.25);
  EXPECT_EQ(parts[2].reference, "C1");
  EXPECT_EQ(parts[2].ratings[0].category, RatingCategory::Voltage);
  EXPECT_DOUBLE_EQ(parts[2].ratings[0].maximum, 50);
}

}  // namespace
}  // namespace corvant::server
