// The distribution graphs: the curves of the current measurement, the
// cursors by mouse and keys and what they change in the statistics grid,
// the style and unit, the restricted range's hatch, the tips and the dump.

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <functional>

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include "app/status/ManagerMessages.h"
#include "app/tests/GridRowDeletion.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/tests/MonteCarloWindowTest.h"
#include "platform/chart/SRGDisplayBase.h"
#include "platform/mfc/FontMapping.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/testing/CommandState.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/Environment.h"

namespace corvant::montecarlo::testing {
namespace {

using Graph = CMonteCarloGraphsView;
using corvant::mfc::DrawOp;

const std::vector<double> kTen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, DBL_MAX};

class MonteCarloGraphsViewTest : public MonteCarloWindowTest {
 protected:
  MonteCarloGraphsViewTest() {
    SetMeasurements({{"ac", "max(db(v(out)))", kTen}, {"tran", "overshoot(v(out))", {0.5, 0.5, 0.5}}});
    SetBins("3");
  }

  const SRGDisplayBase& Display() { return *Graphs().GetGraph()->GetDisplay(0); }
  // The device point of a value on the X axis, on the plot's middle line.
  CPoint At(double x) {
    const CRect& plot = Display().GetDisplayRect();
    return CPoint(Display().GetMapX().ToDevice(x), (plot.top + plot.bottom) / 2);
  }
  void Click(double x) {
    const CPoint point = At(x);
    Graphs().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    Graphs().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
  }
  void Key(UINT key) { Graphs().SendMessage(WM_KEYDOWN, key, 0); }
  // The window shown and active, so that keys go where the focus is.
  bool Activate() {
    QWidget* window = Graphs().GetWidget()->window();
    window->activateWindow();
    return corvant::testing::ProcessUntil([&] { return QApplication::activeWindow() == window; });
  }
  static QPoint Q(const CPoint& point) { return QPoint(point.x, point.y); }
  // A key as the user presses it: to whichever widget has the focus.
  static void Press(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
  }
  // The cursor limits and the yield as the statistics grid's first row shows them.
  std::vector<std::string> GridCursors() {
    return {Cell(1, CMonteCarloStatisticsView::kCursorMinColumn), Cell(1, CMonteCarloStatisticsView::kCursorMaxColumn),
            Cell(1, CMonteCarloStatisticsView::kYieldColumn)};
  }
  std::vector<std::string> RecordCursors() {
    CQXMonteCarloData& record = Manager()->GetMonteCarloData()[0];
    return {record.GetMinText().GetString(), record.GetMaxText().GetString(), ""};
  }
  // The lines drawn in grey one pixel wide: the hatch.
  static int HatchLines(const CRecordingDC& dc) {
    int lines = 0;
    for (const DrawOp& op : dc.Ops()) {
      lines += op.kind == DrawOp::Kind::Polyline && op.state.pen.color == RGB(128, 128, 128) &&
               op.state.pen.width == 1 && op.state.pen.style == PS_SOLID;
    }
    return lines;
  }
};

TEST_F(MonteCarloGraphsViewTest, DrawsTheCurrentMeasurementsHistogramWithTheCursorsAtItsLimits) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(Graphs().GetHeaderText(), "ac::max(db(v(out)))");
  EXPECT_DOUBLE_EQ(Graphs().GetCursorMin(), 0.995);
  EXPECT_DOUBLE_EQ(Graphs().GetCursorMax(), 10.05);
  EXPECT_DOUBLE_EQ(Manager()->GetMonteCarloCursorMin(), 0.995) << "the cursors were published";
  ASSERT_EQ(Graphs().GetDensityList().size(), 6u);
  EXPECT_EQ(Graphs().GetGraph()->GetValue(0, 1), 4) << "runs in the first bin";
  EXPECT_EQ(Graphs().GetGraph()->GetValue(0, 3), 40) << "and their percentage of the ten valid runs";
  EXPECT_EQ(Graphs().GetTitleText(), "Probability Density Graph (Runs: 1 to 11; 10 of 11 gave a value)");
  DrawGraph();
  EXPECT_EQ(Graphs().GetGraph()->GetLabel(CTevraGraphView::kXAxisLabel)->GetText(), "max(db(v(out)))");
  EXPECT_EQ(Display().GetScope(), (SRGScope{-1, -1, 0, 1}));
  EXPECT_LE(Display().GetZoomStateX().GetMin(), 0.995);
  EXPECT_GE(Display().GetZoomStateX().GetMax(), 10.05);
}

TEST_F(MonteCarloGraphsViewTest, StyleAndUnitChooseTheGroupsTitlesAndMenuTexts) {
  ASSERT_TRUE(OpenWindow());
  struct Case {
    int style;
    int unit;
    int group;
    const char* yTitle;
    const char* styleText;
    const char* unitText;
  };
  const Case cases[] = {{Graph::DensityGraph, Graph::NumberOfRuns, 0, "Number of Runs", "&CDF Graph", "Percent Y-axis"},
                        {Graph::DensityGraph, Graph::PercentOfRuns, 2, "Percent of Runs", "&CDF Graph", "Absolute Y-axis"},
                        {Graph::CumulativeGraph, Graph::NumberOfRuns, 4, "Number of Runs", "&PDF Graph", "Percent Y-axis"},
                        {Graph::CumulativeGraph, Graph::PercentOfRuns, 6, "Percent of Runs", "&PDF Graph",
                         "Absolute Y-axis"}};
  for (const Case& c : cases) {
    Graphs().SetGraphStyle(c.style);
    Graphs().SetYUnit(c.unit);
    DrawGraph();
    EXPECT_EQ(Graphs().GetShownGroup(), c.group);
    EXPECT_EQ(Display().GetScope(), (SRGScope{-1, -1, c.group, c.group + 1}));
    EXPECT_EQ(Graphs().GetGraph()->GetLabel(CTevraGraphView::kYAxisLabel)->GetText(), c.yTitle);
    EXPECT_EQ(Display().GetFormatY(), c.unit == Graph::PercentOfRuns ? "%g%%" : "%g");
    EXPECT_EQ(corvant::testing::UpdateCommand(Graphs(), kGraphStyleCommand).text, c.styleText);
    EXPECT_EQ(corvant::testing::UpdateCommand(Graphs(), kYUnitCommand).text, c.unitText);
  }
  EXPECT_EQ(Graphs().GetTitleText(), "Cumulative Distribution Graph (Runs: 1 to 11; 10 of 11 gave a value)");
}

// A new run empties a measurement until its profile's runs come: the graph
// then shows no runs, neither in its curves nor in its title.
TEST_F(MonteCarloGraphsViewTest, AMeasurementWaitingForItsRunsShowsNoneOfTheLastRunsNorTheirCount) {
  ASSERT_TRUE(OpenWindow());
  ASSERT_EQ(Graphs().GetTitleText(), "Probability Density Graph (Runs: 1 to 11; 10 of 11 gave a value)");
  Manager()->GetMonteCarloData()[0].SetResults({});
  m_pDocument->UpdateAllViews(nullptr, HintMonteCarloStatistics);
  EXPECT_EQ(Graphs().GetGraph()->GetDataCount(0), 0);
  EXPECT_EQ(Graphs().GetTitleText(), "Probability Density Graph");
  Manager()->GetMonteCarloData()[0].SetResults(kTen);
  m_pDocument->UpdateAllViews(nullptr, HintMonteCarloStatistics);
  EXPECT_EQ(Graphs().GetTitleText(), "Probability Density Graph (Runs: 1 to 11; 10 of 11 gave a value)");
}

// The title names the runs of the measurement shown, from its first, and
// how many of them gave the values it draws when some gave none: 1,624
// values of 5,000 runs are no run range of 1 to 1,624.
TEST_F(MonteCarloGraphsViewTest, TheTitleNamesTheRunsAndHowManyOfThemGaveAValue) {
  ASSERT_TRUE(OpenWindow());
  std::vector<double> spread(5000, static_cast<double>(FLT_MIN));
  for (std::size_t run = 0; run < 1624; ++run) spread[run * 3] = 1.0 + static_cast<double>(run);
  struct Case {
    std::vector<double> results;
    const char* start;
    const char* runs;
  };
  const Case cases[] = {{{1, 2, 3}, "1", " (Runs: 1 to 3)"},
                        {kTen, "1", " (Runs: 1 to 11; 10 of 11 gave a value)"},
                        {{static_cast<double>(FLT_MIN), 2, DBL_MAX, 4}, "41", " (Runs: 41 to 44; 2 of 4 gave a value)"},
                        {spread, "1", " (Runs: 1 to 5000; 1624 of 5000 gave a value)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runs);
    CQXMonteCarloData& record = Manager()->GetMonteCarloData()[0];
    record.SetResults(c.results);
    record.SetStartingRun(c.start);
    m_pDocument->UpdateAllViews(nullptr, HintMonteCarloStatistics);
    EXPECT_EQ(Graphs().GetTitleText(), std::string("Probability Density Graph") + c.runs);
  }
}

// A bin count that is 0 or no number leaves the graph as it was drawn.
TEST_F(MonteCarloGraphsViewTest, BinsThatAreNoPositiveNumberLeaveTheGraphAlone) {
  for (const char* bins : {"0", "abc"}) {
    SCOPED_TRACE(bins);
    SetBins(bins);
    ASSERT_TRUE(OpenWindow());
    EXPECT_EQ(Graphs().GetGraph()->GetDataCount(0), 0) << "nothing on the first display";
    Manager()->GetMonteCarloSettings().SetBins("3");
    m_pDocument->UpdateAllViews(nullptr, HintMonteCarloStatistics);
    ASSERT_EQ(Graphs().GetGraph()->GetDataCount(0), 6);
    Manager()->GetMonteCarloSettings().SetBins(bins);
    m_pDocument->UpdateAllViews(nullptr, HintMonteCarloStatistics);
    EXPECT_EQ(Graphs().GetGraph()->GetDataCount(0), 6) << "as drawn before";
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

TEST_F(MonteCarloGraphsViewTest, AllEqualSamplesGiveOneBinOfWidthZero) {
  ASSERT_TRUE(OpenWindow());
  Statistics().SetCurrentMeasurement(2);
  const auto& density = Graphs().GetDensityList();
  ASSERT_EQ(density.size(), 2u);
  EXPECT_EQ(density[0].GetX(), 0.5);
  EXPECT_EQ(density[0].GetY(), 3);
  EXPECT_EQ(density[1].GetY(), 0);
}

// A click near the Min cursor only picks it; a click elsewhere then moves
// it, but never past the Max cursor; the statistics grid takes the limits
// and recomputes the yield.
TEST_F(MonteCarloGraphsViewTest, ClicksPickAndMoveTheCursorsAndTheYieldFollows) {
  ASSERT_TRUE(OpenWindow());
  DrawGraph();
  ASSERT_EQ(Graphs().GetActiveCursor(), 2);
  Click(1.02);
  EXPECT_EQ(Graphs().GetActiveCursor(), 1);
  EXPECT_DOUBLE_EQ(Graphs().GetCursorMin(), 0.995) << "picking does not move";
  Click(4.5);
  EXPECT_NEAR(Graphs().GetCursorMin(), 4.5, 0.05);
  EXPECT_NEAR(Manager()->GetMonteCarloData()[0].GetMin().GetValue(), 4.5, 0.05);
  // Six of the eleven runs: the one without a value is no pass.
  EXPECT_EQ(Cell(1, CMonteCarloStatisticsView::kYieldColumn), "54.545455%");
  const double before = Graphs().GetCursorMin();
  Graphs().SetCursor(2, 6.0);
  Click(8.0);
  EXPECT_EQ(Graphs().GetCursorMin(), before) << "the Min cursor stays below the Max cursor";
}

TEST_F(MonteCarloGraphsViewTest, ArrowsStepTheActiveCursorAndSwitchAtTheOther) {
  ASSERT_TRUE(OpenWindow());
  DrawGraph();
  Graphs().SetActiveCursor(1);
  Graphs().SetCursor(1, 3.0);
  Key(VK_RIGHT);
  EXPECT_GT(Graphs().GetCursorMin(), 3.0);
  EXPECT_NEAR(Manager()->GetMonteCarloData()[0].GetMin().GetValue(), Graphs().GetCursorMin(), 1e-9)
      << "published: the grid took the limit";
  Key(VK_LEFT);
  EXPECT_NEAR(Graphs().GetCursorMin(), 3.0, 1e-9);
  // Next to the Max cursor the right arrow makes it the active one instead.
  Graphs().SetCursor(2, 8.0);
  Graphs().SetCursor(1, 8.0 - 1e-6);
  Key(VK_RIGHT);
  EXPECT_EQ(Graphs().GetActiveCursor(), 2);
  EXPECT_DOUBLE_EQ(Graphs().GetCursorMin(), 8.0 - 1e-6);
  // A step that leaves the plot is not taken.
  Graphs().SetCursor(2, Display().GetZoomStateX().GetMax());
  Key(VK_RIGHT);
  EXPECT_DOUBLE_EQ(Graphs().GetCursorMax(), Display().GetZoomStateX().GetMax());
}

TEST_F(MonteCarloGraphsViewTest, TheMouseDragsACursorAndTheGridsLimitsAndYieldFollow) {
  ASSERT_TRUE(OpenWindow());
  DrawGraph();
  QWidget* widget = Graphs().GetWidget();
  const double xMin = Display().GetZoomStateX().GetMin();
  const double xMax = Display().GetZoomStateX().GetMax();
  const CPoint grip = At(Graphs().GetCursorMin());
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, Q(grip));
  EXPECT_EQ(Graphs().GetActiveCursor(), 1) << "a press on the Min cursor takes hold of it";
  QTest::mouseMove(widget, Q(At(3.0)));
  EXPECT_NEAR(Graphs().GetCursorMin(), 3.0, 0.05) << "the cursor follows the mouse";
  QTest::mouseMove(widget, Q(At(4.5)));
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, Q(At(4.5)));
  EXPECT_NEAR(Graphs().GetCursorMin(), 4.5, 0.05);
  EXPECT_NEAR(Manager()->GetMonteCarloData()[0].GetMin().GetValue(), Graphs().GetCursorMin(), 1e-6);
  EXPECT_EQ(GridCursors()[0], RecordCursors()[0]);
  EXPECT_EQ(GridCursors()[2], "54.545455%") << "six of the eleven runs";
  EXPECT_DOUBLE_EQ(Display().GetZoomStateX().GetMin(), xMin) << "a drag of a cursor is no zoom";
  EXPECT_DOUBLE_EQ(Display().GetZoomStateX().GetMax(), xMax);
  // The Max cursor is dragged past the Min cursor: it stops there.
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, Q(At(Graphs().GetCursorMax())));
  EXPECT_EQ(Graphs().GetActiveCursor(), 2);
  QTest::mouseMove(widget, Q(At(2.0)));
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, Q(At(2.0)));
  EXPECT_DOUBLE_EQ(Graphs().GetCursorMax(), Graphs().GetCursorMin());
  EXPECT_NEAR(Manager()->GetMonteCarloData()[0].GetMin().GetValue(), 4.5, 0.05)
      << "cursors that meet are not published as limits";
}

TEST_F(MonteCarloGraphsViewTest, AClickGivesTheGraphTheKeysAndTheirMovesReachTheGrid) {
  ASSERT_TRUE(OpenWindow());
  DrawGraph();
  ASSERT_TRUE(Activate());
  Statistics().SetFocus();
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return QApplication::focusWidget() == Statistics().GetWidget(); }));
  QTest::mouseClick(Graphs().GetWidget(), Qt::LeftButton, Qt::NoModifier, Q(At(Graphs().GetCursorMin())));
  EXPECT_EQ(QApplication::focusWidget(), Graphs().GetWidget()) << "the click gave the graph the keyboard";
  EXPECT_EQ(Graphs().GetActiveCursor(), 1);
  const double before = Graphs().GetCursorMin();
  for (int step = 0; step < 3; ++step) Press(Qt::Key_Right);
  EXPECT_GT(Graphs().GetCursorMin(), before);
  EXPECT_NEAR(Manager()->GetMonteCarloData()[0].GetMin().GetValue(), Graphs().GetCursorMin(), 1e-6);
  EXPECT_EQ(GridCursors()[0], RecordCursors()[0]) << "the grid shows the limit the graph shows";
  // Far enough that a run drops out of the yield.
  for (int step = 0; step < 500 && Graphs().GetCursorMin() < 2.5; ++step) Press(Qt::Key_Right);
  EXPECT_EQ(GridCursors()[2], "72.727273%") << "eight of the eleven runs";
  EXPECT_EQ(GridCursors()[0], RecordCursors()[0]);
}

// A cursor the user moves on the graph changes a limit and the yield that
// the profile keeps: each way of moving one marks the profile modified, and
// so does restricting the calculation range, which changes the statistics
// the profile keeps.
TEST_F(MonteCarloGraphsViewTest, EveryChangeTheUserMakesOnTheGraphMarksTheProfileModified) {
  struct Change {
    const char* name;
    std::function<void()> make;
    bool movesACursor = true;
  };
  QWidget* widget = nullptr;
  const Change changes[] = {
      {"a click moves the active Max cursor",
       [&] { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, Q(At(6.5))); }},
      {"a drag moves the Min cursor",
       [&] {
         QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, Q(At(Graphs().GetCursorMin())));
         QTest::mouseMove(widget, Q(At(3.5)));
         QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, Q(At(3.5)));
       }},
      {"the left arrow steps the active Max cursor", [&] { Press(Qt::Key_Left); }},
      {"Restrict Calculation Range from the graph's menu",
       [&] {
         m_interaction.QueuePopupMenuAnswer(kRestrictRangeCommand);
         QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, Q(At(5.0)));
         Pump();
       },
       false},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    ASSERT_TRUE(OpenWindow());
    DrawGraph();
    ASSERT_TRUE(Activate());
    widget = Graphs().GetWidget();
    Graphs().SetFocus();
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return QApplication::focusWidget() == widget; }));
    const std::vector<std::string> before = GridCursors();
    m_pDocument->SetModifiedFlag(FALSE);
    change.make();
    if (change.movesACursor) {
      EXPECT_NE(GridCursors(), before) << "the grid's limits followed the cursor";
    } else {
      EXPECT_TRUE(Manager()->IsRestrictedToCursors());
    }
    EXPECT_TRUE(m_pDocument->IsModified()) << "File > Exit asks whether to save it";
    if (Manager()->IsRestrictedToCursors()) Statistics().ToggleRestrictRange();
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

// A measurement whose runs gave no value has no limits to show: made
// current after one that has them, it takes none of theirs when the grids
// are stored (as a run's start stores them), neither in the grid nor in
// the record the profile keeps, and the graph keeps no cursors for it.
TEST_F(MonteCarloGraphsViewTest, AMeasurementWithoutValuesTakesNoOtherMeasurementsLimits) {
  SetMeasurements({{"tran", "risetime(v(out))", kTen}, {"tran", "max(v(nonode))", {FLT_MIN, FLT_MIN}}});
  ASSERT_TRUE(OpenWindow());
  DrawGraph();
  ASSERT_DOUBLE_EQ(Graphs().GetCursorMax(), 10.05) << "the first measurement's cursors";
  ASSERT_TRUE(Activate());
  QWidget* grid = Statistics().GetWidget();
  const CPoint cell =
      Statistics().CalcRectFromRowCol(2, Statistics().Col(CMonteCarloStatisticsView::kMeasurementColumn)).CenterPoint();
  QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, Q(cell));
  Pump();
  ASSERT_EQ(Manager()->GetCurrentMonteCarloName(), "tran::max(v(nonode))");
  m_pDocument->UpdateAllViews(nullptr, HintStoreGrids);
  DrawGraph();
  EXPECT_EQ(Cell(2, CMonteCarloStatisticsView::kCursorMinColumn), "");
  EXPECT_EQ(Cell(2, CMonteCarloStatisticsView::kCursorMaxColumn), "");
  const CQXMonteCarloData& record = Manager()->GetMonteCarloData()[1];
  EXPECT_EQ(record.GetMin().FormatText(), "");
  EXPECT_EQ(record.GetMax().FormatText(), "");
  EXPECT_EQ(Graphs().GetCursorMin(), Graphs().GetCursorMax()) << "no cursors of another measurement";
  EXPECT_TRUE(Display().GetptrXLabels()->empty()) << "nor its axis";
  EXPECT_DOUBLE_EQ(Manager()->GetMonteCarloData()[0].GetMax().GetValue(), 10.05) << "the first keeps its own";
}

// Rows deleted take their runs out of the graph: with one row left it
// shows that row's measurement, with none left no histogram, no count of
// runs and no measurement's name under the axis, whichever way they went.
TEST_F(MonteCarloGraphsViewTest, DeletedRowsLeaveTheGraphNoneOfTheirRuns) {
  using namespace corvant::app::testing;
  for (const RowDeletionWay& deletion : kRowDeletionWays) {
    SCOPED_TRACE(deletion.name);
    SetMeasurements({{"ac", "max(db(v(out)))", kTen}, {"tran", "overshoot(v(out))", {0.5, 0.5, 0.5}}});
    ASSERT_TRUE(OpenWindow());
    DrawGraph();
    ASSERT_EQ(Graphs().GetHeaderText(), "ac::max(db(v(out)))");
    PickedRows picked;
    ASSERT_TRUE(PickRows(Statistics(), RowPick::Header, 1, 1, picked));
    DeletePicked(Statistics(), picked, deletion.way, m_interaction);
    Pump();
    ASSERT_EQ(Statistics().GetDataRowCount(), 1);
    DrawGraph();
    EXPECT_EQ(Graphs().GetHeaderText(), "tran::overshoot(v(out))");
    EXPECT_EQ(Graphs().GetHistogram().GetSampleCount(), 3);

    ASSERT_TRUE(PickRows(Statistics(), RowPick::Header, 1, 1, picked));
    DeletePicked(Statistics(), picked, deletion.way, m_interaction);
    Pump();
    ASSERT_EQ(Statistics().GetDataRowCount(), 0);
    DrawGraph();
    EXPECT_EQ(Graphs().GetHistogram().GetSampleCount(), 0);
    EXPECT_EQ(Graphs().GetGraph()->GetDataCount(0), 0);
    EXPECT_EQ(Graphs().GetTitleText(), "Probability Density Graph");
    EXPECT_EQ(CString(Graphs().GetGraph()->GetLabel(CTevraGraphView::kXAxisLabel)->GetText()).Trim(), "");
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

TEST_F(MonteCarloGraphsViewTest, CursorsRefuseTheMarkers) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_FALSE(Graphs().SetCursor(1, FLT_MIN));
  EXPECT_FALSE(Graphs().SetCursor(2, DBL_MAX));
  EXPECT_TRUE(Graphs().SetCursor(2, 7.0));
  EXPECT_EQ(Manager()->GetMonteCarloCursorMax(), 7.0);
}

TEST_F(MonteCarloGraphsViewTest, TheCursorsAreDrawnWithTheActiveOneRed) {
  ASSERT_TRUE(OpenWindow());
  DrawGraph();
  CRecordingDC dc;
  DrawGraph(&dc);
  std::vector<COLORREF> cursorColours;
  for (const DrawOp& op : dc.Ops()) {
    if (op.kind == DrawOp::Kind::Polyline && op.state.pen.width == 3 && op.state.rop2 == R2_MERGEPENNOT) {
      cursorColours.push_back(op.state.pen.color);
    }
  }
  EXPECT_EQ(cursorColours, (std::vector<COLORREF>{RGB(0, 0, 0), RGB(255, 0, 0)}));
  const std::vector<std::string> texts = dc.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Min"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Max"), texts.end());
}

// A cursor at either end of the axis keeps its label inside the plot: on
// its inner side where the outer one has no room.
TEST_F(MonteCarloGraphsViewTest, TheCursorsLabelsStayInsideThePlotAtTheAxisEnds) {
  ASSERT_TRUE(OpenWindow());
  DrawGraph();
  const CScale& shown = Display().GetZoomStateX();
  const CRect plot = Display().GetDisplayRect();
  struct Case {
    double min;
    double max;
  };
  for (const Case& ends : {Case{shown.GetMin(), shown.GetMax()}, Case{3.0, 7.0}}) {
    SCOPED_TRACE(::testing::Message() << ends.min << ".." << ends.max);
    ASSERT_TRUE(Graphs().SetCursor(2, ends.max));
    ASSERT_TRUE(Graphs().SetCursor(1, ends.min));
    CRecordingDC dc;
    DrawGraph(&dc);
    int labels = 0;
    for (const DrawOp& op : dc.Ops()) {
      if (op.kind != DrawOp::Kind::Text || (op.text != "Min" && op.text != "Max")) continue;
      ++labels;
      const int width = QFontMetrics(corvant::mfc::FontFromLogFont(op.state.font)).horizontalAdvance(
          QString::fromStdString(op.text));
      EXPECT_GE(op.origin.x, plot.left) << op.text;
      EXPECT_LE(op.origin.x + width, plot.right) << op.text;
      const int line = Display().GetMapX().ToDevice(op.text == "Min" ? ends.min : ends.max);
      if (ends.min > shown.GetMin()) {
        EXPECT_EQ(op.origin.x < line, op.text == "Min") << "Min stands left of its line, Max right, where there is room";
      }
    }
    EXPECT_EQ(labels, 2);
  }
}

TEST_F(MonteCarloGraphsViewTest, TheRestrictedRangeIsHatched) {
  ASSERT_TRUE(OpenWindow());
  CRecordingDC open;
  DrawGraph(&open);
  EXPECT_EQ(HatchLines(open), 0);
  Statistics().ToggleRestrictRange();
  CRecordingDC restricted;
  DrawGraph(&restricted);
  EXPECT_GT(HatchLines(restricted), 4);
}

TEST_F(MonteCarloGraphsViewTest, TipsTellTheBinOrTheStairOfAPoint) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(Graphs().TipFor(0), "Number of Runs=4 Range=<1-4>");
  Graphs().SetYUnit(Graph::PercentOfRuns);
  EXPECT_EQ(Graphs().TipFor(2), "Percent of Runs=40 Range=<4-7>");
  Graphs().SetGraphStyle(Graph::CumulativeGraph);
  Graphs().SetYUnit(Graph::NumberOfRuns);
  EXPECT_EQ(Graphs().TipFor(0), "");
  EXPECT_EQ(Graphs().TipFor(1), "Number of Runs=1 Range=<1-2>");
}

// The dump goes beside the profile under the profile's name, whatever the
// case of its extension; neither the profile nor its working copy is touched.
// A private profile's dump is private too.
TEST_F(MonteCarloGraphsViewTest, TheDumpGoesBesideTheProfileAndNeverIntoIt) {
  const std::string profile = WriteFile("design.QXP", "saved");
  std::filesystem::permissions(profile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  m_pDocument = Open(profile);
  ASSERT_TRUE(m_pDocument && m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW));
  const std::string workingCopy = Manager()->GetProfilePath();
  std::ifstream before(workingCopy, std::ios::binary);
  const std::string copyBefore((std::istreambuf_iterator<char>(before)), {});
  corvant::testing::ScopedEnvironment environment;
  platform::SetEnv("TEVRA_DUMP_OVERRIDE", "ON");
  Graphs().OnCmdMsg(kGraphDumpCommand, CN_COMMAND, nullptr, nullptr);
  ClearOutput();
  Graphs().OnCmdMsg(kGraphDumpCommand, CN_COMMAND, nullptr, nullptr);
  constexpr int kNoteKind = 1;
  EXPECT_TRUE(HasLine("The graph's curves were written to " + PathOf("design_MC_dump.txt") + ".", kNoteKind))
      << ::testing::PrintToString(Output());
  std::ifstream in(PathOf("design_MC_dump.txt"), std::ios::binary);
  const std::string dump((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(dump, FormatDump(BuildDensityList(Graphs().GetHistogram()), BuildCumulativeList(Graphs().GetHistogram())))
      << "overwritten, not appended";
  EXPECT_EQ(std::filesystem::status(PathOf("design_MC_dump.txt")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::ifstream profileIn(profile, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(profileIn)), {}), "saved");
  std::ifstream copyIn(workingCopy, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(copyIn)), {}), copyBefore);
}

}  // namespace
}  // namespace corvant::montecarlo::testing
