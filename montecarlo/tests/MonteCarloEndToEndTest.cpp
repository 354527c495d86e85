// The filter example as a user runs it: the Monte Carlo window of the
// shipped profile, a run of 100 runs from seed 1 on the real server and
// simulator, and the corner frequency's statistics in the grid, its
// histogram and its raw values.

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/GridRowDeletion.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/tests/MonteCarloWindowTest.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/grid/GXGridParam.h"
#include "platform/grid/GXRangeList.h"
#include "platform/win32/Environment.h"

namespace corvant::montecarlo::testing {
namespace {

namespace fs = std::filesystem;
using View = CMonteCarloStatisticsView;

class MonteCarloEndToEndTest : public MonteCarloWindowTest {
 protected:
  MonteCarloEndToEndTest() {
    m_fake.Uninstall();
    platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }

  double Number(ROWCOL row, int id) { return CZWDoubleEx(Cell(row, id).c_str(), 14).GetValue(); }
  // The row of the measurement.
  ROWCOL RowOf(const char* measurement) {
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(Statistics().GetDataRowCount()); ++row) {
      if (Cell(row, View::kMeasurementColumn) == measurement) return row;
    }
    return 0;
  }

  corvant::testing::ScopedEnvironment m_environment;
};

TEST_F(MonteCarloEndToEndTest, TheFiltersCornerVariesAsWorkedOutByHand) {
  m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW));
  ASSERT_NE(Frame(), nullptr);
  ASSERT_NE(RowOf("HighCutoff(V(out),3)"), 0u);

  // Runs and seed as the profile holds them: 100 from seed 1.
  EXPECT_EQ(Manager()->GetMonteCarloSettings().GetRuns(), "100");
  EXPECT_EQ(Manager()->GetMonteCarloSettings().GetSeed(), "1");
  Manager()->SetCurrentType(AnalysisMonteCarlo);
  ASSERT_TRUE(Manager()->StartRun());
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning() && !Statistics().IsReadOnly(); },
                                             std::chrono::minutes(5)));
  Pump();

  const ROWCOL corner = RowOf("HighCutoff(V(out),3)");
  ASSERT_NE(corner, 0u);
  const double mean = Number(corner, View::kMeanColumn);
  const double sigma = Number(corner, View::kStdDevColumn);
  EXPECT_NEAR(mean, 1125.4, 1125.4 * 0.01) << "f0 within a per cent";
  // 1.68 % of f0 expected; 100 runs estimate it within about a seventh.
  EXPECT_NEAR(sigma / mean, 0.0168, 0.0168 * 0.2);
  EXPECT_EQ(Cell(corner, View::kYieldColumn), "100.000000%") << "the limits enclose every run";

  // The graph shows the corner's 100 runs; the raw tab lists them.
  Statistics().SetCurrentMeasurement(corner);
  EXPECT_EQ(Graphs().GetHistogram().GetSampleCount(), 100);
  Frame()->ActivateTab(kRawMeasTab);
  EXPECT_EQ(Raw().GetRunCount(), 100);
  EXPECT_EQ(Raw().GetValueRowCol(0, CMonteCarloRawMeasView::kFirstRunColumn + 99), "100");
}

// Limits the program filled from a run's values are filled anew from the
// next run's, whatever their count, so the yield is that of the runs shown;
// a limit the user typed stays.
TEST_F(MonteCarloEndToEndTest, FilledLimitsFollowTheRunsAndTypedOnesStay) {
  m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW));
  const auto run = [&](const char* runs) {
    Manager()->GetMonteCarloSettings().GetRuns() = runs;
    Manager()->SetCurrentType(AnalysisMonteCarlo);
    ASSERT_TRUE(Manager()->StartRun());
    ASSERT_TRUE(corvant::testing::ProcessUntil(
        [&] { return Manager()->IsIdle() && !Statistics().IsReadOnly(); }, std::chrono::minutes(5)));
    Pump();
  };
  const char* corner = "HighCutoff(V(out),3)";
  run("10");
  ASSERT_NE(RowOf(corner), 0u);
  const double firstMin = Number(RowOf(corner), View::kCursorMinColumn);
  const double firstMax = Number(RowOf(corner), View::kCursorMaxColumn);

  run("200");
  ROWCOL row = RowOf(corner);
  EXPECT_EQ(Cell(row, View::kYieldColumn), "100.000000%") << "the limits enclose every run of this analysis";
  EXPECT_LE(Number(row, View::kCursorMinColumn), firstMin);
  EXPECT_GE(Number(row, View::kCursorMaxColumn), firstMax);

  Type(row, View::kCursorMinColumn, "1100");
  const double filledMax = Number(row, View::kCursorMaxColumn);
  Manager()->GetMonteCarloSettings().GetSeed() = "7";
  run("100");
  row = RowOf(corner);
  EXPECT_DOUBLE_EQ(Number(row, View::kCursorMinColumn), 1100) << "the typed limit stays";
  EXPECT_NE(Number(row, View::kCursorMaxColumn), filledMax) << "the filled one follows the runs";
}

// Rows of the statistics grid go as the grid's rules say: a row selected by
// a click on its header goes with the Delete key, with Delete on the context
// menu and with Ctrl+X, and its measurement with it; the current row is then
// selected again, and once its header picks it the same key or item takes
// it too.
TEST_F(MonteCarloEndToEndTest, ARowSelectedByItsHeaderIsDeletedByKeyMenuOrCut) {
  using corvant::app::testing::DeleteSelectedRows;
  for (const corvant::app::testing::RowDeletionWay& deletion : corvant::app::testing::kRowDeletionWays) {
    SCOPED_TRACE(deletion.name);
    m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
    ASSERT_NE(m_pDocument, nullptr);
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW));
    Pump();
    ASSERT_EQ(Statistics().GetDataRowCount(), 2);
    ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(Statistics(), 1));
    ASSERT_EQ(Manager()->GetCurrentMonteCarloName(), "response.sim::HighCutoff(V(out),3)");

    DeleteSelectedRows(Statistics(), 1, deletion.way, m_interaction);
    Pump();
    ASSERT_EQ(Statistics().GetDataRowCount(), 1);
    EXPECT_EQ(Cell(1, View::kMeasurementColumn), "Overshoot(V(out))");
    ASSERT_EQ(Manager()->GetMonteCarloData().size(), 1u) << "the measurement went with its row";
    EXPECT_EQ(Manager()->GetCurrentMonteCarloName(), "step.sim::Overshoot(V(out))");
    EXPECT_TRUE(Statistics().GetParam()->GetRangeList()->IsCellInList(1, Statistics().Col(View::kMeasurementColumn)))
        << "the current row is selected again";
    EXPECT_TRUE(m_pDocument->IsModified());

    ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(Statistics(), 1));
    DeleteSelectedRows(Statistics(), 1, deletion.way, m_interaction);
    Pump();
    EXPECT_EQ(Statistics().GetDataRowCount(), 0) << "and goes the same way, picked by its header";
    EXPECT_TRUE(Manager()->GetMonteCarloData().empty());
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

// Rows go only when their headers picked them: one, two with Ctrl, a range
// with Shift, each by key, menu or Ctrl+X, and their measurements with
// them. A row the arrow keys show whole after a click in a cell keeps its
// data, only the current cell is cleared where it may be: the measurement
// a row's results are of is not, and a message says why; the other rows
// stay as they were.
TEST_F(MonteCarloEndToEndTest, OnlyRowsPickedByTheirHeadersAreDeleted) {
  using namespace corvant::app::testing;
  for (const RowPickWay& pick : kRowPickWays) {
    for (const RowDeletionWay& deletion : kRowDeletionWays) {
      SCOPED_TRACE(std::string(pick.name) + ", " + deletion.name);
      m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
      ASSERT_NE(m_pDocument, nullptr);
      ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW));
      Pump();
      ASSERT_EQ(Statistics().GetDataRowCount(), 2);
      const std::vector<std::string> before = GridRows(Statistics(), 2);
      const bool twoRows = pick.pick == RowPick::CtrlHeaders || pick.pick == RowPick::ShiftHeaders;
      PickedRows picked;
      ASSERT_TRUE(PickRows(Statistics(), pick.pick, twoRows ? 1 : 2, Statistics().Col(View::kCursorMinColumn), picked));
      const std::vector<std::string> expected = RowsAfterDeletion(Statistics(), before, picked);
      if (KeepsItsCell(Statistics(), picked)) m_interaction.QueueMessageBoxAnswer(IDOK);

      DeletePicked(Statistics(), picked, deletion.way, m_interaction);
      Pump();
      EXPECT_EQ(GridRows(Statistics(), static_cast<ROWCOL>(Statistics().GetDataRowCount())), expected);
      EXPECT_EQ(Manager()->GetMonteCarloData().size(), expected.size()) << "the measurements go with their rows";
      m_pTemplate->CloseAllDocuments(FALSE);
      Pump();
    }
  }
}

// The amplifier's bandwidth measured on its sine profile, a transient one:
// most runs give no value. The yield counts them as runs outside the limits,
// not as passes, and the Yield cell says how many there were.
TEST_F(MonteCarloEndToEndTest, RunsWithoutAValueAreNoPassAndTheYieldSaysHowManyThereWere) {
  corvant::testing::CopyExample("ce_amplifier", m_dir / "ce_amplifier");
  const fs::path profile = m_dir / "ce_amplifier" / "ce_amplifier.qxp";
  nlohmann::json text = nlohmann::json::parse(corvant::testing::ReadFile(profile.string()));
  text["monteCarlo"]["specifications"] =
      nlohmann::json::array({{{"state", true}, {"profileName", "sine.sim"}, {"name", "Bandwidth(V(out),3)"}}});
  corvant::testing::WriteFile(profile.string(), text.dump(2));
  m_pDocument = Open(profile.string());
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW));
  Manager()->SetCurrentType(AnalysisMonteCarlo);
  ASSERT_TRUE(Manager()->StartRun());
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning() && !Statistics().IsReadOnly(); },
                                             std::chrono::minutes(5)));
  Pump();

  const ROWCOL row = RowOf("Bandwidth(V(out),3)");
  ASSERT_NE(row, 0u);
  const std::vector<double>& runs = Manager()->GetMonteCarloData()[row - 1].GetResults();
  ASSERT_EQ(runs.size(), 100u);
  const double lo = Number(row, View::kCursorMinColumn);
  const double hi = Number(row, View::kCursorMaxColumn);
  std::size_t without = 0;
  std::size_t passed = 0;
  for (double run : runs) {
    if (run == FLT_MIN || run == DBL_MAX || !std::isfinite(run)) ++without;
    else if (lo <= run && run <= hi) ++passed;
  }
  EXPECT_GT(without, 0u) << "runs without a bandwidth";
  EXPECT_NEAR(Number(row, View::kYieldColumn), static_cast<double>(passed), 1e-6) << Cell(row, View::kYieldColumn);
  CGXStyle style;
  Statistics().ComposeStyleRowCol(row, Statistics().Col(View::kYieldColumn), &style);
  EXPECT_EQ(CString(style.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT)).str(),
            std::to_string(without) + " of 100 runs gave no value; the yield counts them as outside the limits.");
}

}  // namespace
}  // namespace corvant::montecarlo::testing
