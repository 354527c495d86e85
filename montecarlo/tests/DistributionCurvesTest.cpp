// The distribution graph's curves, their tips and the dump's text.

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

#include "core/chart/Histogram.h"
#include "montecarlo/DistributionCurves.h"

namespace corvant::montecarlo {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Turns curve points into plain (x, y) pairs so EXPECT_EQ can compare them with the literal lists
// below and print both sides when they differ.
Points PairsOf(const CurvePoints& points) {
  Points pairs;
  for (const CQXGraphPoint& point : points) pairs.emplace_back(point.GetX(), point.GetY());
  return pairs;
}

// Builds a curve from literal pairs, so the step and dump functions can be given hand-made input
// without a histogram.
CurvePoints CurveOf(const Points& pairs) {
  CurvePoints points;
  for (const auto& [x, y] : pairs) points.emplace_back(x, y);
  return points;
}

// One sample set, its bin count, and the density and cumulative lists the histogram should give;
// what names the test instance.
struct CurveCase {
  const char* what;
  std::vector<double> samples;
  int bins;
  Points density;
  Points cumulative;
};

class CurvesTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurvesTest, BuildsBothListsFromTheHistogram) {
  const CurveCase& c = GetParam();
  CHistogram histogram;
  histogram.SetData(c.samples, c.bins, false);
  EXPECT_EQ(PairsOf(BuildDensityList(histogram)), c.density);
  EXPECT_EQ(PairsOf(BuildCumulativeList(histogram)), c.cumulative);
}

// A density bin is two points: its left edge with its count, then its right edge with 0. The
// cumulative list gives each distinct value two points: the count before it, then the count
// through it. RepeatedValues {2, 1, 1} gives (1,0), (1,2), (2,2), (2,3). All-equal samples give a
// single bin whatever the bin count, and no samples give empty lists.
INSTANTIATE_TEST_SUITE_P(
    Samples, CurvesTest,
    ::testing::Values(
        // 4 and 7 lie on inner edges and count in both bins.
        CurveCase{"OneToTenInThreeBins",
                  {10, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                  3,
                  {{1, 4}, {4, 0}, {4, 4}, {7, 0}, {7, 4}, {10, 0}},
                  {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}, {5, 4}, {5, 5},
                   {6, 5}, {6, 6}, {7, 6}, {7, 7}, {8, 7}, {8, 8}, {9, 8}, {9, 9}, {10, 9}, {10, 10}}},
        CurveCase{"AllEqual", {2.5, 2.5, 2.5}, 10, {{2.5, 3}, {2.5, 0}}, {{2.5, 0}, {2.5, 3}}},
        CurveCase{"RepeatedValues", {2, 1, 1}, 1, {{1, 3}, {2, 0}}, {{1, 0}, {1, 2}, {2, 2}, {2, 3}}},
        CurveCase{"OneSample", {-4}, 5, {{-4, 1}, {-4, 0}}, {{-4, 0}, {-4, 1}}},
        CurveCase{"None", {}, 5, {}, {}}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.what; });

// Samples 0 to 999 are all distinct, so the full staircase has 2000 points. A limit of 100 may
// leave up to two points more, in pairs. The exact count at the riser's x is x+1. The riser's top
// reaches that count, and its foot lies less than 21 below it.
TEST(ThinStaircase, KeepsAShortListAndThinsALongOneWithinItsStep) {
  CHistogram histogram;
  std::vector<double> samples;
  for (int i = 0; i < 1000; ++i) samples.push_back(i);
  histogram.SetData(samples, 10, true);
  const CurvePoints full = BuildCumulativeList(histogram);
  ASSERT_EQ(full.size(), 2000u);
  // A limit equal to the list's size leaves the list as it is.
  EXPECT_EQ(PairsOf(ThinStaircase(full, 2000)), PairsOf(full));
  const CurvePoints thin = ThinStaircase(full, 100);
  ASSERT_LE(thin.size(), 102u);
  ASSERT_EQ(thin.size() % 2, 0u);
  // Still a staircase, ending where the full one ends.
  EXPECT_EQ(thin.back().GetY(), 1000);
  EXPECT_EQ(thin.back().GetX(), 999);
  for (std::size_t k = 0; k + 1 < thin.size(); k += 2) {
    EXPECT_EQ(thin[k].GetX(), thin[k + 1].GetX()) << "a riser stands at one x";
    if (k >= 2) {
      EXPECT_EQ(thin[k].GetY(), thin[k - 1].GetY()) << "a riser starts where the stair before ends";
    }
    // Below the full curve at the riser's x by less than the step.
    const double exact = thin[k].GetX() + 1;
    EXPECT_LE(exact - thin[k + 1].GetY(), 0.0);
    EXPECT_LT(exact - thin[k].GetY(), 21.0);
  }
}

// Points 0 and 1 both belong to the first bin, from edge 1 to 4 with count 4. Points 2 and 3
// belong to the second bin, from 4 to 7 with count 3. An index past the end or below zero gives
// nothing.
TEST(CurveSteps, ABinIsItsEdgeWithItsCountAndTheNextEdge) {
  const CurvePoints density = CurveOf({{1, 4}, {4, 0}, {4, 3}, {7, 0}});
  struct Case {
    int index;
    double y, from, to;
  };
  for (const Case& c : {Case{0, 4, 1, 4}, Case{1, 4, 1, 4}, Case{2, 3, 4, 7}, Case{3, 3, 4, 7}}) {
    const auto step = DensityStepAt(density, c.index);
    ASSERT_TRUE(step) << c.index;
    EXPECT_EQ(step->y, c.y);
    EXPECT_EQ(step->xFrom, c.from);
    EXPECT_EQ(step->xTo, c.to);
  }
  EXPECT_FALSE(DensityStepAt(density, 4));
  EXPECT_FALSE(DensityStepAt(density, -1));
}

// Point 0 has no stair. Point 2 takes the stair from point 1 at x 1 to its own x 2, at height 2.
// The last point has no next point, so its stair has no width: from 2 to 2 at height 3.
TEST(CurveSteps, AStairIsItsOddPointAndTheNextAndTheFirstPointHasNone) {
  const CurvePoints cumulative = CurveOf({{1, 0}, {1, 2}, {2, 2}, {2, 3}});
  EXPECT_FALSE(CumulativeStepAt(cumulative, 0));
  const auto middle = CumulativeStepAt(cumulative, 2);
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->y, 2);
  EXPECT_EQ(middle->xFrom, 1);
  EXPECT_EQ(middle->xTo, 2);
  const auto last = CumulativeStepAt(cumulative, 3);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->y, 3);
  EXPECT_EQ(last->xFrom, 2);
  EXPECT_EQ(last->xTo, 2);
  // The tip is the label, =, the height, then Range=<from-to>.
  EXPECT_EQ(FormatStepTip("Number of Runs", *middle), "Number of Runs=2 Range=<1-2>");
}

// The banner lines are 80 characters each. Each row puts x right-aligned in 20 columns and y in
// 27, then a space. The repeated (4,0) density point and the repeated (1,2) cumulative point are
// not written.
TEST(Dump, WritesBothSectionsAndLeavesOutRepeatsOfThePointBefore) {
  const std::string text = FormatDump(CurveOf({{0, 0}, {1, 4}, {4, 0}, {4, 0}}), CurveOf({{1, 0}, {1, 2}, {1, 2}}));
  std::ostringstream expected;
  expected << std::string(37, '*') << "BEGIN" << std::string(38, '*') << "\n"
           << "PDG Dump\n~~~~~~~~\n\n"
           << "                   1                          4 \n"
           << "                   4                          0 \n"
           << "\nCDG Dump\n~~~~~~~~\n\n"
           << "                   1                          0 \n"
           << "                   1                          2 \n"
           << std::string(38, '*') << "END" << std::string(39, '*') << "\n";
  EXPECT_EQ(text, expected.str());
}

}  // namespace
}  // namespace corvant::montecarlo
