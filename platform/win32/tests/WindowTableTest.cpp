/*
 * Checks the window table behind the emulated window calls: parent and owner links, dialog ids,
 * child z-order, enumeration, handle lifetime, reparenting, and per-window styles, help ids,
 * properties and text. Each test builds TestWindow records, whose destructors remove those still
 * alive, and queries them through Win32-style functions.
 */
#include <gtest/gtest.h>

#include "platform/win32/Message.h"
#include "platform/win32/Thread.h"
#include "platform/win32/tests/TestWindow.h"

namespace corvant::testing {
namespace {

TEST(WindowTable, ChildrenKnowTheirParentAndIdsInZOrder) {
  TestWindow top;
  // Children are kept in creation order, so a comes first and b follows until SetChildZOrder moves
  // b.
  TestWindow a(top.hwnd, WS_CHILD, 10);
  TestWindow b(top.hwnd, WS_CHILD, 20);
  TestWindow grandchild(b.hwnd, WS_CHILD, 30);
  EXPECT_EQ(GetParent(a.hwnd), top.hwnd);
  EXPECT_EQ(GetDlgItem(top.hwnd, 20), b.hwnd);
  // GetDlgItem searches direct children only, so the grandchild's id 30 is not found from top.
  EXPECT_EQ(GetDlgItem(top.hwnd, 30), nullptr);
  EXPECT_EQ(GetDlgCtrlID(b.hwnd), 20);
  EXPECT_EQ(GetWindow(top.hwnd, GW_CHILD), a.hwnd);
  EXPECT_EQ(GetWindow(a.hwnd, GW_HWNDNEXT), b.hwnd);
  EXPECT_EQ(GetWindow(b.hwnd, GW_HWNDNEXT), nullptr);
  // IsChild follows the parent chain, so the grandchild counts for top through b; a is not on that
  // chain.
  EXPECT_TRUE(IsChild(top.hwnd, grandchild.hwnd));
  EXPECT_FALSE(IsChild(a.hwnd, grandchild.hwnd));

  platform::SetChildZOrder(b.hwnd, HWND_TOP);
  EXPECT_EQ(GetWindow(top.hwnd, GW_CHILD), b.hwnd);
  platform::SetChildZOrder(b.hwnd, HWND_BOTTOM);
  // GW_HWNDLAST from any sibling gives the last child of the same parent, here b after the move.
  EXPECT_EQ(GetWindow(a.hwnd, GW_HWNDLAST), b.hwnd);

  std::vector<HWND> seen;
  EnumChildWindows(
      top.hwnd,
      [](HWND hwnd, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  // Enumeration goes depth first in the current z-order: a, then b, then b's child.
  EXPECT_EQ(seen, (std::vector<HWND>{a.hwnd, b.hwnd, grandchild.hwnd}));
}

TEST(WindowTable, AnOwnedWindowIsNotAChildButGetParentReturnsItsOwner) {
  TestWindow owner;
  TestWindow popup(owner.hwnd, WS_POPUP);
  // With WS_POPUP the given parent becomes the owner: GetParent still returns it, but the owner
  // has no child.
  EXPECT_EQ(GetParent(popup.hwnd), owner.hwnd);
  EXPECT_EQ(GetWindow(popup.hwnd, GW_OWNER), owner.hwnd);
  EXPECT_EQ(GetWindow(owner.hwnd, GW_CHILD), nullptr);
  EXPECT_FALSE(IsChild(owner.hwnd, popup.hwnd));
}

TEST(WindowTable, RefusesAChildWithoutParentAndAParentThatIsNoWindow) {
  TestWindow orphan(nullptr, WS_CHILD);
  EXPECT_EQ(orphan.hwnd, nullptr);
  // The temporary is destroyed at the end of the statement, which leaves a handle to no window.
  HWND gone = TestWindow().hwnd;
  TestWindow stray(gone, WS_CHILD);
  EXPECT_EQ(stray.hwnd, nullptr);
  EXPECT_FALSE(IsWindow(nullptr));
  EXPECT_FALSE(IsWindow(HWND_BOTTOM));
}

TEST(WindowTable, HandlesAreNeverReused) {
  // first names a destroyed window, and the next window created still gets a different handle.
  HWND first = TestWindow().hwnd;
  TestWindow second;
  EXPECT_FALSE(IsWindow(first));
  EXPECT_NE(second.hwnd, first);
  // Sending to a destroyed handle returns 0.
  EXPECT_EQ(SendMessage(first, WM_USER, 0, 0), 0);
}

TEST(WindowTable, SetParentMovesAWindowBetweenParents) {
  TestWindow left;
  TestWindow right;
  TestWindow child(left.hwnd, WS_CHILD, 5);
  // SetParent returns the former parent, and from then on the id resolves only under the new
  // parent.
  EXPECT_EQ(SetParent(child.hwnd, right.hwnd), left.hwnd);
  EXPECT_EQ(GetDlgItem(left.hwnd, 5), nullptr);
  EXPECT_EQ(GetDlgItem(right.hwnd, 5), child.hwnd);
}

TEST(WindowTable, DestroyingAParentOrphansChildrenItDidNotDestroy) {
  auto parent = std::make_unique<TestWindow>();
  TestWindow child(parent->hwnd, WS_CHILD);
  parent.reset();
  // Destroying the parent left this child alive, with its parent link cleared to null.
  EXPECT_TRUE(IsWindow(child.hwnd));
  EXPECT_EQ(GetParent(child.hwnd), nullptr);
}

TEST(WindowTable, KeepsStylesTextHelpIdsAndProperties) {
  TestWindow window(nullptr, WS_CAPTION);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(window.hwnd, GWL_STYLE)), WS_CAPTION);
  SetWindowLong(window.hwnd, GWL_STYLE, static_cast<LONG>(WS_CAPTION | WS_VISIBLE));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(window.hwnd, GWL_STYLE)), WS_CAPTION | WS_VISIBLE);
  EXPECT_TRUE(SetWindowContextHelpId(window.hwnd, 4711));
  EXPECT_EQ(GetWindowContextHelpId(window.hwnd), 4711u);
  int value = 0;
  // The property holds the pointer as given; RemoveProp returns it and clears the entry.
  EXPECT_TRUE(SetProp(window.hwnd, "Thing", &value));
  EXPECT_EQ(GetProp(window.hwnd, "Thing"), &value);
  EXPECT_EQ(RemoveProp(window.hwnd, "Thing"), &value);
  EXPECT_EQ(GetProp(window.hwnd, "Thing"), nullptr);
  platform::SetStoredWindowText(window.hwnd, "caption");
  EXPECT_EQ(platform::GetStoredWindowText(window.hwnd), "caption");
  // The window belongs to the thread that created it.
  EXPECT_EQ(GetWindowThreadProcessId(window.hwnd, nullptr), GetCurrentThreadId());
}

}  // namespace
}  // namespace corvant::testing
