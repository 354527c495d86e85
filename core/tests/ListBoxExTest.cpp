/*
 * Checks the editable, reorderable list box: taking over a plain list box, editing items in place
 * with Enter, Escape or a lost focus, removing items that are empty, not numbers or duplicates,
 * keys for edit, append and delete, Alt+arrow and drag reordering, the insertion mark, and owner
 * drawing. A subclass exposes the hooks the list calls, so tests can refuse edits or reordering
 * and count item-change calls. The owner counts the change notifications the list posts. Editor
 * keys go through the in-place edit's PreTranslateMessage, as in the edit's own tests. Drag steps
 * arrive as the drag-list message sent to the owner.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/controls/ListBoxEx.h"
#include "core/tests/FrameworkTestSupport.h"
#include "core/tests/ListTestSupport.h"
#include "platform/mfc/DragList.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/mfc/TextMetrics.h"
#include "platform/testing/OverlayOps.h"

namespace corvant::core::testing {
namespace {

// The ID the owner expects on drag-list messages for this list.
constexpr UINT kDragListId = 1004;

// The hooks a subclass may answer, and what reached them.
class CHookedListBoxEx : public CListBoxEx {
 public:
  // Returned by EndEditItem; FALSE makes the list keep the old text.
  BOOL acceptEdits = TRUE;
  // Returned by CanEditItem; FALSE stops F2 from opening the editor.
  BOOL editable = TRUE;
  // Counts OnEditItemChange calls, which happen for a kIpcItemChanged record from the editor.
  int changes = 0;
  // Sets the protected flag directly, which switches off Alt+arrow and drag reordering.
  void SetCanReorder(BOOL canReorder) { m_bCanReorder = canReorder; }

  BOOL CanEditItem(int) override { return editable; }
  BOOL EndEditItem(int, BOOL) override { return acceptEdits; }
  void OnEditItemChange(int) override { ++changes; }
};

// The sweep-values dialog's arrangement: a plain list box that the list takes over.
class ListBoxExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateOwner(300, 300));
    CListBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(10, 10, 210, 210), &owner_, kDragListId));
    for (const char* value : {"1", "2.2u", "47k"}) plain.AddString(value);
    // Item data 10, 11 and 12 show that edits and moves carry an item's data with it.
    for (int i = 0; i < 3; ++i) plain.SetItemData(i, 10 + i);
    ASSERT_TRUE(list_.SubclassWindow(plain.m_hWnd));
    list_.SetNotifyWindow(&owner_);
  }
  void TearDown() override {
    owner_.DestroyWindow();
    ProcessPending();
  }

  CInPlaceEdit& Editor() { return *list_.GetEditor(); }
  void Type(const char* text) { Editor().SetWindowText(text); }
  // Builds a WM_KEYDOWN for the editor and expects the editor to take the key.
  void Key(UINT key) {
    MSG msg;
    msg.hwnd = Editor().m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    EXPECT_TRUE(Editor().PreTranslateMessage(&msg));
  }
  // Opens the editor on an item, types into it and ends with a key. The assert stops the test if
  // no edit began.
  void Edit(int index, const char* text, UINT key) {
    list_.BeginEditItem(index);
    ASSERT_NE(list_.GetEditingItem(), -1);
    Type(text);
    Key(key);
  }
  std::string Items() const { return ItemsOf(list_); }
  // Sends one drag-list step to the owner, with the cursor at the centre of an item. The point is
  // converted to screen coordinates because DRAGLISTINFO carries screen coordinates.
  LRESULT Drag(UINT step, int item) {
    CRect rect;
    list_.GetItemRect(item, &rect);
    DRAGLISTINFO info;
    info.uNotification = step;
    info.hWnd = list_.m_hWnd;
    info.ptCursor = rect.CenterPoint();
    list_.ClientToScreen(&info.ptCursor);
    return owner_.SendMessage(mfc::DragListMessage(), kDragListId, reinterpret_cast<LPARAM>(&info));
  }

  CRecordingOwner owner_;
  CHookedListBoxEx list_;
};

TEST_F(ListBoxExTest, TakingOverAListMakesItADragListWithAnEditor) {
  // Taking the list over adds the owner-draw and client-edge styles and a hidden editor that is a
  // child of the list.
  EXPECT_TRUE(list_.GetStyle() & LBS_OWNERDRAWFIXED);
  EXPECT_TRUE(list_.GetExStyle() & WS_EX_CLIENTEDGE);
  ASSERT_NE(list_.GetEditor(), nullptr);
  EXPECT_EQ(list_.GetEditor()->GetParent(), &list_);
  EXPECT_FALSE(list_.GetEditor()->IsWindowVisible());
  // The owner does not handle the drag message itself. Its default handling passes it to the list,
  // which accepts the drag.
  EXPECT_EQ(Drag(DL_BEGINDRAG, 0), TRUE) << "the owner's default handling hands the drag to the list";
}

TEST_F(ListBoxExTest, EnterTakesTheValueAsTypedAndTellsTheOwner) {
  list_.BeginEditItem(1);
  CRect item;
  list_.GetItemRect(1, &item);
  CRect edit;
  Editor().GetWindowRect(&edit);
  list_.ScreenToClient(&edit);
  // The editor covers the item's row, 5 pixels in from the left, 30 short of the right, and 2
  // pixels taller at the top and bottom.
  EXPECT_EQ(edit, CRect(item.left + 5, item.top - 2, item.right - 30, item.bottom + 2));
  Key(VK_RETURN);
  EXPECT_EQ(Items(), "1|2.2u|47k");
  EXPECT_EQ(list_.GetCurSel(), 1);
  EXPECT_EQ(owner_.Changes(), 1) << "a committed edit is reported even when the text stayed the same";

  // Leading and trailing spaces are trimmed: "  4.7k " is stored as "4.7k".
  Edit(2, "  4.7k ", VK_RETURN);
  EXPECT_EQ(Items(), "1|2.2u|4.7k");
  EXPECT_EQ(list_.GetItemData(2), 12u) << "the item keeps its data";
  EXPECT_EQ(list_.GetEditingItem(), -1);
  EXPECT_FALSE(Editor().IsWindowVisible());
  EXPECT_EQ(owner_.Changes(), 2);
}

// Values are compared as numbers, so an edit that matches another item's value removes the edited
// item. Each removal is reported as a change.
TEST_F(ListBoxExTest, AValueThatIsNoNumberOrAlreadyThereRemovesTheEditedItem) {
  Edit(2, "1", VK_RETURN);
  EXPECT_EQ(Items(), "1|2.2u") << "47k edited to 1 is a duplicate";
  EXPECT_EQ(owner_.Changes(), 1) << "an item went";
  // "1000m" reads as 1 and matches item 0, so item 1 goes.
  Edit(1, "1000m", VK_RETURN);
  EXPECT_EQ(Items(), "1") << "1000m is the value 1 written differently";
  list_.AddString("2");
  // "ohm" reads as no number, so the added item 1 goes; an empty text removes item 0 the same way.
  Edit(1, "ohm", VK_RETURN);
  EXPECT_EQ(Items(), "1");
  Edit(0, "", VK_RETURN);
  EXPECT_EQ(Items(), "");
  EXPECT_EQ(owner_.Changes(), 4);
}

TEST_F(ListBoxExTest, DuplicatesWrittenDifferentlyAreFound) {
  list_.ResetContent();
  list_.AddString("1000");
  list_.AddString("2");
  // "1k" is compared with "1000" as the value 1000, so the edited item is dropped.
  Edit(1, "1k", VK_RETURN);
  EXPECT_EQ(Items(), "1000");
}

TEST_F(ListBoxExTest, EscapeRestoresTheItemAndCancelsAnAddition) {
  Edit(0, "", VK_ESCAPE);
  EXPECT_EQ(Items(), "1|2.2u|47k") << "an existing item is never deleted by Escape";
  Edit(1, "5", VK_ESCAPE);
  EXPECT_EQ(Items(), "1|2.2u|47k");
  // Index 3 is one past the last item, so this edit is a new item. Escape removes that new item
  // again, so the list is back to its three items.
  Edit(3, "", VK_ESCAPE);
  EXPECT_EQ(Items(), "1|2.2u|47k") << "an empty new item goes again";
  // An index well past the end also starts a new item, and Escape removes it even though text was
  // typed.
  Edit(99, "33", VK_ESCAPE);
  EXPECT_EQ(Items(), "1|2.2u|47k") << "a new item with a value goes too";
  EXPECT_EQ(owner_.Changes(), 0);
}

TEST_F(ListBoxExTest, NewItemsJoinWithAValueAndOtherwiseLeaveNoTrace) {
  // Space with no edit open appends an empty item and opens the editor on it.
  list_.SendMessage(WM_KEYDOWN, VK_SPACE);
  ASSERT_EQ(list_.GetEditingItem(), 3);
  EXPECT_EQ(Items(), "1|2.2u|47k|");
  Type("10meg");
  Key(VK_RETURN);
  EXPECT_EQ(Items(), "1|2.2u|47k|10meg");
  EXPECT_EQ(owner_.Changes(), 1);
  // Index 4 here is again one past the end. The empty item goes and reports nothing.
  Edit(4, "", VK_RETURN);
  // "2.2e-6" equals the existing "2.2u" as a number, so this new item goes as a duplicate and
  // reports nothing.
  Edit(4, "2.2e-6", VK_RETURN);
  EXPECT_EQ(Items(), "1|2.2u|47k|10meg") << "empty and duplicate new items go";
  EXPECT_EQ(owner_.Changes(), 1);
}

// With EndEditItem answering FALSE, neither clearing an item nor changing one alters the list or
// reports a change.
TEST_F(ListBoxExTest, ARefusingHookKeepsTheOldText) {
  list_.acceptEdits = FALSE;
  Edit(1, "", VK_RETURN);
  Edit(2, "5", VK_RETURN);
  EXPECT_EQ(Items(), "1|2.2u|47k");
  EXPECT_EQ(owner_.Changes(), 0);
}

TEST_F(ListBoxExTest, LosingTheFocusTakesTheTextUnlessItGoesToTheEditorItself) {
  list_.BeginEditItem(0);
  Type("3");
  IpcCtrlMsgInfo info;
  info.code = kIpcFocusLost;
  // A focus-lost record whose value is the editor's own handle means the focus went to the editor.
  // The list answers 0 and keeps the edit open.
  info.value = IpcHandle(Editor().m_hWnd);
  EXPECT_EQ(list_.SendMessage(CInPlaceEdit::s_nCtrlMsg, 0, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(list_.GetEditingItem(), 0);
  info.code = kIpcItemChanged;
  // kIpcItemChanged calls OnEditItemChange, counted by the hooked list, and is answered 0.
  EXPECT_EQ(list_.SendMessage(CInPlaceEdit::s_nCtrlMsg, 0, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(list_.changes, 1);
  // An unknown code is answered 1, and the edit stays open.
  info.code = 9;
  EXPECT_EQ(list_.SendMessage(CInPlaceEdit::s_nCtrlMsg, 0, reinterpret_cast<LPARAM>(&info)), 1);
  EXPECT_EQ(list_.GetEditingItem(), 0);
  // Taking the focus away for real commits the typed "3" and reports one change.
  owner_.SetFocus();
  EXPECT_EQ(list_.GetEditingItem(), -1);
  EXPECT_EQ(Items(), "3|2.2u|47k");
  EXPECT_EQ(owner_.Changes(), 1);
}

TEST_F(ListBoxExTest, KeysEditDeleteAndAppend) {
  // F2 edits the current item, and there is none before any item has been edited or selected.
  list_.SendMessage(WM_KEYDOWN, VK_F2);
  EXPECT_EQ(list_.GetEditingItem(), -1) << "no current item yet";
  list_.BeginEditItem(1);
  // Escape ends the edit but leaves item 1 current, so F2 and Delete act on it later.
  Key(VK_ESCAPE);
  EXPECT_EQ(list_.GetCurrentItem(), 1);
  list_.editable = FALSE;
  list_.SendMessage(WM_KEYDOWN, VK_F2);
  EXPECT_EQ(list_.GetEditingItem(), -1) << "the hook refuses";
  list_.editable = TRUE;
  list_.SendMessage(WM_KEYDOWN, VK_F2);
  EXPECT_EQ(list_.GetEditingItem(), 1);
  list_.SendMessage(WM_KEYDOWN, VK_SPACE);
  // Space and Delete are ignored while an edit is open.
  list_.SendMessage(WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(Items(), "1|2.2u|47k") << "nothing is added or deleted while an item is edited";
  Key(VK_ESCAPE);
  // Delete removes the current item, 1 ("2.2u").
  list_.SendMessage(WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(Items(), "1|47k");
  EXPECT_EQ(owner_.Changes(), 1);
  // The first Delete removes "47k" at index 1. The current index stays 1, past the end, so the
  // second Delete finds nothing.
  list_.SendMessage(WM_KEYDOWN, VK_DELETE);
  list_.SendMessage(WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(Items(), "1") << "the current item keeps its index";
  EXPECT_EQ(owner_.Changes(), 2) << "a Delete that finds no item changes nothing";
}

TEST_F(ListBoxExTest, AltArrowsReorderTheSelectedItem) {
  list_.SetCurSel(0);
  // Alt+Up on the first item does nothing. Alt+Right moves the selected item down, like Alt+Down,
  // and it keeps its data, 10.
  list_.SendMessage(WM_SYSKEYDOWN, VK_UP);
  EXPECT_EQ(Items(), "1|2.2u|47k");
  list_.SendMessage(WM_SYSKEYDOWN, VK_RIGHT);
  EXPECT_EQ(Items(), "2.2u|1|47k");
  EXPECT_EQ(list_.GetCurSel(), 1);
  EXPECT_EQ(list_.GetItemData(1), 10u);
  list_.SendMessage(WM_SYSKEYDOWN, VK_DOWN);
  // The second Alt+Down finds "1" already last and changes nothing, so only three moves are
  // reported.
  list_.SendMessage(WM_SYSKEYDOWN, VK_DOWN);
  EXPECT_EQ(Items(), "2.2u|47k|1");
  list_.SendMessage(WM_SYSKEYDOWN, VK_LEFT);
  EXPECT_EQ(Items(), "2.2u|1|47k");
  EXPECT_EQ(owner_.Changes(), 3);
  // With reordering off, Alt+arrows do nothing.
  list_.SetCanReorder(FALSE);
  list_.SendMessage(WM_SYSKEYDOWN, VK_UP);
  EXPECT_EQ(Items(), "2.2u|1|47k");
}

TEST_F(ListBoxExTest, DraggingIsRefusedWhileEditingOrWhenReorderingIsOff) {
  list_.BeginEditItem(0);
  // Drag is refused while an edit is open or reordering is off, and accepted otherwise.
  EXPECT_EQ(Drag(DL_BEGINDRAG, 0), 0);
  Key(VK_ESCAPE);
  list_.SetCanReorder(FALSE);
  EXPECT_EQ(Drag(DL_BEGINDRAG, 0), 0);
  list_.SetCanReorder(TRUE);
  EXPECT_EQ(Drag(DL_BEGINDRAG, 0), TRUE);
  // Dragging over item 2 puts the insertion mark before it and shows the mark's three inverted
  // rectangles.
  EXPECT_EQ(Drag(DL_DRAGGING, 2), DL_MOVECURSOR);
  EXPECT_EQ(list_.GetInsertMark(), 2);
  EXPECT_EQ(corvant::testing::OverlayOps(list_.m_hWnd).size(), 3u) << "the mark shows";
  list_.SetCurSel(0);
  // Dropping before item 2 moves the selected item 0 to index 1, removes the mark and reports one
  // change.
  Drag(DL_DROPPED, 2);
  EXPECT_EQ(Items(), "2.2u|1|47k");
  EXPECT_EQ(list_.GetInsertMark(), -1);
  EXPECT_TRUE(corvant::testing::OverlayOps(list_.m_hWnd).empty());
  EXPECT_EQ(owner_.Changes(), 1);
  // The same drop again leaves the order unchanged and reports nothing.
  Drag(DL_DROPPED, 2);
  EXPECT_EQ(Items(), "2.2u|1|47k") << "a drop in the item's own place";
  EXPECT_EQ(owner_.Changes(), 1);
  Drag(DL_DRAGGING, 1);
  // A cancelled drag clears the mark without moving anything.
  Drag(DL_CANCELDRAG, 1);
  EXPECT_EQ(list_.GetInsertMark(), -1);
}

TEST(ListBoxExInsertMark, IsABarWithAPostAtEachEnd) {
  CRect rects[3];
  CListBoxEx::InsertMarkRects(CRect(0, 40, 100, 60), rects);
  // For an item at (0,40,100,60): the bar runs 5 pixels in from each side, 2 pixels above and
  // below the top edge. Each post is 3 wide, outside the bar's ends, 6 pixels above and below the
  // top edge.
  EXPECT_EQ(rects[0], CRect(5, 38, 95, 42));
  EXPECT_EQ(rects[1], CRect(2, 34, 5, 46));
  EXPECT_EQ(rects[2], CRect(95, 34, 98, 46));
}

// A list made with its own styles: owner-drawn.
class CreatedListBoxExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateOwner(300, 300));
    // Created with style 0; the list adds its own styles, checked below.
    ASSERT_TRUE(list_.Create(0, CRect(10, 10, 210, 210), &owner_, kDragListId));
    list_.AddString("1");
    list_.AddString("2");
  }
  void TearDown() override {
    owner_.DestroyWindow();
    ProcessPending();
  }

  // Declared first, so the fixed text metrics are in force before the list is created and stay
  // until after it is destroyed.
  mfc::ScopedFixedTextMetrics metrics_{5, 9};
  CRecordingOwner owner_;
  CListBoxEx list_;
};

TEST_F(CreatedListBoxExTest, ItemsAreAsHighAsTheSystemFontsLines) {
  for (DWORD style : {LBS_OWNERDRAWFIXED, LBS_EXTENDEDSEL, LBS_HASSTRINGS, static_cast<DWORD>(WS_VSCROLL)}) {
    EXPECT_TRUE(list_.GetStyle() & style) << style;
  }
  // The item height follows the fixed metrics' line height, 9.
  EXPECT_EQ(list_.GetItemHeight(0), 9);
  ASSERT_NE(list_.GetEditor(), nullptr);
  // Space on a list of two items appends and edits item 2, and the editor becomes visible.
  list_.SendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(list_.GetEditingItem(), 2);
  EXPECT_TRUE(list_.GetEditor()->IsWindowVisible());
}

TEST_F(CreatedListBoxExTest, ItemsAreDrawnIndentedSelectedInTheCaptionColour) {
  CRecordingDC dc;
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_LISTBOX;
  item.itemID = 1;
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = ODS_SELECTED;
  item.hDC = dc.GetSafeHdc();
  // Item 1's row: the second 9-pixel line, 200 wide.
  item.rcItem = CRect(0, 9, 200, 18);
  list_.DrawItem(&item);
  using Kind = mfc::DrawOp::Kind;
  ASSERT_GE(dc.Ops().size(), 3u);
  // A selected item is filled in the active caption colour, and its text is drawn transparently in
  // the highlight text colour, 8 pixels in.
  EXPECT_EQ(dc.Ops()[0].kind, Kind::FillRect);
  EXPECT_EQ(dc.Ops()[0].fill.color, GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(dc.Texts(), std::vector<std::string>{"2"});
  for (const auto& op : dc.Ops()) {
    if (op.kind != Kind::Text) continue;
    EXPECT_EQ(op.origin.x, 8);
    EXPECT_EQ(op.state.textColor, GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(op.state.bkMode, TRANSPARENT);
  }
  // A selected item ends with a focus rectangle over its row; an unselected one is filled with the
  // window colour and gets none.
  EXPECT_EQ(dc.Ops().back().kind, Kind::FocusRect);
  EXPECT_EQ(dc.Ops().back().rect, CRect(0, 9, 200, 18));

  dc.ClearOps();
  item.itemState = 0;
  list_.DrawItem(&item);
  EXPECT_EQ(dc.Ops()[0].fill.color, GetSysColor(COLOR_WINDOW));
  EXPECT_NE(dc.Ops().back().kind, Kind::FocusRect);
  dc.ClearOps();
  // A focus-only action draws nothing.
  item.itemAction = ODA_FOCUS;
  list_.DrawItem(&item);
  EXPECT_TRUE(dc.Ops().empty());
}

TEST_F(CreatedListBoxExTest, TheInsertionMarkIsInvertedAndErasedByInvertingItAgain) {
  // A reference, so it shows the current overlay after each call.
  const auto& ops = corvant::testing::OverlayOps(list_.m_hWnd);
  // Drawing the mark before item 0 after item 1 leaves only the new mark's three rectangles,
  // because the old mark is inverted again first.
  for (int index : {1, 0}) {
    list_.DrawInsert(index);
    CRect item;
    list_.GetItemRect(index, &item);
    CRect rects[3];
    CListBoxEx::InsertMarkRects(item, rects);
    ASSERT_EQ(ops.size(), 3u) << "the mark before item " << index << " alone";
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ops[i].kind, mfc::DrawOp::Kind::InvertRect);
      EXPECT_EQ(ops[i].rect, rects[i]);
    }
  }
  // -1 erases the mark and leaves no overlay.
  list_.DrawInsert(-1);
  EXPECT_TRUE(ops.empty());
}

}  // namespace
}  // namespace corvant::core::testing
