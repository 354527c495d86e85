/*
 * Drives a grid the way a person at the keyboard does and reads back what it shows.
 * PressClipboardKey and TypeIntoCell send keys to whichever widget holds the keyboard, then drain
 * pending events so the caller's next check sees the grid after the keys took effect. RowTexts
 * reads the data rows' texts past the header columns, and Pick narrows or reorders those rows to
 * 1-based columns. NothingPastLastTitledColumn checks that no data row holds text right of the
 * title row's last non-empty column, and IsPasteOffered asks the view's command update about
 * Paste, as a menu would.
 */
#include "app/tests/GridClipboard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/tests/GridCellClicks.h"
#include "platform/grid/GXGridCore.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/testing/CommandState.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::app::testing {

void PressClipboardKey(ClipboardKey key) {
  QWidget* focus = QApplication::focusWidget();
  // A key with nowhere to go would leave the test asserting on a grid
  // nobody touched.
  ASSERT_NE(focus, nullptr) << "no widget has the keyboard for the clipboard key";
  // Cut maps to X and Copy to C; any other key maps to V, and each is sent with Ctrl held.
  const Qt::Key letter = key == ClipboardKey::Cut ? Qt::Key_X : key == ClipboardKey::Copy ? Qt::Key_C : Qt::Key_V;
  QTest::keyClick(focus, letter, Qt::ControlModifier);
  corvant::testing::ProcessPending();
}

bool TypeIntoCell(CGXGridCore& grid, QWidget* widget, ROWCOL row, ROWCOL col, const std::string& text) {
  // Under load another window of the test can still hold the activation,
  // and a grid in a window that is not active never gets the keyboard.
  if (!widget || !widget->isVisible() || !BringWindowToFront(widget)) return false;
  const CRect cell = grid.CalcRectFromRowCol(row, col);
  // An empty rectangle means the cell is not on the screen, so there is nowhere to click.
  if (cell.IsRectEmpty()) return false;
  const CPoint centre = cell.CenterPoint();
  ClickAt(widget, QPoint(centre.x, centre.y));
  // A click gives the widget the keyboard, as the events sent here do not.
  const auto hasKeyboard = [&] {
    QWidget* focus = QApplication::focusWidget();
    return focus == widget || widget->isAncestorOf(focus);
  };
  // setFocus is called only when the click did not already hand over the keyboard; if ProcessUntil
  // never sees the focus arrive, typing stops with false.
  if (!hasKeyboard()) widget->setFocus();
  if (!corvant::testing::ProcessUntil(hasKeyboard)) return false;
  // This first key opens the cell's editor, which takes the keyboard; its "x" is wiped by Ctrl+A
  // and Backspace before the text goes in.
  QTest::keyClicks(QApplication::focusWidget(), "x");
  // The editor has the keyboard now.
  QWidget* editor = QApplication::focusWidget();
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Backspace);
  QTest::keyClicks(editor, QString::fromStdString(text));
  QTest::keyClick(editor, Qt::Key_Return);
  corvant::testing::ProcessPending();
  return true;
}

bool IsPasteOffered(CCmdTarget& view) {
  // The answer is whatever the view's update handler for ID_EDIT_PASTE enables, found without
  // opening a menu.
  return corvant::testing::UpdateCommand(view, ID_EDIT_PASTE).enabled;
}

std::vector<std::vector<std::string>> RowTexts(CGXGridCore& grid, ROWCOL nRows) {
  std::vector<std::vector<std::string>> rows;
  for (ROWCOL row = 1; row <= nRows; ++row) {
    std::vector<std::string> cells;
    // Cells start after the header columns, so with one header column, cells[0] is grid column 2.
    for (ROWCOL col = grid.GetHeaderCols() + 1; col <= grid.GetColCount(); ++col) {
      cells.push_back(grid.GetValueRowCol(row, col).str());
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

std::vector<std::vector<std::string>> Pick(const std::vector<std::vector<std::string>>& rows,
                                           const std::vector<ROWCOL>& columns) {
  std::vector<std::vector<std::string>> picked;
  for (const auto& row : rows) {
    std::vector<std::string> cells;
    // Columns are 1-based into the row's texts: with a row of 3 texts, columns {3, 5} give
    // {row[2], "(none)"}.
    for (ROWCOL col : columns) cells.push_back(col - 1 < row.size() ? row[col - 1] : std::string("(none)"));
    picked.push_back(std::move(cells));
  }
  return picked;
}

bool NothingPastLastTitledColumn(CGXGridCore& grid, ROWCOL nRows) {
  const ROWCOL titleRow = grid.GetHeaderRows();
  // Starting at the last header column means a title row with no texts makes every data column
  // count as past the last titled one.
  ROWCOL lastTitled = grid.GetHeaderCols();
  for (ROWCOL col = grid.GetHeaderCols() + 1; col <= grid.GetColCount(); ++col) {
    // The last header row is read as the title row; titles in columns 2 and 4 of 6 give 4, even
    // with column 3 untitled.
    if (!grid.GetValueRowCol(titleRow, col).IsEmpty()) lastTitled = col;
  }
  for (ROWCOL row = 1; row <= nRows; ++row) {
    for (ROWCOL col = lastTitled + 1; col <= grid.GetColCount(); ++col) {
      if (!grid.GetValueRowCol(row, col).IsEmpty()) return false;
    }
  }
  return true;
}

}  // namespace corvant::app::testing
