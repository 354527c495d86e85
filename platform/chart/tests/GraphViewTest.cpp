/*
 * Tests SRGraphView's mouse drags, zoom undo and printing, plus the CSelectQuery dialog, through a
 * test view hosted in a 600 x 400 window. The test view records each point passed to DrawSelection
 * and each drag tip. Its chart holds one display placed in percent, with runs 0 to 10 at values 0
 * to 100 in group 0. SetUp draws once so item positions are known before any mouse message.
 * Messages go through SendMessage, so each is handled before the next line runs, and the selection
 * band is read from the window's overlay operations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/chart/SRGraphView.h"
#include "platform/chart/SelectQuery.h"
#include "platform/chart/tests/ChartTestSupport.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/OverlayOps.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/testing/ViewHost.h"

namespace {

using corvant::chart::testing::kCharWidth;
using corvant::chart::testing::kLineHeight;

class CTestGraphView : public SRGraphView {
 public:
  // The view draws and hit-tests this member chart.
  SRGraph* GetGraph() override { return &chart; }
  using SRGraphView::OnDraw;

  SRGraph chart;
  std::vector<CPoint> selections;
  std::vector<std::string> tips;

 protected:
  void DrawSelection(CPoint point) override {
    selections.push_back(point);
    SRGraphView::DrawSelection(point);
  }
  // Each tip is recorded as "index,group=value". A null item records -1 as its value.
  void ShowDragTip(const SRGraphData* pItem, int nIndex, int nGroup) override {
    tips.push_back(std::to_string(nIndex) + "," + std::to_string(nGroup) + "=" +
                   std::to_string(static_cast<int>(pItem ? pItem->GetValue() : -1)));
  }
};

class GraphViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = new CTestGraphView;  // the view deletes itself with its window
    ASSERT_TRUE(host.Open(view, "chart", CRect(0, 0, 600, 400)));
    auto display = std::make_unique<SRGraphDisplay>();
    display->SetMeasurement(SRG_MEASURE_PERCENT);
    display->SetRect({10, 15, 100, 90});
    view->chart.AddComponent(std::move(display));
    for (int run = 0; run <= 10; ++run) view->chart.SetValue(run, 0, run * 10.0);
    Draw();
  }

  // Lays the chart out in the view and records where its items went.
  void Draw() {
    CRecordingDC dc;
    view->OnDraw(&dc);
  }
  // Every message carries MK_LBUTTON in wParam, including moves and the release, and the point is
  // packed into lParam.
  void Send(UINT message, const CPoint& at) { view->SendMessage(message, MK_LBUTTON, MAKELPARAM(at.x, at.y)); }
  CPoint ItemAt(int index) const {
    const SRGDisplayBase& display = *view->chart.GetDisplay(0);
    // Item i has value i * 10, as SetUp stored it.
    return CPoint(display.GetMapX().ToDevice(index), display.GetMapY().ToDevice(index * 10.0));
  }
  const std::vector<corvant::mfc::DrawOp>& Overlay() const { return corvant::testing::OverlayOps(view->m_hWnd); }

  corvant::testing::ScriptedInteraction interaction;
  corvant::mfc::ScopedFixedTextMetrics metrics{kCharWidth, kLineHeight};
  corvant::testing::ViewHost host;
  CTestGraphView* view = nullptr;
};

TEST_F(GraphViewTest, ADragReportsEachNewPointAndShowsABandUntilTheRelease) {
  // Point dragging is turned off so the press starts a band and not an item drag.
  view->SetDragable(FALSE);
  Send(WM_LBUTTONDOWN, CPoint(100, 100));
  EXPECT_TRUE(view->IsButtonDown());
  EXPECT_EQ(CWnd::GetCapture(), view);
  Send(WM_MOUSEMOVE, CPoint(150, 120));
  // A move to the point already reported adds no new selection, so three moves give two points.
  Send(WM_MOUSEMOVE, CPoint(150, 120));
  Send(WM_MOUSEMOVE, CPoint(200, 160));
  EXPECT_EQ(view->selections, (std::vector<CPoint>{CPoint(150, 120), CPoint(200, 160)}));
  EXPECT_TRUE(view->IsDragging());
  EXPECT_EQ(view->GetPressPoint(), CPoint(100, 100));
  EXPECT_EQ(view->GetCurrentPoint(), CPoint(200, 160));
  ASSERT_EQ(Overlay().size(), 1u);
  // The band spans from the press point to the current point.
  EXPECT_EQ(Overlay()[0].rect, CRect(100, 100, 200, 160));

  Send(WM_LBUTTONUP, CPoint(200, 160));
  EXPECT_FALSE(view->IsButtonDown());
  EXPECT_FALSE(view->IsDragging());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // Releasing ends the capture, the drag and the band.
  EXPECT_TRUE(Overlay().empty());
  // Moves without the button are no drag.
  Send(WM_MOUSEMOVE, CPoint(250, 200));
  EXPECT_EQ(view->selections.size(), 2u);
  EXPECT_EQ(view->GetLastMousePoint(), CPoint(250, 200));
}

TEST_F(GraphViewTest, AClickIsNoDrag) {
  Send(WM_LBUTTONDOWN, CPoint(300, 200));
  // A move to the press point itself does not start a drag, so a click draws no selection.
  Send(WM_MOUSEMOVE, CPoint(300, 200));
  EXPECT_FALSE(view->IsDragging());
  Send(WM_LBUTTONUP, CPoint(300, 200));
  EXPECT_TRUE(view->selections.empty());
}

TEST_F(GraphViewTest, WithPointDraggingAPressOnAnItemShowsItsTipInsteadOfABand) {
  // Point dragging is on by default.
  EXPECT_TRUE(view->GetDragable());
  Send(WM_LBUTTONDOWN, ItemAt(4));
  Send(WM_MOUSEMOVE, ItemAt(4) + CSize(0, -20));
  // Item 4 of group 0 holds 40. Only one tip is shown and no band.
  EXPECT_EQ(view->tips, (std::vector<std::string>{"4,0=40"}));
  EXPECT_TRUE(view->selections.empty());
  Send(WM_LBUTTONUP, ItemAt(4) + CSize(0, -20));

  view->SetDragable(FALSE);
  Send(WM_LBUTTONDOWN, ItemAt(4));
  Send(WM_MOUSEMOVE, ItemAt(4) + CSize(0, -20));
  EXPECT_EQ(view->tips.size(), 1u);
  // With point dragging off, the same gesture makes one band selection and shows no further tip.
  EXPECT_EQ(view->selections.size(), 1u);
}

TEST_F(GraphViewTest, ZoomingOutRestoresTheSavedSteps) {
  SRGDisplayBase& display = *view->chart.GetDisplay(0);
  // With no saved steps there is nothing to undo, so the call reports false.
  EXPECT_FALSE(view->GraphZoomout(FALSE));
  // Each push records the display as it is before the scope change that follows.
  view->GetZoomList().Push(std::make_unique<SRGZoom>(&view->chart, 0, true));
  display.SetScope({2, 6, -1, -1});
  view->GetZoomList().Push(std::make_unique<SRGZoom>(&view->chart, 0, true));
  display.SetScope({3, 4, -1, -1});
  EXPECT_TRUE(view->GraphZoomout(FALSE));
  EXPECT_EQ(display.GetScope(), (SRGScope{2, 6, -1, -1}));
  EXPECT_TRUE(view->GraphZoomout(TRUE));
  // Zooming out fully goes back past every step to the default scope.
  EXPECT_EQ(display.GetScope(), SRGScope{});
}

TEST_F(GraphViewTest, WhilePrintingTheChartGoesToThePageAndTheWindowStaysWhole) {
  const CRect page(100, 200, 4100, 3200);
  view->chart.SetPrintRect(page);
  view->SetPrinting(TRUE);
  CRecordingDC printer(corvant::mfc::PrinterCaps(600), TRUE);
  view->OnDraw(&printer);
  // The page is 4000 x 3000 from (100, 200): 100 + 10% of 4000 = 500, 200 + 15% of 3000 = 650, 100
  // + 4000 = 4100 and 200 + 90% of 3000 = 2900.
  EXPECT_EQ(view->chart.GetDisplay(0)->GetDeviceRect(), CRect(500, 650, 4100, 2900));
  // A repaint of the window meanwhile.
  Draw();
  // In the 600 x 400 window the same percents give 60, 60, 600 and 360.
  EXPECT_EQ(view->chart.GetDisplay(0)->GetDeviceRect(), CRect(60, 60, 600, 360));
  view->OnDraw(&printer);
  CPrintInfo info;
  // Ending printing clears both the view's and the chart's printing state.
  view->OnEndPrinting(&printer, &info);
  EXPECT_FALSE(view->IsPrinting());
  EXPECT_FALSE(view->chart.GetPrintFlag());
  // Positions come from the window again without waiting for a repaint.
  EXPECT_EQ(view->chart.GetDisplay(0)->GetDeviceRect(), CRect(60, 60, 600, 360));
}

class SelectQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::testing::TestApplication();
  }
  corvant::testing::ScriptedInteraction interaction;
};

TEST_F(SelectQueryTest, TheChoiceIsTheCheckedButton) {
  CSelectQuery query;
  EXPECT_EQ(query.m_nChoice, CSelectQuery::kBoth);
  // The queued answers check the groups button and then press OK, in that order.
  interaction.QueueDialogAnswer(CSelectQuery::kGroupsId);
  interaction.QueueDialogAnswer(IDOK);
  EXPECT_EQ(query.DoModal(), IDOK);
  EXPECT_EQ(query.m_nChoice, CSelectQuery::kGroups);
  ASSERT_EQ(interaction.Dialogs().size(), 1u);
  // One dialog was shown, captioned "Zoom".
  EXPECT_EQ(interaction.Dialogs()[0].caption, "Zoom");
}

TEST_F(SelectQueryTest, CancelKeepsTheChoice) {
  CSelectQuery query;
  query.m_nChoice = CSelectQuery::kIndices;
  // The both button is checked before the cancel, yet the choice stays at indices.
  interaction.QueueDialogAnswer(CSelectQuery::kBothId);
  interaction.QueueDialogAnswer(IDCANCEL);
  EXPECT_EQ(query.DoModal(), IDCANCEL);
  EXPECT_EQ(query.m_nChoice, CSelectQuery::kIndices);
}

}  // namespace
