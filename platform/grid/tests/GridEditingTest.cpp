/*
 * Drives a RecordingGrid directly through its key, mouse and editing calls, with no window, and
 * checks stored values, undo entries and the events strings the grid records. Those events trace
 * an edit as start, one modify per typed character and an end line with the modified flag and
 * value, and a control click as a button line. Tests that send keys keep a ScopedFixedInputState
 * alive for their whole body.
 */
#include <gtest/gtest.h>

#include "platform/grid/GXCheckBox.h"
#include "platform/grid/GXEditControl.h"
#include "platform/grid/tests/GridTestSupport.h"
#include "platform/win32/InputState.h"

using corvant::grid::testing::RecordingGrid;
using corvant::platform::ScopedFixedInputState;

namespace {

// Each byte goes out as one WM_CHAR, widened through unsigned char so bytes above 127 do not
// become negative values.
void Type(RecordingGrid& grid, const std::string& text) {
  for (char c : text) grid.ProcessKeys(nullptr, WM_CHAR, static_cast<unsigned char>(c));
}

}  // namespace

TEST(GridEditingTest, TypingEditsAndEnterStoresWithTheModifiedFlagSeenAtTheEnd) {
  RecordingGrid grid(3, 2);
  ScopedFixedInputState keys;
  grid.SetValueRange(CGXRange(1, 1), "old");
  grid.SetCurrentCell(1, 1);
  Type(grid, "new");
  EXPECT_TRUE(grid.IsActiveCurrentCell());
  // Typing opens an edit on the current cell, but the text reaches the cell only when Return ends
  // it; Undo then brings back old as one Change Cells step.
  EXPECT_EQ(grid.Value(1, 1), "old");  // nothing stored before the edit ends
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_RETURN);
  EXPECT_FALSE(grid.IsActiveCurrentCell());
  EXPECT_EQ(grid.Value(1, 1), "new");
  EXPECT_EQ(grid.events, (std::vector<std::string>{"start 1,1", "modify 1,1", "modify 1,1", "modify 1,1",
                                                   "end 1,1 modified=1 value=new"}));
  EXPECT_EQ(grid.GetParam()->GetLastUndoName(), "Change Cells");
  grid.Undo();
  EXPECT_EQ(grid.Value(1, 1), "old");
}

TEST(GridEditingTest, EscapeDropsTheEditAndAnUnmodifiedEndIsReportedUnmodified) {
  RecordingGrid grid(3, 2);
  ScopedFixedInputState keys;
  grid.SetCurrentCell(1, 1);
  Type(grid, "x");
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(grid.Value(1, 1), "");
  EXPECT_FALSE(grid.IsActiveCurrentCell());
  grid.events.clear();
  // The Escape left the cell empty; an edit started with no text and ended by moving away changed
  // nothing, so its end reads modified=0 with an empty value.
  ASSERT_TRUE(grid.StartEditing());
  ASSERT_TRUE(grid.SetCurrentCell(2, 1));
  EXPECT_EQ(grid.events.back(), "end 1,1 modified=0 value=");
}

TEST(GridEditingTest, ValidationAndStartHooksCanRefuse) {
  RecordingGrid grid(3, 2);
  grid.SetCurrentCell(1, 1);
  // allowEditing makes StartEditing refuse; allowValidate, below, makes leaving the edited cell
  // refuse.
  grid.allowEditing = FALSE;
  EXPECT_FALSE(grid.StartEditing("a"));
  grid.allowEditing = TRUE;
  ASSERT_TRUE(grid.StartEditing("a"));
  grid.allowValidate = FALSE;
  EXPECT_FALSE(grid.SetCurrentCell(2, 1));  // the invalid cell keeps the focus
  EXPECT_TRUE(grid.IsCurrentCell(1, 1));
  // The refused text is dropped as Escape drops it: no editor goes on with
  // it, and nothing of it is stored later.
  EXPECT_FALSE(grid.IsActiveCurrentCell());
  grid.allowValidate = TRUE;
  // The cell is still empty because the refused a was dropped, while b, entered with validation
  // passing, is stored on leaving.
  EXPECT_TRUE(grid.SetCurrentCell(2, 1));
  EXPECT_EQ(grid.Value(1, 1), "");
  ASSERT_TRUE(grid.SetCurrentCell(1, 1));
  ASSERT_TRUE(grid.StartEditing("b"));
  EXPECT_TRUE(grid.SetCurrentCell(2, 1));
  EXPECT_EQ(grid.Value(1, 1), "b");
}

TEST(GridEditingTest, ReadOnlyAndStaticCellsAreNotEdited) {
  RecordingGrid grid(3, 2);
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetReadOnly(TRUE));
  grid.SetStyleRange(CGXRange(2, 1), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
  grid.SetCurrentCell(1, 1);
  EXPECT_FALSE(grid.StartEditing("a"));
  grid.SetCurrentCell(2, 1);
  EXPECT_FALSE(grid.StartEditing("a"));
  grid.SetCurrentCell(3, 1);
  // Row 3 is a plain cell and refuses editing only because the whole grid is read-only.
  grid.SetReadOnly(TRUE);
  EXPECT_FALSE(grid.StartEditing("a"));
}

TEST(GridEditingTest, CheckBoxClicksToggleThroughTheGridAndReportTheButton) {
  RecordingGrid grid(3, 2);
  grid.SetStyleRange(CGXRange(1, 1, 3, 1),
                     CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue("0").SetHorizontalAlignment(DT_CENTER));
  CPoint centre = grid.Centre(1, 1);
  grid.Click(1, 1);
  EXPECT_EQ(grid.Value(1, 1), "1");
  EXPECT_NE(std::find(grid.events.begin(), grid.events.end(), "button 1,1=1"), grid.events.end());
  // Forty pixels right of the centre misses the centred box, so the value stays 1; space then
  // toggles it back, but not once the cell is read-only.
  grid.DoLButtonDown(MK_LBUTTON, CPoint(centre.x + 40, centre.y));  // beside the box
  grid.DoLButtonUp(MK_LBUTTON, CPoint(centre.x + 40, centre.y));
  EXPECT_EQ(grid.Value(1, 1), "1");
  grid.ProcessKeys(nullptr, WM_CHAR, ' ');
  EXPECT_EQ(grid.Value(1, 1), "0");
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetReadOnly(TRUE));
  grid.ProcessKeys(nullptr, WM_CHAR, ' ');
  EXPECT_EQ(grid.Value(1, 1), "0");

  auto* box = dynamic_cast<CGXCheckBox*>(grid.GetRegisteredControl(GX_IDS_CTRL_CHECKBOX));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->GetState(1, 1, CGXStyle().SetValue("1")) & GX_CHECK_CHECKED);
  EXPECT_FALSE(box->GetState(1, 1, CGXStyle().SetValue("0")) & GX_CHECK_CHECKED);
  EXPECT_TRUE(box->IsKindOf(CGXControl::GetControlClass()));
  EXPECT_FALSE(box->IsKindOf(CGXEditControl::GetControlClass()));
}

TEST(GridEditingTest, TheHotSpotButtonReportsItsClick) {
  RecordingGrid grid(3, 2);
  grid.SetStyleRange(CGXRange(1, 2), CGXStyle().SetControl(GX_IDS_CTRL_HOTSPOT).SetValue("path"));
  CRect cell = grid.CalcRectFromRowCol(1, 2);
  grid.Click(1, 2);  // makes it current
  grid.events.clear();
  // Five pixels inside the right edge of the current cell lands on the button, the only event
  // recorded after the clear.
  CPoint button(cell.right - 5, cell.CenterPoint().y);
  grid.DoLButtonDown(MK_LBUTTON, button);
  grid.DoLButtonUp(MK_LBUTTON, button);
  EXPECT_EQ(grid.events, (std::vector<std::string>{"button 1,2=path"}));
}

TEST(GridEditingTest, DeleteClearsTheSelectionAsOneCommand) {
  RecordingGrid grid(4, 2);
  ScopedFixedInputState keys;
  grid.SetValueRange(CGXRange(1, 1, 4, 2), "v");
  grid.SetStyleRange(CGXRange(2, 2), CGXStyle().SetReadOnly(TRUE));
  grid.GetParam()->EmptyUndoList();
  grid.SetCurrentCell(1, 1);
  // The 2x2 selection holds read-only 2,2, which keeps its value; the other three are cleared
  // under a single undo entry that Undo reverses.
  grid.SelectRange(CGXRange(1, 1, 2, 2));
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(grid.Value(1, 1), "");
  EXPECT_EQ(grid.Value(2, 1), "");
  EXPECT_EQ(grid.Value(2, 2), "v");  // read-only
  EXPECT_EQ(grid.Value(3, 1), "v");
  EXPECT_EQ(grid.GetParam()->GetUndoList().size(), 1u);
  EXPECT_EQ(grid.GetParam()->GetLastUndoName(), "Clear Cells");
  grid.Undo();
  EXPECT_EQ(grid.Value(1, 1), "v");
}

TEST(GridEditingTest, AnEditThatCannotBeStoredIsDroppedAndDoesNotTrapTheCurrentCell) {
  RecordingGrid grid(3, 1);
  grid.SetCurrentCell(1, 1);
  ASSERT_TRUE(grid.StartEditing("typed"));
  // Unlocking lets the read-only style reach the cell under edit; locking again makes the grid
  // refuse to store into it. The first move fails and drops the edit, the second goes through, and
  // typed never reaches the cell.
  grid.GetParam()->SetLockReadOnly(FALSE);
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetReadOnly(TRUE));
  grid.GetParam()->SetLockReadOnly(TRUE);
  EXPECT_FALSE(grid.SetCurrentCell(2, 1));
  EXPECT_FALSE(grid.IsActiveCurrentCell());
  EXPECT_TRUE(grid.SetCurrentCell(2, 1));
  EXPECT_EQ(grid.Value(1, 1), "");
}

// A character message carries a UTF-16 code unit; the cells hold UTF-8.
TEST(GridEditingTest, TypedCharactersAreStoredAsUtf8) {
  RecordingGrid grid(3, 1);
  ScopedFixedInputState keys;
  grid.SetCurrentCell(1, 1);
  for (UINT unit : {0xE9u, 0x61u, 0x20ACu, 0xD83Du}) grid.ProcessKeys(nullptr, WM_CHAR, unit);
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_RETURN);
  // A surrogate half cannot stand alone: it is stored as the replacement character.
  EXPECT_EQ(grid.Value(1, 1), "\xC3\xA9" "a" "\xE2\x82\xAC" "\xEF\xBF\xBD");
  // Backspace takes the whole character back.
  grid.SetCurrentCell(2, 1);
  // VK_BACK arriving as a character acts as Backspace and removes every byte of the second
  // character, not only its last, leaving a.
  for (UINT unit : {0x61u, 0xE9u, static_cast<UINT>(VK_BACK)}) grid.ProcessKeys(nullptr, WM_CHAR, unit);
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(grid.Value(2, 1), "a");
}
