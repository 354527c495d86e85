/*
 * Tests CGXGridView hosted in a window by ViewHost, together with its Qt GridWidget. Mouse and key
 * input arrives through SendMessage or QTest, and the tests cover scroll bars, the in-place
 * editor, drop-down cells, right clicks and bringing a current cell into sight after a resize.
 * CTestGridView records clicks and OnActivateGrid calls, so a test can see which hooks a message
 * reached. Every test gets a fresh view with 1000 rows, 4 columns and an empty undo list. Paint
 * renders the widget by grabbing it, and tests call it before reading the bars or the grid rect.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "platform/grid/GXComboBoxWnd.h"
#include "platform/grid/GXGridView.h"
#include "platform/grid/GridWidget.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/testing/ViewHost.h"
#include "platform/win32/Message.h"

namespace {

class CTestGridView : public CGXGridView {
 public:
  BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint) override {
    clicks.push_back(std::to_string(nRow) + "," + std::to_string(nCol));
    return TRUE;
  }
  void OnActivateGrid(BOOL bActivate) override {
    activations.push_back(bActivate);
    CGXGridView::OnActivateGrid(bActivate);
  }
  std::vector<std::string> clicks;
  std::vector<BOOL> activations;
};

class GridViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_ = new CTestGridView;  // the view deletes itself with its window
    ASSERT_TRUE(host_.Open(view_, "grid", CRect(0, 0, 400, 300)));
    view_->OnInitialUpdate();
    view_->SetRowCount(1000);
    view_->SetColCount(4);
    view_->GetParam()->EmptyUndoList();
  }
  corvant::grid::GridWidget* Widget() { return dynamic_cast<corvant::grid::GridWidget*>(view_->GetWidget()); }
  // Packs a cell's centre into an LPARAM the way mouse messages carry their point.
  LPARAM At(ROWCOL row, ROWCOL col) {
    CPoint pt = view_->CalcRectFromRowCol(row, col).CenterPoint();
    return MAKELPARAM(pt.x, pt.y);
  }
  void Paint() { Widget()->grab(); }

  corvant::testing::ViewHost host_;
  CTestGridView* view_ = nullptr;
};

}  // namespace

TEST_F(GridViewTest, MouseMessagesReachTheGridHooks) {
  view_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(3, 2));
  view_->SendMessage(WM_LBUTTONUP, 0, At(3, 2));
  EXPECT_TRUE(view_->IsCurrentCell(3, 2));
  EXPECT_EQ(view_->clicks, (std::vector<std::string>{"3,2"}));
}

TEST_F(GridViewTest, ScrollBarsFollowTheGridAndScrollIt) {
  Paint();
  QScrollBar* bar = Widget()->findChildren<QScrollBar*>().front();
  ASSERT_EQ(bar->orientation(), Qt::Vertical);
  EXPECT_TRUE(bar->isVisibleTo(Widget()));
  // A scroll value of v puts row v + 1 at the top, so the 1000 rows give a maximum of 999, and
  // value 700 shows row 701.
  EXPECT_EQ(bar->maximum(), 999);
  // The grid leaves the bar's strip alone.
  EXPECT_EQ(view_->GetGridRect().right, 400 - bar->sizeHint().width());
  bar->setValue(700);
  EXPECT_EQ(view_->GetTopRow(), 701u);
  // SB_LINEUP moves the top back one row.
  view_->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
  EXPECT_EQ(view_->GetTopRow(), 700u);
}

// Sizes around where the rows and the columns just fit, with and without the
// room the other direction's bar takes.
TEST_F(GridViewTest, EachBarShowsWhenItsItemsOverflowTheRoomTheOtherBarLeaves) {
  // With 8 rows every row can fit in the window. rowsEnd and colsEnd include header row 0 and
  // header column 0.
  view_->SetRowCount(8);
  int rowsEnd = 0;
  for (ROWCOL row = 0; row <= view_->GetRowCount(); ++row) rowsEnd += view_->GetRowHeight(row);
  int colsEnd = 0;
  for (ROWCOL col = 0; col <= view_->GetColCount(); ++col) colsEnd += view_->GetColWidth(col);
  QScrollBar* vertical = Widget()->ScrollBar(true);
  QScrollBar* horizontal = Widget()->ScrollBar(false);
  const int barWidth = vertical->sizeHint().width();
  const int barHeight = horizontal->sizeHint().height();
  // For each direction the sizes are one pixel short of a fit, an exact fit, a fit plus the other
  // bar's size minus one, and a fit plus the whole bar.
  for (int width : {colsEnd - 1, colsEnd, colsEnd + barWidth - 1, colsEnd + barWidth}) {
    for (int height : {rowsEnd - 1, rowsEnd, rowsEnd + barHeight - 1, rowsEnd + barHeight}) {
      view_->MoveWindow(0, 0, width, height);
      Paint();
      const CRect grid = view_->GetGridRect();
      const bool rowBar = vertical->isVisibleTo(Widget());
      const bool colBar = horizontal->isVisibleTo(Widget());
      // No row or column is out of reach without a bar, and none shows for nothing.
      EXPECT_EQ(rowBar, rowsEnd > grid.bottom) << width << " x " << height;
      EXPECT_EQ(colBar, colsEnd > grid.right) << width << " x " << height;
      // When everything fits in the whole window, no bar shows at all, even though one bar would
      // steal room from the other.
      if (rowsEnd <= height && colsEnd <= width) {
        EXPECT_FALSE(rowBar || colBar) << width << " x " << height;
      }
    }
  }
}

TEST_F(GridViewTest, TypingOpensTheEditorAndEnterStoresItsText) {
  view_->SetCurrentCell(2, 1);
  // Typing a character on the current cell opens its editor already holding that character.
  view_->SendMessage(WM_CHAR, 'a', 0);
  QLineEdit* editor = Widget()->Editor();
  ASSERT_TRUE(editor->isVisibleTo(Widget()));
  EXPECT_EQ(editor->text(), "a");
  editor->insert("bc");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(editor, &enter);
  EXPECT_FALSE(editor->isVisibleTo(Widget()));
  EXPECT_EQ(view_->GetValueRowCol(2, 1), "abc");
  // The undo goes through the command route as a menu choice would, and it removes the stored
  // "abc".
  view_->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
  EXPECT_EQ(view_->GetValueRowCol(2, 1), "");
  // Painting after the undo shows the cell, not its editor.
  Paint();
  EXPECT_FALSE(editor->isVisibleTo(Widget()));
  EXPECT_TRUE(view_->IsCurrentCell(2, 1));
}

TEST_F(GridViewTest, LosingTheFocusDeactivatesTheGridWhichStoresTheEdit) {
  view_->SetCurrentCell(2, 1);
  ASSERT_TRUE(view_->StartEditing("typed"));
  // Losing the focus calls OnActivateGrid(FALSE) once, and that ends the edit and stores "typed"
  // in the cell.
  view_->SendMessage(WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(view_->activations, std::vector<BOOL>{FALSE});
  EXPECT_FALSE(view_->IsActiveCurrentCell());
  EXPECT_EQ(view_->GetValueRowCol(2, 1), "typed");
}

TEST_F(GridViewTest, ADropDownCellPicksFromItsChoiceList) {
  // With no trailing newline the list gives three choices.
  view_->SetStyleRange(CGXRange(1, 3), CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList("tran\nac\ndc"));
  view_->SetCurrentCell(1, 3);
  ASSERT_TRUE(view_->StartEditing());
  auto* combo = dynamic_cast<CComboBox*>(view_->GetCurrentCellControl());
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->IsWindowVisible());
  EXPECT_EQ(combo->GetCount(), 3);
  auto* box = qobject_cast<QComboBox*>(combo->GetWidget());
  ASSERT_NE(box, nullptr);
  // The index is set and activated is emitted to imitate a user's pick. TransferCurrentCell then
  // stores "ac" and hides the combo.
  box->setCurrentIndex(1);  // as the user picks it
  emit box->activated(1);
  view_->TransferCurrentCell();
  EXPECT_EQ(view_->GetValueRowCol(1, 3), "ac");
  EXPECT_FALSE(combo->IsWindowVisible());
}

TEST_F(GridViewTest, ARightClickOnAnotherRowMakesItCurrentFirstAndKeepsASelection) {
  const auto rightClick = [this](ROWCOL row, ROWCOL col) {
    CPoint pt = view_->CalcRectFromRowCol(row, col).CenterPoint();
    QTest::mouseClick(Widget(), Qt::RightButton, Qt::NoModifier, QPoint(pt.x, pt.y));
  };
  view_->SetCurrentCell(2, 1);
  // A right click on another row moves the current cell there.
  rightClick(5, 3);
  EXPECT_TRUE(view_->IsCurrentCell(5, 3));
  // A right click in the current row leaves the current cell where it was.
  rightClick(5, 1);
  EXPECT_TRUE(view_->IsCurrentCell(5, 3)) << "the row was current already";
  view_->SelectRange(CGXRange(7, 1, 9, 4));
  // A right click inside a selection keeps both the selection and the current cell.
  rightClick(8, 2);
  EXPECT_TRUE(view_->IsCurrentCell(5, 3)) << "the selection is what the menu acts on";
  EXPECT_TRUE(view_->GetParam()->GetRangeList()->IsCellInList(8, 2));
  // A right click on the row header of row 12 keeps column 3 and clears the selection.
  rightClick(12, 0);
  EXPECT_TRUE(view_->IsCurrentCell(12, 3)) << "a row header keeps the column";
  EXPECT_FALSE(view_->GetParam()->GetRangeList()->IsCellInList(8, 2));
}

// A cell made current while the grid's window has no size yet (a window
// being made again, its panes not laid out) is scrolled in view once the
// grid has its size, and no further than it needs: a row that fits with the
// first leaves the first at the top.
TEST_F(GridViewTest, ACellMadeCurrentBeforeTheGridHasItsSizeComesInSightOnceItHasIt) {
  // Row 2 fits with row 1 at the top, row 1 is the top itself, and row 500 needs scrolling. Each
  // pass starts again from top row 1 and a window of zero size.
  for (const ROWCOL current : {ROWCOL{2}, ROWCOL{1}, ROWCOL{500}}) {
    SCOPED_TRACE(current);
    view_->SetTopRow(1);
    view_->MoveWindow(0, 0, 0, 0);
    ASSERT_TRUE(view_->SetCurrentCell(current, 1));
    EXPECT_EQ(view_->GetTopRow(), 1u) << "nothing is scrolled without room";
    view_->MoveWindow(0, 0, 400, 300);
    const CRect grid = view_->GetGridRect();
    const CRect cell = view_->CalcRectFromRowCol(current, 1);
    EXPECT_FALSE(cell.IsRectEmpty());
    EXPECT_LE(cell.bottom, grid.bottom) << "the current row is in sight whole";
    // If the next row also fits below the current one, the top must still be row 1; otherwise the
    // next row must lie off the grid, which shows the scroll went no further than needed.
    if (cell.bottom + view_->GetRowHeight(current + 1) <= grid.bottom) {
      EXPECT_EQ(view_->GetTopRow(), 1u) << "a row in sight from the top leaves the top alone";
    } else {
      const CRect next = view_->CalcRectFromRowCol(current + 1, 1);
      EXPECT_TRUE(next.IsRectEmpty() || next.bottom > grid.bottom) << "scrolled no further than the row needs";
    }
  }
}
