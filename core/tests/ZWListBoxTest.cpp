/*
 * Tests the list box that refits its horizontal extent to its widest item after each add, insert,
 * delete or reset, and asks overridable Can hooks before each change. CGuardedList makes all hooks
 * refuse at once, and CListMessageCounter counts list-box messages that reach a window of another
 * kind. The free helpers are checked too: HorizontalExtentFor, GetListBoxMaxTextWidth and
 * UpdateListBoxHorizontalExtent. Text metrics are fixed at 5 pixels per character.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/controls/ListBoxExtent.h"
#include "core/controls/ZWListBox.h"
#include "core/tests/FrameworkTestSupport.h"
#include "core/tests/ListTestSupport.h"
#include "platform/mfc/TextMetrics.h"

namespace corvant::core::testing {
namespace {

// A list whose hooks refuse what the test says.
class CGuardedList : public CZWListBox {
 public:
  bool refuse = false;

  // Each hook allows its change unless refuse is set.
  bool CanAddString(const char*) override { return !refuse; }
  bool CanInsertString(int, const char*) override { return !refuse; }
  bool CanDeleteString(int) override { return !refuse; }
  bool CanResetContent() override { return !refuse; }
  bool CanDir(UINT, const char*) override { return !refuse; }
};

// Counts the list-box messages that reach a plain window.
class CListMessageCounter : public CWnd {
 public:
  int listMessages = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Counts messages from LB_ADDSTRING to LB_FINDSTRINGEXACT, then handles the message as usual.
    if (message >= LB_ADDSTRING && message <= LB_FINDSTRINGEXACT) ++listMessages;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Every character 5 pixels wide.
class ZWListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateOwner(300, 200));
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL, CRect(10, 10, 110, 110), &owner_, 5));
  }
  void TearDown() override {
    owner_.DestroyWindow();
    ProcessPending();
  }

  mfc::ScopedFixedTextMetrics metrics_{5, 10};
  CRecordingOwner owner_;
  CGuardedList list_;
};

TEST_F(ZWListBoxTest, TheExtentFollowsTheWidestItemThroughEveryChange) {
  EXPECT_EQ(list_.AddString("short"), 0);
  // "short" is 5 characters, so 25 pixels.
  EXPECT_EQ(list_.GetHorizontalExtent(), 25);
  list_.AddString(std::string(50, 'w').c_str());
  // 50 characters give 250, though the list is only 100 wide.
  EXPECT_EQ(list_.GetHorizontalExtent(), 250) << "an item longer than the list";
  EXPECT_EQ(list_.InsertString(0, "middle size"), 0);
  EXPECT_EQ(list_.GetHorizontalExtent(), 250);
  list_.DeleteString(2);
  // After the insert at 0, index 2 is the 50-character item; "middle size", 11 characters, gives
  // 55.
  EXPECT_EQ(list_.GetHorizontalExtent(), 55) << "the next widest";
  list_.ResetContent();
  EXPECT_EQ(list_.GetHorizontalExtent(), 0);
  // With automatic extent off, adding no longer changes the extent.
  list_.SetAutomaticExtent(false);
  list_.AddString(std::string(30, 'x').c_str());
  EXPECT_EQ(list_.GetHorizontalExtent(), 0);
}

TEST_F(ZWListBoxTest, RefusedChangesFailAndLeaveTheListAsItWas) {
  list_.AddString("one");
  list_.AddString("two");
  list_.refuse = true;
  // Refused adds and inserts return LB_ERR, while refused delete, reset and Dir return 0; the
  // items and the extent of 15 for three-character items stay.
  EXPECT_EQ(list_.AddString("three"), LB_ERR);
  EXPECT_EQ(list_.InsertString(0, "zero"), LB_ERR);
  EXPECT_EQ(list_.DeleteString(0), 0);
  EXPECT_EQ(list_.SendMessage(LB_RESETCONTENT), 0);
  EXPECT_EQ(list_.Dir(DDL_READWRITE, "*"), 0);
  EXPECT_EQ(ItemsOf(list_), "one|two");
  EXPECT_EQ(list_.GetHorizontalExtent(), 15);
  list_.refuse = false;
  // Index 9 is out of range, so the delete fails and the extent is left at 15.
  EXPECT_EQ(list_.DeleteString(9), LB_ERR) << "a failed change sets no extent";
  EXPECT_EQ(list_.GetHorizontalExtent(), 15);
}

TEST(ListBoxExtent, AddsWhatTheWindowHasBeyondItsClientAreaToAnyText) {
  // Window 120 wide with a client area 100 wide adds 20: 250 + 20 = 270; equal widths add nothing;
  // zero text stays 0.
  EXPECT_EQ(HorizontalExtentFor(250, CRect(0, 0, 120, 100), CRect(0, 0, 100, 96)), 270);
  EXPECT_EQ(HorizontalExtentFor(250, CRect(0, 0, 100, 100), CRect(0, 0, 100, 100)), 250);
  EXPECT_EQ(HorizontalExtentFor(0, CRect(0, 0, 120, 100), CRect(0, 0, 100, 96)), 0) << "no text, no range";
}

TEST_F(ZWListBoxTest, AnyListBoxCanBeFittedButNothingElse) {
  CListBox plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(120, 10, 220, 110), &owner_, 6));
  plain.AddString("abc");
  plain.AddString("abcdefg");
  // On a plain CListBox the widest item "abcdefg" is 7 x 5 = 35.
  EXPECT_EQ(GetListBoxMaxTextWidth(&plain), 35);
  UpdateListBoxHorizontalExtent(&plain);
  EXPECT_EQ(plain.GetHorizontalExtent(), 35);
  CListMessageCounter other;
  ASSERT_TRUE(other.Create(nullptr, "some text", WS_CHILD, CRect(0, 120, 50, 140), &owner_, 7));
  UpdateListBoxHorizontalExtent(&other);
  UpdateListBoxHorizontalExtent(nullptr);
  // Neither a window of another kind nor a null pointer gets a list-box message.
  EXPECT_EQ(other.listMessages, 0) << "a window that is no list box is left alone";
  EXPECT_EQ(GetListBoxMaxTextWidth(&other), 0);
}

}  // namespace
}  // namespace corvant::core::testing
