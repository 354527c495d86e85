// The filter example as a user optimizes it from the optimizer window: the
// shipped profile's two resistors and its corner-frequency goal of 1500 Hz,
// a run on the real server and simulator, the error falling run by run to
// the goal, the resistors' product scaled by (1125.4 / 1500)², an earlier
// run shown read-only, and the history copied, then cleared from the
// graph's context menu, the output saying how many runs went.

#include <filesystem>

#include <QPoint>

#include "app/tests/GridCellClicks.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "platform/chart/SRGraph.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"

namespace corvant::optimizer::testing {
namespace {

namespace fs = std::filesystem;
using Params = COptimizerParametersView;
using Specs = COptimizerSpecificationsView;

class OptimizerWindowEndToEndTest : public OptimizerWindowTest {
 protected:
  OptimizerWindowEndToEndTest() {
    // The real server, with the catalogs and the simulator's files of the build.
    m_fake.Uninstall();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
  double Number(COptimizerGridView& view, ROWCOL row, int id) {
    return CZWDoubleEx(Cell(view, row, id).c_str(), 14).GetValue();
  }
};

TEST_F(OptimizerWindowEndToEndTest, TheCornerIsMovedTo1500Hz) {
  m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
  ASSERT_NE(Frame(), nullptr);
  // The parameters come again from the property map, by name.
  ASSERT_TRUE(Params().AddParameterNames("R1|r|R2|r"));
  ASSERT_EQ(Column(Params(), Params::kComponentColumn), (std::vector<std::string>{"R1", "R2"}));
  ASSERT_EQ(Column(Specs(), Specs::kMeasurementColumn), (std::vector<std::string>{"HighCutoff(V(out),3)"}));

  Manager()->SetCurrentType(AnalysisOptimizer);
  ASSERT_TRUE(Manager()->StartRun());
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning() && !Specs().IsReadOnly(); },
                                             std::chrono::minutes(5)));
  Pump();

  // The goal is met, and the error fell run by run to it.
  const int latest = Manager()->GetLatestRun();
  ASSERT_GE(latest, 2);
  EXPECT_NEAR(Number(Specs(), 1, Specs::kCurrentColumn), 1500.0, 1500.0 * 1e-3);
  const SRGraph& chart = *Graph().GetGraph();
  const int trace = Graph().GetTraceIndex("response.sim::HighCutoff(V(out),3)");
  EXPECT_GT(chart.GetValue(0, trace), 20.0) << "1125.4 Hz is a quarter short of the goal";
  EXPECT_LT(chart.GetValue(latest - 1, trace), chart.GetValue(0, trace));
  EXPECT_EQ(chart.GetData(latest, 0)->GetAnnotation(), "N");
  const double product = Number(Params(), 1, Params::kCurrentColumn) * Number(Params(), 2, Params::kCurrentColumn);
  EXPECT_NEAR(product / 1e8, 0.563, 0.563 * 0.01);
  EXPECT_NE(Specs().GetShownTitle().Find(" [Next Run]"), -1);

  // An earlier run is shown read-only, and its history can start the next run.
  Graph().SelectRun(0);
  EXPECT_NE(Specs().GetShownTitle().Find(" [Run #0]"), -1);
  EXPECT_TRUE(Params().IsReadOnly());
  EXPECT_NEAR(Number(Params(), 1, Params::kCurrentColumn) * Number(Params(), 2, Params::kCurrentColumn), 1e8, 1e4);
  ASSERT_TRUE(IsEnabled(kCopyHistoryCommand));
  Frame()->SendMessage(WM_COMMAND, kCopyHistoryCommand);
  EXPECT_EQ(Manager()->GetSelectedRun(), latest);
  EXPECT_FALSE(Params().IsReadOnly());
  EXPECT_NEAR(Number(Params(), 1, Params::kCurrentColumn), 10e3, 1.0) << "run 0's values start the next run";

  // Clear History from the graph's context menu, with no run picked: every
  // run goes, and the output says so, not that the selected runs went.
  ASSERT_TRUE(IsEnabled(kClearHistoryCommand));
  ClearOutput();
  m_interaction.QueuePopupMenuAnswer(kClearHistoryCommand);
  const CRect graph = [&] {
    CRect area;
    Graph().GetClientRect(&area);
    return area;
  }();
  corvant::app::testing::ClickAt(Graph().GetWidget(), QPoint(graph.CenterPoint().x, graph.CenterPoint().y),
                                 Qt::RightButton);
  Pump();
  EXPECT_EQ(Manager()->GetLatestRun(), 0);
  EXPECT_EQ(Params().GetDataRowCount(), 2) << "the inputs stay";
  EXPECT_TRUE(HasLine("INFO(ZKTVRQX-2085):  Runs cleared from the optimization run history: " + std::to_string(latest) +
                          ". The next run keeps its goals and parameters.",
                      1));
}

}  // namespace
}  // namespace corvant::optimizer::testing
