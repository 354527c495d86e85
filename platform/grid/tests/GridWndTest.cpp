// The grid as a child window of a dialog: it takes the place of the
// template's "GXWND" control, and works there as the view does.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <string>
#include <vector>

#include "platform/grid/GXGridWnd.h"
#include "platform/grid/GridWidget.h"
#include "platform/mfc/Dialog.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"
#include "platform/win32/Message.h"

namespace {

// The resource id the dialog is made from; PreferredResources registers the template under the
// same number as a string.
constexpr UINT kGridDialog = 31400;
// Matches the id of the GXWND line in the template.
constexpr int kGridId = 1002;

// The control order OK, grid, Cancel gives the tab order checked by
// TheGridTakesThePlaceholdersPlaceIdAndTabOrder.
const char* kGridTemplate =
    "caption \"Grid\"\n"
    "size 300 200\n"
    "font 8 \"MS Sans Serif\"\n"
    "control 1 BUTTON \"OK\" 240 5 50 14 BS_DEFPUSHBUTTON WS_TABSTOP\n"
    "control 1002 GXWND \"\" 5 5 220 150 WS_TABSTOP WS_BORDER\n"
    "control 2 BUTTON \"Cancel\" 240 25 50 14 WS_TABSTOP\n";

class CTestGridWnd : public CGXGridWnd {
 public:
  BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint) override {
    clicks.push_back(std::to_string(nRow) + "," + std::to_string(nCol));
    return TRUE;
  }
  std::vector<std::string> clicks;
};

class CGridDialog : public CDialog {
 public:
  CGridDialog() : CDialog(kGridDialog) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Initialize and the row and column counts are set only once the placeholder has been taken
    // over. SetUp asserts that it was.
    subclassed = grid.SubclassDlgItem(kGridId, this);
    if (subclassed) {
      grid.Initialize();
      grid.SetRowCount(200);
      grid.SetColCount(3);
    }
    return TRUE;
  }
  // OK and Cancel are counted instead of closing the dialog, so a test can see whether the dialog
  // took Enter or Escape.
  void OnOK() override { ++oks; }
  void OnCancel() override { ++cancels; }

  CTestGridWnd grid;
  BOOL subclassed = FALSE;
  int oks = 0;
  int cancels = 0;
};

class GridWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::testing::TestApplication();
    ASSERT_TRUE(dialog_.Create(kGridDialog));
    ASSERT_TRUE(dialog_.subclassed);
  }
  void TearDown() override { dialog_.DestroyWindow(); }

  corvant::grid::GridWidget* Widget() { return dynamic_cast<corvant::grid::GridWidget*>(dialog_.grid.GetWidget()); }
  LPARAM At(ROWCOL row, ROWCOL col) {
    CPoint pt = dialog_.grid.CalcRectFromRowCol(row, col).CenterPoint();
    return MAKELPARAM(pt.x, pt.y);
  }
  // A key pressed in the grid, offered to the dialog first as the message loop does.
  void Key(UINT key) {
    MSG msg{dialog_.grid.m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
    if (!dialog_.PreTranslateMessage(&msg)) dialog_.grid.SendMessage(WM_KEYDOWN, key, 0);
  }
  void KeyInEditor(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(Widget()->Editor(), &press);
  }

  // Declared before dialog_, so the template is registered before the dialog is made and outlives
  // it.
  corvant::testing::PreferredResources resources_{{"DIALOG", "31400", kGridTemplate}};
  CGridDialog dialog_;
};

}  // namespace

TEST_F(GridWndTest, TheGridTakesThePlaceholdersPlaceIdAndTabOrder) {
  CTestGridWnd& grid = dialog_.grid;
  EXPECT_EQ(dialog_.GetDlgItem(kGridId), &grid);
  EXPECT_EQ(grid.GetDlgCtrlID(), kGridId);
  // The template gives x, y, width and height as 5, 5, 220, 150 in dialog units, so the right edge
  // is at 225 and the bottom at 155 before mapping to pixels.
  CRect expected(5, 5, 225, 155);
  dialog_.MapDialogRect(&expected);
  CRect placed;
  grid.GetWindowRect(&placed);
  dialog_.ScreenToClient(&placed);
  EXPECT_EQ(placed, expected);
  EXPECT_TRUE(grid.GetStyle() & WS_TABSTOP);
  EXPECT_EQ(dialog_.GetDlgItem(IDOK)->GetWindow(GW_HWNDNEXT), &grid) << "between OK and Cancel, as in the template";
  EXPECT_EQ(grid.GetWindow(GW_HWNDNEXT), dialog_.GetDlgItem(IDCANCEL));
  EXPECT_EQ(grid.GetFont(), dialog_.GetFont());
}

TEST_F(GridWndTest, ASecondSubclassOrAMissingControlIsRefused) {
  // Fails because the grid already has a window.
  EXPECT_FALSE(dialog_.grid.SubclassDlgItem(IDOK, &dialog_)) << "the grid has its window already";
  CGXGridWnd other;
  // No control in the template has this id.
  EXPECT_FALSE(other.SubclassDlgItem(4711, &dialog_));
  EXPECT_FALSE(other.SubclassDlgItem(kGridId, nullptr));
  // Both refused calls leave the grid with no window.
  EXPECT_EQ(other.m_hWnd, nullptr);
}

TEST_F(GridWndTest, MouseMessagesReachTheGridHooks) {
  dialog_.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(3, 2));
  dialog_.grid.SendMessage(WM_LBUTTONUP, 0, At(3, 2));
  EXPECT_TRUE(dialog_.grid.IsCurrentCell(3, 2));
  EXPECT_EQ(dialog_.grid.clicks, (std::vector<std::string>{"3,2"}));
}

TEST_F(GridWndTest, PaintingShowsTheScrollBarAndItScrollsTheGrid) {
  Widget()->grab();
  QScrollBar* bar = Widget()->ScrollBar(true);
  EXPECT_TRUE(bar->isVisibleTo(Widget()));
  // 200 rows give a maximum of 199, and value 50 puts row 51 at the top.
  EXPECT_EQ(bar->maximum(), 199);
  bar->setValue(50);
  EXPECT_EQ(dialog_.grid.GetTopRow(), 51u);
}

TEST_F(GridWndTest, EnterAndTheArrowsStayInTheGridWhileEscapeInACellOnlyEndsTheEdit) {
  CTestGridWnd& grid = dialog_.grid;
  grid.SetCurrentCell(2, 1);
  // The arrow key passes through the dialog to the grid and moves the current cell down one row.
  Key(VK_DOWN);
  EXPECT_TRUE(grid.IsCurrentCell(3, 1));
  grid.SendMessage(WM_CHAR, 'x', 0);
  QLineEdit* editor = Widget()->Editor();
  ASSERT_TRUE(editor->isVisibleTo(Widget()));
  KeyInEditor(Qt::Key_Return);
  EXPECT_EQ(grid.GetValueRowCol(3, 1), "x");
  // Enter on the grid, outside any edit, still does not reach OnOK.
  Key(VK_RETURN);
  EXPECT_EQ(dialog_.oks, 0) << "Enter on the grid is the grid's";

  grid.SendMessage(WM_CHAR, 'y', 0);
  // Escape in the editor drops "y" and leaves "x". Only a second Escape, with no edit open, goes
  // to the dialog's OnCancel.
  KeyInEditor(Qt::Key_Escape);
  EXPECT_FALSE(editor->isVisibleTo(Widget()));
  EXPECT_EQ(grid.GetValueRowCol(3, 1), "x") << "the edit was dropped";
  EXPECT_EQ(dialog_.cancels, 0);
  Key(VK_ESCAPE);
  EXPECT_EQ(dialog_.cancels, 1) << "outside an edit Escape is the dialog's";
}
