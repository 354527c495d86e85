// A Start of the plotter that is refused changes none of the last sweep's
// results, on the real server with the filter example's four sweeps: a
// sweep over the limit (refused as the run is prepared) and a sweep with
// its measurement switched off (refused by the server once it starts).
// Ctrl+S saves the last sweep's corner frequencies after either, and the
// Results table shows them.

#include <QTest>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/AppTestSupport.h"
#include "app/tests/GridCellClicks.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "pplot/PPlotResultsView.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotSplitterFrame.h"
#include "pplot/PPlotTabWnd.h"
#include "pplot/PplotmsmtView.h"
#include "pplot/RegisterPPlot.h"

namespace corvant::pplot::testing {
namespace {

constexpr const char* kRefusedCorner = "response.sim::HighCutoff(V(out),3)";

class PPlotRefusedStartTest : public corvant::app::testing::AppTest {
 protected:
  PPlotRefusedStartTest() {
    RegisterPPlot();
    m_fake.Uninstall();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
  std::string Profile() const { return (m_dir / "sallen_key" / "sallen_key.qxp").string(); }
  CPPlotSplitterFrame* Frame(CCorvantDoc& document) {
    return dynamic_cast<CPPlotSplitterFrame*>(document.GetAnalysisWindow(AnalysisPPlot));
  }
  // The corner frequencies the Results table shows, top to bottom.
  std::vector<std::string> Corners(CCorvantDoc& document) {
    CPPlotSplitterFrame* frame = Frame(document);
    auto* view = frame && frame->GetTabWnd()
                     ? DYNAMIC_DOWNCAST(CPPlotResultsView, frame->GetTabWnd()->GetTabView(kResultsTab))
                     : nullptr;
    std::vector<std::string> texts;
    for (ROWCOL col = 1; view && col <= view->GetColCount(); ++col) {
      if (view->GetValueRowCol(0, col) != kRefusedCorner) continue;
      for (ROWCOL row = CPPlotResultsView::kFirstRunRow; row <= view->GetRowCount(); ++row)
        texts.push_back(view->GetValueRowCol(row, col).str());
    }
    return texts;
  }
  // The corner frequencies the saved profile holds.
  std::vector<double> SavedCorners() const {
    const nlohmann::json profile = nlohmann::json::parse(corvant::testing::ReadFile(Profile()));
    for (const nlohmann::json& column : profile.at("parametricPlot").at("runValues")) {
      if (column.at("fullName") == kRefusedCorner) return column.at("values").get<std::vector<double>>();
    }
    return {};
  }
  // Ctrl+R, and the window served until the start has ended.
  bool StartAndWait() {
    const int finished = Manager()->GetFinishedRunCount();
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
    return corvant::testing::ProcessUntil([&] { return Manager()->IsIdle(); }, std::chrono::minutes(2)) &&
           corvant::testing::ProcessUntil([&] { return Manager()->GetFinishedRunCount() > finished; });
  }
  // A refused Ctrl+R, and the window served until the refusal is said and,
  // when the server refused it, the run it started has ended.
  bool StartRefused(const char* said) {
    const int finished = Manager()->GetFinishedRunCount();
    ClearOutput();
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
    return corvant::testing::ProcessUntil(
        [&] {
          const std::string output = ::testing::PrintToString(Output());
          const bool started = output.find("Starting Parametric Plot") != std::string::npos;
          return output.find(said) != std::string::npos && Manager()->IsIdle() &&
                 (!started || Manager()->GetFinishedRunCount() > finished);
        },
        std::chrono::minutes(2));
  }
  void ShowTab(CCorvantDoc& document, int tab) {
    Frame(document)->GetTabWnd()->ActivateTab(tab);
    Pump();
  }
  void SwitchTheMeasurement(CCorvantDoc& document) {
    ShowTab(document, kMeasurementsTab);
    CPplotmsmtView& measurements = *Frame(document)->GetMeasurementsView();
    ASSERT_TRUE(corvant::app::testing::ClickCell(measurements, 1, measurements.Col(CPplotmsmtView::kOnOffColumn)));
    Pump();
  }

  // A first sweep; then the refusal made (`refuse(true)`) and a Start
  // refused with the text: Ctrl+S saves the first sweep's corners, and once
  // the refusal is taken back (`refuse(false)`) the table shows them.
  void ExpectTheResultsKept(const std::function<void(CCorvantDoc&, bool)>& refuse, const char* said) {
    CCorvantDoc* document = Open(Profile());
    ASSERT_NE(document, nullptr);
    document->ShowAnalysisFrame(AnalysisPPlot, SW_SHOW);
    Pump();
    ASSERT_TRUE(StartAndWait()) << ::testing::PrintToString(Output());
    Pump();
    const std::vector<std::string> swept = Corners(*document);
    ASSERT_EQ(swept.size(), 4u);
    ASSERT_NE(swept[3], "");

    refuse(*document, true);
    ASSERT_TRUE(StartRefused(said)) << ::testing::PrintToString(Output());
    Pump();
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_S, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(SavedCorners().size(), 4u) << "saved with the profile";
    refuse(*document, false);
    ShowTab(*document, kResultsTab);
    EXPECT_EQ(Corners(*document), swept) << "the last sweep's corners, after the refusal";
  }

  corvant::testing::ScopedEnvironment m_environment;
};

// The limit set lower than the sweep's runs (Profile Settings > Parametric
// Plot hands it over): the run's preparation refuses it.
TEST_F(PPlotRefusedStartTest, ASweepOverTheLimitKeepsTheLastSweepsResults) {
  ExpectTheResultsKept([&](CCorvantDoc&, bool refuse) { ASSERT_TRUE(Manager()->PushSweepLimit(refuse ? 2 : 1000)); },
                       "Number of sweeps specified has crossed the upper limit");
}

// The only measurement switched off with a click: the server refuses the run.
TEST_F(PPlotRefusedStartTest, ASweepWithNothingToMeasureKeepsTheLastSweepsResults) {
  ExpectTheResultsKept([&](CCorvantDoc& document, bool) { SwitchTheMeasurement(document); },
                       "Cannot proceed without measurement");
}

}  // namespace
}  // namespace corvant::pplot::testing
