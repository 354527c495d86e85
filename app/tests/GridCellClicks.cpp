/*
 * Drives a grid the way a person's mouse and keyboard do, by sending events to the grid's widget
 * and then processing what they caused. Cell positions come from the grid's own rectangle
 * calculations. Each public helper returns false when the cell or control it needs cannot be
 * reached, such as a hidden widget, a non-browse cell, or a list that did not open. The list
 * pickers first bring the window to the front and scroll the cell into view, then click and use
 * keys.
 */
#include "app/tests/GridCellClicks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "core/cells/ZWHotSpotEditBrowse.h"
#include "core/grid/ZWGridView.h"
#include "platform/grid/GXComboBoxWnd.h"
#include "platform/grid/GridWidget.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::app::testing {
namespace {

QPoint ToQt(CPoint point) { return QPoint(point.x, point.y); }

// The cell's rectangle on the grid's widget; empty when a person cannot see
// the cell, and so cannot click it.
CRect VisibleCell(CZWGridView& grid, ROWCOL row, ROWCOL col) {
  // A hidden widget yields an empty rectangle, which ClickCell treats as unclickable.
  QWidget* widget = grid.GetWidget();
  if (!widget || !widget->isVisible()) return CRect();
  return grid.CalcRectFromRowCol(row, col);
}

}  // namespace

void ClickAt(QWidget* widget, const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // The press lists the button among the held buttons; the release lists none, as a real release
  // does.
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, modifiers);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton, modifiers);
  QApplication::sendEvent(widget, &release);
  // Processes the events the click caused before returning, so the caller sees their effects.
  corvant::testing::ProcessPending();
}

bool ClickCell(CZWGridView& grid, ROWCOL row, ROWCOL col) {
  const CRect cell = VisibleCell(grid, row, col);
  if (cell.IsRectEmpty()) return false;
  ClickAt(grid.GetWidget(), ToQt(cell.CenterPoint()));
  return true;
}

bool PressCellButton(CZWGridView& grid, ROWCOL row, ROWCOL col) {
  CGXStyle style;
  grid.ComposeStyleRowCol(row, col, &style);
  // Null when the cell's control is not a hot-spot browse control, in which case nothing is
  // clicked.
  auto* browse = dynamic_cast<CZWHotSpotEditBrowse*>(grid.GetRegisteredControl(style.GetControl()));
  if (!browse || !ClickCell(grid, row, col)) return false;
  // Where the cell, current now, draws its button.
  browse->OnInitChildren(row, col, grid.CalcRectFromRowCol(row, col));
  ClickAt(grid.GetWidget(), ToQt(browse->GetButton()->GetRect().CenterPoint()));
  return true;
}

bool ScrollCellIntoView(CZWGridView& grid, ROWCOL row, ROWCOL col) {
  auto* widget = dynamic_cast<corvant::grid::GridWidget*>(grid.GetWidget());
  if (!widget || !widget->isVisible()) return false;
  // In view means a non-empty rectangle whose middle lies left of the grid's right edge, so a
  // half-clipped cell counts only if its middle shows.
  const auto inView = [&] {
    const CRect cell = grid.CalcRectFromRowCol(row, col);
    return !cell.IsRectEmpty() && cell.CenterPoint().x < grid.GetGridRect().right;
  };
  QScrollBar* bar = widget->ScrollBar(false);
  // For example, column 2 with left column 5 steps left; any column at or past the left column
  // steps right.
  const auto step = col < grid.GetLeftCol() ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
  // As many steps as the bar has, at most: each moves the grid by a column.
  for (int steps = bar->maximum() - bar->minimum(); !inView() && steps >= 0; --steps) {
    bar->triggerAction(step);
    corvant::testing::ProcessPending();
  }
  return inView();
}

bool BringWindowToFront(QWidget* widget) {
  QWidget* top = widget->window();
  top->show();
  top->activateWindow();
  // Returns false if the window never becomes the active one.
  return corvant::testing::ProcessUntil([&] { return QApplication::activeWindow() == top; });
}

bool PickNextEntry(CZWGridView& grid, ROWCOL row, ROWCOL col) {
  QWidget* widget = grid.GetWidget();
  if (!widget) return false;
  if (!BringWindowToFront(widget) || !ScrollCellIntoView(grid, row, col)) return false;
  // The cell is made current by a click at its middle before its list is opened.
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, ToQt(grid.CalcRectFromRowCol(row, col).CenterPoint()));
  corvant::testing::ProcessPending();
  QTest::keyClick(widget, Qt::Key_Down, Qt::AltModifier);
  corvant::testing::ProcessPending();
  auto* control = dynamic_cast<CGXComboBoxWnd*>(grid.GetCurrentCellControl());
  auto* combo = control ? qobject_cast<QComboBox*>(control->GetWidget()) : nullptr;
  if (!combo || !combo->view()->isVisible()) return false;
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
    // A null widget lets QTest deliver the key to whatever has the keyboard, here the open list.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key);
    corvant::testing::ProcessPending();
  }
  return true;
}

bool PickNextFromList(CZWGridView& grid, ROWCOL row, ROWCOL col) {
  if (!PickNextEntry(grid, row, col)) return false;
  // A further Enter, after the one that took the entry, leaves the cell.
  QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
  corvant::testing::ProcessPending();
  return true;
}

}  // namespace corvant::app::testing
