/*
 * Tests the text menu format that ParseMenuText reads and the CMenu wrapper built on menu handles.
 * The parser turns indented lines into popups and items, and on bad input returns null with an
 * error message naming the line. Other tests load a menu from the program's resources, insert and
 * remove items by position or command, and check that FromHandle gives back the owning CMenu or a
 * shared temporary for a handle that has none.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/Menu.h"
#include "platform/mfc/MenuResource.h"

namespace corvant::mfc {
namespace {

// Reads an item's text by command id or by position, depending on flags, through a CMenu looked up
// from the raw handle.
std::string TextOf(HMENU menu, UINT item, UINT flags) {
  CString text;
  CMenu::FromHandle(menu)->GetMenuString(item, text, flags);
  return text.str();
}

TEST(MenuResource, NestsItemsByIndentationWithTheirStates) {
  std::string error;
  // Two spaces of indentation put a line under the popup above it. The C literal holds a backslash
  // and t, which the parser turns into a real tab, as the expected text shows.
  HMENU menu = ParseMenuText(
      "# a comment\n"
      "popup \"&File\"\n"
      "  item 57601 \"&Open...\\tCtrl+O\"\n"
      "  separator\n"
      "  popup \"&Recent\"\n"
      "    item 100 \"One\" grayed\n"
      "  item 57665 \"E&xit\" checked\n"
      "item 200 \"&Help\"\n",
      &error);
  ASSERT_NE(menu, nullptr) << error;
  // The comment line adds nothing, so the top level has only the File popup and the Help item.
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(TextOf(menu, 0, MF_BYPOSITION), "&File");
  // Open, the separator, the Recent popup and Exit.
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(TextOf(file, 57601, MF_BYCOMMAND), "&Open...\tCtrl+O");
  EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
  // Item 100 lies in the Recent sub-menu, yet a lookup by command on File finds it, so such
  // lookups search nested popups.
  EXPECT_TRUE(GetMenuState(file, 100, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(file, 57665, MF_BYCOMMAND) & MF_CHECKED);
  // The second top-level entry is a plain item with id 200, not a popup.
  EXPECT_EQ(GetMenuItemID(menu, 1), 200u);
  DestroyMenu(menu);
}

TEST(MenuResource, RefusesMalformedTextWithTheLine) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"popup \"File\"\n", "the last popup has no items"},
      {"popup \"File\"\nitem 1 \"a\"\n", "line 2: a popup needs items indented under it"},
      {"item 1 \"a\"\n   item 2 \"b\"\n", "line 2: indentation does not match an open menu"},
      {"item x \"a\"\n", "line 1: item needs an id and a quoted text"},
      {"item 1 \"a\" bold\n", "line 1: unknown item state bold"},
      {"menu \"a\"\n", "line 1: unknown keyword menu"},
  };
  // Each malformed text must give null and exactly its message; line numbers count from 1.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ParseMenuText(c.text, &error), nullptr) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
}

TEST(MenuResource, LoadsTheMainWindowMenuFromTheResources) {
  CMenu menu;
  // Resource 128 holds the main window's menu, whose File menu starts with command 57601.
  ASSERT_TRUE(menu.LoadMenu(128));
  EXPECT_GT(menu.GetMenuItemCount(), 0u);
  CMenu* file = menu.GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetMenuItemID(0), 57601u);
  // No menu resource 1 exists, so the load returns null.
  EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(1)), nullptr);
}

TEST(CMenu, InsertsAndRemovesItemsByPositionAndCommand) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 1, "one");
  menu.AppendMenu(MF_STRING, 3, "three");
  EXPECT_TRUE(menu.InsertMenu(1, MF_BYPOSITION | MF_STRING, 2, "two"));
  // MF_BYCOMMAND inserts before the item with command 1, so zero lands at the front.
  EXPECT_TRUE(menu.InsertMenu(1, MF_BYCOMMAND | MF_STRING, 0, "zero"));
  // A position past the end appends.
  EXPECT_TRUE(menu.InsertMenu(99, MF_BYPOSITION | MF_STRING, 4, "four"));
  // No item has command 42, so the insert fails and the count stays at 5.
  EXPECT_FALSE(menu.InsertMenu(42, MF_BYCOMMAND | MF_STRING, 5, "none"));
  ASSERT_EQ(menu.GetMenuItemCount(), 5u);
  const UINT order[] = {0, 1, 2, 3, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(menu.GetMenuItemID(i), order[i]);

  // A removed sub-menu lives on; a deleted one goes.
  HMENU sub = CreatePopupMenu();
  HMENU other = CreatePopupMenu();
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "sub");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(other), "other");
  // Removing detaches sub without destroying it, and other moves up to position 5.
  EXPECT_TRUE(menu.RemoveMenu(5, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(sub));
  EXPECT_TRUE(menu.DeleteMenu(5, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(other));
  // A removed sub-menu is no longer owned by the menu, so the test has to destroy it.
  DestroyMenu(sub);
}

TEST(CMenu, FromHandleFindsTheHolderAndLendsTemporariesThatDestroyNothing) {
  CMenu held;
  ASSERT_TRUE(held.CreateMenu());
  // A handle that a CMenu holds maps back to that very object.
  EXPECT_EQ(CMenu::FromHandle(held.m_hMenu), &held);
  HMENU loose = CreatePopupMenu();
  CMenu* temporary = CMenu::FromHandle(loose);
  ASSERT_NE(temporary, nullptr);
  EXPECT_NE(temporary, &held);
  // Repeated look-ups of the same loose handle return the same temporary.
  EXPECT_EQ(CMenu::FromHandle(loose), temporary);
  EXPECT_EQ(CMenu::FromHandle(nullptr), nullptr);
  DestroyMenu(loose);
  // The next look-up lets the temporary of the gone menu go, without touching any menu.
  HMENU next = CreatePopupMenu();
  EXPECT_NE(CMenu::FromHandle(next), nullptr);
  EXPECT_TRUE(IsMenu(held.m_hMenu));
  EXPECT_TRUE(IsMenu(next));
  DestroyMenu(next);
}

}  // namespace
}  // namespace corvant::mfc
