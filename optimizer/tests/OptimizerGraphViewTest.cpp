// The error graph: points in run order, the run cursor, the run chosen by
// a click or the arrow keys, traces hidden from the grids, and the
// placeholders a completed run leaves.

#include <cfloat>

#include <QApplication>
#include <QTest>

#include "app/status/ManagerMessages.h"
#include "app/tests/GridCellClicks.h"
#include "server/interface/QXStatus.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "platform/chart/SRGDisplayBase.h"
#include "platform/chart/SRGraph.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/WinUser.h"

namespace corvant::optimizer::testing {
namespace {

// Fixture for the error graph tests. Its helpers reach the chart through Graph() and look traces
// up by name, such as "ac::f0".
class OptimizerGraphViewTest : public OptimizerWindowTest {
 protected:
  // Six runs of one specification, the last the next run.
  void SixRuns() {
    // Five past runs with errors 40, 30, 20, 10 and 5. The sixth run has an empty error, so it
    // becomes the next run at index 5.
    std::vector<HistoryRun> runs;
    for (const char* error : {"40", "30", "20", "10", "5", ""}) runs.push_back({{{"ac", "f0", "1k", "2k", error}}, {}});
    SetRuns(runs);
  }
  // Gives the point of a run on a trace found by its name. A test that may find no point compares
  // the result with nullptr before using it.
  const SRGraphData* PointOf(const char* trace, int run) {
    return Graph().GetGraph()->GetData(run, Graph().GetTraceIndex(trace));
  }
  // The device point of a run's point of the trace.
  CPoint At(int run, double value) {
    CPoint at;
    // A failed mapping records a test failure without stopping the test, and the point is returned
    // all the same.
    EXPECT_TRUE(Graph().DataToDevicePoint(run, value, &at));
    return at;
  }
  // Posts the key straight to the graph window, whatever has focus. The lParam of 1 is a repeat
  // count of one.
  void Key(UINT key) { Graph().SendMessage(WM_KEYDOWN, key, 1); }
};

TEST_F(OptimizerGraphViewTest, ShowsTheErrorOfEveryRunWithTheNextRunLabelledN) {
  SixRuns();
  ASSERT_TRUE(OpenWindow());
  const SRGraph& chart = *Graph().GetGraph();
  // Trace 0 holds the run labels, so the first error trace is 1.
  const int trace = Graph().GetTraceIndex("ac::f0");
  EXPECT_EQ(trace, 1) << "0 is the run labels'";
  EXPECT_EQ(chart.GetDataCount(trace), 6);
  // Run 2 is the third run, so its error is 20, from the list 40, 30, 20.
  EXPECT_DOUBLE_EQ(chart.GetValue(2, trace), 20.0);
  EXPECT_TRUE(PointOf("ac::f0", 5)->IsHidden()) << "the next run's placeholder";
  EXPECT_EQ(chart.GetData(5, 0)->GetAnnotation(), "N");
  EXPECT_EQ(chart.GetData(3, 0)->GetAnnotation(), "3");
  // When the window opens, the cursor rests on the next run.
  EXPECT_EQ(Graph().GetCursor(), 5);
}

TEST_F(OptimizerGraphViewTest, PointsComeInRunOrder) {
  ASSERT_TRUE(OpenWindow());
  // AddPoint returns the trace's index when it takes the point and -1 when it refuses it.
  EXPECT_EQ(Graph().AddPoint("ac::x", 1.0, TRUE, 2), Graph().GetTraceIndex("ac::x"));
  EXPECT_EQ(Graph().AddPoint("ac::x", 2.0, TRUE, 3), Graph().GetTraceIndex("ac::x"));
  EXPECT_EQ(Graph().AddPoint("ac::x", 3.0, TRUE, 1), -1) << "an earlier run is refused";
  EXPECT_EQ(Graph().AddPoint("ac::x", 4.0, TRUE, 3), Graph().GetTraceIndex("ac::x")) << "the same run is replaced";
  EXPECT_DOUBLE_EQ(Graph().GetGraph()->GetValue(3, Graph().GetTraceIndex("ac::x")), 4.0);
  // An empty text at run 4 is refused, just as an earlier run is.
  EXPECT_EQ(Graph().AddPointText("ac::x", "", TRUE, 4), -1);
  EXPECT_TRUE(PointOf("ac::x", 2)->IsShown());
  // DBL_MAX marks a placeholder point, which stays hidden.
  Graph().AddPoint("ac::x", DBL_MAX, TRUE, 5);
  EXPECT_TRUE(PointOf("ac::x", 5)->IsHidden()) << "a placeholder never shows";
}

TEST_F(OptimizerGraphViewTest, AClickNearAPointShowsThatRun) {
  SixRuns();
  ASSERT_TRUE(OpenWindow());
  // Device positions, from At and RunAtPoint, are read only after the window has a fixed size and
  // has been drawn.
  Graph().MoveWindow(0, 0, 600, 400);
  DrawGraph();
  const CPoint run2 = At(2, 20.0);
  const CPoint run3 = At(3, 20.0);
  EXPECT_EQ(Graph().RunAtPoint(run2), 2);
  // A hit two pixels right of and one pixel below the point still counts.
  EXPECT_EQ(Graph().RunAtPoint(CPoint(run2.x + 2, run2.y + 1)), 2);
  EXPECT_EQ(Graph().RunAtPoint(CPoint(5, 5)), -1) << "outside any point";
  // A full press and release is needed before the cursor moves.
  Graph().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(run2.x, run2.y));
  Graph().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(run2.x, run2.y));
  EXPECT_EQ(Graph().GetCursor(), 2);
  EXPECT_EQ(Manager()->GetSelectedRun(), 2);
  // A past run is shown read-only.
  EXPECT_TRUE(Specs().IsReadOnly());
  EXPECT_EQ(m_pFrame->selectedEngine, 0) << "the selector shows the run's engine";
  (void)run3;
}

// With thousands of runs a run is narrower than a pixel: a click on a run's
// label under the plot ("N" for the next run among them) picks that run,
// as the arrow keys reach it.
TEST_F(OptimizerGraphViewTest, AClickOnARunsLabelPicksItAmongThousandsOfRuns) {
  // Of the 3001 runs, only the last has an empty error, so run 3000 is the next run.
  std::vector<HistoryRun> runs(3001, HistoryRun{{{"ac", "f0", "1k", "2k", "10"}}, {}});
  runs.back().specs[0].errorRel = "";
  SetRuns(runs);
  ASSERT_TRUE(OpenWindow());
  Graph().MoveWindow(0, 0, 600, 400);
  DrawGraph();
  // Moving the cursor off run 3000 first means a click on the "N" label has to move it back.
  Graph().SelectRun(5);
  const SRGDisplayBase* display = Graph().GetGraph()->GetDisplay(0);
  ASSERT_NE(display, nullptr);
  bool nextRunLabelled = false;
  for (const SRGAxisLabel& label : *display->GetptrXLabels()) {
    // Each label's value is the run it stands for, and its box centre is where the click lands.
    const int run = static_cast<int>(label.value);
    const CPoint centre = label.box.CenterPoint();
    SCOPED_TRACE(label.text.GetString());
    Graph().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    Graph().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(Graph().GetCursor(), run);
    EXPECT_EQ(Manager()->GetSelectedRun(), run);
    // At least one visible label must be the "N" of run 3000.
    nextRunLabelled = nextRunLabelled || (label.text == "N" && run == 3000);
  }
  EXPECT_TRUE(nextRunLabelled) << "the next run's label is shown";
}

TEST_F(OptimizerGraphViewTest, ArrowKeysStepThroughThePlottedRuns) {
  SixRuns();
  ASSERT_TRUE(OpenWindow());
  Graph().MoveWindow(0, 0, 600, 400);
  DrawGraph();
  // From run 2, three presses of the right arrow lead to run 5.
  Graph().SelectRun(2);
  for (int i = 0; i < 3; ++i) Key(VK_RIGHT);
  EXPECT_EQ(Graph().GetCursor(), 5);
  EXPECT_EQ(Manager()->GetSelectedRun(), 5);
  // Reaching the next run makes the grid editable again.
  EXPECT_FALSE(Specs().IsReadOnly());
  Key(VK_RIGHT);
  EXPECT_EQ(Graph().GetCursor(), 5) << "nothing past the last run";
  Key(VK_LEFT);
  EXPECT_EQ(Manager()->GetSelectedRun(), 4);
}

TEST_F(OptimizerGraphViewTest, TheMouseAndTheKeysLeadBackFromAPastRunToTheNextRun) {
  SixRuns();
  ASSERT_TRUE(OpenWindow());
  Graph().MoveWindow(0, 0, 600, 400);
  DrawGraph();
  QWidget* window = Graph().GetWidget()->window();
  window->activateWindow();
  // The window must be active before real Qt clicks can move keyboard focus.
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return QApplication::activeWindow() == window; }));
  // Focus starts in the grid, so the later check proves that the click moved it to the graph.
  Specs().SetFocus();
  const auto click = [&](const CPoint& at) {
    QTest::mouseClick(Graph().GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  };
  click(At(2, 20.0));
  EXPECT_EQ(Manager()->GetSelectedRun(), 2);
  EXPECT_TRUE(Specs().IsReadOnly());
  EXPECT_EQ(QApplication::focusWidget(), Graph().GetWidget()) << "the click gave the graph the keyboard";
  // The next run has no point yet; its place on the axis is what the user clicks.
  const int middle = Graph().GetGraph()->GetDisplay(0)->GetDisplayRect().CenterPoint().y;
  // The next run has no point, so the click lands one pixel left of its x position, at the plot's
  // middle height.
  click(CPoint(At(5, 0.0).x - 1, middle));
  EXPECT_EQ(Graph().GetCursor(), 5);
  EXPECT_EQ(Manager()->GetSelectedRun(), 5);
  EXPECT_FALSE(Specs().IsReadOnly()) << "the next run is editable again";
  click(At(1, 30.0));
  ASSERT_EQ(Manager()->GetSelectedRun(), 1);
  // The arrow keys go to whichever widget the click focused, here the graph. Four presses lead
  // from run 1 to run 5.
  for (int step = 0; step < 4; ++step) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(Manager()->GetSelectedRun(), 5);
  EXPECT_FALSE(Specs().IsReadOnly());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_EQ(Manager()->GetSelectedRun(), 4);
}

TEST_F(OptimizerGraphViewTest, TheGraphCellHidesAndShowsTheTrace) {
  SixRuns();
  ASSERT_TRUE(OpenWindow());
  const ROWCOL graph = Specs().Col(COptimizerSpecificationsView::kGraphColumn);
  // Row 1's graph cell reads "1" while its trace is shown.
  ASSERT_EQ(Cell(Specs(), 1, COptimizerSpecificationsView::kGraphColumn), "1");
  // Each click on the cell toggles the trace's visibility.
  ASSERT_TRUE(corvant::app::testing::ClickCell(Specs(), 1, graph));
  EXPECT_TRUE(PointOf("ac::f0", 1)->IsHidden());
  ASSERT_TRUE(corvant::app::testing::ClickCell(Specs(), 1, graph));
  EXPECT_TRUE(PointOf("ac::f0", 1)->IsShown());
  // Showing the trace again leaves the placeholder hidden.
  EXPECT_TRUE(PointOf("ac::f0", 5)->IsHidden()) << "the placeholder stays hidden";
}

TEST_F(OptimizerGraphViewTest, ACompletedRunLeavesAPlaceholderAndShowsTheNextRun) {
  SixRuns();
  ASSERT_TRUE(OpenWindow());
  Graph().SelectRun(1);
  {
    // The server's history after one more run.
    auto lock = m_fake.Lock();
    // The fake server's data is changed while it is locked. The lock is released at the end of the
    // block, before the refresh reads the data.
    auto& optimizer = m_fake.Data().profile.optimizer;
    // Copying the last run adds run 5. It gets the error 2.5, and the error list gains a DBL_MAX
    // placeholder at run 6.
    optimizer.runs.push_back(optimizer.runs.back());
    optimizer.runs[5].specifications[0].setErrorRel("2.5");
    optimizer.errors[0].setErrors({40, 30, 20, 10, 5, 2.5, DBL_MAX});
  }
  Manager()->RefreshRunHistory();
  Manager()->SetSelectedRun(1);
  // The run-point hint fills in run 5's value while run 1 is still selected.
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerRunPoint);
  EXPECT_DOUBLE_EQ(Graph().GetGraph()->GetValue(5, Graph().GetTraceIndex("ac::f0")), 2.5);
  // The completion hint adds the hidden run 6, labels it "N" and selects it. The selection moves
  // to run 6 even though run 1 was selected before.
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerComplete);
  ASSERT_NE(PointOf("ac::f0", 6), nullptr);
  EXPECT_TRUE(PointOf("ac::f0", 6)->IsHidden());
  EXPECT_EQ(Graph().GetGraph()->GetData(6, 0)->GetAnnotation(), "N");
  EXPECT_EQ(Manager()->GetSelectedRun(), 6);
  CString title = Specs().GetShownTitle();
  EXPECT_NE(title.Find(" [Next Run]"), -1);
}

TEST_F(OptimizerGraphViewTest, DuringARunTheGridsAreReadOnlyAndTheCursorStaysWhereTheUserPutIt) {
  SixRuns();
  ASSERT_TRUE(OpenWindow());
  Manager()->SetCurrentType(AnalysisOptimizer);
  // The fake optimizer answers only with the starting code, delivered on a worker thread. This
  // leaves the run in progress.
  m_fake.Script(corvant::server::fake::FakeController::Optimizer,
               {corvant::server::fake::Step::Code(corvant::server::status::kStarting)});
  m_fake.SetDelivery(corvant::server::fake::Delivery::Worker);
  ASSERT_TRUE(Manager()->StartRun());
  // The starting status is fired, and Pump then handles it on the GUI thread.
  ASSERT_TRUE(m_fake.FireNext());
  Pump();
  EXPECT_TRUE(Specs().IsReadOnly()) << "while the run goes on";
  EXPECT_TRUE(Params().IsReadOnly());
  Graph().SelectRun(2);
  // A new point for run 5 arrives while run 2 is selected. The cursor must stay on run 2.
  Graph().AddPoint("ac::f0", 1.0, TRUE, 5);
  EXPECT_EQ(Graph().GetCursor(), 2);
  // Stopping the run and firing every remaining step lets the run end before teardown.
  Manager()->Stop();
  m_fake.FireAll();
  Pump();
}

}  // namespace
}  // namespace corvant::optimizer::testing
