// A sweep of the filter example paused on the real server, its window
// closed (Window > Close) and opened again: the Results table shows the runs
// made so far, as the window showed them before it closed, where the
// measurement's column came back empty; and a new Start shows none of the
// last sweep's values as its own.

#include <QTest>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/tests/AppTestSupport.h"
#include "app/tests/HeldSimulation.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/Sandbox.h"
#include "pplot/PPlotResultsView.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotSplitterFrame.h"
#include "pplot/PPlotTabWnd.h"
#include "pplot/RegisterPPlot.h"

namespace corvant::pplot::testing {
namespace {

using View = CPPlotResultsView;
constexpr auto kLimit = std::chrono::minutes(2);
constexpr const char* kCorner = "response.sim::HighCutoff(V(out),3)";

class PPlotPausedWindowTest : public corvant::app::testing::AppTest {
 protected:
  PPlotPausedWindowTest() {
    RegisterPPlot();
    m_fake.Uninstall();
    m_held.emplace();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
  View* Results(CCorvantDoc& document) {
    auto* frame = dynamic_cast<CPPlotSplitterFrame*>(document.GetAnalysisWindow(AnalysisPPlot));
    return frame && frame->GetTabWnd() ? DYNAMIC_DOWNCAST(CPPlotResultsView, frame->GetTabWnd()->GetTabView(kResultsTab))
                                       : nullptr;
  }
  // The run values the table shows under the heading, top to bottom.
  static std::vector<std::string> Column(View& view, const char* heading) {
    std::vector<std::string> texts;
    for (ROWCOL col = 1; col <= view.GetColCount(); ++col) {
      if (view.GetValueRowCol(0, col) != heading) continue;
      for (ROWCOL row = View::kFirstRunRow; row <= view.GetRowCount(); ++row) {
        texts.push_back(view.GetValueRowCol(row, col).str());
      }
    }
    return texts;
  }
  // Window > Close: the command goes to the window on top.
  void CloseWindow() {
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(kWindowClose, 0), 0);
    Pump();
  }
  static constexpr UINT kWindowClose = 32844;
  bool Choose(const char* menu, const char* item) {
    const bool chosen = corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), menu, item);
    Pump();
    return chosen;
  }
  void PressStart() {
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
    Pump();
  }
  bool WaitForTheEnd(int finished) {
    return corvant::testing::ProcessUntil(
        [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, kLimit);
  }

  corvant::testing::ScopedEnvironment m_environment;
  std::optional<corvant::app::testing::HeldSimulation> m_held;
};

TEST_F(PPlotPausedWindowTest, TheWindowOfAPausedSweepShowsTheRunsSoFarWhenItOpensAgain) {
  CCorvantDoc* document = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
  ASSERT_NE(document, nullptr);
  document->ShowAnalysisFrame(AnalysisPPlot, SW_SHOW);
  Pump();
  // A first sweep fills the table: the corner at each of R1's four values.
  int finished = Manager()->GetFinishedRunCount();
  PressStart();
  ASSERT_TRUE(WaitForTheEnd(finished)) << ::testing::PrintToString(Output());
  Pump();
  View* view = Results(*document);
  ASSERT_NE(view, nullptr);
  const std::vector<std::string> swept = Column(*view, kCorner);
  ASSERT_EQ(swept.size(), 4u);
  ASSERT_NE(swept[3], "");

  // The next sweep pauses after its first run: the table shows that run
  // alone, none of the last sweep's.
  m_held->Close();
  PressStart();
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, kLimit));
  const bool paused = Choose("&Analysis", "&Pause");
  m_held->Open();
  ASSERT_TRUE(paused);
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return HasLine("Analysis paused", 0); }, kLimit))
      << ::testing::PrintToString(Output());
  Pump();
  const std::vector<std::string> soFar{swept[0], "", "", ""};
  EXPECT_EQ(Column(*view, kCorner), soFar);

  CloseWindow();
  ASSERT_EQ(Results(*document), nullptr);
  document->ShowAnalysisFrame(AnalysisPPlot, SW_SHOW);
  Pump();
  view = Results(*document);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Column(*view, kCorner), soFar);

  // Resumed, the sweep ends with every run's corner.
  finished = Manager()->GetFinishedRunCount();
  PressStart();
  ASSERT_TRUE(WaitForTheEnd(finished)) << ::testing::PrintToString(Output());
  Pump();
  view = Results(*document);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Column(*view, kCorner), swept);
}

}  // namespace
}  // namespace corvant::pplot::testing
