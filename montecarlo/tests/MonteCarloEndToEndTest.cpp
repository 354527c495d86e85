// The filter example as a user runs it: the Monte Carlo window of the
// shipped profile, a run of 100 runs from seed 1 on the real server and
// simulator, and the corner frequency's statistics in the grid, its
// histogram and its raw values.

#include <filesystem>

#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/tests/MonteCarloWindowTest.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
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

}  // namespace
}  // namespace corvant::montecarlo::testing
