// The sensitivity window over the scripted fake server: what its two panes
// show, how the display commands change it, the selection handed from the
// specifications to the parameters, runs and the statuses they report, and
// the window's frame (panes, Tab, the analysis selector, the commands).

#include <gtest/gtest.h>

#include <QTest>

#include "app/frame/MainFrame.h"
#include "app/status/ManagerMessages.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "platform/win32/WinUser.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

using corvant::server::fake::FakeController;
using corvant::server::fake::Step;
using Params = CSensitivityParametersView;
using Specs = CSensitivitySpecificationsView;

// The columns, in this order, that a parameters row is joined from when whole rows are compared as
// strings.
const std::vector<int> kResultColumns{Params::kComponentColumn, Params::kParameterColumn, Params::kMinColumn,
                                      Params::kMaxColumn, Params::kSensitivityColumn};

// Fixture whose tests start with the sensitivity window open over the fake server's scripted
// profile.
class SensitivityWindowTest : public SensitivityTest {
 protected:
  void SetUp() override { ASSERT_NE(OpenWindow(), nullptr); }
  // Row 0 holds the column titles, so the title is read as a cell of that row.
  std::string Title(CQXGridView& view, int columnId) { return Cell(view, 0, columnId); }
  // The bar cell's value and caption as the progress cell shows them.
  std::pair<std::string, std::string> Bar(const char* component) {
    // The row is found by the component's name and the column by its id, so a change in row order
    // or column order does not move the cell read.
    const ROWCOL row = RowOf(Parameters(), component);
    const int col = Parameters().FindColumn(Params::kBarColumn);
    const CGXStyle& style = Parameters().LookupStyleRowCol(row, static_cast<ROWCOL>(col));
    return {style.GetValue().str(), style.GetUserAttribute(GX_IDS_UA_PROGRESS_CAPTIONMASK).str()};
  }
};

// The first specification is the enabled one, so its results fill the parameters; the rows are
// ordered from C2, the largest absolute sensitivity at -112.5000g, down to C1 at 1.2000, so C2's
// bar is 100 and C1's bar is 0 with the caption "< MIN >".
TEST_F(SensitivityWindowTest, OpeningShowsTheParametersAndTheFirstEnabledSpecificationsResultsLargestBarFirst) {
  EXPECT_EQ(Rows(Specifications(), {Specs::kOnOffColumn, Specs::kProfileColumn, Specs::kMeasurementColumn}),
            (std::vector<std::string>{"1 response.sim HighCutoff(V(out),3)", "0 step.sim Overshoot(V(out))"}));
  EXPECT_EQ(Parameters().GetSelection().GetMeasurementName(), kCorner);
  EXPECT_EQ(Rows(Parameters(), kResultColumns),
            (std::vector<std::string>{"C2 c 1.1368k 1.1142k -112.5000g", "R1 r 1.1310k 1.1198k -56.2700m",
                                      "R2 r 1.1310k 1.1198k -56.2700m", "C1 c 1.1254k 1.1254k 1.2000"}));
  EXPECT_EQ(Title(Parameters(), Params::kSensitivityColumn), "Abs Sensitivity");
  EXPECT_EQ(Title(Parameters(), Params::kBarColumn), "Linear");
  EXPECT_EQ(Bar("C2"), (std::pair<std::string, std::string>{"100", "%d"}));
  EXPECT_EQ(Bar("R1"), (std::pair<std::string, std::string>{"50", "%d"}));
  EXPECT_EQ(Bar("C1"), (std::pair<std::string, std::string>{"0", "< MIN >"}));
  // The original column shows the component's value next to its results.
  EXPECT_EQ(Cell(Parameters(), RowOf(Parameters(), "C1"), Params::kOriginalColumn), "20n");
}

// Relative renames the sensitivity column and replaces its values; Absolute and Relative are
// checked as a pair, only one at a time.
TEST_F(SensitivityWindowTest, RelativeResortsTheRowsAndLogChangesOnlyTheBars) {
  Command(Params::ID_DISPLAY_RELATIVE);
  EXPECT_EQ(Title(Parameters(), Params::kSensitivityColumn), "Rel Sensitivity");
  EXPECT_EQ(Cell(Parameters(), RowOf(Parameters(), "R1"), Params::kSensitivityColumn), "-0.5000");
  EXPECT_EQ(StateOf(Params::ID_DISPLAY_RELATIVE).checked, 1);
  EXPECT_EQ(StateOf(Params::ID_DISPLAY_ABSOLUTE).checked, 0);

  // The order is taken before Log so that it can be compared afterwards.
  const std::vector<std::string> order = Rows(Parameters(), {Params::kComponentColumn});
  Command(Params::ID_BAR_LOG);
  EXPECT_EQ(Title(Parameters(), Params::kBarColumn), "Log");
  EXPECT_EQ(Bar("R1").first, "90");
  // Under Log a bar of 0 keeps the "%d" caption, where Linear gave C1 "< MIN >".
  EXPECT_EQ(Bar("C1"), (std::pair<std::string, std::string>{"0", "%d"})) << "a bar of 0 is captioned 0";
  EXPECT_EQ(Rows(Parameters(), {Params::kComponentColumn}), order) << "the bar style does not re-sort";
  EXPECT_EQ(StateOf(Params::ID_BAR_LOG).checked, 1);

  // Going back to Linear and Absolute gives R1's bar of 50 again, so the two switches can be
  // undone.
  Command(Params::ID_BAR_LINEAR);
  Command(Params::ID_DISPLAY_ABSOLUTE);
  EXPECT_EQ(Bar("R1").first, "50");
}

// A specification without results leaves the sensitivity cells empty and the bars at 0 with no
// caption; selecting two specifications empties the selection, so no results are shown.
TEST_F(SensitivityWindowTest, TheParametersShowTheOneSelectedSpecificationsResultsOrNone) {
  SelectSpecifications({2});
  EXPECT_EQ(Parameters().GetSelection().GetMeasurementName(), kOvershoot);
  EXPECT_EQ(Cell(Parameters(), RowOf(Parameters(), "R1"), Params::kSensitivityColumn), "")
      << "a specification without results";
  EXPECT_EQ(Bar("C2"), (std::pair<std::string, std::string>{"0", ""}));
  SelectSpecifications({1});
  EXPECT_EQ(Cell(Parameters(), RowOf(Parameters(), "C2"), Params::kSensitivityColumn), "-112.5000g");
  SelectSpecifications({1, 2});
  EXPECT_TRUE(Parameters().GetSelection().IsEmpty());
  EXPECT_EQ(Cell(Parameters(), RowOf(Parameters(), "C2"), Params::kSensitivityColumn), "");
  Command(Params::ID_BAR_LOG);
  EXPECT_EQ(Bar("C2").second, "") << "no measurement, no bars";
}

// Clicks on the specifications grid and keys, as a person gives them.
TEST_F(SensitivityWindowTest, WhateverMovesTheCurrentRowSwitchesTheParametersToItsMeasurement) {
  QWidget* grid = Specifications().GetWidget();
  // Clicks the centre of the cell's rectangle on the grid's real widget, so the grid handles the
  // click as it would a person's.
  const auto click = [&](ROWCOL row, int columnId) {
    const CPoint pt =
        Specifications().CalcRectFromRowCol(row, static_cast<ROWCOL>(Specifications().FindColumn(columnId))).CenterPoint();
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(pt.x, pt.y));
  };
  click(2, Specs::kMeasurementColumn);
  EXPECT_EQ(Parameters().GetSelection().GetMeasurementName(), kOvershoot) << "a click on a cell of the row";
  click(1, Specs::kProfileColumn);
  EXPECT_EQ(Parameters().GetSelection().GetMeasurementName(), kCorner);
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(Parameters().GetSelection().GetMeasurementName(), kOvershoot) << "the Down key";
  // Column 0 is the row header.
  click(1, 0);
  EXPECT_EQ(Parameters().GetSelection().GetMeasurementName(), kCorner) << "a click on the row header";
}

// A run in progress makes the specifications read-only and disables the commands that add or
// troubleshoot measurements.
TEST_F(SensitivityWindowTest, ARunMakesTheSpecificationsReadOnlyAndItsEndReloadsBothPanes) {
  m_fake.Script(FakeController::Sensitivity, {Step::Code(10103)});
  Manager()->SetCurrentType(AnalysisSensitivity);
  ASSERT_TRUE(Manager()->StartRun());
  Pump();
  EXPECT_TRUE(Specifications().IsReadOnly());
  EXPECT_FALSE(StateOf(Specs::ID_NEW_MEASUREMENT).enabled);
  EXPECT_FALSE(StateOf(Specs::ID_IMPORT_MEASUREMENTS).enabled);
  EXPECT_FALSE(StateOf(Specs::ID_TROUBLESHOOT).enabled);

  {
    // The server now has a fifth parameter and one specification fewer.
    auto lock = m_fake.Lock();
    m_fake.Data().profile.sensitivity.specifications = {};
  }
  AddSpecification("response.sim", kCorner, true);
  AddParameter("PARAM", "gain", "100k");
  // The completion hint ends the read-only state and reloads both panes from the changed data: one
  // specification row and five parameter rows.
  m_pDocument->UpdateAllViewsHint(HintSensitivityComplete);
  EXPECT_FALSE(Specifications().IsReadOnly());
  EXPECT_EQ(Rows(Specifications(), {Specs::kMeasurementColumn}), std::vector<std::string>{kCorner})
      << "the surplus rows go";
  EXPECT_EQ(Rows(Parameters(), {Params::kComponentColumn}).size(), 5u);
  EXPECT_EQ(Cell(Parameters(), RowOf(Parameters(), "R2"), Params::kSensitivityColumn), "-56.2700m");
  EXPECT_TRUE(StateOf(Specs::ID_NEW_MEASUREMENT).enabled);
}

// The invalid entry differs from row 2 only in letter case, yet row 2 is the one marked.
TEST_F(SensitivityWindowTest, SpecificationsTheServerCannotUseAreMarkedWithTheirReason) {
  {
    auto lock = m_fake.Lock();
    auto invalid = std::make_unique<CSensSpecification>();
    invalid->setProfileName("STEP.sim");
    invalid->setName("overshoot(v(out))");
    invalid->setSeverity(3);
    invalid->setNotes("Unknown function overshoot");
    m_fake.Data().profile.sensitivity.invalidSpecifications.Add(std::move(invalid));
  }
  m_fake.Script(FakeController::Sensitivity, {Step::Code(10103), Step::Code(10329, 1)});
  Manager()->SetCurrentType(AnalysisSensitivity);
  ASSERT_TRUE(Manager()->StartRun());
  Pump();
  const int col = Specifications().FindColumn(Specs::kStatusColumn);
  const CGXStyle& marked = Specifications().LookupStyleRowCol(2, static_cast<ROWCOL>(col));
  // Row 2 gets a different bitmap from row 1, with the server's reason as its tooltip.
  EXPECT_EQ(marked.GetValue(), "#BMP(26836)");
  EXPECT_EQ(marked.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT), "Unknown function overshoot");
  EXPECT_EQ(Specifications().LookupStyleRowCol(1, static_cast<ROWCOL>(col)).GetValue(), "#BMP(26837)");
  // After these scripted steps the specifications are still read-only.
  EXPECT_TRUE(Specifications().IsReadOnly());
}

TEST_F(SensitivityWindowTest, TheGridsWriteTheirTextIntoTheBatchOutputWhenTheRunEnds) {
  // The batch output file is opened before the run, so the grids can write into it when the run
  // ends.
  ASSERT_TRUE(Manager()->OpenBatchOutputFile(PathOf("grids.txt").c_str()));
  m_fake.Script(FakeController::Sensitivity, {Step::Code(10103), Step::Code(10119)});
  Manager()->SetCurrentType(AnalysisSensitivity);
  ASSERT_TRUE(Manager()->StartRun());
  Pump();
  // Flushed before reading, so text still buffered is on disk.
  Manager()->GetBatchOutput()->Flush();
  const std::string text = corvant::testing::ReadFile(PathOf("grids.txt"));
  EXPECT_NE(text.find("---QXSensitivitySpecificationsView---"), std::string::npos) << text;
  EXPECT_NE(text.find("---QXSensitivityParametersView---"), std::string::npos) << text;
  EXPECT_NE(text.find("HighCutoff(V(out),3)"), std::string::npos) << text;
  // Each parameter row is looked for as three spaces, the name and a space, so a name cannot match
  // inside another word of the text.
  for (const char* row : {"R1", "R2", "C1", "C2"})
    EXPECT_NE(text.find(std::string("   ") + row + " "), std::string::npos) << row << " has its row:\n" << text;
  EXPECT_NE(text.find("-112.5000g"), std::string::npos) << text;
}

// ---- The frame --------------------------------------------------------------------------

TEST_F(SensitivityWindowTest, TheWindowIsTitledAndShowsSensitivityInTheSelectorWhileActive) {
  CString title;
  m_pWindow->GetWindowText(title);
  EXPECT_EQ(title, "Sensitivity");
  // The window carries context help id 400.
  EXPECT_EQ(m_pWindow->GetWindowContextHelpId(), 400u);
  // selectedAnalyses holds each fill of the analysis selector; the last entry is the current one.
  ASSERT_FALSE(m_pFrame->selectedAnalyses.empty());
  EXPECT_EQ(m_pFrame->selectedAnalyses.back(), AnalysisSensitivity);
  // Activating the Monte Carlo window deactivates this one, and the selector is refilled with no
  // analysis.
  ASSERT_TRUE(m_pDocument->ShowMonteCarloFrame(SW_SHOW));
  Pump();
  EXPECT_EQ(m_pFrame->selectedAnalyses.back(), AnalysisNone) << "deactivated, the selector is refilled";
}

TEST_F(SensitivityWindowTest, TabMovesBetweenThePanesGivingEachACurrentCell) {
  m_pWindow->SetActiveView(&Parameters());
  // The specifications are left with no current cell, so the Tab below has to give that pane one,
  // and it gets row 1, column 1.
  Specifications().ResetCurrentCell(FALSE);
  Parameters().OnGridKeyDown(VK_TAB, 1, 0);
  EXPECT_EQ(m_pWindow->GetActiveView(), &Specifications());
  ROWCOL row = 0;
  ROWCOL col = 0;
  ASSERT_TRUE(Specifications().GetCurrentCell(row, col));
  EXPECT_EQ(row, 1u);
  EXPECT_EQ(col, 1u);
  Specifications().OnGridKeyDown(VK_TAB, 1, 0);
  EXPECT_EQ(m_pWindow->GetActiveView(), &Parameters());

  // Once another window is active, cycling the panes leaves the active view as it was.
  ASSERT_TRUE(m_pDocument->ShowMonteCarloFrame(SW_SHOW));
  Pump();
  ASSERT_FALSE(m_pDocument->IsSensitivityFrameActive());
  CView* before = m_pWindow->GetActiveView();
  m_pWindow->CycleActivePane();
  EXPECT_EQ(m_pWindow->GetActiveView(), before) << "not the active window: Tab does nothing";
}

TEST_F(SensitivityWindowTest, TheCommandsReachTheirPaneWhicheverIsActive) {
  // The specifications pane is active, yet the parameters command still reaches the parameters,
  // and their sensitivity type becomes 1.
  m_pWindow->SetActiveView(&Specifications());
  Command(Params::ID_DISPLAY_RELATIVE);
  EXPECT_EQ(Parameters().GetSensitivityType(), 1);
  EXPECT_TRUE(StateOf(Params::ID_SEND_TO_OPTIMIZER).enabled) << "the parameters have a current cell";
  EXPECT_TRUE(StateOf(Params::ID_FIND_IN_DESIGN).enabled);
  SelectSpecifications({1});
  EXPECT_TRUE(StateOf(Specs::ID_TROUBLESHOOT).enabled);
  // Row 3 is the instructions row, so Troubleshoot is disabled there.
  SelectSpecifications({3});
  EXPECT_FALSE(StateOf(Specs::ID_TROUBLESHOOT).enabled) << "the instructions row is no specification";
  // Closing through the window's command leaves the document with no sensitivity frame.
  Command(CSensitivitySplitterFrame::ID_WINDOW_CLOSE);
  Pump();
  EXPECT_EQ(m_pDocument->GetSensitivityFrame(), nullptr);
}

TEST_F(SensitivityWindowTest, EachPanesContextMenuOffersItsCommandsThenTheGridActions) {
  const struct {
    CQXGridView* view;
    std::vector<std::string> items;
  } panes[] = {{&Parameters(), {"&Find in Design", "Disp&lay", "&Bar Graph Style", "Send to &Optimizer"}},
               {&Specifications(),
                {"&Import Measurements...", "Create &New Measurement...", "&Send To"}}};
  for (const auto& pane : panes) {
    const std::size_t before = m_interaction.PopupMenus().size();
    // A right-click on row 1, column 2 records one more popup menu; its leading items are compared
    // with the pane's list.
    EXPECT_TRUE(pane.view->OnRButtonClickedRowCol(1, 2, 0, CPoint(5, 5)));
    ASSERT_EQ(m_interaction.PopupMenus().size(), before + 1);
    std::vector<std::string> items;
    for (const auto& item : m_interaction.PopupMenus().back().items) items.push_back(item.text);
    // The menu must hold more items than the pane's own, because the grid actions follow them and
    // end with Delete.
    ASSERT_GT(items.size(), pane.items.size());
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + static_cast<long>(pane.items.size())),
              pane.items);
    EXPECT_EQ(items.back(), "&Delete") << "the grid actions follow";
  }
}

// With the simulation profiles cleared, the window refuses to add measurements and Import is
// disabled.
TEST_F(SensitivityWindowTest, WithoutSimulationProfilesNoMeasurementCanBeAdded) {
  Manager()->GetSimulationProfiles().clear();
  EXPECT_FALSE(m_pWindow->CanAddMeasurements());
  EXPECT_FALSE(StateOf(Specs::ID_IMPORT_MEASUREMENTS).enabled);
}

// Pane sizes: the stored ones, or halves of the window for a pair that is
// not whole.
class SensitivityPanesTest : public SensitivityTest {
 protected:
  CZWWorkspaceManager& Workspace() { return *CZWMainFrame::GetMainWindowWorkspace(); }
  // Returns -1 when the key is not stored, since -1 is both the default and the starting value.
  int Stored(const char* key) {
    int value = -1;
    Workspace().GetProfileInt(CSensitivitySplitterFrame::kSection, key, &value, -1);
    return value;
  }
  // The heights of splitter rows 0 and 1; the minimum heights are read but not used.
  std::pair<int, int> RowHeights() {
    int first = 0;
    int second = 0;
    int minimum = 0;
    m_pWindow->GetSplitter().GetRowInfo(0, first, minimum);
    m_pWindow->GetSplitter().GetRowInfo(1, second, minimum);
    return {first, second};
  }
};

TEST_F(SensitivityPanesTest, AFirstWindowSplitsInTwoEqualRowsAndItsSizesAreKeptWhenItCloses) {
  // This fixture has no SetUp, so each test opens the window itself and can store sizes before it
  // does.
  ASSERT_NE(OpenWindow(), nullptr);
  const auto [first, second] = RowHeights();
  EXPECT_GT(first, 0);
  // The two rows may differ by up to 8 before they count as unequal halves.
  EXPECT_LE(std::abs(first - second), 8) << first << " " << second;
  m_pWindow->SendMessage(WM_CLOSE);
  Pump();
  // Closing stores the parameters row's height, the specifications row's height and a width above
  // 0.
  EXPECT_EQ(Stored(CSensitivitySplitterFrame::kParamCYKey), first);
  EXPECT_EQ(Stored(CSensitivitySplitterFrame::kSpecCYKey), second);
  EXPECT_GT(Stored(CSensitivitySplitterFrame::kSpecCXKey), 0);
}

TEST_F(SensitivityPanesTest, AStoredPairIsUsedAndAPairMissingAValueFallsBackToHalves) {
  // Only ParamCY is written, so the pair is incomplete and the window opens at halves instead of
  // 60.
  Workspace().WriteProfileInt(CSensitivitySplitterFrame::kSection, CSensitivitySplitterFrame::kParamCYKey, 60);
  ASSERT_NE(OpenWindow(), nullptr);
  const auto [fallback, rest] = RowHeights();
  EXPECT_NE(fallback, 60) << "ParamCX is missing: the pair falls back";
  EXPECT_LE(std::abs(fallback - rest), 8);
  m_pWindow->SendMessage(WM_CLOSE);
  Pump();
  // The close before this stored a full set, so overwriting ParamCY with 60 leaves a whole pair
  // that the reopened window uses.
  Workspace().WriteProfileInt(CSensitivitySplitterFrame::kSection, CSensitivitySplitterFrame::kParamCYKey, 60);
  ASSERT_TRUE(m_pDocument->ShowSensitivityFrame(SW_SHOW));
  Pump();
  // The frame closed earlier is gone, so m_pWindow is taken again from the document.
  m_pWindow = dynamic_cast<CSensitivitySplitterFrame*>(m_pDocument->GetSensitivityFrame());
  ASSERT_NE(m_pWindow, nullptr);
  EXPECT_EQ(RowHeights().first, 60);
}

}  // namespace
}  // namespace corvant::sensitivity::testing
