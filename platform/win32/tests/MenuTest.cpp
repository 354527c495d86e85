/*
 * Checks the Win32-style menu handles, which keep each item's command id, text, state flags and
 * submenu. TrackPopupMenu does not draw anything. It turns the menu into a PopupMenuRequest tree
 * and asks the interaction service for a choice. MenuPicker records that request and returns a
 * preset answer, and the tests rely on a constructed MenuPicker being the service TrackPopupMenu
 * asks.
 */
#include <gtest/gtest.h>

#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/Menu.h"

namespace corvant::testing {
namespace {

// Keeps the last request in shown and returns answer as the chosen command id.
class MenuPicker : public ScriptedInteraction {
 public:
  UINT PopupMenu(const platform::PopupMenuRequest& request) override {
    shown = request;
    return answer;
  }
  platform::PopupMenuRequest shown;
  UINT answer = 0;
};

TEST(Menu, ItemsKeepTheirCommandsTextsAndStates) {
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(menu, MF_STRING, 10, "&Open"));
  ASSERT_TRUE(AppendMenu(menu, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenu(menu, MF_STRING | MF_GRAYED | MF_CHECKED, 11, "&Close"));
  ASSERT_TRUE(AppendMenu(sub, MF_STRING, 20, "Inner"));
  ASSERT_TRUE(AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More"));
  EXPECT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(GetMenuItemID(menu, 0), 10u);
  // A separator has id 0. A submenu entry has no command of its own, so it gives (UINT)-1, the
  // same as a position past the end.
  EXPECT_EQ(GetMenuItemID(menu, 1), 0u);
  EXPECT_EQ(GetMenuItemID(menu, 3), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuItemID(menu, 9), static_cast<UINT>(-1));
  // The reported state holds only the flag bits: MF_STRING is 0, so an item with no flags reads as
  // MF_STRING.
  EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), MF_GRAYED | MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), MF_SEPARATOR);
  // A search by command also reaches into submenus: 20 lives in sub, not in menu.
  EXPECT_EQ(GetMenuState(menu, 20, MF_BYCOMMAND), MF_STRING);
  EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND), static_cast<UINT>(-1));
  char text[4];
  // At most size-1 chars are copied and the count is returned, so a 4-byte buffer gets "&Op" and
  // 3.
  EXPECT_EQ(GetMenuString(menu, 10, text, sizeof text, MF_BYCOMMAND), 3);
  EXPECT_STREQ(text, "&Op");
  // Returns the previous enable state and changes only the enable bits, so MF_CHECKED stays.
  EXPECT_EQ(EnableMenuItem(menu, 11, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(GetSubMenu(menu, 3), sub);
  EXPECT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  // Destroying a menu also destroys its submenus, and the dead handle then fails every call.
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_EQ(GetMenuItemCount(menu), -1);
  EXPECT_FALSE(AppendMenu(menu, MF_STRING, 1, "gone"));
}

TEST(Menu, APopupMenuAsksTheServiceAndReturnsTheChoice) {
  MenuPicker picker;
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 7, "Seven");
  AppendMenu(menu, MF_STRING | MF_DISABLED, 8, "Eight");
  picker.answer = 7;
  // With TPM_RETURNCMD the picker's answer comes back as the command id. The request carries every
  // item, marks MF_DISABLED items as not enabled, and gives the position as x, y.
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 3, 4, 0, nullptr, nullptr), 7);
  ASSERT_EQ(picker.shown.items.size(), 2u);
  EXPECT_EQ(picker.shown.items[1].text, "Eight");
  EXPECT_FALSE(picker.shown.items[1].enabled);
  EXPECT_EQ(picker.shown.at.x, 3);
  picker.answer = 0;
  // Without TPM_RETURNCMD the result is a BOOL, and an answer of 0 (nothing chosen) reads as
  // FALSE.
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, nullptr, nullptr));
  DestroyMenu(menu);
}

TEST(Menu, APopupMenuShowsItsSubMenusWhoseItemsCanBeChosen) {
  MenuPicker picker;
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING | MF_CHECKED, 21, "&Inner");
  AppendMenu(sub, MF_STRING | MF_GRAYED, 22, "&Other");
  AppendMenu(menu, MF_STRING, 7, "Seven");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More");
  picker.answer = 21;
  // A command chosen from a submenu is returned as it is, with no extra mapping.
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 21);
  ASSERT_EQ(picker.shown.items.size(), 2u);
  const platform::PopupMenuItem& more = picker.shown.items[1];
  // The submenu entry appears with id 0 and its own items nested below it, each keeping its
  // checked and enabled state.
  EXPECT_EQ(more.id, 0u);
  EXPECT_EQ(more.text, "&More");
  ASSERT_EQ(more.items.size(), 2u);
  EXPECT_EQ(more.items[0].id, 21u);
  EXPECT_TRUE(more.items[0].checked);
  EXPECT_FALSE(more.items[1].enabled);
  EXPECT_TRUE(picker.shown.items[0].items.empty());
  DestroyMenu(menu);
}

}  // namespace
}  // namespace corvant::testing
