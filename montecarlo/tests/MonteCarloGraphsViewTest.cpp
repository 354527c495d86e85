// The distribution graphs: the curves of the current measurement, the
// cursors by mouse and keys and what they change in the statistics grid,
// the style and unit, the restricted range's hatch, the tips and the dump.

#include <cfloat>
#include <filesystem>
#include <fstream>

#include "app/status/ManagerMessages.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/tests/MonteCarloWindowTest.h"
#include "platform/chart/SRGDisplayBase.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/testing/CommandState.h"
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
  EXPECT_EQ(Graphs().GetTitleText(), "Probability Density Graph (Runs: 1 to 10)");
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
  EXPECT_EQ(Graphs().GetTitleText(), "Cumulative Distribution Graph (Runs: 1 to 10)");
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
  EXPECT_EQ(Cell(1, CMonteCarloStatisticsView::kYieldColumn), "60.000000%");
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
TEST_F(MonteCarloGraphsViewTest, TheDumpGoesBesideTheProfileAndNeverIntoIt) {
  const std::string profile = WriteFile("design.QXP", "saved");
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
  std::ifstream profileIn(profile, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(profileIn)), {}), "saved");
  std::ifstream copyIn(workingCopy, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(copyIn)), {}), copyBefore);
}

}  // namespace
}  // namespace corvant::montecarlo::testing
