/*
 * Tests the hot-spot edit control that puts a browse button, 15 pixels wide here, at the right end
 * of its cell. The cases cover where the button sits, how much the text area and the ideal size
 * give up for it, the control's class record, how the button draws itself into a recording device
 * context, and where a click on it goes. The helpers filter the recorded FillRect operations by
 * colour or rectangle.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/cells/ZWHotSpotEditBrowse.h"
#include "platform/grid/GridDrawing.h"
#include "platform/grid/tests/GridTestSupport.h"
#include "platform/mfc/RecordingDC.h"

using corvant::grid::testing::RecordingGrid;
using corvant::mfc::DrawOp;

namespace {

// The black squares drawn, as rectangles.
std::vector<CRect> Dots(const CRecordingDC& dc) {
  // Collects the rectangles of every FillRect with a black fill, in the order they were drawn.
  std::vector<CRect> dots;
  for (const DrawOp& op : dc.Ops()) {
    if (op.kind == DrawOp::Kind::FillRect && op.fill.color == RGB(0, 0, 0)) dots.push_back(op.rect);
  }
  return dots;
}

// The colour of the one-pixel line along the top of rect.
std::optional<COLORREF> TopLineColor(const CRecordingDC& dc, const CRect& rect) {
  for (const DrawOp& op : dc.Ops()) {
    // The top line runs from left to right - 1, one pixel high, so it stops one pixel short of the
    // right edge.
    if (op.kind == DrawOp::Kind::FillRect && op.rect == CRect(rect.left, rect.top, rect.right - 1, rect.top + 1)) {
      return op.fill.color;
    }
  }
  return std::nullopt;
}

bool DrewFill(const CRecordingDC& dc, COLORREF color) {
  for (const DrawOp& op : dc.Ops()) {
    if (op.kind == DrawOp::Kind::FillRect && op.fill.color == color) return true;
  }
  return false;
}

struct ButtonCase {
  const char* what;
  CRect cell;
  CRect button;
};

// The button is 15 wide and ends at right - 1, so a cell ending at 200 gives 184..199; in a
// 20-high cell it spans 41..56, in a 16-high one 40..55, and in a 14-high one it is cut at the
// cell bottom, 54.
TEST(ZWHotSpotEditBrowse, TheButtonSitsAtTheRightEndBelowTheTopOfATallCell) {
  RecordingGrid grid(2, 2);
  CZWHotSpotEditBrowse control(&grid, 15, 0);
  const ButtonCase cases[] = {
      {"20 high: moved one pixel down", CRect(100, 40, 200, 60), CRect(184, 41, 199, 56)},
      {"16 high: fills the cell but its last line", CRect(100, 40, 200, 56), CRect(184, 40, 199, 55)},
      {"14 high: clipped, not moved", CRect(100, 40, 200, 54), CRect(184, 40, 199, 54)},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.what);
    control.OnInitChildren(1, 1, c.cell);
    EXPECT_EQ(control.GetButton()->GetRect(), c.button);
  }
}

TEST(ZWHotSpotEditBrowse, TextAndIdealSizeLeaveRoomForTheButton) {
  RecordingGrid grid(2, 2);
  CZWHotSpotEditBrowse control(&grid, 15, 0);
  CGXEditControl plain(&grid, 0);
  CRect cell(0, 0, 100, 20);
  CGXStyle style;
  CRect text = control.GetCellRect(1, 1, &cell, &style);
  CRect plainText = plain.GetCellRect(1, 1, &cell, &style);
  // The text area loses exactly 15 pixels on the right and keeps its left edge.
  EXPECT_EQ(text.right, plainText.right - 15);
  EXPECT_EQ(text.left, plainText.left);
  // The ideal width grows by the same 15 pixels; the text must not float into neighbour cells.
  EXPECT_EQ(control.AddBorders(CSize(40, 14), style).cx, plain.AddBorders(CSize(40, 14), style).cx + 15);
  EXPECT_FALSE(control.CanFloatCell(1, 1, style, TRUE));
  EXPECT_TRUE(control.HasCellTips());
}

TEST(ZWHotSpotEditBrowse, ItsRecordNamesItAndLeadsToTheEditControl) {
  RecordingGrid grid(1, 1);
  CZWHotSpotEditBrowse control(&grid, 15, 0);
  // The class record carries the name and leads to CGXEditControl as its base, not to
  // CGXHotSpotEdit.
  EXPECT_STREQ(CZWHotSpotEditBrowse::GetControlClass()->m_lpszClassName, "CZWHotSpotEditBrowse");
  EXPECT_EQ(CZWHotSpotEditBrowse::_GetControlBaseClass(), CGXEditControl::GetControlClass());
  EXPECT_TRUE(control.IsKindOf(CZWHotSpotEditBrowse::GetControlClass()));
  EXPECT_TRUE(control.IsKindOf(CGXEditControl::GetControlClass()));
  EXPECT_FALSE(control.IsKindOf(CGXHotSpotEdit::GetControlClass()));
}

TEST(ZWHotSpotBrowseButton, ThreeDotsCentredInTheLowerHalf) {
  RecordingGrid grid(1, 1);
  CZWHotSpotEditBrowse control(&grid, 15, 0);
  CZWHotSpotBrowseButton* button = control.GetButton();
  // A button 15 wide and 15 high, from x 100 and y 1.
  button->SetRect(CRect(100, 1, 115, 16));
  CRecordingDC dc;
  button->Draw(&dc, TRUE);
  EXPECT_TRUE(DrewFill(dc, GetSysColor(COLOR_BTNFACE)));
  // Three 2x2 dots on y 10..12; the middle one at 106..108 is drawn first, then the right at 109,
  // then the left at 103.
  EXPECT_EQ(Dots(dc), (std::vector<CRect>{CRect(106, 10, 108, 12), CRect(109, 10, 111, 12), CRect(103, 10, 105, 12)}));

  dc.ClearOps();
  button->Draw(&dc, FALSE);
  EXPECT_TRUE(dc.Ops().empty()) << "an inactive button draws nothing";

  dc.ClearOps();
  // Only 6 pixels high: the face is still filled, but no dots are drawn.
  button->SetRect(CRect(100, 1, 115, 7));
  button->Draw(&dc, TRUE);
  EXPECT_TRUE(DrewFill(dc, GetSysColor(COLOR_BTNFACE)));
  EXPECT_TRUE(Dots(dc).empty()) << "no dots below 7 pixels";
}

TEST(ZWHotSpotBrowseButton, APressedButtonIsSunkenWithItsDotsMoved) {
  RecordingGrid grid(1, 1);
  CZWHotSpotEditBrowse control(&grid, 15, 0);
  CZWHotSpotBrowseButton* button = control.GetButton();
  button->SetRect(CRect(100, 1, 115, 16));
  CRecordingDC raised;
  button->Draw(&raised, TRUE);
  // A press inside the button rect is taken, which puts the button in its pressed state.
  ASSERT_TRUE(button->LButtonDown(0, CPoint(105, 5)));
  CRecordingDC sunken;
  button->Draw(&sunken, TRUE);
  // Raised, the top line is the light 3D colour; pressed, it is the shadow colour.
  EXPECT_EQ(TopLineColor(raised, button->GetRect()), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(TopLineColor(sunken, button->GetRect()), GetSysColor(COLOR_3DSHADOW));
  // Pressed, each dot moves one pixel right and stays on the same rows.
  EXPECT_EQ(Dots(sunken),
            (std::vector<CRect>{CRect(107, 10, 109, 12), CRect(110, 10, 112, 12), CRect(104, 10, 106, 12)}));
}

TEST(ZWHotSpotEditBrowse, AClickOnTheButtonReachesTheGridForTheCell) {
  RecordingGrid grid(3, 2);
  // Cells with the hot-spot control id get this control; cell (2,1) holds the value the click must
  // report.
  grid.RegisterControl(GX_IDS_CTRL_HOTSPOT, new CZWHotSpotEditBrowse(&grid, 15, 0));
  grid.SetStyleRange(CGXRange(2, 1), CGXStyle().SetControl(GX_IDS_CTRL_HOTSPOT).SetValue("file.drt"));
  ASSERT_TRUE(grid.SetCurrentCell(2, 1));
  grid.events.clear();
  CRect cell = grid.CalcRectFromRowCol(2, 1);
  // 8 pixels in from the right and 8 down from the top lies inside the 15-pixel button.
  CPoint onButton(cell.right - 8, cell.top + 8);
  grid.DoLButtonDown(MK_LBUTTON, onButton);
  grid.DoLButtonUp(0, onButton);
  EXPECT_EQ(grid.events, std::vector<std::string>{"button 2,1=file.drt"});

  grid.events.clear();
  grid.Click(2, 1);  // on the text
  // rfind with position 0 tests for the "button" prefix, so no event from a click on the text may
  // start with it.
  for (const std::string& event : grid.events) EXPECT_NE(event.rfind("button", 0), 0u) << event;
}

}  // namespace
