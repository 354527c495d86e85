#include "app/tests/GridCellEdits.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "app/tests/GridCellClicks.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "core/grid/ZWGridView.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::app::testing {
namespace {

// The cell picked by a click, its grid's window in front and the grid
// with the keyboard.
bool PickCell(CZWGridView& grid, ROWCOL row, ROWCOL col) {
  QWidget* widget = grid.GetWidget();
  if (!widget) return false;
  if (!BringWindowToFront(widget)) return false;
  if (!ScrollCellIntoView(grid, row, col) || !ClickCell(grid, row, col)) return false;
  if (QApplication::focusWidget() != widget) widget->setFocus();
  return corvant::testing::ProcessUntil([&] { return QApplication::focusWidget() == widget; });
}

// Each character to the widget that has the keyboard as it comes (the
// first may open the cell's editor, which takes the rest), then Enter.
void TypeKeys(const std::string& text) {
  for (char c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(QChar(c)));
    corvant::testing::ProcessPending();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  corvant::testing::ProcessPending();
}

}  // namespace

bool EditCell(CZWGridView& grid, ROWCOL row, ROWCOL col, CellEdit edit, const std::string& text) {
  switch (edit) {
    case CellEdit::Delete:
      if (!PickCell(grid, row, col)) return false;
      PressDelete();
      return true;
    case CellEdit::Cut:
      if (!PickCell(grid, row, col)) return false;
      PressClipboardKey(ClipboardKey::Cut);
      return true;
    case CellEdit::TypeIntoPicked:
      // The second click falls on a cell already picked.
      if (!PickCell(grid, row, col) || !ClickCell(grid, row, col)) return false;
      TypeKeys(text);
      return true;
    case CellEdit::Empty:
    case CellEdit::RewriteInEditor: {
      if (!PickCell(grid, row, col)) return false;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
      corvant::testing::ProcessPending();
      QWidget* editor = QApplication::focusWidget();
      if (!editor || editor == grid.GetWidget()) return false;
      QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(editor, Qt::Key_Backspace);
      // The open editor takes the keys at once.
      if (edit == CellEdit::RewriteInEditor) QTest::keyClicks(editor, QString::fromStdString(text));
      QTest::keyClick(editor, Qt::Key_Return);
      corvant::testing::ProcessPending();
      return true;
    }
    case CellEdit::PickNext: return PickNextFromList(grid, row, col);
  }
  return false;
}

bool HoldKeyboardAsABoxDoes(const std::function<void()>& whileUp) {
  // The window that had the keyboard may be gone once the box closes.
  const QPointer<QWidget> had = QApplication::focusWidget();
  QWidget box(nullptr, Qt::Dialog);
  box.setFocusPolicy(Qt::StrongFocus);
  box.show();
  box.activateWindow();
  box.setFocus();
  const bool taken = corvant::testing::ProcessUntil([&] { return QApplication::focusWidget() == &box; });
  if (whileUp) whileUp();
  box.hide();
  if (had) {
    had->window()->activateWindow();
    had->setFocus();
  }
  corvant::testing::ProcessPending();
  return taken;
}

void PressEscape() { PressKey(Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1b))); }

}  // namespace corvant::app::testing
