/*
 * Picks rows of a grid and deletes them the way a person does: clicks on row headers and cells,
 * and keys sent to the widget holding the keyboard. PickRows selects rows by header clicks, or by
 * an arrow key after a cell click, and records in PickedRows either the row numbers or the current
 * cell. DeletePicked and DeleteSelectedRows then delete by the Delete key, the context menu or
 * Ctrl+X. GridRows snapshots rows as '|'-joined lines, and RowsAfterDeletion with KeepsItsCell
 * predicts those lines after the deletion, for a test to compare with a fresh GridRows.
 */
#include "app/tests/GridRowDeletion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <algorithm>

#include "app/tests/GridCellClicks.h"
#include "core/grid/ZWGridView.h"
#include "platform/grid/GXControl.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::app::testing {
namespace {

QPoint CentreOf(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
  const CPoint centre = grid.CalcRectFromRowCol(row, col).CenterPoint();
  return QPoint(centre.x, centre.y);
}

// Column 0 is the row header, so its centre is where a person clicks to select the row.
QPoint HeaderOf(CGXGridCore& grid, ROWCOL row) { return CentreOf(grid, row, 0); }

void OpenMenuAndDelete(CZWGridView& grid, const QPoint& at, RowDeletion way,
                       corvant::testing::ScriptedInteraction& interaction, UINT menuDelete) {
  switch (way) {
    case RowDeletion::DeleteKey:
      PressDelete();
      break;
    case RowDeletion::ContextMenu:
      // The answer is queued before the right-click because the menu opens during that click; `at`
      // is used by this way alone.
      interaction.QueuePopupMenuAnswer(menuDelete);
      ClickAt(grid.GetWidget(), at, Qt::RightButton);
      break;
    case RowDeletion::CutKey:
      PressKey(Qt::Key_X, Qt::ControlModifier, QString(QChar(0x18)));
      break;
  }
}

}  // namespace

bool SelectRowByItsHeader(CGXGridCore& grid, CWnd& window, ROWCOL row) {
  QWidget* widget = window.GetWidget();
  // A grid in a window that is not in front never gets the keyboard, so this returns false before
  // any click.
  if (!BringWindowToFront(widget)) return false;
  ClickAt(widget, HeaderOf(grid, row), Qt::LeftButton);
  // The header click may leave focus elsewhere; SetFocus asks the window for it, and the wait
  // returns false if the grid's widget never holds the keyboard.
  if (QApplication::focusWidget() != widget) window.SetFocus();
  return corvant::testing::ProcessUntil([&] { return QApplication::focusWidget() == widget; });
}

bool SelectRowByItsHeader(CZWGridView& grid, ROWCOL row) { return SelectRowByItsHeader(grid, grid, row); }

void AddRowByItsHeader(CGXGridCore& grid, CWnd& window, ROWCOL row) {
  // Unlike SelectRowByItsHeader, this neither brings the window to the front nor waits for focus.
  ClickAt(window.GetWidget(), HeaderOf(grid, row), Qt::LeftButton, Qt::ControlModifier);
}

bool PickRows(CZWGridView& grid, RowPick pick, ROWCOL first, ROWCOL col, PickedRows& picked) {
  // Reset so a reused PickedRows carries no rows or cell from an earlier pick.
  picked = PickedRows();
  switch (pick) {
    case RowPick::Header:
      picked.rows = {first};
      return SelectRowByItsHeader(grid, first);
    case RowPick::CtrlHeaders:
    case RowPick::ShiftHeaders:
      if (!SelectRowByItsHeader(grid, first)) return false;
      // With first 3, the second click goes to row 4's header: Ctrl adds it, Shift extends the
      // range from 3 to 4.
      ClickAt(grid.GetWidget(), HeaderOf(grid, first + kTwoRowPick - 1), Qt::LeftButton,
              pick == RowPick::CtrlHeaders ? Qt::ControlModifier : Qt::ShiftModifier);
      // Rows first to first + kTwoRowPick - 1 are recorded; whether the modified click took is not
      // checked.
      for (ROWCOL row = first; row < first + kTwoRowPick; ++row) picked.rows.push_back(row);
      return true;
    case RowPick::LeftKey:
    case RowPick::RightKey:
      // The grid takes the keyboard first; the header click that gives it
      // is then undone by the click in the cell.
      if (!SelectRowByItsHeader(grid, first) || !ClickCell(grid, first, col)) return false;
      PressKey(pick == RowPick::LeftKey ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
      // True only when the arrow moved the current cell along the same row; picked.rows stays
      // empty, which marks this as a cell pick for RowsAfterDeletion and KeepsItsCell.
      return grid.GetCurrentCell(picked.cellRow, picked.cellCol) && picked.cellRow == first && picked.cellCol != col;
  }
  return false;
}

std::vector<std::string> GridRows(CGXGridCore& grid, ROWCOL dataRows) {
  std::vector<std::string> rows;
  // dataRows is an absolute row number: with 1 header row and dataRows 4, the lines are rows 2 to
  // 4.
  for (ROWCOL row = grid.GetHeaderRows() + 1; row <= dataRows; ++row) {
    std::string line;
    for (ROWCOL col = grid.GetHeaderCols() + 1; col <= grid.GetColCount(); ++col) {
      // Each cell is followed by '|', so cells "a", "" and "c" give "a||c|" and an empty cell
      // keeps its place.
      line += grid.GetValueRowCol(row, col).str() + "|";
    }
    rows.push_back(line);
  }
  return rows;
}

std::vector<std::string> RowsAfterDeletion(CGXGridCore& grid, const std::vector<std::string>& before,
                                           const PickedRows& picked) {
  std::vector<std::string> after;
  for (ROWCOL row = 1; row <= before.size(); ++row) {
    if (std::find(picked.rows.begin(), picked.rows.end(), row) == picked.rows.end()) after.push_back(before[row - 1]);
  }
  // A header pick, a pick with no current cell, or a required cell that Delete keeps leaves the
  // lines as filtered.
  if (!picked.rows.empty() || picked.cellRow == 0 || KeepsItsCell(grid, picked)) return after;
  CGXControl* control = grid.GetControl(picked.cellRow, picked.cellCol);
  // A cell with no control, or a read-only one, is not cleared, so its line stays as it was.
  if (!control || control->IsReadOnly()) return after;
  // The cell's text, emptied in its place on the row's line.
  std::string& line = after[picked.cellRow - grid.GetHeaderRows() - 1];
  std::size_t start = 0;
  // Each step moves past one '|' to the next cell's start; for "a|b|c|" and the third data column,
  // start goes 0, 2, 4.
  for (ROWCOL col = grid.GetHeaderCols() + 1; col < picked.cellCol; ++col) start = line.find('|', start) + 1;
  // Only the text goes, the separator stays: "a|b|c|" becomes "a|b||".
  line.erase(start, line.find('|', start) - start);
  return after;
}

bool KeepsItsCell(CGXGridCore& grid, const PickedRows& picked) {
  // Only the view type knows which cells are required, so any other grid never keeps its cell.
  auto* view = dynamic_cast<CZWGridView*>(&grid);
  return picked.rows.empty() && picked.cellRow != 0 && view && view->IsRequiredCell(picked.cellRow, picked.cellCol) &&
         !view->IsReadOnlyStyleRowCol(picked.cellRow, picked.cellCol);
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  // A key with nowhere to go would leave the test asserting on a grid
  // nobody touched.
  ASSERT_NE(focus, nullptr) << "no widget has the keyboard for "
                            << QKeySequence(key | modifiers).toString().toStdString();
  // Press and release go straight to the focused widget as events, so focus alone decides which
  // widget gets the key.
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(focus, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(focus, &release);
  corvant::testing::ProcessPending();
}

void PressDelete() { PressKey(Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f))); }

void DeleteSelectedRows(CZWGridView& grid, ROWCOL row, RowDeletion way,
                        corvant::testing::ScriptedInteraction& interaction, UINT menuDelete) {
  OpenMenuAndDelete(grid, HeaderOf(grid, row), way, interaction, menuDelete);
}

void DeletePicked(CZWGridView& grid, const PickedRows& picked, RowDeletion way,
                  corvant::testing::ScriptedInteraction& interaction, UINT menuDelete) {
  // A header pick opens the menu on its first row's header; a cell pick opens it on the current
  // cell.
  const QPoint at = picked.rows.empty() ? CentreOf(grid, picked.cellRow, picked.cellCol)
                                        : HeaderOf(grid, picked.rows.front());
  OpenMenuAndDelete(grid, at, way, interaction, menuDelete);
}

}  // namespace corvant::app::testing
