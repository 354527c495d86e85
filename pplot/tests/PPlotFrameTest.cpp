// The window's panes and tabs, its pane sizes and which commands it enables.

#include <gtest/gtest.h>

#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "platform/mfc/CmdUI.h"
#include "pplot/PPlotResultsView.h"
#include "pplot/PlotInformationVw.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotTabWnd.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace corvant::pplot::testing {
namespace {

bool Enabled(CCmdTarget& target, UINT id) {
  class Recorder : public CCmdUI {
   public:
    void Enable(BOOL on) override {
      enabled = on != FALSE;
      m_bEnableChanged = TRUE;
    }
    bool enabled = false;
  } ui;
  ui.m_nID = id;
  ui.DoUpdate(&target, FALSE);
  return ui.enabled;
}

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
  EXPECT_EQ(frame.GetSplitter().GetPane(0, 0), static_cast<CWnd*>(frame.GetParameterView()));
  EXPECT_EQ(frame.GetSplitter().GetPane(1, 0), static_cast<CWnd*>(frame.GetTabWnd()));
  CPPlotTabWnd& tabs = *frame.GetTabWnd();
  EXPECT_EQ(tabs.GetTabView(kMeasurementsTab), static_cast<CView*>(frame.GetMeasurementsView()));
  EXPECT_EQ(tabs.GetTabView(3), nullptr);
  EXPECT_EQ(tabs.GetTabs().GetTabStyle() & CPPlotTabWnd::kTabStyleBit, CPPlotTabWnd::kTabStyleBit);
  EXPECT_EQ(frame.GetActiveTab(), kMeasurementsTab);
  EXPECT_EQ(tabs.GetManager(), Manager());
  EXPECT_EQ(m_pDocument->GetPPlotFrame(), &frame);
  EXPECT_EQ(ParameterColumn(CPPlotParameterView::kComponentColumn), std::vector<std::string>{"r1"});
  EXPECT_EQ(MeasurementColumn(CPplotmsmtView::kMeasurementColumn), std::vector<std::string>{"max(db(v(out)))"});
  EXPECT_NE(DYNAMIC_DOWNCAST(CPPlotResultsView, tabs.GetTabView(kResultsTab)), nullptr);
  EXPECT_NE(DYNAMIC_DOWNCAST(CPlotInformationVw, tabs.GetTabView(kPlotInformationTab)), nullptr);
  // The Results view's request brings its tab to the front.
  tabs.SendMessage(CPPlotTabWnd::kShowResultsMessage);
  EXPECT_EQ(frame.GetActiveTab(), kResultsTab);
}

TEST_F(PPlotFrameTest, EnablesTheCommandsByProfilesTabAndCurrentRow) {
  ASSERT_TRUE(OpenWindow());
  CPPlotSplitterFrame& frame = *Frame();
  for (UINT id : {kImportMeasurementsCommand, kImportMeasurementsPopupCommand, kNewMeasurementCommand,
                  kNewMeasurementPopupCommand, kNewTraceCommand, kImportParametersCommand}) {
    EXPECT_TRUE(Enabled(frame, id)) << id;
  }
  // No plot command works before the sweep has results or a plot exists.
  for (UINT id : {kAddPlotCommand, kModifyPlotCommand, kDeletePlotCommand, kDisplayPlotCommand}) {
    EXPECT_FALSE(Enabled(frame, id)) << id;
  }
  CPPlotParameterView& parameters = Parameters();
  parameters.SetCurrentCell(1, 1);
  parameters.OnMovedCurrentCell(1, 1);
  for (UINT id : {kModifySweepCommand, kModifySweepPopupCommand, kSendToOptimizerCommand, kFindInDesignCommand}) {
    EXPECT_TRUE(Enabled(frame, id)) << id;
  }
  parameters.OnMovedCurrentCell(2, 1);
  for (UINT id : {kModifySweepCommand, kModifySweepPopupCommand, kSendToOptimizerCommand, kFindInDesignCommand}) {
    EXPECT_FALSE(Enabled(frame, id)) << id;
  }
  Manager()->GetSimulationProfiles().clear();
  for (UINT id : {kImportMeasurementsCommand, kNewTraceCommand, kImportParametersCommand}) {
    EXPECT_FALSE(Enabled(frame, id)) << id;
  }
}

TEST_F(PPlotFrameTest, ClosingKeepsThePaneSizesAndTheRows) {
  ASSERT_TRUE(OpenWindow());
  Frame()->MoveWindow(0, 0, 600, 500);
  Frame()->GetSplitter().SetRowInfo(0, 140, 0);
  Frame()->GetSplitter().RecalcLayout();
  int row = 0;
  int minimum = 0;
  Frame()->GetSplitter().GetRowInfo(0, row, minimum);
  Frame()->SendMessage(WM_CLOSE);
  Pump();
  ASSERT_EQ(Frame(), nullptr);
  int stored = -1;
  CZWMainFrame::GetMainWindowWorkspace()->GetProfileInt(CPPlotSplitterFrame::kSection, "GraphsCY", &stored, -1);
  EXPECT_EQ(stored, row);
  auto lock = m_fake.Lock();
  ASSERT_EQ(m_fake.Data().profile.parametricPlot.parameters.size(), 1u);
}

}  // namespace
}  // namespace corvant::pplot::testing
