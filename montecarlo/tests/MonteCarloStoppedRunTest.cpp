// A Monte Carlo run of the filter example stopped from the Analysis menu
// while a profile's runs are under way, on the real server: the measurement
// that got no value, of a profile the stop never reached or of the one whose
// first runs it stopped, says that the analysis stopped first, and one whose
// runs it cut short says after how many; each with a warning flag (no
// failure of its own, nor a wait for runs that will not come, nor "Okay"),
// and says so again after the profile is saved and opened anew.

#include <QTest>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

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

namespace fs = std::filesystem;
using View = CMonteCarloStatisticsView;

// The output window's kind of an information line.
constexpr int kInformationKind = 0;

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

  // Analysis > Stop while the held simulation waits, the held runs let go
  // only once the stop is under way, then the run's end handled.
  void StopWhileHeld(int finished) {
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, std::chrono::minutes(2)))
        << ::testing::PrintToString(Output());
    const bool stopped = corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&Analysis", "St&op") &&
                         corvant::testing::ProcessUntil([&] { return Manager()->IsStopRequested(); });
    m_held->Open();
    ASSERT_TRUE(stopped);
    ASSERT_TRUE(corvant::testing::ProcessUntil(
        [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, std::chrono::minutes(2)));
    Pump();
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
  ASSERT_NO_FATAL_FAILURE(StopWhileHeld(finished));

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

// A measurement whose runs the stop cut short shows the runs made, never
// with the flag and "Okay" of one whose every run was made: its tip says
// after how many of its runs it stopped, also once saved and opened anew.
TEST_F(MonteCarloStoppedRunTest, ARowStoppedPartWaySaysAfterWhichRunAlsoAfterASaveAndANewOpen) {
  const fs::path profile = m_dir / "sallen_key" / "sallen_key.qxp";
  nlohmann::json text = nlohmann::json::parse(corvant::testing::ReadFile(profile));
  // Two batches of runs: the second is held, and the stop comes before it.
  text["monteCarlo"]["settings"]["numOfRuns"] = "1100";
  corvant::testing::WriteFile(profile, text.dump());
  CCorvantDoc* document = Open(profile.string());
  ASSERT_NE(document, nullptr);
  CMonteCarloStatisticsView* view = Statistics(*document);
  ASSERT_NE(view, nullptr);
  const std::pair<std::string, std::string> okay = Status(*view, "response.sim");

  const int finished = Manager()->GetFinishedRunCount();
  QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return Manager()->GetMonteCarloRunCount() > 0; },
                                             std::chrono::minutes(2)));
  m_held->Close();
  ASSERT_NO_FATAL_FAILURE(StopWhileHeld(finished));

  const int record = Manager()->FindMonteCarloSpec("response.sim::HighCutoff(V(out),3)");
  ASSERT_GE(record, 0);
  const std::size_t made = Manager()->GetMonteCarloData()[static_cast<std::size_t>(record)].GetResults().size();
  ASSERT_GT(made, 0u);
  ASSERT_LT(made, 1100u);
  const std::pair<std::string, std::string> before = Status(*view, "response.sim");
  EXPECT_NE(before.first, okay.first) << "the flag is a warning's";
  EXPECT_EQ(before.second, "Stopped after " + std::to_string(made) + " of 1100 runs.");
  const std::string said =
      "Runs for simulation profile response.sim stopped after " + std::to_string(made) + " of 1100 runs.";
  EXPECT_TRUE(HasLine(said, kInformationKind)) << said;

  document = SaveAndReopen(document);
  ASSERT_NE(document, nullptr);
  view = Statistics(*document);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Status(*view, "response.sim"), before);
}

}  // namespace
}  // namespace corvant::montecarlo::testing
