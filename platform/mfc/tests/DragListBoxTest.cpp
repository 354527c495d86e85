/*
 * Tests the drag list box on Qt widgets. CCountingDragList records each drag notification that
 * reaches the list and exposes the index where the insertion mark is drawn. The fixture makes a
 * visible popup parent holding a four-item list "abcd" whose items carry data 100 to 103, and
 * drives it with mouse events sent straight to the list's viewport. The tests cover moving an
 * item, drops that move nothing, Escape cancelling a drag, the insertion mark drawn as an inverted
 * overlay and erased by drawing it again, and LBItemFromPt's hit test and scrolling.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "platform/mfc/DragList.h"
#include "platform/mfc/DragListBox.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/OverlayOps.h"

namespace {

// Counts the drag steps that reach the list.
class CCountingDragList : public CDragListBox {
 public:
  // The notification codes of the drag steps, in the order they arrived.
  std::vector<UINT> steps;
  // The index the insertion mark is drawn before; the tests expect -1 when no mark is shown.
  int InsertMark() const { return m_nLast; }

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    // Only drag list notifications are recorded; every message still goes to the base class, so
    // dragging works as usual.
    if (message == corvant::mfc::DragListMessage()) steps.push_back(reinterpret_cast<DRAGLISTINFO*>(lParam)->uNotification);
    return CDragListBox::OnChildNotify(message, wParam, lParam, pResult);
  }
};

class DragListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::testing::TestApplication();
    // The parent is visible, so the list is laid out and can be grabbed as an image.
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(10, 10, 160, 250), &parent_, 7));
    for (const char* text : {"a", "b", "c", "d"}) list_.AddString(text);
    // Data 100 + index lets a test check that an item's data travels with its text.
    for (int i = 0; i < 4; ++i) list_.SetItemData(i, 100 + i);
  }
  void TearDown() override {
    parent_.DestroyWindow();
    corvant::testing::ProcessPending();
  }

  // A mouse event on the list's items at a client point.
  void Mouse(QEvent::Type type, CPoint at, Qt::MouseButtons buttons) {
    auto* widget = qobject_cast<QListWidget*>(list_.GetWidget());
    QWidget* viewport = widget->viewport();
    // Item rectangles are in the list's coordinates, while events go to the viewport, so the
    // viewport's offset inside the list is subtracted.
    const QPoint local = QPoint(at.x, at.y) - viewport->pos();
    // The button that caused the event is always the left one; buttons is the held state, which is
    // NoButton on release.
    QMouseEvent event(type, local, viewport->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
  CPoint InItem(int index) {
    CRect rect;
    list_.GetItemRect(index, &rect);
    // Four pixels right and two down from the item's top-left corner, so the point lies inside the
    // item.
    return CPoint(rect.left + 4, rect.top + 2);
  }
  std::string Items() {
    std::string items;
    for (int i = 0; i < list_.GetCount(); ++i) {
      CString text;
      list_.GetText(i, text);
      // Texts are joined, so the untouched list reads "abcd".
      items += text.str();
    }
    return items;
  }

  CWnd parent_;
  CCountingDragList list_;
};

TEST_F(DragListBoxTest, DraggingAnItemMovesItBeforeTheItemItIsDroppedOn) {
  Mouse(QEvent::MouseButtonPress, InItem(0), Qt::LeftButton);
  EXPECT_EQ(list_.GetCurSel(), 0);
  // Moving over item c puts the mark before it, at index 2.
  Mouse(QEvent::MouseMove, InItem(2), Qt::LeftButton);
  EXPECT_EQ(list_.InsertMark(), 2);
  Mouse(QEvent::MouseButtonRelease, InItem(2), Qt::NoButton);
  EXPECT_EQ(list_.steps, (std::vector<UINT>{DL_BEGINDRAG, DL_DRAGGING, DL_DROPPED}));
  // a is dropped before c, giving "bacd"; a is now at index 1, stays selected and keeps its data
  // 100.
  EXPECT_EQ(Items(), "bacd");
  EXPECT_EQ(list_.GetCurSel(), 1);
  EXPECT_EQ(list_.GetItemData(1), 100u) << "the item's data moves with it";
  EXPECT_EQ(list_.InsertMark(), -1);
}

TEST_F(DragListBoxTest, DropsInTheItemsOwnPlaceOrOutsideTheItemsMoveNothing) {
  Mouse(QEvent::MouseButtonPress, InItem(1), Qt::LeftButton);
  // Dropping b on c puts it before c, where b already is, so the order stays "abcd".
  Mouse(QEvent::MouseButtonRelease, InItem(2), Qt::NoButton);
  EXPECT_EQ(Items(), "abcd") << "before the next item is where it already is";
  Mouse(QEvent::MouseButtonPress, InItem(1), Qt::LeftButton);
  // At y 230 the point is still inside the list but below its last item, so there is no item to
  // drop on.
  Mouse(QEvent::MouseButtonRelease, CPoint(InItem(3).x, 230), Qt::NoButton);
  EXPECT_EQ(Items(), "abcd") << "below the last item there is no place to drop";
}

TEST_F(DragListBoxTest, EscapeCancelsTheDrag) {
  Mouse(QEvent::MouseButtonPress, InItem(0), Qt::LeftButton);
  Mouse(QEvent::MouseMove, InItem(3), Qt::LeftButton);
  // Escape sends a cancel step and removes the mark; the following release adds no step.
  list_.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(list_.steps.back(), static_cast<UINT>(DL_CANCELDRAG));
  EXPECT_EQ(list_.InsertMark(), -1);
  Mouse(QEvent::MouseButtonRelease, InItem(3), Qt::NoButton);
  EXPECT_EQ(list_.steps.back(), static_cast<UINT>(DL_CANCELDRAG)) << "the release after a cancel drops nothing";
  EXPECT_EQ(Items(), "abcd");
}

TEST_F(DragListBoxTest, TheInsertionMarkIsInvertedOverTheItemsAndErasedByInvertingItAgain) {
  using corvant::mfc::DrawOp;
  // The mark is a band two pixels high across the item's top edge, from one pixel above it to one
  // pixel below.
  const auto markBefore = [this](int index) {
    CRect item;
    list_.GetItemRect(index, &item);
    return CRect(item.left, item.top - 1, item.right, item.top + 1);
  };
  auto* widget = list_.GetWidget();
  const CRect mark = markBefore(2);
  // The sampled pixel is 20 pixels into the mark and on the item's top row, and this is its colour
  // before any mark is drawn.
  const QRgb plain = widget->grab().toImage().pixel(mark.left + 20, mark.top + 1);

  list_.DrawInsert(2);
  // The overlay's drawing operations recorded for the list's handle; drawing the mark adds one
  // invert operation over exactly the band.
  const auto& ops = corvant::testing::OverlayOps(list_.m_hWnd);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].kind, DrawOp::Kind::InvertRect);
  EXPECT_EQ(ops[0].rect, mark);
  // Each channel is inverted: a white pixel, 255 in each, becomes black, 0 in each.
  const QRgb inverted = qRgb(255 - qRed(plain), 255 - qGreen(plain), 255 - qBlue(plain));
  EXPECT_EQ(widget->grab().toImage().pixel(mark.left + 20, mark.top + 1), inverted) << "the mark shows over the items";

  // Drawing at another index replaces the single operation instead of adding a second.
  list_.DrawInsert(3);
  ASSERT_EQ(ops.size(), 1u) << "the mark moves";
  EXPECT_EQ(ops[0].rect, markBefore(3));
  // -1 removes the mark, and inverting the band again brings back the original pixel.
  list_.DrawInsert(-1);
  EXPECT_TRUE(ops.empty());
  EXPECT_EQ(widget->grab().toImage().pixel(mark.left + 20, mark.top + 1), plain);
}

TEST(LBItemFromPt, FindsTheItemUnderAScreenPointAndScrollsFromOutside) {
  corvant::testing::TestApplication();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
  CListBox list;
  // Twenty items in a list only 60 pixels high, so most of them lie below its visible part.
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 60), &parent, 3));
  for (int i = 0; i < 20; ++i) list.AddString(std::to_string(i).c_str());
  CRect item;
  list.GetItemRect(1, &item);
  CPoint point = item.CenterPoint();
  list.ClientToScreen(&point);
  EXPECT_EQ(LBItemFromPt(list.m_hWnd, point, FALSE), 1);
  // y 80 is below the 60-pixel list, so no item is found there.
  CPoint below(item.left + 2, 80);
  list.ClientToScreen(&below);
  EXPECT_EQ(LBItemFromPt(list.m_hWnd, below, FALSE), -1);
  // Asking to scroll still finds no item, but moves the list down by one item, from top index 0 to
  // 1.
  EXPECT_EQ(LBItemFromPt(list.m_hWnd, below, TRUE), -1);
  EXPECT_EQ(list.GetTopIndex(), 1) << "a point below the list scrolls it by one item";
  parent.DestroyWindow();
  corvant::testing::ProcessPending();
}

}  // namespace
