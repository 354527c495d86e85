#include "app/tests/GridRowDeletion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/tests/GridCellClicks.h"
#include "core/grid/ZWGridView.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::app::testing {
namespace {

QPoint HeaderOf(CGXGridCore& grid, ROWCOL row) {
  const CPoint centre = grid.CalcRectFromRowCol(row, 0).CenterPoint();
  return QPoint(centre.x, centre.y);
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(focus, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(focus, &release);
  corvant::testing::ProcessPending();
}

}  // namespace

bool SelectRowByItsHeader(CGXGridCore& grid, CWnd& window, ROWCOL row) {
  QWidget* widget = window.GetWidget();
  QWidget* top = widget->window();
  top->show();
  top->activateWindow();
  if (!corvant::testing::ProcessUntil([&] { return QApplication::activeWindow() == top; })) return false;
  ClickAt(widget, HeaderOf(grid, row), Qt::LeftButton);
  if (QApplication::focusWidget() != widget) window.SetFocus();
  return corvant::testing::ProcessUntil([&] { return QApplication::focusWidget() == widget; });
}

bool SelectRowByItsHeader(CZWGridView& grid, ROWCOL row) { return SelectRowByItsHeader(grid, grid, row); }

void PressDelete() { PressKey(Qt::Key_Delete, Qt::NoModifier); }

void DeleteSelectedRows(CZWGridView& grid, ROWCOL row, RowDeletion way,
                        corvant::testing::ScriptedInteraction& interaction, UINT menuDelete) {
  switch (way) {
    case RowDeletion::DeleteKey:
      PressDelete();
      break;
    case RowDeletion::ContextMenu:
      interaction.QueuePopupMenuAnswer(menuDelete);
      ClickAt(grid.GetWidget(), HeaderOf(grid, row), Qt::RightButton);
      break;
    case RowDeletion::CutKey:
      PressKey(Qt::Key_X, Qt::ControlModifier);
      break;
  }
}

}  // namespace corvant::app::testing
