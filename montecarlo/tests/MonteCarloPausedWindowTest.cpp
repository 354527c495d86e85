// A Monte Carlo run of the filter example paused on the real server, its
// window closed (Window > Close) and opened again: the cursor limits nobody
// set enclose the runs so far, as the window showed them before it closed,
// not the runs of the run before, which filled them last; and every number
// the window shows is the one it showed before it closed.

#include <QTest>
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "app/tests/AppTestSupport.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/HeldSimulation.h"
#include "foundation/types/ZWDoubleEx.h"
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
constexpr auto kLimit = std::chrono::minutes(2);

class MonteCarloPausedWindowTest : public corvant::app::testing::AppTest {
 protected:
  MonteCarloPausedWindowTest() {
    RegisterMonteCarlo();
    m_fake.Uninstall();
    m_held.emplace();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
  CMonteCarloStatisticsView* Statistics(CCorvantDoc& document) {
    auto* frame = dynamic_cast<CMonteCarloSplitterFrame*>(document.GetAnalysisWindow(AnalysisMonteCarlo));
    return frame ? frame->GetStatisticsView() : nullptr;
  }
  // Window > Close: the command goes to the window on top.
  void CloseWindow() {
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(kWindowClose, 0), 0);
    Pump();
  }
  static constexpr UINT kWindowClose = 32844;
  // View > Monte Carlo: the command the item sends to the main window.
  void ViewMonteCarlo() {
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(kViewMonteCarlo, 0), 0);
    Pump();
  }
  static constexpr UINT kViewMonteCarlo = 308;
  // A run held at a batch of simulations: that batch goes, and Analysis >
  // Pause is chosen while the next is held, so that the run pauses with
  // runs made and runs to come.
  void PauseInTheNextBatch() {
    m_held->Open();
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !m_held->IsHeld(); }, kLimit));
    m_held->Close();
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, kLimit));
    const bool paused = Choose("&Analysis", "&Pause");
    m_held->Open();
    ASSERT_TRUE(paused);
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return HasLine("Analysis paused", 0); }, kLimit))
        << ::testing::PrintToString(Output());
  }
  bool Choose(const char* menu, const char* item) {
    const bool chosen = corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), menu, item);
    Pump();
    return chosen;
  }
  // The cursor limits the grid shows for the measurement of the profile.
  static std::pair<std::string, std::string> Limits(View& view, const char* profile) {
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view.GetDataRowCount()); ++row) {
      if (view.GetValueRowCol(row, view.Col(View::kProfileColumn)) != profile) continue;
      return {view.GetValueRowCol(row, view.Col(View::kCursorMinColumn)).str(),
              view.GetValueRowCol(row, view.Col(View::kCursorMaxColumn)).str()};
    }
    return {};
  }
  void PressStart() {
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
    Pump();
  }

  corvant::testing::ScopedEnvironment m_environment;
  std::optional<corvant::app::testing::HeldSimulation> m_held;
};

TEST_F(MonteCarloPausedWindowTest, ALimitNobodySetEnclosesTheRunsSoFarWhenTheWindowOfAPausedRunOpensAgain) {
  CCorvantDoc* document = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
  ASSERT_NE(document, nullptr);
  document->ShowAnalysisFrame(AnalysisMonteCarlo, SW_SHOW);
  Pump();
  // A first run fills the limits nobody set from its runs.
  int finished = Manager()->GetFinishedRunCount();
  PressStart();
  ASSERT_TRUE(corvant::testing::ProcessUntil(
      [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, kLimit));
  // The next draws other values: its runs so far fill them anew.
  Manager()->GetMonteCarloSettings().GetSeed() = "2";
  m_held->Close();
  PressStart();
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, kLimit));
  // The first profile's runs go; the next profile's wait while the run pauses.
  ASSERT_NO_FATAL_FAILURE(PauseInTheNextBatch());
  CloseWindow();
  ASSERT_EQ(Statistics(*document), nullptr);
  document->ShowAnalysisFrame(AnalysisMonteCarlo, SW_SHOW);
  Pump();
  View* view = Statistics(*document);
  ASSERT_NE(view, nullptr);
  const CQXMonteCarloData& measurement = Manager()->GetMonteCarloData()[0];
  ASSERT_EQ(measurement.GetProfileName(), "response.sim");
  const std::vector<double>& runs = measurement.GetResults();
  ASSERT_FALSE(runs.empty());
  const auto [smallest, largest] = std::minmax_element(runs.begin(), runs.end());
  const std::pair<std::string, std::string> shown = Limits(*view, "response.sim");
  EXPECT_NEAR(CZWDoubleEx(shown.first.c_str(), 14).GetValue(), *smallest * 0.995, 1e-9 * *smallest) << shown.first;
  EXPECT_NEAR(CZWDoubleEx(shown.second.c_str(), 14).GetValue(), *largest * 1.005, 1e-9 * *largest) << shown.second;

  finished = Manager()->GetFinishedRunCount();
  ASSERT_TRUE(Choose("&Analysis", "St&op"));
  ASSERT_TRUE(corvant::testing::ProcessUntil(
      [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, kLimit));
}

// Paused within the first profile's runs, the window closed by Window >
// Close and opened again by View > Monte Carlo (the commands their items
// send), with no run between: every row shows the numbers it showed before,
// those of every run made before the pause.
TEST_F(MonteCarloPausedWindowTest, APausedRunShowsTheSameNumbersWhicheverWayItsWindowIsReached) {
  CCorvantDoc* document = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
  ASSERT_NE(document, nullptr);
  ViewMonteCarlo();
  ASSERT_NE(Statistics(*document), nullptr);
  // More runs than one batch: the pause comes while the first profile's go on.
  Manager()->GetMonteCarloSettings().GetRuns() = "3000";
  m_held->Close();
  PressStart();
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, kLimit));
  ASSERT_NO_FATAL_FAILURE(PauseInTheNextBatch());
  Pump();
  View* view = Statistics(*document);
  ASSERT_NE(view, nullptr);
  const auto before = corvant::app::testing::RowTexts(*view, static_cast<ROWCOL>(view->GetDataRowCount()));
  ASSERT_FALSE(view->GetValueRowCol(1, view->Col(View::kMeanColumn)).IsEmpty()) << "the runs so far are shown";
  const std::size_t runs = Manager()->GetMonteCarloData()[0].GetResults().size();
  EXPECT_GT(runs, 1024u) << "every run made before the pause, the held batch's first among them";

  CloseWindow();
  ASSERT_EQ(Statistics(*document), nullptr);
  ViewMonteCarlo();
  view = Statistics(*document);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(corvant::app::testing::RowTexts(*view, static_cast<ROWCOL>(view->GetDataRowCount())), before);
  EXPECT_EQ(Manager()->GetMonteCarloData()[0].GetResults().size(), runs);

  const int finished = Manager()->GetFinishedRunCount();
  ASSERT_TRUE(Choose("&Analysis", "St&op"));
  ASSERT_TRUE(corvant::testing::ProcessUntil(
      [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, kLimit));
}

}  // namespace
}  // namespace corvant::montecarlo::testing
