// Which runs a plot draws, and the columns of its plot file.

#include <gtest/gtest.h>

#include <cfloat>

#include "server/engines/pplot/plot/PlotColumns.h"
#include "server/engines/pplot/plot/PlotSelection.h"

namespace corvant::server::pplot {
namespace {

// Two swept parameters, r outer (1k, 2k) and c inner (1n, 2n, 3n), and a
// corner frequency per run; run 4 failed.
const std::vector<RunValues> kRuns = {
    {"r1::r", {1e3, 1e3, 1e3, 2e3, 2e3, 2e3}},
    {"c1::c", {1e-9, 2e-9, 3e-9, 1e-9, 2e-9, 3e-9}},
    {"ac.sim::corner", {60, 30, 20, 30, FLT_MIN, 10}},
};

CPplotPlot Plot(std::vector<CPplotItem> items) { return {"Plot 1", std::move(items)}; }

// The first plot holds r1::r at run position 3, where kRuns has 2e3, so only runs 3 to 5 (r = 2k)
// are selected. The failed run 4 is still among them.
TEST(PlotRoles, ReadsTheItemsRolesAndHeldValues) {
  PlotRoles roles;
  std::string error;
  ASSERT_TRUE(ReadPlotRoles(Plot({{"c1::c", "X-Axis", false, 1, -1},
                                  {"ac.sim::corner", "Y-Axis", true, 0, -1},
                                  {"r1::r", "Constant=2k", false, 0, 3}}),
                            kRuns, roles, error))
      << error;
  EXPECT_EQ(roles.x, "c1::c");
  EXPECT_EQ(roles.y, "ac.sim::corner");
  EXPECT_FALSE(roles.overScale);
  ASSERT_EQ(roles.held.size(), 1u);
  EXPECT_EQ(roles.held[0].value, 2e3) << "the run value at the constant position";
  EXPECT_EQ(SelectRuns(roles, kRuns, 6), (std::vector<std::size_t>{3, 4, 5}));

  // The same roles and error are read again. The lowercase "x-axis" is accepted. Position 99 is
  // past the 6 runs, so the held value comes from the "Constant=1k" text instead. The "Not Set"
  // item takes no role.
  ASSERT_TRUE(ReadPlotRoles(Plot({{"Time", "x-axis", true, -1, -1},
                                  {"tran.sim::v(out)", "Y-Axis", true, 0, -1},
                                  {"r1::r", "Constant=1k", false, 0, 99},
                                  {"c1::c", "Not Set", false, 1, -1}}),
                            kRuns, roles, error));
  EXPECT_TRUE(roles.overScale) << "Time is no run value: the scale";
  EXPECT_EQ(roles.held[0].value, 1e3) << "the value written after Constant= when the position is out of range";
  EXPECT_EQ(SelectRuns(roles, kRuns, 6), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(PlotRoles, RefusesAPlotItCannotDraw) {
  // Each case must fail, and its error text must contain the given phrase.
  const std::pair<std::vector<CPplotItem>, const char*> cases[] = {
      {{{"ac.sim::corner", "Y-Axis", true, 0, -1}}, "no X-Axis"},
      {{{"r1::r", "X-Axis", false, 0, -1}}, "no Y-Axis"},
      {{{"r1::r", "X-Axis", false, 0, -1}, {"c1::c", "X-Axis", false, 1, -1}}, "two X-Axis"},
      {{{"r1::r", "X-Axis", false, 0, -1}, {"ac.sim::corner", "Y-Axis", true, 0, -1},
        {"c1::c", "Constant=???", false, 1, -1}},
       "held is not known"},
  };
  for (const auto& [items, expected] : cases) {
    PlotRoles roles;
    std::string error;
    EXPECT_FALSE(ReadPlotRoles(Plot(items), kRuns, roles, error));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

// roles.x is "C1::C", yet the column takes c1::c's values, so the name match here ignores case.
// The column keeps the spelling from roles.
TEST(PlotColumns, OneRowPerDrawnRunSortedByCurveThenX) {
  PlotRoles roles;
  roles.x = "C1::C";
  roles.y = "ac.sim::corner";
  roles.curves = "r1::r";
  std::vector<RunValues> columns = MeasurementColumns(roles, kRuns, {0, 1, 2, 3, 4, 5});
  // Columns come in the order x, y, curves, run.
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[0].fullName, "C1::C");
  EXPECT_EQ(columns[3].fullName, "run");
  // Rows sort by the r curve, then by c. Run 4 (r=2k, c=2n) holds FLT_MIN as its corner and is
  // dropped.
  EXPECT_EQ(columns[0].values, (std::vector<double>{1e-9, 2e-9, 3e-9, 1e-9, 3e-9}));
  EXPECT_EQ(columns[1].values, (std::vector<double>{60, 30, 20, 30, 10})) << "the failed run 4 is left out";
  EXPECT_EQ(columns[2].values, (std::vector<double>{1e3, 1e3, 1e3, 2e3, 2e3}));
  // The run column holds each kept row's index into kRuns.
  EXPECT_EQ(columns[3].values, (std::vector<double>{0, 1, 2, 3, 5}));
}

// Run 2 has two points with complex v(out): (3,4) gives 5 and (0,1) gives 1. Run 5 has one real
// point, and its -2 keeps its sign.
TEST(PlotColumns, TracesGiveEveryPointOfEveryRun) {
  PlotRoles roles;
  roles.x = "Frequency";
  roles.y = "ac.sim::v(out)";
  roles.overScale = true;
  std::vector<RunTrace> traces = {{2, {"frequency", {10, 100}, {}}, {"v(out)", {3, 0}, {4, 1}}},
                                  {5, {"frequency", {10}, {}}, {"v(out)", {-2}, {}}}};
  std::vector<RunValues> columns = TraceColumns(roles, kRuns, traces);
  ASSERT_EQ(columns.size(), 3u);
  // The x column is named "frequency" after the trace, not "Frequency" from roles.
  EXPECT_EQ(columns[0].fullName, "frequency");
  EXPECT_EQ(columns[0].values, (std::vector<double>{10, 100, 10}));
  EXPECT_EQ(columns[1].values, (std::vector<double>{5, 1, -2}))
      << "magnitudes of complex points; real ones as they are";
  // The run index repeats once per point of that run.
  EXPECT_EQ(columns[2].values, (std::vector<double>{2, 2, 5}));
}

}  // namespace
}  // namespace corvant::server::pplot
