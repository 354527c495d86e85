/*
 * Checks the button strip that sits above a list box: four buttons (New, Delete, Move Up, Move
 * Down) packed against its right end, their tooltips, hit testing, mouse states, drawing, and what
 * each button does to its list. The fixture turns a plain list box into a CListBoxEx that reports
 * changes to a recording owner. It then creates the strip and links it to that list, so button
 * actions show up in the list's items and in the owner's change count. Mouse input is sent to the
 * strip as messages with client coordinates.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <string>

#include "core/controls/ListBoxExBuddy.h"
#include "core/tests/FrameworkTestSupport.h"
#include "core/tests/ListTestSupport.h"

namespace corvant::core::testing {
namespace {

// Control IDs for the list and the strip inside the owner.
constexpr UINT kListId = 1004;
constexpr UINT kStripId = 1009;

// The sweep-values dialog's arrangement: the list over its list box, the
// strip over the button above it, told which list it serves.
class ListBoxExBuddyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateOwner(300, 300));
    CListBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(10, 40, 210, 240), &owner_, kListId));
    for (const char* value : {"1", "2", "3"}) plain.AddString(value);
    // The plain list box is taken over by subclassing, as in the dialog, so the three items added
    // first stay in the list.
    ASSERT_TRUE(list_.SubclassWindow(plain.m_hWnd));
    // Change notifications from the list go to owner_, where Changes counts them.
    list_.SetNotifyWindow(&owner_);
    ASSERT_TRUE(strip_.Create(nullptr, "Discrete Points:", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 30), &owner_,
                              kStripId));
    // Links the strip to the list, so New, Delete, Move Up and Move Down act on list_.
    strip_.SetListBox(&list_);
  }
  void TearDown() override {
    owner_.DestroyWindow();
    ProcessPending();
  }

  // Sends a mouse message with the point packed into lParam, in the strip's client coordinates.
  void Mouse(UINT message, CPoint point) { strip_.SendMessage(message, 0, MAKELPARAM(point.x, point.y)); }
  // A press and release at the centre of one button, which is a full click.
  void Click(int button) {
    const CPoint centre = strip_.GetButtonRect(button).CenterPoint();
    Mouse(WM_LBUTTONDOWN, centre);
    Mouse(WM_LBUTTONUP, centre);
  }
  // Forces full alpha so a grabbed pixel compares equal to a qRgb colour, which always has alpha
  // 255.
  QRgb Pixel(const QImage& image, int x, int y) const { return image.pixel(x, y) | 0xFF000000u; }

  CRecordingOwner owner_;
  CListBoxEx list_;
  CListBoxExBuddy strip_;
};

TEST_F(ListBoxExBuddyTest, ButtonsFillTheRightEndEdgeToEdgeAndCentredInTheHeight) {
  for (int button = 0; button < 4; ++button) {
    // Each button is 22 by 20. The strip is 200 wide, so the four buttons (88 pixels) start at 200
    // - 88 = 112. The strip is 20 high, so the top is 0.
    EXPECT_EQ(strip_.GetButtonRect(button), CRect(112 + 22 * button, 0, 134 + 22 * button, 20)) << button;
  }
  strip_.MoveWindow(10, 10, 150, 30);
  for (int button = 0; button < 4; ++button) {
    // After resizing to 150 by 30, the buttons start at 150 - 88 = 62 and are centred vertically
    // at (30 - 20) / 2 = 5.
    EXPECT_EQ(strip_.GetButtonRect(button), CRect(62 + 22 * button, 5, 84 + 22 * button, 25)) << button;
  }
  // The static form works on any rectangle: 88 wide leaves no room, so New starts at 0. A height
  // of 21 gives a top of (21 - 20) / 2 = 0 by integer division.
  EXPECT_EQ(CListBoxExBuddy::ButtonRect(CRect(0, 0, 88, 21), CListBoxExBuddy::kNewButton), CRect(0, 0, 22, 20));
}

TEST_F(ListBoxExBuddyTest, HitTestsFindTheButtonUnderThePoint) {
  struct {
    CPoint point;
    int button;
  } const cases[] = {
      {CPoint(112, 0), CListBoxExBuddy::kNewButton},   {CPoint(133, 19), CListBoxExBuddy::kNewButton},
      {CPoint(134, 10), CListBoxExBuddy::kDeleteButton}, {CPoint(160, 10), CListBoxExBuddy::kMoveUpButton},
      {CPoint(199, 10), CListBoxExBuddy::kMoveDownButton}, {CPoint(111, 10), CListBoxExBuddy::kNoButton},
      {CPoint(150, 20), CListBoxExBuddy::kNoButton},   {CPoint(5, 5), CListBoxExBuddy::kNoButton},
  };
  // The right and bottom edges are exclusive: (133,19) is still in New, x = 134 starts Delete, and
  // y = 20 is below every button.
  for (const auto& c : cases) EXPECT_EQ(strip_.HitTestButton(c.point), c.button) << c.point.x << "," << c.point.y;
}

TEST_F(ListBoxExBuddyTest, EachButtonHasItsTooltipOverItsRectangle) {
  const char* const texts[] = {"New", "Delete", "Move Up", "Move Down"};
  CToolTipCtrl& tips = strip_.GetToolTip();
  ASSERT_NE(tips.m_hWnd, nullptr);
  // One tool for each button.
  EXPECT_EQ(tips.GetToolCount(), 4);
  strip_.MoveWindow(10, 10, 150, 30);
  for (int button = 0; button < 4; ++button) {
    CString text;
    // Tool IDs are the button index plus one.
    tips.GetText(text, &strip_, static_cast<UINT_PTR>(button + 1));
    EXPECT_EQ(text, texts[button]);
    EXPECT_EQ(tips.TipAt(strip_.m_hWnd, strip_.GetButtonRect(button).CenterPoint()), texts[button]);
  }
  // A point left of the buttons has no tip.
  EXPECT_EQ(tips.TipAt(strip_.m_hWnd, POINT{5, 5}), "");
}

TEST_F(ListBoxExBuddyTest, TheMouseMakesButtonsHotPressedAndActOnRelease) {
  // x = 140 falls in Delete (134 to 156); (5,5) is on no button.
  Mouse(WM_MOUSEMOVE, CPoint(140, 10));
  EXPECT_EQ(strip_.GetHotButton(), CListBoxExBuddy::kDeleteButton);
  Mouse(WM_MOUSEMOVE, CPoint(5, 5));
  EXPECT_EQ(strip_.GetHotButton(), CListBoxExBuddy::kNoButton);
  list_.SetCurSel(0);
  // Pressing a button captures the mouse, so the release reaches the strip wherever it happens.
  Mouse(WM_LBUTTONDOWN, CPoint(140, 10));
  EXPECT_TRUE(strip_.IsPressed());
  EXPECT_EQ(CWnd::GetCapture(), &strip_);
  // While pressed, the pressed button stays hot even with the cursor over Move Up.
  Mouse(WM_MOUSEMOVE, CPoint(170, 10));
  EXPECT_EQ(strip_.GetHotButton(), CListBoxExBuddy::kDeleteButton) << "the pressed button stays hot";
  // A release away from the pressed button does nothing. Capture is released and the button under
  // the cursor becomes hot.
  Mouse(WM_LBUTTONUP, CPoint(170, 10));
  EXPECT_EQ(ItemsOf(list_), "1|2|3") << "released over another button: nothing";
  EXPECT_FALSE(strip_.IsPressed());
  EXPECT_EQ(strip_.GetHotButton(), CListBoxExBuddy::kMoveUpButton);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // A full click on Delete with item 0 selected removes "1" and reports one change.
  Click(CListBoxExBuddy::kDeleteButton);
  EXPECT_EQ(ItemsOf(list_), "2|3");
  EXPECT_EQ(owner_.Changes(), 1);
}

TEST_F(ListBoxExBuddyTest, ButtonsChangeTheListAndReportRealChangesOnly) {
  // Actions act on the selected item, and there is none yet.
  strip_.DoButtonAction(CListBoxExBuddy::kDeleteButton);
  EXPECT_EQ(ItemsOf(list_), "1|2|3") << "nothing is selected";
  list_.SetCurSel(0);
  // Move Up on the first item moves nothing, so no change is reported.
  strip_.DoButtonAction(CListBoxExBuddy::kMoveUpButton);
  EXPECT_EQ(owner_.Changes(), 0);
  strip_.DoButtonAction(CListBoxExBuddy::kMoveDownButton);
  EXPECT_EQ(ItemsOf(list_), "2|1|3");
  EXPECT_EQ(owner_.Changes(), 1);
  list_.SetCurSel(2);
  // Index 2 is the last item.
  strip_.DoButtonAction(CListBoxExBuddy::kMoveDownButton);
  EXPECT_EQ(ItemsOf(list_), "2|1|3");
  EXPECT_EQ(owner_.Changes(), 1) << "Move Down on the last item changes nothing";
  // Move Up from index 2 swaps "1" with "3", which is the second real change.
  strip_.DoButtonAction(CListBoxExBuddy::kMoveUpButton);
  EXPECT_EQ(ItemsOf(list_), "2|3|1");
  EXPECT_EQ(owner_.Changes(), 2);

  // New appends an empty item at index 3 and starts editing it.
  strip_.DoButtonAction(CListBoxExBuddy::kNewButton);
  EXPECT_EQ(list_.GetEditingItem(), 3);
  strip_.DoButtonAction(CListBoxExBuddy::kDeleteButton);
  EXPECT_EQ(ItemsOf(list_), "2|3|1|") << "the buttons wait while an item is edited";
  list_.GetEditor()->SetWindowText("4");
  // Finishing the edit stores the typed "4". The owner hears of it when the edit ends, not when
  // the item was added.
  list_.FinishEditItem(FALSE);
  EXPECT_EQ(ItemsOf(list_), "2|3|1|4");
  EXPECT_EQ(owner_.Changes(), 3) << "the edit's end tells the owner";
}

TEST_F(ListBoxExBuddyTest, PressingAButtonEndsAnOpenEditFirst) {
  list_.BeginEditItem(1);
  list_.GetEditor()->SetWindowText("7");
  // The click first commits "7" into item 1, which counts as a change. Move Up then moves it to
  // the top, the second change.
  Click(CListBoxExBuddy::kMoveUpButton);
  EXPECT_EQ(list_.GetEditingItem(), -1);
  EXPECT_EQ(ItemsOf(list_), "7|1|3") << "the edit was taken, then the item moved";
  EXPECT_EQ(owner_.Changes(), 2);
}

TEST_F(ListBoxExBuddyTest, FacesAndEdgesLandOnTheButtonRectangles) {
  // The tests on colours below need the button images to be loaded.
  ASSERT_TRUE(strip_.HasButtonFaces());
  const CRect remove = strip_.GetButtonRect(CListBoxExBuddy::kDeleteButton);
  QImage image = strip_.GetWidget()->grab().toImage();
  const QRgb darkRed = qRgb(128, 0, 0);
  const QRgb face = qRgb(GetRValue(GetSysColor(COLOR_3DFACE)), GetGValue(GetSysColor(COLOR_3DFACE)),
                         GetBValue(GetSysColor(COLOR_3DFACE)));
  // Offsets 11 and 9 inside Delete's 22 by 20 rectangle land on the middle of its glyph.
  EXPECT_EQ(Pixel(image, remove.left + 11, remove.top + 9), darkRed) << "the centre of the cross";
  EXPECT_EQ(Pixel(image, remove.left + 1, remove.top + 1), face) << "light grey shows as the face colour";
  // Delete's left edge shows the face colour while no button is hot.
  EXPECT_EQ(Pixel(image, remove.left, remove.top + 10), face) << "no edge while no button is hot";

  // Hovering raises the button: white on the left, grey on the right. Pressing reverses the two
  // colours.
  Mouse(WM_MOUSEMOVE, remove.CenterPoint());
  image = strip_.GetWidget()->grab().toImage();
  EXPECT_EQ(Pixel(image, remove.left, remove.top + 10), qRgb(255, 255, 255)) << "a hot button is raised";
  EXPECT_EQ(Pixel(image, remove.right - 1, remove.top + 10), qRgb(128, 128, 128));
  Mouse(WM_LBUTTONDOWN, remove.CenterPoint());
  image = strip_.GetWidget()->grab().toImage();
  EXPECT_EQ(Pixel(image, remove.left, remove.top + 10), qRgb(128, 128, 128)) << "a pressed button is sunken";
  EXPECT_EQ(Pixel(image, remove.right - 1, remove.top + 10), qRgb(255, 255, 255));
  // Releasing away from every button ends the press without acting on the list.
  Mouse(WM_LBUTTONUP, CPoint(5, 5));
}

// A strip made by subclassing an existing window gets the same layout and tooltips as one it
// created itself.
TEST(ListBoxExBuddy, TakingOverAWindowLaysOutItsButtonsAndTooltips) {
  CRecordingOwner owner;
  ASSERT_TRUE(owner.CreateOwner(200, 100));
  CWnd button;
  ASSERT_TRUE(button.Create(nullptr, "Discrete Points:", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 30), &owner, 9));
  CListBoxExBuddy strip;
  ASSERT_TRUE(strip.SubclassWindow(button.m_hWnd));
  // 120 - 88 = 32 for the left edge, and (30 - 20) / 2 = 5 for the top.
  EXPECT_EQ(strip.GetButtonRect(CListBoxExBuddy::kNewButton), CRect(32, 5, 54, 25));
  EXPECT_EQ(strip.GetToolTip().GetToolCount(), 4);
  // No list is linked to this strip; the call only has to return.
  strip.DoButtonAction(CListBoxExBuddy::kDeleteButton);
  owner.DestroyWindow();
  ProcessPending();
}

}  // namespace
}  // namespace corvant::core::testing
