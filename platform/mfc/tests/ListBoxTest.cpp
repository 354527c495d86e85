/*
 * Tests the list box wrapper, which sits on a Qt list widget, against the behaviour of a
 * Win32-style list. Each test creates a fresh visible popup as parent in SetUp, places the list in
 * it at the same rectangle and destroys the parent in TearDown. CRecordingList overrides the
 * owner-draw hooks and the left-button handler, so tests can check what the list asks of it and
 * what it paints. Other tests read the Qt widget directly, for scroll ranges and for sending raw
 * mouse events.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/mfc/DC.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/ListBox.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"

namespace {

// One DrawItem call as the list made it: the item index, its ODS_ state bits, its rectangle and
// the font selected in the device context at that moment.
struct DrawnItem {
  UINT id;
  UINT state;
  CRect rect;
  CFont* font;
};

// An owner-drawn list that records what it is asked, and paints each item in
// one colour, the selected ones in another.
class CRecordingList : public CListBox {
 public:
  // Counts MeasureItem calls; with a fixed owner-draw style it is checked to be exactly one.
  int measured = 0;
  // Every DrawItem call in order; repaints can add more than one entry per item.
  std::vector<DrawnItem> drawn;
  // Points passed to OnLButtonDown, kept so that the coordinate conversion from the Qt viewport
  // can be checked.
  std::vector<CPoint> clicks;

  // Every item is 17 high, so the item rectangles must stack in steps of 17.
  void MeasureItem(LPMEASUREITEMSTRUCT item) override {
    ++measured;
    item->itemHeight = 17;
  }
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    // The font is read from the drawing context, not from the list, so the test can tell whether
    // the context was given the list's font.
    drawn.push_back({item->itemID, item->itemState, item->rcItem, CDC::FromHandle(item->hDC)->GetCurrentFont()});
    const COLORREF colour = (item->itemState & ODS_SELECTED) ? RGB(200, 0, 0) : RGB(0, 0, 200);
    // Solid fills make the item's state visible in the grabbed image: red where selected, blue
    // otherwise.
    CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, colour);
  }

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
    clicks.push_back(point);
    // Passes the click on so the default handling still selects the item under the point.
    CListBox::OnLButtonDown(nFlags, point);
  }
  DECLARE_MESSAGE_MAP()
};

// Routes WM_LBUTTONDOWN to the recording handler; without this entry OnLButtonDown would not be
// called.
BEGIN_MESSAGE_MAP(CRecordingList, CListBox)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::testing::TestApplication();
    // A visible 300 by 200 popup with no owner, used as the parent of every list in the test.
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    // Destroying the parent also takes down the list created in it before the list object goes out
    // of scope.
    parent_.DestroyWindow();
    corvant::testing::ProcessPending();
  }

  BOOL CreateList(CListBox& list, DWORD style) {
    // Each list is 150 by 140 at (10, 10) in the parent, with control id 7; the caller adds its
    // own style bits.
    return list.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 160, 150), &parent_, 7);
  }

  CWnd parent_;
};

TEST_F(ListBoxTest, OwnerDrawnListsMeasureAndDrawThroughTheirOwnHooks) {
  CRecordingList list;
  ASSERT_TRUE(CreateList(list, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_BORDER));
  EXPECT_EQ(list.measured, 1) << "the parent's default handling hands WM_MEASUREITEM back once, at creation";
  EXPECT_EQ(list.GetItemHeight(0), 17);
  for (const char* text : {"a", "b", "c"}) list.AddString(text);
  list.SetCurSel(1);
  CFont font;
  font.CreatePointFont(90, "Tahoma");
  // The font is set after the items exist, so the later drawing must pick up the new font and not
  // one chosen at creation.
  list.SetFont(&font);

  CRect first;
  CRect second;
  ASSERT_NE(list.GetItemRect(0, &first), LB_ERR);
  ASSERT_NE(list.GetItemRect(1, &second), LB_ERR);
  EXPECT_EQ(first.Height(), 17);
  // Fixed-height items stack with no gap: item 1 starts where item 0 ends, 17 lower.
  EXPECT_EQ(second.top, first.bottom);
  EXPECT_EQ(second.left, first.left);
  // Only indices 0 to 2 exist, so index 3 is out of range and reports LB_ERR.
  EXPECT_EQ(list.GetItemRect(3, &first), LB_ERR);

  // Grabbing the widget forces a paint, which is what calls DrawItem for each visible item.
  const QImage image = list.GetWidget()->grab().toImage();
  ASSERT_GE(list.drawn.size(), 3u);
  for (const DrawnItem& item : list.drawn) {
    CRect expected;
    list.GetItemRect(static_cast<int>(item.id), &expected);
    EXPECT_EQ(item.rect, expected) << "items are drawn in the list's client coordinates";
    // SetCurSel(1) made only the second item selected, so only its draw call carries ODS_SELECTED.
    EXPECT_EQ((item.state & ODS_SELECTED) != 0, item.id == 1u);
    EXPECT_EQ(item.font, &font) << "the context holds the list's font";
  }
  const CPoint inSecond = second.CenterPoint();
  // The centre of the selected item must hold the red fill DrawItem used for ODS_SELECTED.
  EXPECT_EQ(image.pixel(inSecond.x, inSecond.y), qRgb(200, 0, 0));
}

TEST_F(ListBoxTest, HorizontalExtentIsTheSidewaysScrollRange) {
  CListBox list;
  ASSERT_TRUE(CreateList(list, WS_HSCROLL));
  list.AddString("an item far longer than the list is wide, so that only the extent lets it scroll");
  auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(list.GetHorizontalExtent(), 0);
  EXPECT_EQ(widget->horizontalScrollBar()->maximum(), 0) << "without an extent the list does not scroll sideways";
  list.SetHorizontalExtent(500);
  EXPECT_EQ(list.GetHorizontalExtent(), 500);
  // The Qt maximum is the extent less what the viewport already shows; a viewport 140 wide would
  // give 500 - 140 = 360.
  EXPECT_EQ(widget->horizontalScrollBar()->maximum(), 500 - widget->viewport()->width());
  CRect item;
  list.GetItemRect(0, &item);
  EXPECT_EQ(item.Width(), 500) << "an item is as wide as the extent when that is wider than the list";
  // Setting the extent back to zero removes the sideways range again.
  list.SetHorizontalExtent(0);
  EXPECT_EQ(widget->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ListBoxTest, DirListsMatchingFilesAndFoldersOfTheSpecification) {
  corvant::testing::TempDir temp;
  const std::filesystem::path folder = temp / "dir";
  std::filesystem::create_directories(folder / "sub");
  // Four files: two that match *.txt with different case, one that does not match, and one hidden
  // name starting with a dot.
  for (const char* name : {"b.TXT", "a.txt", "c.dat", ".hidden.txt"}) temp.WriteFile(std::filesystem::path("dir") / name, "x");
  CListBox list;
  ASSERT_TRUE(CreateList(list, 0));
  const std::string spec = (folder / "*.txt").string();
  // Two names are added, at indices 0 and 1, so Dir returns 1.
  EXPECT_EQ(list.Dir(DDL_READWRITE, spec.c_str()), 1) << "the index of the last name added";
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    names.push_back(text.str());
  }
  // The extension matches without regard to case, names come out sorted, and the dot-named file is
  // left out.
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.TXT"}));
  list.ResetContent();
  // With DDL_EXCLUSIVE and DDL_DIRECTORY only folders are listed, and the folder is listed
  // although its name does not match *.txt; one name gives index 0.
  EXPECT_EQ(list.Dir(DDL_DIRECTORY | DDL_EXCLUSIVE, spec.c_str()), 0);
  CString text;
  list.GetText(0, text);
  // Folders are shown with their name in square brackets.
  EXPECT_EQ(text, "[sub]");
  // A specification in a folder that does not exist gives LB_ERR, not an empty list.
  EXPECT_EQ(list.Dir(DDL_READWRITE, (folder / "missing" / "*.txt").string().c_str()), LB_ERR);
}

TEST_F(ListBoxTest, ClicksOnTheItemsArriveAsMessagesInClientCoordinates) {
  CRecordingList list;
  ASSERT_TRUE(CreateList(list, LBS_NOTIFY | WS_BORDER));
  list.AddString("first");
  list.AddString("second");
  auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
  ASSERT_NE(widget, nullptr);
  CRect second;
  list.GetItemRect(1, &second);
  // The item rectangle is in list client coordinates; taking away the viewport's offset gives the
  // same spot in viewport coordinates, where Qt delivers the event.
  const QPoint inViewport = QPoint(second.left + 3, second.top + 2) - widget->viewport()->pos();
  QMouseEvent press(QEvent::MouseButtonPress, inViewport, widget->viewport()->mapToGlobal(inViewport),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // Press and release go straight to the viewport, as a real click on the Qt widget would.
  QApplication::sendEvent(widget->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, inViewport, widget->viewport()->mapToGlobal(inViewport),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget->viewport(), &release);
  ASSERT_EQ(list.clicks.size(), 1u);
  // The handler must see the point converted back into client coordinates, equal to the offset
  // chosen in the item's rectangle.
  EXPECT_EQ(list.clicks[0], CPoint(second.left + 3, second.top + 2));
  EXPECT_EQ(list.GetCurSel(), 1) << "the default handling still selects";
}

}  // namespace
