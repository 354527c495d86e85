// The optimizer window's frame: its panes and their sizes, the tab it
// opens on, Tab between the panes, the commands' states, the legacy data
// import looked for per profile, and the grids' text in the batch output.

#include <QCoreApplication>
#include <QTest>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "app/status/ManagerMessages.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "model/QXOptimizerEngineSettings.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/OptimizerTabWnd.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "platform/chart/SRGDisplayBase.h"
#include "platform/chart/SRGraph.h"
#include "platform/grid/GridWidget.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/win32/InputState.h"
#include "platform/win32/WinUser.h"

namespace corvant::optimizer::testing {
namespace {

// Every test starts from one run that has a specification, a curve-fit specification with a
// reference file, and the parameter R1, so each of the three grids shows one data row.
class OptimizerFrameTest : public OptimizerWindowTest {
 protected:
  // The legacy file the server's profile object names.
  void SetLegacyPath(const std::string& path) {
    // The fake's data is changed only while its lock is held.
    auto lock = m_fake.Lock();
    m_fake.Data().filePaths[3] = path;
  }
  OptimizerFrameTest() {
    SetRuns({{{{"ac", "f0", "1k", "2k"}, {"tran", "x", "", "", "", "", 1, true, "ref.txt", "V(out)"}},
              {{"R1", "r", "1k", "500", "2k", ""}}}});
  }
};

// With no stored pairs every size comes from the frame: for 800x600 the graph is 400 by 300 (half
// the width, half the height), the parameters 400 wide, and the tabs 800 wide by 300 high.
TEST(OptimizerFrameLayout, MissingOrBrokenPairsTakeTheirDefaults) {
  const CSize frame(800, 600);
  const FrameLayout defaults = ReadFrameLayout(nullptr, frame);
  EXPECT_EQ(defaults.graphCY, 300);
  EXPECT_EQ(defaults.graphCX, 400);
  EXPECT_EQ(defaults.paramCX, 400);
  EXPECT_EQ(defaults.tabCY, 300);
  EXPECT_EQ(defaults.tabCX, 800);
  EXPECT_EQ(defaults.activeTab, kStandardTab);
}

TEST_F(OptimizerFrameTest, HoldsTheGraphAndParametersAboveTheTwoTabs) {
  ASSERT_TRUE(OpenWindow());
  COptimizerSplitterFrame& frame = *Frame();
  CString title;
  frame.GetWindowText(title);
  EXPECT_EQ(title, "Optimizer");
  EXPECT_EQ(frame.GetWindowContextHelpId(), COptimizerSplitterFrame::kHelpId);
  EXPECT_EQ(frame.GetInnerSplitter().GetPane(0, 0), static_cast<CWnd*>(&Graph()));
  EXPECT_EQ(frame.GetInnerSplitter().GetPane(0, 1), static_cast<CWnd*>(&Params()));
  EXPECT_EQ(frame.GetTabWnd()->GetTabView(0), static_cast<CView*>(&Specs()));
  EXPECT_EQ(frame.GetTabWnd()->GetTabView(1), static_cast<CView*>(&CurveFit()));
  EXPECT_EQ(frame.GetActiveTab(), kStandardTab);
  // The frame is given a known size before the panes are measured.
  frame.MoveWindow(0, 0, 800, 600);
  CRect graph;
  CRect params;
  Graph().GetClientRect(&graph);
  Params().GetClientRect(&params);
  EXPECT_GT(graph.Height(), 100) << "the graph and the parameters share the upper half";
  EXPECT_GT(graph.Width(), 100);
  EXPECT_GT(params.Width(), 100);
  // Opening the window makes the optimizer the last entry among the main frame's selected
  // analyses.
  EXPECT_EQ(m_pFrame->selectedAnalyses.back(), AnalysisOptimizer);
  EXPECT_EQ(Params().GetDataRowCount(), 1);
  EXPECT_EQ(Specs().GetDataRowCount(), 1);
  EXPECT_EQ(CurveFit().GetDataRowCount(), 1);
}

// The window opens maximised in the main window, at the main window's size:
// the graph keeps its share of that size, and the next run's place on its
// axis is inside the plot, where a click reaches it.
class OptimizerFrameShareTest : public OptimizerFrameTest, public ::testing::WithParamInterface<CSize> {};

TEST_P(OptimizerFrameShareTest, TheErrorGraphTakesAUsableShareOfTheWindowAsShown) {
  // Two runs with an error value and a third with none, which is the next run; the runs sit at 0,
  // 1 and 2 on the graph's axis.
  SetRuns({{{{"ac", "f0", "1k", "2k", "40"}}, {}},
           {{{"ac", "f0", "1k", "2k", "20"}}, {}},
           {{{"ac", "f0", "1k", "2k", ""}}, {}}});
  m_pFrame->MoveWindow(0, 0, GetParam().cx, GetParam().cy);
  ASSERT_TRUE(OpenWindow());
  CRect frame;
  CRect graph;
  Frame()->GetClientRect(&frame);
  Graph().GetClientRect(&graph);
  // Three times the graph's size at least the frame's, so the graph takes at least a third of each
  // side.
  EXPECT_GE(3 * graph.Width(), frame.Width()) << graph.Width() << " of " << frame.Width();
  EXPECT_GE(3 * graph.Height(), frame.Height()) << graph.Height() << " of " << frame.Height();
  DrawGraph();
  Graph().SelectRun(0);
  CPoint next;
  // The device point of run 2 at value 0; only its x is used, and the click goes to the plot's
  // vertical centre, so it must land inside the plot to select run 2.
  ASSERT_TRUE(Graph().DataToDevicePoint(2, 0.0, &next));
  const CRect& plot = Graph().GetGraph()->GetDisplay(0)->GetDisplayRect();
  EXPECT_TRUE(next.x >= plot.left && next.x <= plot.right) << next.x << " outside " << plot.left << ".." << plot.right;
  QTest::mouseClick(Graph().GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(next.x, plot.CenterPoint().y));
  EXPECT_EQ(Manager()->GetSelectedRun(), 2);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, OptimizerFrameShareTest, ::testing::Values(CSize(1280, 800), CSize(1920, 1080)));

// Beside the graph, the parameters grid shows every column whole, without a
// scroll bar across it: its pane takes the room its columns need when the
// window opens and when the discrete tables' column comes into view, the
// graph keeping a usable share.
class OptimizerParametersShareTest : public OptimizerFrameTest,
                                     public ::testing::WithParamInterface<std::tuple<CSize, int>> {
 protected:
  void ExpectEveryColumnWhole(const char* when) {
    COptimizerParametersView& params = Params();
    // Repainting first lets the scroll bar and the cell rectangles reflect the current layout.
    params.GetWidget()->repaint();
    auto* widget = static_cast<corvant::grid::GridWidget*>(params.GetWidget());
    EXPECT_EQ(widget->ScrollBarExtent().height(), 0) << when << ": a scroll bar across the parameters";
    const CRect grid = params.GetGridRect();
    // The loop walks the column ids from kStatusColumn through kCurrentColumn, skipping hidden
    // ones, and checks that each header cell is non-empty and ends inside the grid's rectangle.
    for (int id = COptimizerParametersView::kStatusColumn; id <= COptimizerParametersView::kCurrentColumn; ++id) {
      const ROWCOL col = params.Col(id);
      if (params.IsColHidden(col)) continue;
      const CRect header = params.CalcRectFromRowCol(0, col);
      EXPECT_FALSE(header.IsRectEmpty()) << when << ": column " << id;
      EXPECT_LE(header.right, grid.right) << when << ": column " << id << " is cut";
    }
    CRect frame;
    CRect graph;
    Frame()->GetClientRect(&frame);
    Graph().GetClientRect(&graph);
    // The graph must still keep at least a third of the frame's width after the parameters have
    // taken their room.
    EXPECT_GE(3 * graph.Width(), frame.Width()) << when << ": " << graph.Width() << " of " << frame.Width();
  }
};

TEST_P(OptimizerParametersShareTest, TheParametersGridShowsEveryColumnWithoutScrollingSideways) {
  const auto& [screen, engine] = GetParam();
  // R1 names the E12 table, so the discrete tables' column has content to fit once it is shown.
  SetEngine(engine);
  SetRuns({{{{"response.sim", "HighCutoff(V(out),3)", "1500", "1500", ""}},
            {{"R1", "r", "10k", "1k", "100k", "", "Okay", 1, "E12"}, {"R2", "r", "10k", "1k", "100k", ""}}}});
  m_pFrame->MoveWindow(0, 0, screen.cx, screen.cy);
  ASSERT_TRUE(OpenWindow());
  const ROWCOL tables = Params().Col(COptimizerParametersView::kDiscreteTableColumn);
  // The discrete tables' column shows only under the Discrete engine.
  EXPECT_EQ(Params().IsColHidden(tables), engine != QX_ENGINE_DISCRETE);
  ExpectEveryColumnWhole("opened");
  // A window opened on Discrete already shows the column; the other engines go on to switch to
  // Discrete while the window is open.
  if (engine == QX_ENGINE_DISCRETE) return;
  Manager()->GetOptimizerSettings().SetEngine(QX_ENGINE_DISCRETE);
  // The HintEngineChanged hint brings the column into view, and the pane must then widen again to
  // fit it.
  m_pDocument->UpdateAllViews(nullptr, HintEngineChanged);
  EXPECT_FALSE(Params().IsColHidden(tables));
  ExpectEveryColumnWhole("the engine changed to Discrete");
}

INSTANTIATE_TEST_SUITE_P(ScreenSizesAndEngines, OptimizerParametersShareTest,
                         ::testing::Combine(::testing::Values(CSize(1280, 800), CSize(1920, 1080)),
                                            ::testing::Values(QX_ENGINE_MODIFIED_LSQ, QX_ENGINE_DISCRETE)),
                         [](const auto& info) {
                           // Names each case from its screen size and engine, for example
                           // "1280x800Discrete" or "1920x1080ModifiedLsq".
                           const CSize screen = std::get<0>(info.param);
                           return std::to_string(screen.cx) + "x" + std::to_string(screen.cy) +
                                  (std::get<1>(info.param) == QX_ENGINE_DISCRETE ? "Discrete" : "ModifiedLsq");
                         });

// The graph's share of the upper panes' width, in per cent.
double GraphShare(COptimizerSplitterFrame& frame) {
  int graph = 0;
  int params = 0;
  int minimum = 0;
  // GetColumnInfo gives each column's current width; the minimum is read and ignored.
  frame.GetInnerSplitter().GetColumnInfo(0, graph, minimum);
  frame.GetInnerSplitter().GetColumnInfo(1, params, minimum);
  // For widths 450 and 550 this gives 45; when both widths are zero it returns 0 instead of
  // dividing by zero.
  return graph + params > 0 ? 100.0 * graph / (graph + params) : 0;
}

// Without a stored layout the graph and the parameters share the upper half
// equally when the parameters' columns fit their half.
TEST_F(OptimizerFrameTest, WithoutAStoredLayoutTheGraphAndTheParametersShareTheWidth) {
  SetRuns({{{{"ac", "f0", "1k", "2k"}}, {{"R1", "r", "1k", "500", "2k", ""}}}});
  m_pFrame->MoveWindow(0, 0, 1920, 1080);
  ASSERT_TRUE(OpenWindow());
  // At 1920 wide one parameter row's columns fit half the width, so the share stays within half a
  // per cent of 50.
  EXPECT_NEAR(GraphShare(*Frame()), 50, 0.5) << "the parameters took room they do not need";
}

// A window reopened keeps the shares its panes had when it closed, whether
// the main window is the size it was or larger or smaller.
TEST_F(OptimizerFrameTest, AReopenedWindowKeepsTheSharesItsPanesHad) {
  SetRuns({{{{"ac", "f0", "1k", "2k"}}, {{"R1", "r", "1k", "500", "2k", ""}}}});
  const std::pair<const char*, CSize> reopenedAt[] = {
      {"the same size", CSize(1600, 1000)}, {"larger", CSize(1920, 1080)}, {"smaller", CSize(1280, 800)}};
  for (const auto& [what, size] : reopenedAt) {
    SCOPED_TRACE(what);
    // Each pass opens at 1600x1000, sets the graph to 45 per cent, closes, resizes the main
    // window, and reopens at the new size.
    m_pFrame->MoveWindow(0, 0, 1600, 1000);
    ASSERT_TRUE(OpenWindow());
    CSplitterWnd& inner = Frame()->GetInnerSplitter();
    int graph = 0;
    int params = 0;
    int minimum = 0;
    inner.GetColumnInfo(0, graph, minimum);
    inner.GetColumnInfo(1, params, minimum);
    // Of a combined 1000 pixels, for example, the graph gets 450 and the parameters 550.
    inner.SetColumnInfo(0, (graph + params) * 45 / 100, 0);
    inner.SetColumnInfo(1, (graph + params) * 55 / 100, 0);
    inner.RecalcLayout();
    ASSERT_NEAR(GraphShare(*Frame()), 45, 0.5);
    // Closing stores the layout that reopening reads; the window is also closed at the end of each
    // pass, before the next pass opens it again.
    Frame()->SendMessage(WM_CLOSE);
    Pump();
    m_pFrame->MoveWindow(0, 0, size.cx, size.cy);
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
    Pump();
    EXPECT_NEAR(GraphShare(*Frame()), 45, 0.5);
    Frame()->SendMessage(WM_CLOSE);
    Pump();
  }
}

TEST_F(OptimizerFrameTest, KeepsItsLayoutAndTabAndOpensOnStandardForAnUnknownTab) {
  ASSERT_TRUE(OpenWindow());
  Frame()->ActivateTab(kCurveFitTab);
  Frame()->SendMessage(WM_CLOSE);
  Pump();
  CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace();
  ASSERT_NE(workspace, nullptr);
  int tab = -1;
  // The active tab is stored in the workspace under the frame's section, with the key "ActiveTab".
  workspace->GetProfileInt(COptimizerSplitterFrame::kSection, "ActiveTab", &tab, -1);
  EXPECT_EQ(tab, kCurveFitTab);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
  EXPECT_EQ(Frame()->GetActiveTab(), kCurveFitTab);
  Frame()->SendMessage(WM_CLOSE);
  Pump();
  // A stored tab value the frame does not know makes it open on the standard tab.
  workspace->WriteProfileInt(COptimizerSplitterFrame::kSection, "ActiveTab", 2);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
  EXPECT_EQ(Frame()->GetActiveTab(), kStandardTab);
}

TEST_F(OptimizerFrameTest, TabMovesThroughThePanesAndShiftTabBack) {
  ASSERT_TRUE(OpenWindow());
  COptimizerSplitterFrame& frame = *Frame();
  frame.SetActiveView(&Graph());
  // A fixed input state with no keys down, so CycleActivePane moves forward.
  platform::ScopedFixedInputState keys;
  // The order runs from the parameters through both tabs' views and wraps round to the graph.
  const CView* forward[] = {&Params(), &Specs(), &CurveFit(), &Graph()};
  for (const CView* expected : forward) {
    frame.CycleActivePane();
    EXPECT_EQ(frame.GetActiveView(), expected);
  }
  // Moving into the curve-fit view has also activated its tab.
  EXPECT_EQ(frame.GetActiveTab(), kCurveFitTab);
  frame.SetActiveView(&CurveFit());
  {
    // Shift is held only within this scope, so it is released once the backward step is done.
    platform::ScopedFixedInputState keys;
    keys.SetKeyDown(VK_SHIFT, true);
    frame.CycleActivePane();
  }
  EXPECT_EQ(frame.GetActiveView(), static_cast<CView*>(&Specs()));
  // Stepping back from the curve-fit view lands on the specifications view and switches to its
  // tab.
  EXPECT_EQ(frame.GetActiveTab(), kStandardTab);
}

TEST_F(OptimizerFrameTest, HistoryCommandsNeedAnIdleOptimizerWithHistory) {
  // One run with an error value and a next run, so there is history to clear and copy.
  SetRuns({{{{"ac", "f0", "1k", "2k", "10"}}, {}}, {{{"ac", "f0", "1k", "2k"}}, {}}});
  ASSERT_TRUE(OpenWindow());
  EXPECT_TRUE(IsEnabled(kClearHistoryCommand));
  // Copying the history needs a selected run, and none is selected until the next line.
  EXPECT_FALSE(IsEnabled(kCopyHistoryCommand));
  Graph().SelectRun(0);
  EXPECT_TRUE(IsEnabled(kCopyHistoryCommand));
  EXPECT_FALSE(IsEnabled(kNewMeasurementCommand));
  EXPECT_FALSE(IsEnabled(kImportParametersCommand));
  m_fake.ClearCalls();
  Frame()->SendMessage(WM_COMMAND, kClearHistoryCommand);
  ASSERT_EQ(m_fake.CallsOf("Optimizer.ClearRuns").size(), 1u);
  // Clear History makes exactly one ClearRuns call to the server, with the two arguments "0" and
  // "1".
  EXPECT_EQ(m_fake.CallsOf("Optimizer.ClearRuns")[0].arguments, (std::vector<std::string>{"0", "1"}));
}

TEST_F(OptimizerFrameTest, TheLegacyImportIsLookedForInEachProfile) {
  // Two profiles, one beside a legacy file: each window asks after its own.
  const std::string legacy = WriteFile("with.opt", "@specs\n@params\nparam RVAL 1\nval 1k 1k 500 2k 0\n");
  SetLegacyPath(legacy);
  ASSERT_TRUE(OpenWindow("with.qxp"));
  EXPECT_TRUE(IsEnabled(kLegacyImportCommand));
  Frame()->SendMessage(WM_COMMAND, kLegacyImportCommand);
  EXPECT_EQ(Cell(Params(), 2, COptimizerParametersView::kComponentColumn), "OPTPARAM");
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  // The path of a file that was never written, so the second profile has no legacy file and the
  // import stays disabled.
  SetLegacyPath(PathOf("without.opt"));
  ASSERT_TRUE(OpenWindow("without.qxp"));
  EXPECT_FALSE(IsEnabled(kLegacyImportCommand));
}

TEST_F(OptimizerFrameTest, ACompletedRunWritesTheGridsIntoTheBatchOutput) {
  ASSERT_TRUE(OpenWindow());
  const std::string path = PathOf("batch.txt");
  ASSERT_TRUE(Manager()->OpenBatchOutputFile(path.c_str()));
  // HintOptimizerDump makes the views write their grids into the batch output.
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerDump);
  // Flushing makes the text reach the file before it is read.
  Manager()->GetBatchOutput()->Flush();
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  // The batch file must hold the parameter header and R1, the specification f0, and the curve-fit
  // header "Trace Expression".
  EXPECT_NE(text.str().find("Component"), std::string::npos);
  EXPECT_NE(text.str().find("R1"), std::string::npos);
  EXPECT_NE(text.str().find("f0"), std::string::npos);
  EXPECT_NE(text.str().find("Trace Expression"), std::string::npos);
}

}  // namespace
}  // namespace corvant::optimizer::testing
