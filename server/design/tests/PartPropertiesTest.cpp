/*
 * Tests ParsePartProperties, which reads the key=value words of a ';@' comment into a
 * PartProperties. The result holds a tolerance with its distribution, a minimum and maximum, a
 * table, and ratings with a category each. PropertyRules says which kinds of property a statement
 * may carry, and the last two refusal cases turn each kind off. A refused word list must leave the
 * properties as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/design/PartProperties.h"

namespace corvant::server {
namespace {

// Allows both kinds of property. The refusal cases show that the first flag governs tolerance and
// the second governs ratings.
constexpr PropertyRules kPart{true, true};

TEST(PartProperties, ReadsToleranceRangeTableAndRatings) {
  PartProperties properties;
  std::string error;
  // Keys match without regard to case, and a rating keeps its keyword as written, PDM here. min
  // and max take SPICE scale suffixes, so 1k reads as 1e3 and 100k as 1e5.
  ASSERT_TRUE(ParsePartProperties({"tol=+2%/-5%", "dist=uniform", "min=1k", "max=100k", "table=E12", "PDM=0.25",
                                   "rv=200"},
                                  kPart, properties, error))
      << error;
  ASSERT_TRUE(properties.tolerance);
  EXPECT_EQ(properties.tolerance->plusPercent, 2);
  EXPECT_EQ(properties.tolerance->minusPercent, 5);
  EXPECT_EQ(properties.tolerance->distribution, ToleranceDistribution::Uniform);
  EXPECT_EQ(properties.minimum, 1e3);
  EXPECT_EQ(properties.maximum, 1e5);
  EXPECT_EQ(properties.table, "E12");
  ASSERT_EQ(properties.ratings.size(), 2u);
  EXPECT_EQ(properties.ratings[0].keyword, "PDM");
  EXPECT_EQ(properties.ratings[0].category, RatingCategory::Power);
  EXPECT_EQ(properties.ratings[0].maximum, 0.25);
  ASSERT_NE(properties.FindRating("RV"), nullptr);
  // rv is filed as a voltage rating, while PDM was filed as power.
  EXPECT_EQ(properties.FindRating("rv")->category, RatingCategory::Voltage);
  // Find returns the raw text of a word by its key, again without regard to case.
  ASSERT_NE(properties.Find("PDM"), nullptr);
  EXPECT_EQ(*properties.Find("pdm"), "0.25");
}

TEST(PartProperties, ToleranceFormsAndTheirDefaultDistribution) {
  struct Case {
    const char* word;
    double plus, minus;
  } cases[] = {{"tol=5%", 5, 5}, {"tol=1", 1, 1}, {"tol=-10%/+0%", 0, 10}, {"tol=+20/-80", 20, 80}};
  for (const Case& c : cases) {
    PartProperties properties;
    std::string error;
    ASSERT_TRUE(ParsePartProperties({c.word}, kPart, properties, error)) << c.word << ": " << error;
    EXPECT_EQ(properties.tolerance->plusPercent, c.plus) << c.word;
    EXPECT_EQ(properties.tolerance->minusPercent, c.minus) << c.word;
    EXPECT_EQ(properties.tolerance->distribution, ToleranceDistribution::Gaussian) << c.word;
  }
}

TEST(PartProperties, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string> words;
    PropertyRules rules;
    const char* says;
  } cases[] = {
      {{"tole=5%"}, kPart, "unknown property 'tole'"},
      {{"load"}, kPart, "not written key=value"},
      {{"tol="}, kPart, "has no value"},
      {{"tol=5%", "TOL=1%"}, kPart, "given twice"},
      {{"tol=abc"}, kPart, "not a percentage"},
      {{"tol=-100%/+1%"}, kPart, "not a percentage"},
      {{"tol=+1%/+2%"}, kPart, "not a percentage"},
      {{"dist=gauss"}, kPart, "needs a tolerance"},
      {{"tol=1%", "dist=triangle"}, kPart, "neither gauss nor uniform"},
      {{"min=2k", "max=1k"}, kPart, "min is above max"},
      {{"max=lots"}, kPart, "not a number"},
      {{"pdm=0"}, kPart, "above 0"},
      {{"tol=5%"}, PropertyRules{false, true}, "has none"},
      {{"pdm=1"}, PropertyRules{true, false}, "no rating"},
  };
  for (const Case& c : cases) {
    PartProperties properties;
    // A sentinel table value shows that a refused list writes none of its words into the
    // properties.
    properties.table = "kept";
    std::string error;
    EXPECT_FALSE(ParsePartProperties(c.words, c.rules, properties, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(properties.table, "kept") << "a refused comment changes nothing";
  }
}

}  // namespace
}  // namespace corvant::server
