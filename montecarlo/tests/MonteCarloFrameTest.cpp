// The Monte Carlo window: its panes and tabs, its pane sizes in the
// workspace, its commands and their routing, Tab from pane to pane, and the
// analysis selector.

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include <QPrinter>
#include <QTabBar>
#include <filesystem>

#include "app/document/GenericQXView.h"
#include "app/print/PrintSections.h"
#include "app/tests/PrintedPages.h"
#include "core/frame/SplitterPaneSizes.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/MonteCarloTabWnd.h"
#include "montecarlo/tests/MonteCarloWindowTest.h"
#include "platform/testing/CommandState.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/win32/InputState.h"

namespace corvant::montecarlo::testing {
namespace {

using corvant::testing::CommandState;
using corvant::testing::UpdateCommand;

const std::vector<double> kRuns{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

class MonteCarloFrameTest : public MonteCarloWindowTest {
 protected:
  MonteCarloFrameTest() {
    SetMeasurements({{"ac", "max(db(v(out)))", kRuns}, {"tran", "overshoot(v(out))", kRuns}});
  }
};

TEST_F(MonteCarloFrameTest, HoldsTheGraphAboveTheTwoTabs) {
  ASSERT_TRUE(OpenWindow());
  CMonteCarloSplitterFrame& frame = *Frame();
  CString title;
  frame.GetWindowText(title);
  EXPECT_EQ(title, "Monte Carlo");
  EXPECT_EQ(frame.GetWindowContextHelpId(), CMonteCarloSplitterFrame::kHelpId);
  EXPECT_EQ(frame.GetStyle() & FWS_ADDTOTITLE, 0u);
  EXPECT_EQ(frame.GetSplitter().GetPane(0, 0), static_cast<CWnd*>(frame.GetGraphsView()));
  EXPECT_EQ(frame.GetSplitter().GetPane(1, 0), static_cast<CWnd*>(frame.GetTabWnd()));
  CMonteCarloTabWnd& tabs = *frame.GetTabWnd();
  EXPECT_EQ(tabs.GetTabView(kStatisticsTab), static_cast<CView*>(frame.GetStatisticsView()));
  EXPECT_EQ(tabs.GetTabView(kRawMeasTab), static_cast<CView*>(frame.GetRawMeasView()));
  EXPECT_EQ(tabs.GetTabView(2), nullptr);
  EXPECT_EQ(tabs.GetTabView(-1), nullptr);
  EXPECT_EQ(frame.GetActiveTab(), kStatisticsTab);
  EXPECT_EQ(tabs.GetTabs().GetTabStyle() & CMonteCarloTabWnd::kTabStyleBit, CMonteCarloTabWnd::kTabStyleBit);
  EXPECT_EQ(tabs.GetTabs().GetTabCount(), 2);
  EXPECT_EQ(m_pDocument->GetMonteCarloFrame(), &frame);
  EXPECT_EQ(frame.GetSendToTargetGrid(), frame.GetStatisticsView());
}

TEST_F(MonteCarloFrameTest, IsNotMadeWhenTheResultsCannotBeRefreshed) {
  m_fake.SetResult("MonteCarlo.GetSpecifications", 10301);
  m_pDocument = Open(WriteFile("design.qxp", "saved"));
  ASSERT_NE(m_pDocument, nullptr);
  EXPECT_FALSE(m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW));
  EXPECT_EQ(Frame(), nullptr);
}

// Each pair is taken as stored only when both of it are there and not
// negative; the graph row defaults to half the frame each way, the tab row
// to half its height over its full width.
TEST_F(MonteCarloFrameTest, PaneSizesFallBackPairByPair) {
  using corvant::core::PaneSizes;
  using corvant::core::ReadPaneSizes;
  struct Case {
    std::vector<std::pair<const char*, int>> stored;
    PaneSizes sizes;
  };
  const Case cases[] = {
      {{}, {300, 400, 300, 800}},
      {{{"GraphsCY", 120}}, {300, 400, 300, 800}},
      {{{"GraphsCY", 120}, {"GraphsCX", -1}}, {300, 400, 300, 800}},
      {{{"GraphsCY", 120}, {"GraphsCX", 500}}, {120, 500, 300, 800}},
      {{{"TabsCY", 200}, {"TabsCX", 0}}, {300, 400, 200, 0}},
      {{{"GraphsCY", 1}, {"GraphsCX", 2}, {"TabsCY", 3}, {"TabsCX", 4}}, {1, 2, 3, 4}},
  };
  CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace();
  ASSERT_NE(workspace, nullptr);
  for (const Case& c : cases) {
    for (const char* key : {"GraphsCY", "GraphsCX", "TabsCY", "TabsCX"}) {
      workspace->WriteProfileString(CMonteCarloSplitterFrame::kSection, key, nullptr);
    }
    for (const auto& [key, value] : c.stored) workspace->WriteProfileInt(CMonteCarloSplitterFrame::kSection, key, value);
    const PaneSizes sizes = ReadPaneSizes(workspace, CMonteCarloSplitterFrame::kSection, CSize(800, 600));
    EXPECT_EQ(std::vector<int>({sizes.graphsCY, sizes.graphsCX, sizes.tabsCY, sizes.tabsCX}),
              std::vector<int>({c.sizes.graphsCY, c.sizes.graphsCX, c.sizes.tabsCY, c.sizes.tabsCX}));
  }
  const PaneSizes none = ReadPaneSizes(nullptr, CMonteCarloSplitterFrame::kSection, CSize(100, 50));
  EXPECT_EQ(std::vector<int>({none.graphsCY, none.graphsCX, none.tabsCY, none.tabsCX}),
            std::vector<int>({25, 50, 25, 100}));
}

TEST_F(MonteCarloFrameTest, ClosingWritesThePaneSizesTheNextWindowOpensWith) {
  ASSERT_TRUE(OpenWindow());
  Frame()->MoveWindow(0, 0, 600, 500);
  Frame()->GetSplitter().SetRowInfo(0, 150, 0);
  Frame()->GetSplitter().RecalcLayout();
  int graphRow = 0;
  int minimum = 0;
  Frame()->GetSplitter().GetRowInfo(0, graphRow, minimum);
  Frame()->SendMessage(WM_CLOSE);
  Pump();
  ASSERT_EQ(Frame(), nullptr);
  CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace();
  int stored = -1;
  workspace->GetProfileInt(CMonteCarloSplitterFrame::kSection, "GraphsCY", &stored, -1);
  EXPECT_EQ(stored, graphRow);
  for (const char* key : {"GraphsCX", "TabsCY", "TabsCX"}) {
    int value = -1;
    workspace->GetProfileInt(CMonteCarloSplitterFrame::kSection, key, &value, -1);
    EXPECT_GE(value, 0) << key;
  }
}

// The window opens maximised in the main window: the graphs take their half
// of the size it is shown at, not of the size it was made with.
TEST_F(MonteCarloFrameTest, TheGraphsTakeHalfTheWindowAsShown) {
  for (const CSize& screen : {CSize(1280, 800), CSize(1920, 1080)}) {
    SCOPED_TRACE(::testing::Message() << screen.cx << "x" << screen.cy);
    CZWMainFrame::GetMainWindowWorkspace()->WriteProfileInt(CMonteCarloSplitterFrame::kSection, "GraphsCY", -1);
    m_pFrame->MoveWindow(0, 0, screen.cx, screen.cy);
    ASSERT_TRUE(OpenWindow());
    CRect frame;
    CRect graphs;
    Frame()->GetClientRect(&frame);
    Graphs().GetClientRect(&graphs);
    EXPECT_GE(3 * graphs.Height(), frame.Height()) << graphs.Height() << " of " << frame.Height();
    Frame()->SendMessage(WM_CLOSE);
    Pump();
  }
}

// The main window made small (800 x 600), after the window was shown large
// or with a graph height kept from a large screen: the statistics grid
// still shows its title, header and first row, and the tabs below it.
TEST_F(MonteCarloFrameTest, ASmallMainWindowKeepsTheGridAndItsTabsInSight) {
  struct Case {
    const char* what;
    int storedGraphs;  // -1: none kept
  };
  for (const Case& c : {Case{"shrunk after it opened", -1}, Case{"opened with a tall graph kept", 900}}) {
    SCOPED_TRACE(c.what);
    CZWMainFrame::GetMainWindowWorkspace()->WriteProfileInt(CMonteCarloSplitterFrame::kSection, "GraphsCY",
                                                            c.storedGraphs);
    CZWMainFrame::GetMainWindowWorkspace()->WriteProfileInt(CMonteCarloSplitterFrame::kSection, "GraphsCX", 600);
    m_pFrame->MoveWindow(0, 0, c.storedGraphs < 0 ? 1600 : 800, c.storedGraphs < 0 ? 1000 : 600);
    ASSERT_TRUE(OpenWindow());
    m_pFrame->MoveWindow(0, 0, 800, 600);
    Pump();
    CRect grid;
    Statistics().GetClientRect(&grid);
    const CRect firstRow = Statistics().CalcRectFromRowCol(1, 1);
    EXPECT_FALSE(firstRow.IsRectEmpty());
    EXPECT_LE(firstRow.bottom, grid.bottom) << "the grid is " << grid.Height() << " pixels high";
    auto* tabs = Frame()->GetTabWnd()->GetWidget()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_FALSE(tabs->visibleRegion().isEmpty()) << "the tabs are cut off";
    CRect graphs;
    Graphs().GetClientRect(&graphs);
    EXPECT_GT(graphs.Height(), 0);
    Frame()->SendMessage(WM_CLOSE);
    Pump();
  }
}

TEST_F(MonteCarloFrameTest, TheSelectorShowsMonteCarloWhileTheWindowIsActive) {
  ASSERT_TRUE(OpenWindow());
  m_pFrame->selectedAnalyses.clear();
  Frame()->SendMessage(WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(Frame()->GetSafeHwnd()));
  Frame()->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Frame()->GetSafeHwnd()), 0);
  ASSERT_GE(m_pFrame->selectedAnalyses.size(), 2u);
  EXPECT_EQ(m_pFrame->selectedAnalyses[m_pFrame->selectedAnalyses.size() - 2], AnalysisMonteCarlo);
  EXPECT_EQ(m_pFrame->selectedAnalyses.back(), AnalysisNone);
}

// The tab window hands its selection notice to the view of the tab that
// became active: the raw grid fills itself then.
TEST_F(MonteCarloFrameTest, SelectingTheRawTabFillsItsGrid) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(Raw().GetValueRowCol(1, CMonteCarloRawMeasView::kProfileColumn), "") << "empty until shown";
  Frame()->ActivateTab(kRawMeasTab);
  EXPECT_EQ(Raw().GetValueRowCol(1, CMonteCarloRawMeasView::kProfileColumn), "ac");
  EXPECT_EQ(Raw().GetRunCount(), 10);
  CMonteCarloTabWnd& tabs = *Frame()->GetTabWnd();
  EXPECT_EQ(tabs.SendMessage(WM_TABSELECTED, 1, 0), 1);
}

TEST_F(MonteCarloFrameTest, MeasurementCommandsNeedTheStatisticsTabAnEditableGridAndAProfile) {
  ASSERT_TRUE(OpenWindow());
  CMonteCarloSplitterFrame& frame = *Frame();
  EXPECT_TRUE(UpdateCommand(frame, kImportMeasurementsCommand).enabled);
  EXPECT_TRUE(UpdateCommand(frame, kNewMeasurementCommand).enabled);
  Statistics().SetReadOnly(TRUE);
  EXPECT_FALSE(UpdateCommand(frame, kImportMeasurementsCommand).enabled);
  EXPECT_FALSE(UpdateCommand(frame, kNewMeasurementCommand).enabled);
  Statistics().SetReadOnly(FALSE);
  Manager()->GetSimulationProfiles().clear();
  EXPECT_FALSE(UpdateCommand(frame, kImportMeasurementsCommand).enabled);
}

TEST_F(MonteCarloFrameTest, MeasurementCommandsDoNothingOnTheRawTab) {
  ASSERT_TRUE(OpenWindow());
  Frame()->ActivateTab(kRawMeasTab);
  ClearOutput();
  for (UINT command : {kImportMeasurementsCommand, kNewMeasurementCommand}) {
    Frame()->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
  }
  EXPECT_TRUE(m_interaction.Dialogs().empty());
  EXPECT_TRUE(Output().empty());
  EXPECT_EQ(Statistics().GetDataRowCount(), 2);
}

TEST_F(MonteCarloFrameTest, RestrictRangeIsCheckedWhileRestricted) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(UpdateCommand(*Frame(), kRestrictRangeCommand).checked, 0);
  Frame()->OnCmdMsg(kRestrictRangeCommand, CN_COMMAND, nullptr, nullptr);
  EXPECT_TRUE(Manager()->IsRestrictedToCursors());
  const CommandState state = UpdateCommand(*Frame(), kRestrictRangeCommand);
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(state.checked, 1);
}

// The graph's commands reach it through the frame whichever pane is active.
TEST_F(MonteCarloFrameTest, TheGraphsCommandsReachItFromAnyPane) {
  ASSERT_TRUE(OpenWindow());
  Frame()->SetActiveView(Frame()->GetStatisticsView());
  ASSERT_EQ(Graphs().GetGraphStyle(), CMonteCarloGraphsView::DensityGraph);
  EXPECT_TRUE(Frame()->OnCmdMsg(kGraphStyleCommand, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(Graphs().GetGraphStyle(), CMonteCarloGraphsView::CumulativeGraph);
  EXPECT_TRUE(Frame()->OnCmdMsg(kYUnitCommand, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(Graphs().GetYUnit(), CMonteCarloGraphsView::PercentOfRuns);
}

TEST_F(MonteCarloFrameTest, CloseClosesTheWindow) {
  ASSERT_TRUE(OpenWindow());
  Frame()->OnCmdMsg(kCloseWindowCommand, CN_COMMAND, nullptr, nullptr);
  Pump();
  EXPECT_EQ(Frame(), nullptr);
}

// Tab walks graph (Min) -> graph (Max) -> Statistics -> Raw Meas -> graph
// (Min); Shift+Tab walks back. Cursors that both sit at 0 are one stop.
TEST_F(MonteCarloFrameTest, TabWalksThePanesAndTheCursors) {
  ASSERT_TRUE(OpenWindow());
  CMonteCarloSplitterFrame& frame = *Frame();
  m_pFrame->MDIActivate(&frame);
  enum Pane { GraphMin, GraphMax, Stats, RawMeas };
  auto at = [&]() -> Pane {
    if (frame.GetActiveView() == frame.GetStatisticsView()) return Stats;
    if (frame.GetActiveView() == frame.GetRawMeasView()) return RawMeas;
    return Graphs().GetActiveCursor() == 1 ? GraphMin : GraphMax;
  };
  auto go = [&](Pane pane) {
    switch (pane) {
      case GraphMin:
      case GraphMax:
        frame.SetActiveView(frame.GetGraphsView());
        Graphs().SetActiveCursor(pane == GraphMin ? 1 : 2);
        break;
      case Stats:
        frame.ActivateTab(kStatisticsTab);
        frame.SetActiveView(frame.GetStatisticsView());
        break;
      case RawMeas:
        frame.ActivateTab(kRawMeasTab);
        frame.SetActiveView(frame.GetRawMeasView());
        break;
    }
  };
  struct Case {
    Pane from;
    bool shift;
    Pane to;
  };
  const Case cases[] = {{GraphMin, false, GraphMax}, {GraphMax, false, Stats},  {Stats, false, RawMeas},
                        {RawMeas, false, GraphMin},  {GraphMin, true, RawMeas}, {RawMeas, true, Stats},
                        {Stats, true, GraphMax},     {GraphMax, true, GraphMin}};
  ASSERT_NE(Graphs().GetCursorMax(), 0.0);
  for (const Case& c : cases) {
    go(c.from);
    platform::ScopedFixedInputState keys;
    keys.SetKeyDown(VK_SHIFT, c.shift);
    frame.CycleActivePane();
    EXPECT_EQ(at(), c.to) << c.from << (c.shift ? " shift" : "");
    const int tab = c.to == RawMeas ? kRawMeasTab : c.to == Stats ? kStatisticsTab : frame.GetActiveTab();
    EXPECT_EQ(frame.GetActiveTab(), tab);
  }
  // A grid reached by Tab has a current cell.
  ROWCOL row = 0;
  ROWCOL col = 0;
  go(GraphMax);
  frame.CycleActivePane();
  EXPECT_TRUE(Statistics().GetCurrentCell(row, col));
}

TEST_F(MonteCarloFrameTest, CursorsBothAtZeroAreOneStop) {
  SetMeasurements({{"ac", "x", {}}});
  ASSERT_TRUE(OpenWindow());
  CMonteCarloSplitterFrame& frame = *Frame();
  m_pFrame->MDIActivate(&frame);
  ASSERT_EQ(Graphs().GetCursorMin(), 0.0);
  ASSERT_EQ(Graphs().GetCursorMax(), 0.0);
  for (const auto& [cursor, shift, view] :
       {std::tuple{1, false, static_cast<CView*>(frame.GetStatisticsView())},
        std::tuple{2, true, static_cast<CView*>(frame.GetRawMeasView())}}) {
    frame.SetActiveView(frame.GetGraphsView());
    Graphs().SetActiveCursor(cursor);
    platform::ScopedFixedInputState keys;
    keys.SetKeyDown(VK_SHIFT, shift);
    frame.CycleActivePane();
    EXPECT_EQ(frame.GetActiveView(), view);
  }
}

TEST_F(MonteCarloFrameTest, TabDoesNothingWhileAnotherWindowIsActive) {
  ASSERT_TRUE(OpenWindow());
  CMonteCarloSplitterFrame& frame = *Frame();
  frame.SetActiveView(frame.GetStatisticsView());
  m_pDocument->ShowAnalysisWindow(AnalysisSmoke, SW_SHOW);
  ASSERT_NE(m_pFrame->MDIGetActive(), &frame);
  frame.CycleActivePane();
  EXPECT_EQ(frame.GetActiveView(), frame.GetStatisticsView());
  EXPECT_EQ(frame.GetActiveTab(), kStatisticsTab);
}

// The grids show the "MonteCarloGrid" popup with the common items after it;
// the graph shows "MCGraphicRMB".
TEST_F(MonteCarloFrameTest, ContextMenusAreTheWindowsPopups) {
  ASSERT_TRUE(OpenWindow());
  auto ids = [&]() {
    std::vector<UINT> found;
    for (const auto& item : m_interaction.PopupMenus().back().items) {
      if (!item.separator) found.push_back(item.id);
    }
    return found;
  };
  const CPoint at = Statistics().CalcRectFromRowCol(1, 3).CenterPoint();
  Statistics().OnRButtonClickedRowCol(1, 3, 0, at);
  ASSERT_EQ(m_interaction.PopupMenus().size(), 1u);
  std::vector<UINT> grid = ids();
  ASSERT_GE(grid.size(), 3u);
  EXPECT_EQ(std::vector<UINT>(grid.begin(), grid.begin() + 3),
            (std::vector<UINT>{kImportMeasurementsCommand, kNewMeasurementCommand, kRestrictRangeCommand}));
  EXPECT_NE(std::find(grid.begin(), grid.end(), static_cast<UINT>(ID_EDIT_COPY)), grid.end()) << "the common items";
  Frame()->ActivateTab(kRawMeasTab);
  Raw().OnRButtonClickedRowCol(1, 3, 0, at);
  EXPECT_EQ(ids(), grid) << "the same popup on the raw values";
  Graphs().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 40));
  EXPECT_EQ(ids(), (std::vector<UINT>{303, 300, 301, 302, kGraphStyleCommand, kYUnitCommand, kRestrictRangeCommand}));
}

// File > Print prints the graph, then the statistics grid, each through the
// steps of its kind of view.
TEST_F(MonteCarloFrameTest, PrintsTheGraphAndTheStatistics) {
  ASSERT_TRUE(OpenWindow());
  m_pFrame->MDIActivate(Frame());
  const std::vector<corvant::app::QXPrintSection> sections = corvant::app::BuildPrintSections(m_pDocument);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].view, static_cast<CView*>(Frame()->GetGraphsView()));
  EXPECT_EQ(sections[0].kind, 2);
  EXPECT_EQ(sections[1].view, static_cast<CView*>(Frame()->GetStatisticsView()));
  EXPECT_EQ(sections[1].kind, 1);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(PathOf("out.pdf")));
  EXPECT_GE(CGenericQXView::Of(m_pDocument)->PrintTo(printer, FALSE), 2u) << "the graph on a page of its own";
  EXPECT_TRUE(std::filesystem::exists(PathOf("out.pdf")));
}

// Every page of the printout carries the header, the footer and its pane's
// title, the statistics' page after the graph's too; the graph's lines keep
// their width on paper instead of thinning to a printer's hairline.
TEST_F(MonteCarloFrameTest, EveryPageHasItsFrameAndTheGraphPrintsAtItsWidth) {
  SetMeasurements({{"ac", "max(db(v(out)))", {1, 2, 2, 3, 3, 3, 4, 4, 5}}});
  ASSERT_TRUE(OpenWindow());
  m_pFrame->MDIActivate(Frame());
  const std::vector<corvant::app::testing::PrintoutPage> pages = corvant::app::testing::PrintOut(*m_pDocument);
  ASSERT_EQ(pages.size(), 2u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    EXPECT_TRUE(pages[i].Says("Monte Carlo")) << ::testing::PrintToString(pages[i].texts);
    EXPECT_TRUE(pages[i].Says("Page " + std::to_string(i + 1) + " of 2"));
  }
  EXPECT_TRUE(pages[0].SaysSomethingLike("Probability Density Graph"));
  EXPECT_TRUE(pages[1].Says("Statistical Information"));
  // At 600 dots to the inch a screen pixel is more than six dots. The
  // graph's coloured lines (its curves and grid) are looked at: the page's
  // black rules under the header and over the footer are hairlines by design.
  std::vector<int> widths;
  for (const corvant::mfc::DrawOp& op : pages[0].ops) {
    if (op.kind == corvant::mfc::DrawOp::Kind::Polyline && op.state.pen.color != RGB(0, 0, 0)) {
      widths.push_back(op.state.pen.width);
    }
  }
  ASSERT_FALSE(widths.empty());
  EXPECT_GE(*std::min_element(widths.begin(), widths.end()), 6) << ::testing::PrintToString(widths);
}

// The graph's "Number of Runs" prints as text turned a quarter, not as a
// picture of it: a print preview, which shrinks the printer's page to the
// screen, kept only some of the picture's letters.
TEST_F(MonteCarloFrameTest, TheRunsTitlePrintsAsTextTurnedAQuarter) {
  SetMeasurements({{"ac", "max(db(v(out)))", {1, 2, 2, 3, 3, 3, 4, 4, 5}}});
  ASSERT_TRUE(OpenWindow());
  m_pFrame->MDIActivate(Frame());
  const std::vector<corvant::app::testing::PrintoutPage> pages = corvant::app::testing::PrintOut(*m_pDocument);
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(pages[0].Says("Number of Runs")) << ::testing::PrintToString(pages[0].texts);
  const auto title = std::find_if(pages[0].ops.begin(), pages[0].ops.end(), [](const corvant::mfc::DrawOp& op) {
    return op.kind == corvant::mfc::DrawOp::Kind::Text && op.text == "Number of Runs";
  });
  ASSERT_NE(title, pages[0].ops.end());
  EXPECT_EQ(title->state.font.lfEscapement, 900);
  EXPECT_TRUE(std::none_of(pages[0].ops.begin(), pages[0].ops.end(),
                           [](const corvant::mfc::DrawOp& op) { return op.kind == corvant::mfc::DrawOp::Kind::Image; }))
      << "no text printed as a picture";
}

// The printout holds what the window shows: with "Raw Meas" in front, the
// raw values print below the graph in place of the statistics.
TEST_F(MonteCarloFrameTest, PrintsTheGridOfTheTabInFront) {
  ASSERT_TRUE(OpenWindow());
  m_pFrame->MDIActivate(Frame());
  struct Case {
    int tab;
    CView* grid;
  };
  const Case cases[] = {{kRawMeasTab, Frame()->GetRawMeasView()}, {kStatisticsTab, Frame()->GetStatisticsView()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    Frame()->ActivateTab(c.tab);
    const std::vector<corvant::app::QXPrintSection> sections = corvant::app::BuildPrintSections(m_pDocument);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].view, static_cast<CView*>(Frame()->GetGraphsView()));
    EXPECT_EQ(sections[1].view, c.grid);
  }
}

// The view's painting, reached through a member pointer of the class that
// declares it.
struct GridPainting : CQXGridView {
  using CQXGridView::OnDraw;
};

// Run values printed over many pages say on each page which measurements
// they are of, and fill their pages: the rows take a band of run columns
// under its run numbers, the profile and measurement columns repeated, and
// the next bands follow below them on the same page. Every run is printed
// once.
TEST_F(MonteCarloFrameTest, RawValuesFillTheirPagesInBandsThatNameTheirMeasurements) {
  constexpr int kRuns = 400;
  std::vector<double> runs;
  for (int run = 1; run <= kRuns; ++run) runs.push_back(run * 1.5e-6);
  SetMeasurements({{"tran", "risetime(v(out))", runs}, {"tran", "falltime(v(out))", runs}});
  ASSERT_TRUE(OpenWindow());
  m_pFrame->MDIActivate(Frame());
  Frame()->ActivateTab(kRawMeasTab);
  const std::vector<corvant::app::testing::PrintoutPage> pages = corvant::app::testing::PrintOut(*m_pDocument);
  ASSERT_GE(pages.size(), 3u) << "the graph, then the run values over pages";
  std::map<std::string, int> printedRuns;
  for (std::size_t i = 1; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const std::vector<std::string>& texts = pages[i].texts;
    EXPECT_TRUE(pages[i].Says("Raw Measurements"));
    const auto bands = std::count(texts.begin(), texts.end(), "risetime(v(out))");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "falltime(v(out))"), bands) << "each band names both";
    if (i + 1 < pages.size()) {
      EXPECT_GE(bands, 5) << "the page is filled, not one band a page";
    }
    for (const std::string& text : texts) {
      if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) ++printedRuns[text];
    }
  }
  for (int run = 1; run <= kRuns; ++run) EXPECT_EQ(printedRuns[std::to_string(run)], 1) << "run " << run;
}

// A window made again (closed and shown anew) lays its statistics out as it
// was: the widths it saved come back as they were, not wider. Each window
// is painted as the screen paints it, which fits its columns to their texts.
TEST_F(MonteCarloFrameTest, AWindowMadeAgainKeepsItsColumnWidths) {
  auto widths = [&] {
    CRecordingDC screen;
    (Statistics().*(&GridPainting::OnDraw))(&screen);
    std::vector<int> all;
    for (ROWCOL col = 0; col <= Statistics().GetColCount(); ++col) all.push_back(Statistics().GetColWidth(col));
    return all;
  };
  // Rise times in microseconds: statistics kept to fourteen digits, shown
  // with four places.
  SetMeasurements({{"tran", "risetime(v(out))", {303.8214e-6, 301.5e-6, 306.25e-6, 299.75e-6, 304.125e-6}}});
  ASSERT_TRUE(OpenWindow());
  widths();
  ASSERT_TRUE(Statistics().Recalculate(true));
  Pump();
  const std::string mean = Cell(1, CMonteCarloStatisticsView::kMeanColumn);
  ASSERT_NE(mean.find('u'), std::string::npos);
  const std::vector<int> first = widths();
  // Fitted to the four places shown, not to the fourteen digits kept.
  const ROWCOL meanColumn = Statistics().Col(CMonteCarloStatisticsView::kMeanColumn);
  EXPECT_LT(first[meanColumn], Statistics().FittedColWidth(1, meanColumn, mean.c_str())) << mean;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Frame()->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(Frame(), nullptr);
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW));
    Pump();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(widths(), first);
  }
}

// The commands of Window > Close and View > Monte Carlo, which the test's
// main window, without the menus of an open profile, is sent as the items
// send them.
constexpr UINT kWindowClose = 32844;
constexpr UINT kViewMonteCarlo = 308;

// Window > Close and View > Monte Carlo open the window again on the
// measurement picked before, the grid scrolled no further than that row
// needs: a grid with room for every row shows its first.
TEST_F(MonteCarloFrameTest, AWindowOpenedAgainShowsItsFirstRowWhicheverRowWasPicked) {
  ASSERT_TRUE(OpenWindow());
  for (const ROWCOL picked : {ROWCOL{2}, ROWCOL{1}}) {
    SCOPED_TRACE(picked);
    ClickStatistics(picked, Statistics().Col(CMonteCarloStatisticsView::kMeasurementColumn));
    m_pFrame->MDIActivate(Frame());
    m_pFrame->SendMessage(WM_COMMAND, kWindowClose);
    Pump();
    ASSERT_EQ(Frame(), nullptr);
    m_pFrame->SendMessage(WM_COMMAND, kViewMonteCarlo);
    Pump();
    ASSERT_NE(Frame(), nullptr);
    CMonteCarloStatisticsView& grid = Statistics();
    ROWCOL row = 0;
    ROWCOL col = 0;
    ASSERT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, picked);
    EXPECT_EQ(grid.GetTopRow(), 1u);
    EXPECT_FALSE(grid.CalcRectFromRowCol(1, 1).IsRectEmpty()) << "the first row is in sight";
  }
}

}  // namespace
}  // namespace corvant::montecarlo::testing
