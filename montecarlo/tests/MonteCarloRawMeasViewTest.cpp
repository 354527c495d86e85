// The raw values: one column per run headed by its run number, "< ERROR >"
// for a run without a value, filled only while its tab is shown, columns
// sorted by a row, and the current measurement.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "app/status/ManagerMessages.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/tests/MonteCarloWindowTest.h"
#include "foundation/types/ZWDoubleEx.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/RecordingDC.h"

namespace corvant::montecarlo::testing {
namespace {

using Raw = CMonteCarloRawMeasView;

class MonteCarloRawMeasViewTest : public MonteCarloWindowTest {
 protected:
  MonteCarloRawMeasViewTest() {
    Measurement first("ac", "max(db(v(out)))",
                      {3, FLT_MIN, 1, DBL_MAX, std::numeric_limits<double>::infinity(), std::nan("")});
    first.startingRun = "5";
    SetMeasurements({first, {"tran", "overshoot(v(out))", {0.25, 0.5}}});
  }
  std::vector<std::string> Row(ROWCOL row) {
    std::vector<std::string> values;
    for (ROWCOL col = 1; col <= Raw::kMeasurementColumn + static_cast<ROWCOL>(Raw().GetRunCount()); ++col) {
      values.push_back(Raw().GetValueRowCol(row, col).str());
    }
    return values;
  }
  // The measurements' results in the server, pulled as a run's progress pulls them.
  void SetResults(const std::vector<std::vector<double>>& results) {
    {
      auto lock = m_fake.Lock();
      std::size_t i = 0;
      m_fake.Data().profile.monteCarlo.specifications.ForEach([&](CMonteSpecification& specification) {
        if (i < results.size()) specification.setResults(results[i++]);
      });
    }
    ASSERT_TRUE(Manager()->RefreshMonteCarlo());
  }
  std::vector<std::string> RunHeaders() {
    std::vector<std::string> headers;
    for (int run = 0; run < Raw().GetRunCount(); ++run) {
      headers.push_back(Raw().GetValueRowCol(0, Raw::kFirstRunColumn + static_cast<ROWCOL>(run)).str());
    }
    return headers;
  }
};

TEST_F(MonteCarloRawMeasViewTest, ShowsEveryRunWithErrorsForRunsWithoutAValue) {
  ASSERT_TRUE(OpenWindow());
  Frame()->ActivateTab(kRawMeasTab);
  EXPECT_EQ(Raw().GetRunCount(), 6);
  EXPECT_EQ(Raw().GetDataRowCount(), 2);
  EXPECT_EQ(RunHeaders(), (std::vector<std::string>{"5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"ac", "max(db(v(out)))", "3", "< ERROR >", "1", "< ERROR >",
                                              "< ERROR >", "< ERROR >"}));
  // A measurement with fewer runs leaves the rest of its row empty.
  EXPECT_EQ(Row(2), (std::vector<std::string>{"tran", "overshoot(v(out))", "250m", "500m", "", "", "", ""}));
  EXPECT_TRUE(Raw().IsReadOnlyStyleRowCol(1, Raw::kFirstRunColumn));
  EXPECT_EQ(Raw().GetValueRowCol(0, Raw::kProfileColumn), "Profile");
  EXPECT_EQ(Raw().GetValueRowCol(0, Raw().GetColCount()), "") << "the trailing column has no header";
}

// A run's value shows in engineering notation with four places after the
// point, as the statistics beside it do: a rise time of 303.8214 us reads
// 303.8214u, not 0.0003.
TEST_F(MonteCarloRawMeasViewTest, RunValuesShowInEngineeringNotation) {
  struct Case {
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {303.8214e-6, "303.8214u"}, {-370.9021e-6, "-370.9021u"}, {0.25, "250m"},
      {1.5, "1.5000"},            {12345, "12.3450k"},          {-2e-9, "-2n"},
  };
  std::vector<double> runs;
  for (const Case& c : cases) runs.push_back(c.value);
  SetMeasurements({{"tran", "risetime(v(out))", runs}});
  ASSERT_TRUE(OpenWindow());
  // Wide enough for every run's column.
  m_pFrame->MoveWindow(0, 0, 2400, 1000);
  Pump();
  Frame()->ActivateTab(kRawMeasTab);
  CRecordingDC dc;
  Raw().OnGridDraw(&dc);
  const std::vector<std::string> drawn = dc.Texts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), c.shown), drawn.end()) << ::testing::PrintToString(drawn);
  }
  // The statistics grid shows a figure of the same kind the same way.
  const BOOL locked = Statistics().GetParam()->SetLockReadOnly(FALSE);
  Statistics().SetValueRange(CGXRange(1, Statistics().Col(CMonteCarloStatisticsView::kMeanColumn)),
                             CZWDoubleEx(303.8214e-6, 14).GetText());
  Statistics().GetParam()->SetLockReadOnly(locked);
  Frame()->ActivateTab(kStatisticsTab);
  dc.ClearOps();
  Statistics().OnGridDraw(&dc);
  const std::vector<std::string> statistics = dc.Texts();
  EXPECT_NE(std::find(statistics.begin(), statistics.end(), "303.8214u"), statistics.end())
      << ::testing::PrintToString(statistics);
}

TEST_F(MonteCarloRawMeasViewTest, FillsOnlyWhileItsTabIsShown) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_FALSE(Raw().FillGrid());
  EXPECT_EQ(Raw().GetValueRowCol(1, Raw::kProfileColumn), "");
  m_pDocument->UpdateAllViews(nullptr, HintMonteCarloResults);
  EXPECT_EQ(Raw().GetValueRowCol(1, Raw::kProfileColumn), "") << "results while another tab is shown";
  Frame()->ActivateTab(kRawMeasTab);
  EXPECT_EQ(Raw().GetValueRowCol(1, Raw::kProfileColumn), "ac");
  // New results while it is shown come in at once.
  {
    auto lock = m_fake.Lock();
    std::vector<CMonteSpecification*> list;
    m_fake.Data().profile.monteCarlo.specifications.ForEach(
        [&](CMonteSpecification& specification) { list.push_back(&specification); });
    list[1]->setResults({7, 8, 9, 10, 11, 12, 13});
  }
  ASSERT_TRUE(Manager()->RefreshMonteCarlo());
  m_pDocument->UpdateAllViews(nullptr, HintMonteCarloResults);
  EXPECT_EQ(Raw().GetRunCount(), 7);
  EXPECT_EQ(Raw().GetValueRowCol(2, Raw::kFirstRunColumn + 6), "13");
}

// Double-clicking a row's header sorts the run columns by that row's
// values; Profile and Measurement keep their places, and each run number
// goes with its values.
TEST_F(MonteCarloRawMeasViewTest, ColumnsSortByARowsValues) {
  SetMeasurements({{"ac", "a", {3, 1, FLT_MIN, 2}}, {"ac", "b", {30, 10, 40, 20}}});
  ASSERT_TRUE(OpenWindow());
  Frame()->ActivateTab(kRawMeasTab);
  Raw().SortRunColumnsByRow(1, CGXSortInfo::ascending);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"ac", "a", "1", "2", "3", "< ERROR >"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"ac", "b", "10", "20", "30", "40"}));
  EXPECT_EQ(RunHeaders(), (std::vector<std::string>{"2", "4", "1", "3"}));
  const CPoint header = Raw().CalcRectFromRowCol(2, 0).CenterPoint();
  Raw().DoLButtonDblClk(MK_LBUTTON, header);
  EXPECT_EQ(Row(2), (std::vector<std::string>{"ac", "b", "10", "20", "30", "40"}));
}

TEST_F(MonteCarloRawMeasViewTest, ARowDoubleClickedTwiceSortsTheOtherWayRound) {
  SetMeasurements({{"ac", "a", {3, 1, 2}}});
  ASSERT_TRUE(OpenWindow());
  Frame()->ActivateTab(kRawMeasTab);
  const CPoint header = Raw().CalcRectFromRowCol(1, 0).CenterPoint();
  Raw().OnLButtonDblClkRowCol(1, 0, MK_LBUTTON, header);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"ac", "a", "1", "2", "3"}));
  Raw().OnLButtonDblClkRowCol(1, 0, MK_LBUTTON, header);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"ac", "a", "3", "2", "1"}));
}

TEST_F(MonteCarloRawMeasViewTest, SelectingARowChangesTheCurrentMeasurementOnlyOnItsOwnTab) {
  ASSERT_TRUE(OpenWindow());
  Frame()->ActivateTab(kRawMeasTab);
  ASSERT_EQ(Manager()->GetCurrentMonteCarloName(), "ac::max(db(v(out)))");
  Raw().SetCurrentCell(2, Raw::kProfileColumn);
  EXPECT_EQ(Manager()->GetCurrentMonteCarloName(), "tran::overshoot(v(out))");
  Frame()->ActivateTab(kStatisticsTab);
  Raw().SetCurrentMeasurement(1);
  EXPECT_EQ(Manager()->GetCurrentMonteCarloName(), "tran::overshoot(v(out))");
}

// While a run reports its progress only the cells whose values changed
// are written, and only the new run columns made: a cell of an earlier run
// keeps what it shows. Fewer runs than shown (a new run began) fill anew.
TEST_F(MonteCarloRawMeasViewTest, ProgressWritesOnlyTheCellsThatChanged) {
  SetMeasurements({{"ac", "a", {1, 2}}, {"ac", "b", {10, 20}}});
  ASSERT_TRUE(OpenWindow());
  Frame()->ActivateTab(kRawMeasTab);
  // A mark that only a rewrite of the cell would take away.
  const BOOL locked = Raw().GetParam()->SetLockReadOnly(FALSE);
  Raw().SetValueRange(CGXRange(1, Raw::kFirstRunColumn), "kept");
  Raw().GetParam()->SetLockReadOnly(locked);
  ASSERT_EQ(Raw().GetValueRowCol(1, Raw::kFirstRunColumn), "kept");
  SetResults({{1, 2, FLT_MIN}, {10, 25, 30}});
  m_pDocument->UpdateAllViews(nullptr, HintMonteCarloProgress);
  EXPECT_EQ(RunHeaders(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"ac", "a", "kept", "2", "< ERROR >"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"ac", "b", "10", "25", "30"}));
  EXPECT_EQ(Raw().GetValueRowCol(0, Raw().GetColCount()), "") << "the trailing column follows the new ones";

  SetResults({{7}, {8}});
  m_pDocument->UpdateAllViews(nullptr, HintMonteCarloProgress);
  EXPECT_EQ(Raw().GetRunCount(), 1);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"ac", "a", "7"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"ac", "b", "8"}));
}

TEST_F(MonteCarloRawMeasViewTest, TheRunNumbersCountFromTheCurrentMeasurementsStart) {
  ASSERT_TRUE(OpenWindow());
  Statistics().SetCurrentMeasurement(2);
  Frame()->ActivateTab(kRawMeasTab);
  m_pDocument->UpdateAllViews(nullptr, HintMonteCarloResults);
  EXPECT_EQ(Raw().GetStartingRun(), 1);
  EXPECT_EQ(RunHeaders().front(), "1");
}

}  // namespace
}  // namespace corvant::montecarlo::testing
