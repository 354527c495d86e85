/*
 * Drives the view's zooming and selection feedback through window messages and commands. The
 * Zooming fixture fills a chart and draws it, then sends zoom commands or mouse presses, moves and
 * releases. It reads back the zoom list, the display's zoom scales or scope, the mouse state and
 * the overlay drawn on the window. CShapeDisplay replaces the display so a test can force a
 * selection shape and a fixed index and group grid. SelectionQuery queues answers to the zoom
 * dialog, and the polygon tests call the sector and ring builders directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/chart/SelectionShapes.h"
#include "core/chart/TevraGraphDisplay.h"
#include "core/tests/GraphViewFixture.h"
#include "platform/chart/SelectQuery.h"
#include "platform/testing/OverlayOps.h"

namespace {

using corvant::core::testing::GraphViewTest;
using corvant::mfc::DrawOp;

// Converts to CPoint so the overlay's recorded points compare with the builder's output.
std::vector<CPoint> AsPoints(const std::vector<POINT>& points) { return {points.begin(), points.end()}; }

constexpr int kNormal = CTevraGraphView::kMouseNormal;
constexpr int kZoomIn = CTevraGraphView::kMouseZoomIn;
constexpr int kDragged = CTevraGraphView::kMouseDragged;

// A display that reports a selection shape of the test's choice and, when
// asked to, an index and a group in steps of ten pixels from the plot's
// top-left corner.
class CShapeDisplay : public CTevraGraphDisplay {
 public:
  CShapeDisplay(int kind, int shape, bool items) : m_nShape(shape), m_bItems(items) {
    // The chart kind is stored as the graph style, as the base reads it back from there.
    SetGraphStyle(static_cast<DWORD>(kind));
  }
  void EvaluatePosition(const CPoint& point, SRGraphPosition& position) const override {
    // The base fills the position first, so only the shape, and with m_bItems the index and group,
    // are overridden. For example, a point 35 pixels right of and 15 below the plot's corner gives
    // index 3, group 1.
    CTevraGraphDisplay::EvaluatePosition(point, position);
    position.selectionShape = m_nShape;
    if (!m_bItems) return;
    position.index = (point.x - GetDisplayRect().left) / 10;
    position.group = (point.y - GetDisplayRect().top) / 10;
  }

 private:
  int m_nShape;
  bool m_bItems;
};

class Zooming : public GraphViewTest {
 protected:
  void Command(UINT id) { m_pView->SendMessage(WM_COMMAND, id, 0); }
  // Pairs (x, y) in groups 0 and 1 from 0, 0 to 10, 100.
  void FillXY() {
    for (int i = 0; i <= 10; ++i) {
      Chart().SetValue(i, 0, i);
      Chart().SetValue(i, 1, i * 10.0);
    }
  }
  int ZoomSteps() { return m_pView->GetZoomList().GetCount(); }
  // The drawing ops recorded on the view's window since its last repaint, that is, the current
  // rubber band or outline.
  const std::vector<DrawOp>& Overlay() { return corvant::testing::OverlayOps(m_pView->m_hWnd); }
  CPoint ItemAt(int index, int group) {
    // The device pixel where item index of group is drawn, which is the position to press on it.
    return CPoint(Display().GetMapX().ToDevice(index), Display().GetMapY().ToDevice(Chart().GetValue(index, group)));
  }
};

TEST_F(Zooming, ZoomInTakesTheMiddleHalfOfThePlot) {
  // This size leaves a plot of 400 x 200 pixels.
  MakeView(SRG_KIND_XY_SCATTER, CSize(485, 300));
  FillXY();
  Draw();
  // The view size was picked to give exactly this plot, so the middle half below is 100 pixels in
  // from each side and 50 from top and bottom.
  ASSERT_EQ(Plot().Size(), CSize(400, 200));
  const CRect middle = m_pView->GetZoomInRect();
  EXPECT_EQ(middle, CRect(Plot().left + 100, Plot().top + 50, Plot().right - 100, Plot().bottom - 50));
  EXPECT_EQ(middle.Size(), CSize(200, 100));
  // The expected zoom is the data span under the middle rectangle, read back through the display's
  // own maps.
  const CScale expectedX = CScale::total(Display().GetMapX().FromDevice(middle.left),
                                         Display().GetMapX().FromDevice(middle.right));
  const CScale expectedY = CScale::total(Display().GetMapY().FromDevice(middle.top),
                                         Display().GetMapY().FromDevice(middle.bottom));

  Command(CTevraGraphView::kZoomInCommand);
  EXPECT_EQ(ZoomSteps(), 1);
  EXPECT_DOUBLE_EQ(Display().GetZoomScaleX().GetMin(), expectedX.GetMin());
  EXPECT_DOUBLE_EQ(Display().GetZoomScaleX().GetMax(), expectedX.GetMax());
  EXPECT_DOUBLE_EQ(Display().GetZoomScaleY().GetMin(), expectedY.GetMin());
  EXPECT_DOUBLE_EQ(Display().GetZoomScaleY().GetMax(), expectedY.GetMax());
  // After the command the mouse is left in the dragged state, with no band left on screen and no
  // dialog asked.
  EXPECT_EQ(m_pView->GetMouseState(), kDragged);
  EXPECT_TRUE(Overlay().empty());
  EXPECT_TRUE(m_interaction.Dialogs().empty());
}

TEST_F(Zooming, ZoomInOnIndexesNarrowsTheShownIndexes) {
  MakeView(SRG_KIND_INDEXED_LINE);
  for (int i = 0; i <= 20; ++i) Chart().SetValue(i, 0, i);
  Draw();
  const CRect middle = m_pView->GetZoomInRect();
  // The indexes under the middle rectangle's corners become the new first and last shown indexes.
  const int first = *Chart().GetPosition(middle.TopLeft()).index;
  const int last = *Chart().GetPosition(middle.BottomRight()).index;
  ASSERT_LT(first, last);
  Command(CTevraGraphView::kZoomInCommand);
  EXPECT_EQ(Display().GetScope(), (SRGScope{first, last, -1, -1}));
}

TEST_F(Zooming, ZoomOutUndoesAStepAndZoomFitAllOfThem) {
  MakeView(SRG_KIND_XY_SCATTER);
  FillXY();
  Draw();
  Command(CTevraGraphView::kZoomInCommand);
  const CScale firstX = Display().GetZoomScaleX();
  const CScale firstY = Display().GetZoomScaleY();
  // Redraws before the next command, as the tests do after each zoom, so it works from the new
  // scales.
  Draw();
  Command(CTevraGraphView::kZoomInCommand);
  ASSERT_EQ(ZoomSteps(), 2);
  EXPECT_LT(Display().GetZoomScaleX().Range(), firstX.Range());

  // Zoom out pops one step back to the first zoom's scales; Zoom Fit below drops every step and
  // empties both zoom scales.
  Command(CTevraGraphView::kZoomOutCommand);
  EXPECT_EQ(Display().GetZoomScaleX(), firstX);
  EXPECT_EQ(Display().GetZoomScaleY(), firstY);
  Draw();
  Command(CTevraGraphView::kZoomInCommand);
  Command(CTevraGraphView::kZoomFitCommand);
  EXPECT_EQ(ZoomSteps(), 0);
  EXPECT_TRUE(Display().GetZoomScaleX().IsEmpty());
  EXPECT_TRUE(Display().GetZoomScaleY().IsEmpty());
}

TEST_F(Zooming, ZoomInOnASinglePointDoesNothingAndKeepsItsState) {
  MakeView(SRG_KIND_INDEXED_LINE);
  Chart().SetValue(0, 0, 5);
  Display().SetRangeY(0, 10);
  Draw();
  // With one item there is no middle span to zoom, so no step is added and the view waits in the
  // zoom-in state.
  Command(CTevraGraphView::kZoomInCommand);
  EXPECT_EQ(ZoomSteps(), 0);
  EXPECT_EQ(m_pView->GetMouseState(), kZoomIn);
  // The next press keeps the state; its first feedback draws no band.
  const CPoint centre = Plot().CenterPoint();
  Send(WM_LBUTTONDOWN, centre);
  EXPECT_EQ(m_pView->GetMouseState(), kZoomIn);
  Send(WM_MOUSEMOVE, centre + CSize(30, 20));
  EXPECT_EQ(m_pView->GetMouseState(), kDragged);
  EXPECT_TRUE(Overlay().empty());
  Send(WM_LBUTTONUP, centre + CSize(30, 20), 0);
}

TEST_F(Zooming, DragsThatFailATestZoomNothing) {
  struct Case {
    const char* name;
    double offset;  // added to every X value
    CPoint from;    // in tenths of the plot
    CPoint to;
  };
  // The first case drags right to left. The second adds 1e17 to each X so the values sit at the
  // limit of double precision.
  const Case cases[] = {
      {"right to left", 0.0, CPoint(8, 3), CPoint(2, 7)},
      {"within a rounding error of the values", 1e17, CPoint(2, 2), CPoint(8, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeView(SRG_KIND_XY_SCATTER);
    for (int i = 0; i <= 10; ++i) {
      Chart().SetValue(i, 0, c.offset + i * 100.0);
      Chart().SetValue(i, 1, i);
    }
    Draw();
    const auto at = [&](const CPoint& tenths) {
      return CPoint(Plot().left + Plot().Width() * tenths.x / 10, Plot().top + Plot().Height() * tenths.y / 10);
    };
    // The two ends of the drag map to different X values, so a refusal comes from the view's
    // checks, not from equal end points.
    ASSERT_NE(Display().GetMapX().FromDevice(at(c.to).x), Display().GetMapX().FromDevice(at(c.from).x));
    Drag({at(c.from), at(c.to)});
    EXPECT_EQ(ZoomSteps(), 0);
    EXPECT_TRUE(Display().GetZoomScaleX().IsEmpty());
    EXPECT_EQ(m_pView->GetMouseState(), kDragged);
    // The frame is destroyed so the next case's MakeView starts from a fresh window.
    m_host.Frame().DestroyWindow();
  }
}

TEST_F(Zooming, ADragWithinOneIndexZoomsNothing) {
  MakeView(SRG_KIND_INDEXED_LINE);
  for (int i = 0; i <= 4; ++i) Chart().SetValue(i, 0, i);
  Draw();
  const int x = Display().GetMapX().ToDevice(2);
  // A drag 5 pixels either side of index 2 stays within one index, so no scope is set.
  Drag({CPoint(x - 5, Plot().top + 10), CPoint(x + 5, Plot().bottom - 10)});
  EXPECT_EQ(ZoomSteps(), 0);
  EXPECT_EQ(Display().GetScope(), SRGScope{});
}

TEST_F(Zooming, TheMouseStateTellsADragFromAClick) {
  MakeView(SRG_KIND_XY_SCATTER);
  FillXY();
  Draw();
  const CPoint centre = Plot().CenterPoint();
  // A press and release at one point is a click and leaves the state normal. Any movement marks
  // the gesture as dragged, and the next press resets it.
  Drag({centre});
  EXPECT_EQ(m_pView->GetMouseState(), kNormal);
  Drag({centre, centre + CSize(-40, 10)});
  EXPECT_EQ(m_pView->GetMouseState(), kDragged);
  Send(WM_LBUTTONDOWN, centre);
  EXPECT_EQ(m_pView->GetMouseState(), kNormal);
  Send(WM_LBUTTONUP, centre, 0);
  // The Zoom Area command sets the dragged state without a press.
  Command(CTevraGraphView::kZoomAreaCommand);
  EXPECT_EQ(m_pView->GetMouseState(), kDragged);
  Drag({centre});
  EXPECT_EQ(m_pView->GetMouseState(), kNormal);
  // Feedback outside every display leaves the state.
  Drag({CPoint(2, 2), CPoint(5, 5)});
  EXPECT_EQ(m_pView->GetMouseState(), kNormal);
}

TEST_F(Zooming, TheBandFollowsTheDragInsideThePlot) {
  MakeView(SRG_KIND_XY_SCATTER);
  FillXY();
  Draw();
  const CPoint press = Plot().CenterPoint();
  Send(WM_LBUTTONDOWN, press);
  Send(WM_MOUSEMOVE, press + CSize(20, 10));
  Send(WM_MOUSEMOVE, press + CSize(40, 30));
  ASSERT_EQ(Overlay().size(), 1u);
  EXPECT_EQ(Overlay()[0].kind, DrawOp::Kind::FocusRect);
  // The band is drawn as one focus rectangle from the press to the last point, replacing the
  // previous band rather than adding to it.
  EXPECT_EQ(Overlay()[0].rect, CRect(press, press + CSize(40, 30)));
  // Leaving the plot keeps the last band and point.
  Send(WM_MOUSEMOVE, CPoint(Plot().right + 5, press.y));
  // The point and band stop at the last position inside the plot.
  EXPECT_EQ(m_pView->GetCurrentPoint(), press + CSize(40, 30));
  ASSERT_EQ(Overlay().size(), 1u);
  // Dragging back to the left normalises the band.
  Send(WM_MOUSEMOVE, press + CSize(-30, -20));
  ASSERT_EQ(Overlay().size(), 1u);
  // The band is stored normalised, so dragging up and left still gives left < right and top <
  // bottom.
  EXPECT_EQ(Overlay()[0].rect, CRect(press + CSize(-30, -20), press));
  Send(WM_LBUTTONUP, press + CSize(-30, -20), 0);
  EXPECT_TRUE(Overlay().empty());
  // Release clears the band. Since it ended up and left of the press, it zooms nothing, like the
  // right-to-left case above.
  EXPECT_EQ(ZoomSteps(), 0);
}

class SelectionQuery : public Zooming {
 protected:
  void SetUp() override {
    MakeView(SRG_KIND_INDEXED_LINE);
    // Group 0 rises from 0 to 100 and group 1 falls from 100 to 0, so a drag between them crosses
    // both groups.
    for (int i = 0; i <= 10; ++i) {
      Chart().SetValue(i, 0, 10.0 * i);
      Chart().SetValue(i, 1, 100.0 - 10.0 * i);
    }
    Draw();
  }
  // A drag from an item of group 1 to one of group 0, answered with the
  // buttons.
  void DragOverItems(std::initializer_list<int> answers) {
    // Answers are queued in the order the dialogs ask. The drag goes from item 2 of group 1,
    // through a point below item 5, to item 8 of group 0.
    for (int answer : answers) m_interaction.QueueDialogAnswer(answer);
    Drag({ItemAt(2, 1), ItemAt(5, 1) + CSize(0, 40), ItemAt(8, 0)});
  }
};

TEST_F(SelectionQuery, CancellingLeavesTheZoomAsItWas) {
  // One Zoom dialog is asked, and cancelling it keeps the zoom list and scope unchanged.
  DragOverItems({IDCANCEL});
  ASSERT_EQ(m_interaction.Dialogs().size(), 1u);
  EXPECT_EQ(m_interaction.Dialogs()[0].caption, "Zoom");
  EXPECT_EQ(ZoomSteps(), 0);
  EXPECT_EQ(Display().GetScope(), SRGScope{});
}

TEST_F(SelectionQuery, TheChoiceSetsIndexesGroupsOrBoth) {
  struct Case {
    int button;
    SRGScope scope;
  };
  const Case cases[] = {
      {CSelectQuery::kIndicesId, {2, 8, -1, -1}},
      {CSelectQuery::kGroupsId, {-1, -1, 0, 1}},
      {CSelectQuery::kBothId, {2, 8, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    DragOverItems({c.button, IDOK});
    EXPECT_EQ(ZoomSteps(), 1);
    EXPECT_EQ(Display().GetScope(), c.scope);
    // Zoom Fit and a Draw restore the full scope before the next case.
    Command(CTevraGraphView::kZoomFitCommand);
    EXPECT_EQ(Display().GetScope(), SRGScope{});
    Draw();
  }
}

TEST_F(Zooming, GroupsInPairsZoomToWholePairs) {
  MakeViewWith(std::make_unique<CShapeDisplay>(SRG_KIND_GROUP_PAIRS, SRG_SELECT_RECT, true));
  Draw();
  m_interaction.QueueDialogAnswer(CSelectQuery::kGroupsId);
  m_interaction.QueueDialogAnswer(IDOK);
  const CPoint origin = Plot().TopLeft();
  // From 35 to 65 pixels down, the shape display reports groups 3 and 6. The pairs they fall in,
  // 2..3 and 6..7, widen the scope to groups 2 to 7.
  Drag({origin + CSize(15, 35), origin + CSize(85, 65)});
  EXPECT_EQ(Display().GetScope(), (SRGScope{-1, -1, 2, 7}));
}

class SelectionShapes : public Zooming {
 protected:
  void Make(int shape) {
    MakeViewWith(std::make_unique<CShapeDisplay>(SRG_KIND_XY_SCATTER, shape, false));
    Draw();
    // The press sits 30 pixels above the plot's centre, so the shapes have a radius to start from.
    press = Plot().CenterPoint() + CSize(0, -30);
  }
  CPoint press;
};

TEST_F(SelectionShapes, ASectorFollowsTheDrag) {
  Make(SRG_SELECT_SECTOR);
  const CPoint centre = Plot().CenterPoint();
  // The expected sector's outer radius is 80 % of half the plot's smaller side.
  const double radius = 0.8 * std::min(Plot().Width(), Plot().Height()) / 2.0;
  Send(WM_LBUTTONDOWN, press);
  Send(WM_MOUSEMOVE, centre + CSize(30, 0));
  Send(WM_MOUSEMOVE, centre + CSize(0, 30));
  ASSERT_EQ(Overlay().size(), 1u);
  EXPECT_EQ(Overlay()[0].kind, DrawOp::Kind::Polygon);
  // The outline is drawn with an inverting raster operation, built from the centre, the press and
  // the latest mouse point.
  EXPECT_EQ(Overlay()[0].state.rop2, R2_NOT);
  const std::vector<POINT> sector = SectorSelectionPolygon(centre, radius, press, centre + CSize(0, 30));
  EXPECT_EQ(Overlay()[0].points, AsPoints(sector));
  EXPECT_EQ(m_pView->GetMouseState(), kDragged);
  Send(WM_LBUTTONUP, centre + CSize(0, 30), 0);
}

TEST_F(SelectionShapes, ARingFollowsTheDrag) {
  Make(SRG_SELECT_RING);
  const CPoint centre = Plot().CenterPoint();
  Send(WM_LBUTTONDOWN, press);
  Send(WM_MOUSEMOVE, centre + CSize(10, 0));
  Send(WM_MOUSEMOVE, centre + CSize(50, 0));
  ASSERT_EQ(Overlay().size(), 1u);
  // The ring is built from the centre, the press and the latest point, with no radius argument.
  const std::vector<POINT> ring = RingSelectionPolygon(centre, press, centre + CSize(50, 0));
  EXPECT_EQ(Overlay()[0].points, AsPoints(ring));
  Send(WM_LBUTTONUP, centre + CSize(50, 0), 0);
}

TEST_F(SelectionShapes, AnUnknownShapeIsLeftToTheChartView) {
  Make(0x50000);
  Send(WM_LBUTTONDOWN, press);
  Send(WM_MOUSEMOVE, press + CSize(25, 5));
  // For a shape value with no outline, nothing is drawn, though the point is tracked and the
  // gesture counts as dragged.
  EXPECT_TRUE(Overlay().empty());
  EXPECT_EQ(m_pView->GetCurrentPoint(), press + CSize(25, 5));
  EXPECT_EQ(m_pView->GetMouseState(), kDragged);
  Send(WM_LBUTTONUP, press + CSize(25, 5), 0);
}

TEST(SelectionShapePolygons, SectorsRunFromTheCentreAlongTheArc) {
  const CPoint centre(100, 100);
  // From straight up to straight right: a quarter turn clockwise.
  const std::vector<POINT> quarter = SectorSelectionPolygon(centre, 50, CPoint(100, 10), CPoint(180, 100));
  ASSERT_GE(quarter.size(), 3u);
  EXPECT_EQ(CPoint(quarter.front()), centre);
  EXPECT_EQ(CPoint(quarter[1]), CPoint(100, 50));
  EXPECT_EQ(CPoint(quarter.back()), CPoint(150, 100));
  EXPECT_EQ(quarter.size(), 2u + 128u + 1u);
  for (std::size_t i = 1; i < quarter.size(); ++i) {
    EXPECT_NEAR(std::hypot(quarter[i].x - centre.x, quarter[i].y - centre.y), 50.0, 1.0);
  }
  // The order of the points does not matter; a sector of no angle is one step wide.
  EXPECT_EQ(AsPoints(SectorSelectionPolygon(centre, 50, CPoint(180, 100), CPoint(100, 10))), AsPoints(quarter));
  const std::vector<POINT> thin = SectorSelectionPolygon(centre, 50, CPoint(100, 10), CPoint(100, 40));
  EXPECT_EQ(thin.size(), 3u + 1u);
}

TEST(SelectionShapePolygons, RingsGoOutAlongOneCircleAndBackAlongTheOther) {
  const CPoint centre(0, 0);
  // The radii are the two points' distances from the centre, 10 and 50. The polygon holds 361
  // points on the outer circle, one a degree from the top, then 361 back along the inner circle.
  const std::vector<POINT> ring = RingSelectionPolygon(centre, CPoint(0, -10), CPoint(30, 40));
  ASSERT_EQ(ring.size(), 722u);
  EXPECT_EQ(CPoint(ring.front()), CPoint(0, -50));
  EXPECT_EQ(CPoint(ring[360]), CPoint(0, -50));
  EXPECT_EQ(CPoint(ring[361]), CPoint(0, -10));
  // One quarter of the way along, degree 90 lies to the right, so the arc turns clockwise on
  // screen.
  EXPECT_EQ(CPoint(ring[90]), CPoint(50, 0));
}

TEST_F(Zooming, TheTipOfAPointNamesItsTraceRunAndError) {
  MakeView(SRG_KIND_INDEXED_LINE);
  Chart().SetHeader(1, "Amp::gain");
  for (int i = 0; i <= 5; ++i) Chart().SetValue(i, 1, 12.4 + i);
  Draw();
  // A null argument shows no tip.
  m_pView->ShowDragTip(nullptr, 0, 1);
  EXPECT_FALSE(m_pView->GetTipWnd().IsShown());

  m_pView->SetDragable(TRUE);
  Send(WM_LBUTTONDOWN, ItemAt(3, 1));
  Send(WM_MOUSEMOVE, ItemAt(3, 1) + CSize(2, 0));
  SRGTipWnd& tip = m_pView->GetTipWnd();
  ASSERT_TRUE(tip.IsShown());
  // The tip names the group's header, the index as Run Number and the value as Error. Here the
  // value is 12.4 + 3 = 15.4, shown as 15%.
  EXPECT_EQ(tip.GetText(), CString("Amp::gain: Run Number = 3 Error = 15%"));
  CPoint screen = ItemAt(3, 1) + CSize(2, 0);
  m_pView->ClientToScreen(&screen);
  // The tip is placed at the mouse point converted to screen coordinates, and release hides it.
  EXPECT_EQ(tip.GetScreenPoint(), screen);
  Send(WM_LBUTTONUP, ItemAt(3, 1), 0);
  EXPECT_FALSE(tip.IsShown());
}

}  // namespace
