/*
 * Tests the zoom undo list. Each SRGZoom pushed records a display's scope, X and Y zoom scales and
 * X range before the change that follows. Zoomout(false) puts back the last step and Zoomout(true)
 * puts back every step. DisplayState takes a snapshot of exactly those values for comparison, and
 * the Zoom helper changes them the way a zoom would.
 */
#include <gtest/gtest.h>

#include "platform/chart/SRGZoom.h"
#include "platform/chart/tests/ChartTestSupport.h"

namespace {

using corvant::chart::testing::ChartWithDisplay;

// What a zoom changes on a display.
struct DisplayState {
  SRGScope scope;
  CScale zoomX;
  CScale zoomY;
  CScale rangeX;

  // The X range is read from its two limits as one scale so that it compares as a whole.
  static DisplayState Of(const SRGDisplayBase& display) {
    return {display.GetScope(), display.GetZoomScaleX(), display.GetZoomScaleY(),
            CScale(display.GetMinRangeX(), display.GetMaxRangeX())};
  }
  bool operator==(const DisplayState&) const = default;
};

void Zoom(SRGDisplayBase& display, int first, int last, double lo, double hi) {
  display.SetScope({first, last, -1, -1});
  display.SetZoomScaleX(CScale(lo, hi));
  // Y is set to twice X so a mix-up between the axes shows.
  display.SetZoomScaleY(CScale(lo * 2, hi * 2));
}

TEST(Zoom, ZoomingOutUndoesOneStepAndFittingUndoesThemAll) {
  ChartWithDisplay<> fixture(SRG_KIND_XY_SCATTER);
  SRGDisplayBase& display = *fixture.display;
  display.SetRangeX(0, 100);
  SRGZoomList zooms;
  const DisplayState before = DisplayState::Of(display);

  zooms.Push(std::make_unique<SRGZoom>(&fixture.chart, 0, true));
  Zoom(display, 2, 9, 10, 60);
  const DisplayState firstStep = DisplayState::Of(display);
  zooms.Push(std::make_unique<SRGZoom>(&fixture.chart, 0, true));
  Zoom(display, 4, 6, 20, 30);
  // The second step also clears the X range, so undoing it must restore 0 to 100.
  display.SetRangeX(0, 0);
  EXPECT_EQ(zooms.GetCount(), 2);

  EXPECT_TRUE(zooms.Zoomout(false));
  EXPECT_EQ(DisplayState::Of(display), firstStep);
  EXPECT_EQ(zooms.GetCount(), 1);

  zooms.Push(std::make_unique<SRGZoom>(&fixture.chart, 0, true));
  Zoom(display, 5, 5, 25, 26);
  // Zooming out fully returns to the state before the first push, and the list is left empty.
  EXPECT_TRUE(zooms.Zoomout(true));
  EXPECT_EQ(DisplayState::Of(display), before);
  EXPECT_TRUE(zooms.IsEmpty());
  EXPECT_FALSE(zooms.Zoomout(false));
}

TEST(Zoom, AStepOverSeveralDisplaysIsUndoneAsOne) {
  ChartWithDisplay<> fixture(SRG_KIND_XY_SCATTER);
  fixture.chart.AddComponent(std::make_unique<SRGraphDisplay>());
  SRGDisplayBase& first = *fixture.chart.GetDisplay(0);
  SRGDisplayBase& second = *fixture.chart.GetDisplay(1);
  SRGZoomList zooms;

  zooms.Push(std::make_unique<SRGZoom>(&fixture.chart, 0, true));
  Zoom(first, 1, 2, 1, 2);
  const DisplayState firstAfterStep1 = DisplayState::Of(first);
  const DisplayState secondBeforeStep2 = DisplayState::Of(second);

  // The record made with true opens a step and has place 0. The one made with false joins that
  // step, with place -2 and its display index 1.
  auto opening = std::make_unique<SRGZoom>(&fixture.chart, 0, true);
  auto later = std::make_unique<SRGZoom>(&fixture.chart, 1, false);
  EXPECT_EQ(opening->GetPlace(), 0);
  EXPECT_EQ(later->GetPlace(), -2);
  EXPECT_EQ(later->GetDisplayIndex(), 1);
  zooms.Push(std::move(opening));
  zooms.Push(std::move(later));
  Zoom(first, 3, 4, 3, 4);
  Zoom(second, 3, 4, 3, 4);

  // One zoom-out restores both displays and leaves only the first step.
  EXPECT_TRUE(zooms.Zoomout(false));
  EXPECT_EQ(DisplayState::Of(first), firstAfterStep1);
  EXPECT_EQ(DisplayState::Of(second), secondBeforeStep2);
  EXPECT_EQ(zooms.GetCount(), 1);
}

TEST(Zoom, ACalledOffZoomLeavesTheListAsItWas) {
  ChartWithDisplay<> fixture(SRG_KIND_INDEXED_LINE);
  SRGZoomList zooms;
  zooms.Push(std::make_unique<SRGZoom>(&fixture.chart, 0, true));
  Zoom(*fixture.display, 1, 3, 0, 0);
  // RemoveLast drops the record without restoring, so the scope stays 1 to 3. A second call on the
  // empty list does nothing.
  zooms.RemoveLast();
  EXPECT_TRUE(zooms.IsEmpty());
  EXPECT_EQ(fixture.display->GetScope(), (SRGScope{1, 3, -1, -1}));
  zooms.RemoveLast();
  EXPECT_TRUE(zooms.IsEmpty());
}

TEST(Zoom, ARecordOfAMissingDisplayRestoresNothing) {
  ChartWithDisplay<> fixture(SRG_KIND_INDEXED_LINE);
  SRGZoomList zooms;
  // The record names display 3, which the chart does not have, and the pushed nullptr is not
  // counted.
  zooms.Push(std::make_unique<SRGZoom>(&fixture.chart, 3, true));
  zooms.Push(nullptr);
  EXPECT_EQ(zooms.GetCount(), 1);
  Zoom(*fixture.display, 1, 3, 0, 0);
  // The step is still taken off the list, so the call reports true, but no display changes.
  EXPECT_TRUE(zooms.Zoomout(false));
  EXPECT_EQ(fixture.display->GetScope(), (SRGScope{1, 3, -1, -1}));
}

}  // namespace
