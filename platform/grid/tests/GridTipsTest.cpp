/*
 * Tests cell tips and tooltips on two kinds of grid. One is a headless RecordingGrid driven by
 * direct calls; the other is a CGXGridView in a shown window, where the pointer arrives through
 * QTest's mouse events. In the headless tests, plugin.OnMouseRest is called by hand in place of
 * the timer that would fire once the pointer rests, so a tip depends only on the cell under the
 * last DoMouseMove. The window tests use a delay of 1, so the real timer brings the tip almost at
 * once and QTest::qWaitFor polls for it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <functional>

#include "platform/grid/GXCellTipPlugin.h"
#include "platform/grid/GXComboBoxWnd.h"
#include "platform/grid/GXGridView.h"
#include "platform/grid/tests/GridTestSupport.h"
#include "platform/testing/GuiApplication.h"

using corvant::grid::testing::RecordingGrid;

// Cell (1, 2) has no tip text, so a rest there makes no tip window; only cell (2, 2) was given
// GX_IDS_UA_TOOLTIPTEXT.
TEST(GridTipsTest, ACellTipShowsOnlyForCellsWithTipText) {
  RecordingGrid grid(5, 3);
  grid.SetStyleRange(CGXRange(2, 2), CGXStyle().SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, "Measurement failed"));
  grid.EnableCellTips(TRUE, 500);
  // The plugin is given the same 500 delay passed to EnableCellTips on the line before.
  CGXCellTipPlugin plugin(&grid, RUNTIME_CLASS(CGXCellTipWndFactory), TRUE, TRUE, 500);
  grid.AddPlugin(&plugin);
  grid.DoMouseMove(0, grid.Centre(1, 2));
  // Stands for the rest timer firing over cell (1, 2).
  plugin.OnMouseRest();
  EXPECT_EQ(plugin.GetTipWnd(), nullptr);
  grid.DoMouseMove(0, grid.Centre(2, 2));
  // The plugin follows the cell under the pointer as soon as it moves, before any rest.
  EXPECT_EQ(plugin.GetRow(), 2u);
  plugin.OnMouseRest();
  auto* tip = dynamic_cast<CGXTextCellTipWnd*>(plugin.GetTipWnd());
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->IsShown());
  EXPECT_EQ(tip->GetText(), "Measurement failed");
  grid.DoMouseMove(0, grid.Centre(3, 2));  // another cell hides it
  EXPECT_FALSE(tip->IsShown());
  // The plugin is a local declared after the grid, so it is destroyed first; it is removed here
  // while the grid still holds it.
  grid.RemovePlugin(&plugin);
}

// Delays and texts set on the grid's tooltip read back unchanged. Setting TTDT_AUTOMATIC with -1
// replaces the earlier 5 and 30000 with 500 initial and 5000 autopop.
TEST(GridTipsTest, TheTooltipKeepsItsDelaysAndTexts) {
  RecordingGrid grid(1, 1);
  CGXToolTip* tooltip = grid.GetTooltip();
  ASSERT_NE(tooltip, nullptr);
  tooltip->SetDelayTime(TTDT_INITIAL, 5);
  tooltip->SetDelayTime(TTDT_AUTOPOP, 30000);
  EXPECT_EQ(tooltip->GetDelayTime(TTDT_INITIAL), 5);
  // The text is stored under the id given as the third argument, and GetText with the same id
  // reads it back.
  tooltip->UpdateTipText("Okay", nullptr, 51085);
  EXPECT_EQ(tooltip->GetText(51085), "Okay");
  // Updating the text shows the tip, and Pop hides it again.
  EXPECT_TRUE(tooltip->IsShown());
  tooltip->Pop();
  EXPECT_FALSE(tooltip->IsShown());
  tooltip->SetDelayTime(TTDT_AUTOMATIC, -1);
  EXPECT_EQ(tooltip->GetDelayTime(TTDT_INITIAL), 500);
  EXPECT_EQ(tooltip->GetDelayTime(TTDT_AUTOPOP), 5000);
}

TEST(GridTipsTest, DropDownCellsOfferTheirOwnChoices) {
  RecordingGrid grid(2, 1);
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList("tran\nac\n"));
  grid.SetStyleRange(CGXRange(2, 1), CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList("dc\n"));
  // Choices splits the list at each newline, and the trailing newline adds no empty entry:
  // "tran\nac\n" gives two choices.
  EXPECT_EQ(CGXComboBoxWnd::Choices(grid.LookupStyleRowCol(1, 1).GetChoiceList()),
            (std::vector<CString>{"tran", "ac"}));
  grid.SetCurrentCell(2, 1);
  ASSERT_TRUE(grid.StartEditing());
  grid.GetCurrentCellControl()->SetCurrentText("dc");
  // Text set on the control reaches the cell only through TransferCurrentCell.
  ASSERT_TRUE(grid.TransferCurrentCell());
  EXPECT_EQ(grid.Value(2, 1), "dc");
}

namespace {

// A grid view in the left part of a shown window, with a cell tip on cell
// (2, 2), and the pointer moved by the window system's route, so that the
// grid sees it come and go.
class GridTipsInWindowTest : public ::testing::Test {
 public:
  // The application must exist before any window is made. The frame is 400 wide but the view only
  // 300, so x = 350 lies in the window yet off the grid; the tests use that point to take the
  // pointer off the grid.
  void SetUp() override {
    corvant::testing::TestApplication();
    ASSERT_TRUE(frame_.CreateEx(0, nullptr, "tips", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    view_ = new CGXGridView;  // the view deletes itself with its window
    ASSERT_TRUE(view_->Create(nullptr, "grid", WS_VISIBLE, CRect(0, 0, 300, 300), &frame_, 1));
    view_->OnInitialUpdate();
    view_->SetRowCount(5);
    view_->SetColCount(3);
    view_->SetStyleRange(CGXRange(2, 2), CGXStyle().SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, "Measurement failed"));
    // A delay of 1 here and in the plugin lets the real rest timer show the tip almost at once.
    view_->EnableCellTips(TRUE, 1);
    plugin_ = std::make_unique<CGXCellTipPlugin>(view_, RUNTIME_CLASS(CGXCellTipWndFactory), TRUE, TRUE, 1);
    view_->AddPlugin(plugin_.get());
    // The window must be active from the start, since one case ends the tip by making another
    // window active.
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }
  // The plugin is removed before the window closes, because the view deletes itself with its
  // window and was handed a pointer to this fixture-owned plugin by AddPlugin.
  void TearDown() override {
    view_->RemovePlugin(plugin_.get());
    corvant::testing::CloseTestWindow(frame_.GetSafeHwnd());
  }

  QWidget* Window() { return frame_.GetWidget(); }
  void MovePointer(const QPoint& inWindow) { QTest::mouseMove(Window()->windowHandle(), inWindow); }
  void PointAtTheTipCell() {
    const CPoint centre = view_->CalcRectFromRowCol(2, 2).CenterPoint();
    MovePointer(QPoint(centre.x, centre.y));
  }
  // Asks the plugin about its own tip window; TipWindowShown instead scans every visible
  // Qt::ToolTip top-level widget, which also catches a tip the plugin no longer points to.
  bool TipShown() const { return plugin_->GetTipWnd() && plugin_->GetTipWnd()->IsShown(); }
  // Whether any tip window is on the screen.
  static bool TipWindowShown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->windowType() == Qt::ToolTip) return true;
    }
    return false;
  }

  CWnd frame_;
  CGXGridView* view_ = nullptr;
  std::unique_ptr<CGXCellTipPlugin> plugin_;
};

// Pairs the trace name of a case with the action that should end a shown tip.
struct TipEndCase {
  const char* name;
  std::function<void(GridTipsInWindowTest&)> act;
};

}  // namespace

TEST_F(GridTipsInWindowTest, ATipGoesWhenThePointerLeavesOrTheWindowIsNoLongerInFront) {
  // Declared outside the cases and captured by reference, so it lives through every iteration.
  QWidget other;
  const TipEndCase cases[] = {
      {"the pointer moves to another cell",
       [](GridTipsInWindowTest& t) {
         const CPoint centre = t.view_->CalcRectFromRowCol(3, 2).CenterPoint();
         t.MovePointer(QPoint(centre.x, centre.y));
       }},
      {"the pointer leaves the grid", [](GridTipsInWindowTest& t) { t.MovePointer(QPoint(350, 150)); }},
      {"another window becomes the active one",
       [&other](GridTipsInWindowTest&) {
         other.show();
         other.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
       }},
      {"the window hides", [](GridTipsInWindowTest& t) { t.Window()->hide(); }},
      {"a mouse button goes down on the cell",
       [](GridTipsInWindowTest& t) {
         const CPoint centre = t.view_->CalcRectFromRowCol(2, 2).CenterPoint();
         // Press and release happen at the same point, so the pointer does not leave the tip cell.
         QTest::mousePress(t.Window()->windowHandle(), Qt::LeftButton, {}, QPoint(centre.x, centre.y));
         QTest::mouseRelease(t.Window()->windowHandle(), Qt::LeftButton, {}, QPoint(centre.x, centre.y));
       }},
  };
  // Each case first restores a shown, active window, since earlier cases hide it or activate
  // another. The pointer then goes off the grid to (350, 150) before the tip cell, so that
  // reaching the cell is a fresh entry. The action's effect is checked at once, without waiting.
  for (const TipEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Window()->show();
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    MovePointer(QPoint(350, 150));
    PointAtTheTipCell();
    ASSERT_TRUE(QTest::qWaitFor([this] { return TipShown(); }));
    EXPECT_TRUE(TipWindowShown());
    c.act(*this);
    EXPECT_FALSE(TipShown());
    EXPECT_FALSE(TipWindowShown());
  }
}

// A click on a cell (an instructions row opens a dialog with it) takes the
// cell's tip away for good: one already due when the button went down, or
// one the pointer resting there afterwards would bring, does not come over
// what the click opened. Once the pointer moves on, tips come again.
TEST_F(GridTipsInWindowTest, AfterAClickOnTheCellItsTipDoesNotComeUntilThePointerMovesOn) {
  const CPoint centre = view_->CalcRectFromRowCol(2, 2).CenterPoint();
  const QPoint tipCell(centre.x, centre.y);
  MovePointer(QPoint(350, 150));
  MovePointer(tipCell);
  QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, tipCell);
  // The rest that was due when the button went down.
  plugin_->OnMouseRest();
  EXPECT_FALSE(TipShown());
  EXPECT_FALSE(TipWindowShown());

  // Going to cell (3, 2) and back counts as the pointer moving on, so the real timer may show the
  // tip again.
  const CPoint other = view_->CalcRectFromRowCol(3, 2).CenterPoint();
  MovePointer(QPoint(other.x, other.y));
  MovePointer(tipCell);
  EXPECT_TRUE(QTest::qWaitFor([this] { return TipShown(); }));
}
