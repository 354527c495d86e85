// A Monte Carlo run of the filter example stopped from the Analysis menu
// while a profile's first runs are under way, on the real server: the
// measurement that got no value, of a profile the stop never reached or of
// the one whose first runs it stopped, says that the analysis stopped
// first, with a warning flag (no failure of its own, nor a wait for runs
// that will not come), and says so again after the profile is saved and
// opened anew.

#include <QTest>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "app/tests/AppTestSupport.h"
#include "app/tests/GridCellClicks.h"
#include "app/tests/HeldSimulation.h"
#include "montecarlo/MonteCarloSplitterFrame.h"
#include "montecarlo/MonteCarloStatisticsView.h"
#include "montecarlo/RegisterMonteCarlo.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/Sandbox.h"

namespace corvant::montecarlo::testing {
namespace {

using View = CMonteCarloStatisticsView;

class MonteCarloStoppedRunTest : public corvant::app::testing::AppTest, public ::testing::WithParamInterface<bool> {
 protected:
  MonteCarloStoppedRunTest() {
    RegisterMonteCarlo();
    m_fake.Uninstall();
    m_held.emplace();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
  CMonteCarloStatisticsView* Statistics(CCorvantDoc& document) {
    document.ShowAnalysisFrame(AnalysisMonteCarlo, SW_SHOW);
    Pump();
    auto* frame = dynamic_cast<CMonteCarloSplitterFrame*>(document.GetAnalysisWindow(AnalysisMonteCarlo));
    return frame ? frame->GetStatisticsView() : nullptr;
  }
  // The flag and the tip of the status cell of the measurement's row.
  static std::pair<std::string, std::string> Status(CMonteCarloStatisticsView& view, const char* profile) {
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view.GetDataRowCount()); ++row) {
      if (view.GetValueRowCol(row, view.Col(View::kProfileColumn)) != profile) continue;
      CGXStyle style;
      view.ComposeStyleRowCol(row, view.Col(View::kStatusColumn), &style);
      return {style.GetValue().str(), CString(style.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT)).str()};
    }
    return {};
  }

  corvant::testing::ScopedEnvironment m_environment;
  std::optional<corvant::app::testing::HeldSimulation> m_held;
};

TEST_P(MonteCarloStoppedRunTest, AMeasurementTheStoppedRunNeverReachedSaysSoAlsoAfterASaveAndANewOpen) {
  CCorvantDoc* document = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
  ASSERT_NE(document, nullptr);
  CMonteCarloStatisticsView* view = Statistics(*document);
  ASSERT_NE(view, nullptr);
  const std::pair<std::string, std::string> okay = Status(*view, "step.sim");
  if (GetParam()) {
    // Only step.sim measured: the stop comes during its own first runs.
    ASSERT_TRUE(corvant::app::testing::ClickCell(*view, 1, view->Col(View::kOnOffColumn)));
    ASSERT_EQ(view->GetValueRowCol(1, view->Col(View::kOnOffColumn)), "0");
  }

  const int finished = Manager()->GetFinishedRunCount();
  m_held->Close();
  QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, std::chrono::minutes(2)))
      << ::testing::PrintToString(Output());
  const bool stopped = corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&Analysis", "St&op") &&
                       corvant::testing::ProcessUntil([&] { return Manager()->IsStopRequested(); });
  // The held runs go on only once the stop is under way.
  m_held->Open();
  ASSERT_TRUE(stopped);
  ASSERT_TRUE(corvant::testing::ProcessUntil(
      [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, std::chrono::minutes(2)));
  Pump();

  const std::pair<std::string, std::string> before = Status(*view, "step.sim");
  EXPECT_NE(before.first, okay.first) << "the flag is a warning's";
  EXPECT_EQ(before.second, "The analysis stopped before these runs were made.") << ::testing::PrintToString(Output());

  document = SaveAndReopen(document);
  ASSERT_NE(document, nullptr);
  view = Statistics(*document);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Status(*view, "step.sim"), before);
}

// Stopped during the runs of response.sim, before those of step.sim; or
// during step.sim's own first runs, response.sim switched off.
INSTANTIATE_TEST_SUITE_P(StoppedAt, MonteCarloStoppedRunTest, ::testing::Bool());

}  // namespace
}  // namespace corvant::montecarlo::testing
