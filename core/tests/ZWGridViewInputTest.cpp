#include <gtest/gtest.h>

#include "core/tests/GridViewTestSupport.h"
#include "platform/grid/GridClipboard.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/Menu.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/InputState.h"

namespace corvant::core::testing {
namespace {

class GridInputTest : public ::testing::Test {
 protected:
  // The row headers show, so that they can be clicked.
  GridInputTest() : view_(MakeGrid(5, "Add a row")) { view_->ShowArrowRowHeader(TRUE); }

  BOOL Press(UINT key, std::initializer_list<int> held = {}) {
    for (int modifier : held) keys_.SetKeyDown(modifier, true);
    BOOL handled = view_->OnGridKeyDown(key, 1, 0);
    for (int modifier : held) keys_.SetKeyDown(modifier, false);
    return handled;
  }
  ROWCOL CurrentRow() {
    ROWCOL row = 0, col = 0;
    return view_->GetCurrentCell(row, col) ? row : 0;
  }
  // The texts of the last popup menu shown, separators as "-".
  std::vector<std::string> LastMenu() {
    std::vector<std::string> texts;
    if (interaction_.PopupMenus().empty()) return texts;
    for (const auto& item : interaction_.PopupMenus().back().items) {
      texts.push_back(item.separator ? "-" : item.text + "=" + std::to_string(item.id));
    }
    return texts;
  }

  corvant::testing::ScriptedInteraction interaction_;
  platform::ScopedFixedInputState keys_;
  std::unique_ptr<TestGridView> view_;
};

TEST_F(GridInputTest, SpareRowsNeverBecomeCurrentNorSelected) {
  view_->Click(2, 2);
  ASSERT_TRUE(view_->IsCurrentCell(2, 2));
  view_->Click(9, 2);  // a spare row
  EXPECT_TRUE(view_->IsCurrentCell(2, 2));
  EXPECT_TRUE(view_->GetParam()->GetRangeList()->IsEmpty());
  view_->Click(8, 0);  // the row header of a spare row
  EXPECT_TRUE(view_->GetParam()->GetRangeList()->IsEmpty());
  EXPECT_FALSE(view_->SetCurrentCell(10, 1));

  // A drag from a data row stops at the last data row.
  view_->DoLButtonDown(MK_LBUTTON, view_->Centre(4, 1));
  view_->DoMouseMove(MK_LBUTTON, view_->Centre(5, 1));
  view_->DoMouseMove(MK_LBUTTON, view_->Centre(10, 1));
  view_->DoLButtonUp(MK_LBUTTON, view_->Centre(10, 1));
  EXPECT_TRUE(view_->GetParam()->GetRangeList()->IsCellInList(5, 1));
  EXPECT_FALSE(view_->GetParam()->GetRangeList()->IsCellInList(6, 1));
  EXPECT_FALSE(view_->GetInvertStateRowCol(0, 1, view_->GetParam()->GetRangeList()));
}

TEST_F(GridInputTest, DownKeysStopAtTheLastDataRow) {
  view_->SetCurrentCell(2, 1);
  EXPECT_TRUE(Press(VK_DOWN));
  EXPECT_EQ(CurrentRow(), 3u);
  EXPECT_TRUE(Press(VK_NEXT));
  EXPECT_EQ(CurrentRow(), 5u);
  EXPECT_TRUE(Press(VK_DOWN));
  EXPECT_EQ(CurrentRow(), 5u);
  EXPECT_TRUE(Press(VK_UP));
  EXPECT_EQ(CurrentRow(), 4u);
  view_->SetCurrentCell(1, 1);
  EXPECT_TRUE(Press(VK_DOWN, {VK_CONTROL}));
  EXPECT_EQ(CurrentRow(), 5u);
  // With Shift the selection follows the move.
  view_->Click(1, 1);
  EXPECT_TRUE(Press(VK_NEXT, {VK_SHIFT}));
  EXPECT_TRUE(view_->GetParam()->GetRangeList()->IsCellInList(3, 1));
}

TEST_F(GridInputTest, TheInstructionsRowReportsClicksAndCannotBeEdited) {
  view_->Click(6, 3);
  EXPECT_EQ(view_->events, (std::vector<std::string>{"instructions 6,1"}));
  EXPECT_FALSE(view_->IsCurrentCell(6, 1));
  EXPECT_FALSE(view_->SetCurrentCell(6, 1));
}

// The instructions row spans the columns and shows none of their borders: a
// click where one lies hidden is a click on the row, and no width changes.
TEST_F(GridInputTest, AClickOnAHiddenBorderOfTheInstructionsRowIsAClickOnTheRow) {
  const int width = view_->GetColWidth(2);
  const CPoint onBorder(view_->CalcRectFromRowCol(1, 2).right, view_->Centre(6, 1).y);
  view_->DoLButtonDown(MK_LBUTTON, onBorder);
  view_->DoMouseMove(MK_LBUTTON, onBorder + CPoint(30, 0));
  view_->DoLButtonUp(MK_LBUTTON, onBorder + CPoint(30, 0));
  EXPECT_EQ(view_->events, (std::vector<std::string>{"instructions 6,1"}));
  EXPECT_EQ(view_->GetColWidth(2), width);

  // On a data row the border is still there to drag.
  const CPoint dataBorder(onBorder.x, view_->Centre(2, 1).y);
  view_->DoLButtonDown(MK_LBUTTON, dataBorder);
  view_->DoMouseMove(MK_LBUTTON, dataBorder + CPoint(30, 0));
  view_->DoLButtonUp(MK_LBUTTON, dataBorder + CPoint(30, 0));
  EXPECT_EQ(view_->GetColWidth(2), width + 30);
  EXPECT_EQ(view_->events.size(), 1u);
}

TEST_F(GridInputTest, TheStatusTipColumnReportsClicks) {
  EXPECT_EQ(view_->FindStatusTipColumn(), -1);
  view_->SetDiamondCell(0, 3);
  EXPECT_EQ(view_->FindStatusTipColumn(), 3);
  view_->Click(2, 3);
  view_->Click(2, 2);
  EXPECT_EQ(view_->events, (std::vector<std::string>{"tip 2,3"}));
}

TEST_F(GridInputTest, WholeRowModeFollowsClicksAndKeys) {
  view_->EnableRowSelection(TRUE);
  EXPECT_TRUE(view_->IsListBoxMode());
  EXPECT_FALSE(view_->SetListBoxMode(TRUE));
  view_->Click(2, 2);
  EXPECT_FALSE(view_->IsListBoxMode());
  EXPECT_TRUE(Press(VK_TAB));
  EXPECT_TRUE(view_->IsListBoxMode());
  Press(VK_UP, {VK_SHIFT});
  EXPECT_FALSE(view_->IsListBoxMode());
  Press(VK_LEFT);
  EXPECT_TRUE(view_->IsListBoxMode());
  view_->Click(3, 2);
  view_->Click(4, 0);  // a plain click on a row header
  EXPECT_TRUE(view_->IsListBoxMode());
  EXPECT_TRUE(view_->GetParam()->GetRangeList()->IsCellInList(4, 3));

  // Ctrl on a row header leaves whole-row mode and adds the clicked row to
  // the one its header picked: both are selected, every cell of them.
  const auto selected = [&](ROWCOL row) {
    int cells = 0;
    for (ROWCOL col = 0; col <= view_->GetColCount(); ++col) {
      cells += view_->GetParam()->GetRangeList()->IsCellInList(row, col) ? 1 : 0;
    }
    return cells;
  };
  const int whole = static_cast<int>(view_->GetColCount()) + 1;
  view_->Click(2, 0, MK_LBUTTON | MK_CONTROL);
  EXPECT_FALSE(view_->IsListBoxMode());
  EXPECT_EQ(selected(2), whole);
  EXPECT_EQ(selected(4), whole);
  EXPECT_EQ(view_->GetSelectedRowList(TRUE, FALSE), (std::vector<ROWCOL>{2, 4}));

  // A row the keys showed whole around the current cell was not picked:
  // Ctrl on another header selects that one, and none of the first.
  view_->Click(3, 2);
  Press(VK_LEFT);
  EXPECT_TRUE(view_->IsListBoxMode());
  view_->Click(1, 0, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(selected(1), whole);
  EXPECT_EQ(selected(3), 0);

  view_->EnableRowSelection(FALSE);
  EXPECT_FALSE(view_->IsListBoxMode());
  Press(VK_TAB);
  EXPECT_FALSE(view_->IsListBoxMode());
}

TEST_F(GridInputTest, DeleteClearsAndShiftDeleteCuts) {
  view_->SetCurrentCell(2, 1);
  EXPECT_TRUE(Press(VK_DELETE));
  EXPECT_EQ(view_->GetValueRowCol(2, 1), "");
  view_->SetCurrentCell(3, 1);
  EXPECT_TRUE(Press(VK_DELETE, {VK_SHIFT}));
  EXPECT_EQ(view_->GetValueRowCol(3, 1), "");
  EXPECT_EQ(corvant::grid::GetClipboardText(), "r3\r\n");

  // A cell whose control refuses the deletion leaves the key to the grid.
  view_->SetStyleRange(CGXRange(4, 1), CGXStyle().SetReadOnly(TRUE));
  view_->SetCurrentCell(4, 1);
  EXPECT_FALSE(Press(VK_DELETE));
  EXPECT_EQ(view_->GetValueRowCol(4, 1), "r4");
}

TEST_F(GridInputTest, ReadOnlyCellsDoNotStartEditingAndColumnZeroIsNotResized) {
  view_->SetStyleRange(CGXRange(1, 2), CGXStyle().SetReadOnly(TRUE));
  view_->SetCurrentCell(1, 2);
  EXPECT_FALSE(view_->StartEditing("x"));
  EXPECT_FALSE(view_->OnTrackColWidth(0));
  EXPECT_TRUE(view_->OnTrackColWidth(1));
}

TEST_F(GridInputTest, TheContextMenuOfAPlainGridHoldsTheEditCommands) {
  view_->DoRButtonUp(0, view_->Centre(3, 2));
  EXPECT_EQ(LastMenu(), (std::vector<std::string>{"Cu&t=57635", "&Copy=57634", "&Paste=57637", "&Delete=57632"}));
  EXPECT_EQ(interaction_.PopupMenus().back().at.x, view_->Centre(3, 2).x);
}

TEST_F(GridInputTest, ContextMenuModesCombineTheCommonItemsWithTheViewsMenu) {
  auto own = [] {
    auto menu = std::make_unique<CMenu>();
    menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, 700, "&Own");
    menu->AppendMenu(MF_STRING, 701, "");  // no text: left out
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 702, "Deep");
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "&More");
    return menu;
  };
  const std::vector<std::string> common = {"Cu&t=57635", "&Copy=57634", "&Paste=57637", "&Delete=57632"};
  auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.push_back("-");
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::string> ownShown = {"&Own=700", "&More=0"};

  auto menu = own();
  EXPECT_TRUE(view_->ShowContextMenu(menu.get(), 1, 2, 1));
  EXPECT_EQ(LastMenu(), joined(common, ownShown));
  // The view's menu keeps its sub-menu: the copy has one of its own.
  ASSERT_NE(menu->GetSubMenu(2), nullptr);
  EXPECT_EQ(menu->GetSubMenu(2)->GetMenuItemCount(), 1u);

  EXPECT_TRUE(view_->ShowContextMenu(menu.get(), 1, 2, 2));
  EXPECT_EQ(LastMenu(), joined({"&Own=700", "=701", "&More=0"}, common));
  menu = own();
  EXPECT_TRUE(view_->ShowContextMenu(menu.get(), 1, 2, 3));
  EXPECT_EQ(LastMenu().size(), 3u);
  const std::size_t shown = interaction_.PopupMenus().size();
  EXPECT_FALSE(view_->ShowContextMenu(menu.get(), 1, 2, 4));
  EXPECT_FALSE(view_->ShowContextMenu(nullptr, 1, 2, 3));
  EXPECT_EQ(interaction_.PopupMenus().size(), shown);

  // Copying: a separator first, nothing from an empty menu or to none.
  CMenu target, empty;
  target.CreatePopupMenu();
  empty.CreatePopupMenu();
  view_->AppendMenuItems(&target, &empty);
  view_->AppendMenuItems(&target, nullptr);
  EXPECT_EQ(target.GetMenuItemCount(), 0u);
  view_->AppendMenuItems(&target, menu.get());
  EXPECT_EQ(target.GetMenuItemCount(), 3u);
  EXPECT_EQ(target.GetMenuItemID(0), 0u);
}

}  // namespace
}  // namespace corvant::core::testing
