// The window's panes and tabs, its pane sizes, which commands it enables,
// and the plot wizard opened from the menu before the first run.

#include <gtest/gtest.h>

#include "app/tests/GridCellClicks.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "platform/mfc/ModalRun.h"
#include "platform/testing/CommandState.h"
#include "platform/testing/GuiApplication.h"
#include "pplot/PPlotResultsView.h"
#include "pplot/PPlotSheet.h"
#include "pplot/PlotInformationVw.h"
#include "pplot/PlotWizardPages.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotTabWnd.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace corvant::pplot::testing {
namespace {

// Runs the update query for id against target and keeps only whether it came out enabled; any
// other state the query reports is ignored.
bool Enabled(CCmdTarget& target, UINT id) {
  return corvant::testing::UpdateCommand(target, id).enabled;
}

// Fixture whose constructor sets one sweep parameter, r1 with the values 5000 and 10000, and one
// ac measurement. These are in place before any test calls OpenWindow, and a test may replace them
// first, as PlotCommandsBelongToThePlotInformationTab does.
class PPlotFrameTest : public PPlotWindowTest {
 protected:
  PPlotFrameTest() {
    SetParameters({{"r1", "r", 0, "5000,10000"}});
    SetMeasurements({{"ac", "max(db(v(out)))"}});
  }
};

TEST_F(PPlotFrameTest, HoldsTheParametersAboveTheTabsAndOpensOnMeasurements) {
  ASSERT_TRUE(OpenWindow());
  CPPlotSplitterFrame& frame = *Frame();
  CString title;
  frame.GetWindowText(title);
  EXPECT_EQ(title, "Parametric Plot");
  EXPECT_EQ(frame.GetWindowContextHelpId(), CPPlotSplitterFrame::kHelpId);
  // Row 0 of the splitter holds the parameter grid and row 1 the tab window, which carries the
  // other grids.
  EXPECT_EQ(frame.GetSplitter().GetPane(0, 0), static_cast<CWnd*>(frame.GetParameterView()));
  EXPECT_EQ(frame.GetSplitter().GetPane(1, 0), static_cast<CWnd*>(frame.GetTabWnd()));
  CPPlotTabWnd& tabs = *frame.GetTabWnd();
  EXPECT_EQ(tabs.GetTabView(kMeasurementsTab), static_cast<CView*>(frame.GetMeasurementsView()));
  // Tab index 3 has no view, and GetTabView answers nullptr there rather than failing.
  EXPECT_EQ(tabs.GetTabView(3), nullptr);
  // Only the kTabStyleBit bit is compared, so any other style bits that are set do not matter.
  EXPECT_EQ(tabs.GetTabs().GetTabStyle() & CPPlotTabWnd::kTabStyleBit, CPPlotTabWnd::kTabStyleBit);
  EXPECT_EQ(frame.GetActiveTab(), kMeasurementsTab);
  // The tab window and the document both point back at the manager and frame that the harness
  // holds.
  EXPECT_EQ(tabs.GetManager(), Manager());
  EXPECT_EQ(m_pDocument->GetPPlotFrame(), &frame);
  // Each grid shows the fixture's single row: the component r1 and the ac expression.
  EXPECT_EQ(ParameterColumn(CPPlotParameterView::kComponentColumn), std::vector<std::string>{"r1"});
  EXPECT_EQ(MeasurementColumn(CPplotmsmtView::kMeasurementColumn), std::vector<std::string>{"max(db(v(out)))"});
  // DYNAMIC_DOWNCAST yields nullptr when the view is of another class, so these two lines check
  // the runtime class of the Results and Plot Information tabs.
  EXPECT_NE(DYNAMIC_DOWNCAST(CPPlotResultsView, tabs.GetTabView(kResultsTab)), nullptr);
  EXPECT_NE(DYNAMIC_DOWNCAST(CPlotInformationVw, tabs.GetTabView(kPlotInformationTab)), nullptr);
  // The Results view's request brings its tab to the front.
  tabs.SendMessage(CPPlotTabWnd::kShowResultsMessage);
  EXPECT_EQ(frame.GetActiveTab(), kResultsTab);
}

TEST_F(PPlotFrameTest, EnablesTheCommandsByProfilesTabAndCurrentRow) {
  ASSERT_TRUE(OpenWindow());
  CPPlotSplitterFrame& frame = *Frame();
  // With simulation profiles present, and before any row is made current, the import and new-item
  // commands are on.
  for (UINT id : {kImportMeasurementsCommand, kImportMeasurementsPopupCommand, kNewMeasurementCommand,
                  kNewMeasurementPopupCommand, kNewTraceCommand, kImportParametersCommand}) {
    EXPECT_TRUE(Enabled(frame, id)) << id;
  }
  // No plot command works before the sweep has results or a plot exists.
  for (UINT id : {kAddPlotCommand, kModifyPlotCommand, kDeletePlotCommand, kDisplayPlotCommand}) {
    EXPECT_FALSE(Enabled(frame, id)) << id;
  }
  CPPlotParameterView& parameters = Parameters();
  // Row 1 is r1, the only parameter. The move handler is called as well as the cell being set, and
  // with row 1 current the row's sweep commands turn on.
  parameters.SetCurrentCell(1, 1);
  parameters.OnMovedCurrentCell(1, 1);
  for (UINT id : {kModifySweepCommand, kModifySweepPopupCommand, kSendToOptimizerCommand, kFindInDesignCommand}) {
    EXPECT_TRUE(Enabled(frame, id)) << id;
  }
  // Row 2 lies below the single parameter, so moving there turns the same four commands off.
  parameters.OnMovedCurrentCell(2, 1);
  for (UINT id : {kModifySweepCommand, kModifySweepPopupCommand, kSendToOptimizerCommand, kFindInDesignCommand}) {
    EXPECT_FALSE(Enabled(frame, id)) << id;
  }
  // Emptying the manager's simulation profiles turns these three commands off; the new-measurement
  // commands are not checked here.
  Manager()->GetSimulationProfiles().clear();
  for (UINT id : {kImportMeasurementsCommand, kNewTraceCommand, kImportParametersCommand}) {
    EXPECT_FALSE(Enabled(frame, id)) << id;
  }
}

// With results and two plots: the plot commands act only while the Plot
// Information tab is in front, and a right click on a plot row that is not
// the current one makes it current before its menu shows.
TEST_F(PPlotFrameTest, PlotCommandsBelongToThePlotInformationTab) {
  // Replaces the fixture's rows. With c1 at level inner1 under r1, the sweep gives 2 x 2 = 4 runs.
  SetParameters({{"r1", "r", 0, "5000,10000"}, {"c1", "c", 0, "1n,2n", "inner1"}});
  SetMeasurements({{"ac", "max(db(v(out)))"}});
  {
    // The lock is held only while the fake server's data is written. It is released at the closing
    // brace, before OpenWindow.
    auto lock = m_fake.Lock();
    auto& values = m_fake.Data().profile.parametricPlot.runValues;
    // Each list holds one value per run, in run order: r1 steps slowest, c1 alternates, and the
    // measurement reads 1 to 4.
    values.push_back({"r1::r", {5000, 5000, 10000, 10000}});
    values.push_back({"c1::c", {1e-9, 2e-9, 1e-9, 2e-9}});
    values.push_back({"ac::max(db(v(out)))", {1, 2, 3, 4}});
  }
  ASSERT_TRUE(OpenWindow());
  CPPlotSplitterFrame& frame = *Frame();
  CQXPPlotData& data = Manager()->GetPPlotData();
  // Builds plots 1 and 2 alike, with r1 on X and the measurement on Y, except that c1 is held at
  // position slot - 1. So plot 1 is at 1e-9 and plot 2 at 2e-9. The roles are reset on each pass
  // before being set again.
  for (int slot = 1; slot <= 2; ++slot) {
    data.ResetAxisRoles();
    data.FindParameter("r1::r")->SetRole(PPLOT_ROLE_X_AXIS);
    data.FindParameter("c1::c")->SetRole(PPLOT_ROLE_CONSTANT);
    data.FindParameter("c1::c")->SetConstantPosition(slot - 1);
    data.FindMeasurement("ac::max(db(v(out)))")->SetRole(PPLOT_ROLE_Y_AXIS);
    data.BuildPlot(slot, "");
    data.SetPlotProfile(slot, "ac", 2);
  }
  CPlotInformationVw& plots = *frame.GetPlotInformationView();
  ASSERT_TRUE(plots.UpdateRowCount());
  ASSERT_TRUE(plots.FillGrid());
  // Row 1, plot 1, is made current, so the later right click on row 2 lands on a row that is not
  // current.
  ASSERT_TRUE(plots.SetCurrentCell(1, plots.Col(CPlotInformationVw::kNameColumn)));

  frame.GetTabWnd()->GetTabs().ActivateTab(kMeasurementsTab);
  ASSERT_EQ(frame.GetActiveTab(), kMeasurementsTab);
  for (UINT id : {kAddPlotCommand, kModifyPlotCommand, kDeletePlotCommand, kDisplayPlotCommand}) {
    EXPECT_FALSE(Enabled(frame, id)) << id << " with Measurements in front";
  }
  // The delete command is sent straight to the frame while it is disabled. Both rows remain, so
  // the command handler itself refuses it, not only the enable state.
  frame.SendMessage(WM_COMMAND, kDeletePlotCommand);
  EXPECT_EQ(plots.GetDataRowCount(), 2) << "nothing deleted behind the user's back";
  frame.GetTabWnd()->GetTabs().ActivateTab(kPlotInformationTab);
  ASSERT_EQ(frame.GetActiveTab(), kPlotInformationTab);
  for (UINT id : {kAddPlotCommand, kModifyPlotCommand, kDeletePlotCommand, kDisplayPlotCommand}) {
    EXPECT_TRUE(Enabled(frame, id)) << id << " with Plot Information in front";
  }

  // A right click on row 2 while row 1 is current: the menu is row 2's.
  m_interaction.QueuePopupMenuAnswer(CPlotInformationVw::kMenuDeleteCommand);
  // The queued answer picks Delete from the popup. Afterwards one row is left, and its constant
  // reads c1::c=1e-09, which is plot 1's. So the delete went to the clicked row 2 and not to the
  // current row 1.
  plots.OnRButtonClickedRowCol(2, plots.Col(CPlotInformationVw::kXAxisColumn), 0, CPoint(5, 5));
  ASSERT_EQ(m_interaction.PopupMenus().size(), 1u);
  for (const auto& item : m_interaction.PopupMenus()[0].items) EXPECT_TRUE(item.enabled) << item.text;
  ASSERT_EQ(plots.GetDataRowCount(), 1);
  EXPECT_EQ(plots.GetValueRowCol(1, plots.Col(CPlotInformationVw::kConstantColumn)).str(), "c1::c=1e-09")
      << "plot 2 went, plot 1 stayed";
}

// Before the sweep's first run the profile's plot can be modified from the
// menu: the wizard's Names box offers the profiles whose measurements are
// switched on, as the settings give them, without waiting for their values.
TEST_F(PPlotFrameTest, ThePlotWizardNamesTheProfilesBeforeTheFirstRun) {
  // The third field, false, switches the tran measurement off, while AddSimulationProfile gives
  // tran a profile of its own. So only the measurement's state keeps tran out of the Names box.
  SetMeasurements({{"ac", "max(db(v(out)))"}, {"tran", "v(out)", false}});
  AddSimulationProfile("tran", 0);
  {
    // The sweep gives the parameter its values before any run.
    auto lock = m_fake.Lock();
    // Only r1 gets values. No measurement has any, which the check below confirms.
    m_fake.Data().profile.parametricPlot.runValues = {{"r1::r", {5000, 10000}}};
  }
  ASSERT_TRUE(OpenWindow());
  CPPlotSplitterFrame& frame = *Frame();
  CQXPPlotData& data = Manager()->GetPPlotData();
  ASSERT_EQ(data.GetMeasurements()[0].GetRunValues().size(), 0u) << "nothing has run";
  data.ResetAxisRoles();
  data.FindParameter("r1::r")->SetRole(PPLOT_ROLE_X_AXIS);
  data.FindMeasurement("ac::max(db(v(out)))")->SetRole(PPLOT_ROLE_Y_AXIS);
  data.BuildPlot(1, "");
  data.SetPlotProfile(1, "ac", 2);
  CPlotInformationVw& plots = *frame.GetPlotInformationView();
  ASSERT_TRUE(plots.UpdateRowCount());
  plots.FillGrid();
  frame.GetTabWnd()->GetTabs().ActivateTab(kPlotInformationTab);
  // Messages queued by the tab switch are handled before the cell is clicked.
  corvant::testing::ProcessPending();
  // Clicking plot 1's Name cell makes that row current before Modify is chosen.
  ASSERT_TRUE(corvant::app::testing::ClickCell(plots, 1, plots.Col(CPlotInformationVw::kNameColumn)));

  std::vector<std::string> names;
  // When the sheet runs modally, the callback reads every entry of the active page's combo into
  // names. The sheet is then answered with IDCANCEL, so nothing changes. If the page has no combo,
  // the loop reads nothing and the check below fails.
  m_interaction.QueueDialogAnswer(IDCANCEL, [&names](platform::ModalDialog& run) {
    auto* sheet = dynamic_cast<CPPlotSheet*>(mfc::ModalWindow(run));
    ASSERT_NE(sheet, nullptr);
    auto* page = dynamic_cast<CPlotWizardPage*>(sheet->GetActivePage());
    ASSERT_NE(page, nullptr);
    CComboBox* combo = page->Combo();
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
      CString text;
      combo->GetLBText(i, text);
      names.push_back(text.str());
    }
  });
  ASSERT_TRUE(ChooseCommand(kModifyPlotCommand));
  EXPECT_EQ(names, std::vector<std::string>{"ac"}) << "the profile of the switched-off measurement is not offered";
}

// Sizes the window to 600 x 500, asks for a 140-pixel top pane and lays out again. The height read
// back afterwards, which layout may have changed, is what closing must store.
TEST_F(PPlotFrameTest, ClosingKeepsThePaneSizesAndTheRows) {
  ASSERT_TRUE(OpenWindow());
  Frame()->MoveWindow(0, 0, 600, 500);
  Frame()->GetSplitter().SetRowInfo(0, 140, 0);
  Frame()->GetSplitter().RecalcLayout();
  int row = 0;
  int minimum = 0;
  Frame()->GetSplitter().GetRowInfo(0, row, minimum);
  // Close is sent and the queue pumped; Frame() then answers nullptr.
  Frame()->SendMessage(WM_CLOSE);
  Pump();
  ASSERT_EQ(Frame(), nullptr);
  int stored = -1;
  // The default of -1 matches stored's starting value, so a missing GraphsCY entry leaves -1 and
  // fails the check.
  CZWMainFrame::GetMainWindowWorkspace()->GetProfileInt(CPPlotSplitterFrame::kSection, "GraphsCY", &stored, -1);
  EXPECT_EQ(stored, row);
  // The fake server still holds the one parameter after the close.
  auto lock = m_fake.Lock();
  ASSERT_EQ(m_fake.Data().profile.parametricPlot.parameters.size(), 1u);
}

}  // namespace
}  // namespace corvant::pplot::testing
