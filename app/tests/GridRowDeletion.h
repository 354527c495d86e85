#pragma once
// A person deleting rows of an analysis grid: a click on a row's header
// selects the row, then the Delete key, Delete on the grid's context menu or
// Ctrl+X takes it, the keys sent to the widget that has the keyboard and
// the clicks to the grid's widget. Rows picked by their headers go; a row
// that whole-row mode only shows whole, around a cell the keys moved to,
// stays, and Delete is that cell's.

#include <QString>
#include <Qt>
#include <string>
#include <vector>

#include "platform/grid/GridTypes.h"
#include "platform/win32/WinDef.h"

class CGXGridCore;
class CWnd;
class CZWGridView;

namespace corvant::testing {
class ScriptedInteraction;
}

namespace corvant::app::testing {

enum class RowDeletion { DeleteKey, ContextMenu, CutKey };

// The grids' common Delete item (ID_EDIT_CLEAR).
inline constexpr UINT kEditClearCommand = 57632;

struct RowDeletionWay {
  const char* name;
  RowDeletion way;
};

inline constexpr RowDeletionWay kRowDeletionWays[] = {
    {"the Delete key", RowDeletion::DeleteKey},
    {"Delete on the context menu", RowDeletion::ContextMenu},
    {"Ctrl+X", RowDeletion::CutKey},
};

// How rows come to show selected: picked by their headers (one, two with
// Ctrl, a range with Shift), or shown whole by an arrow key after a click in
// a cell (Tab in an analysis grid moves between the window's panes, never
// the current cell).
enum class RowPick { Header, CtrlHeaders, ShiftHeaders, LeftKey, RightKey };

struct RowPickWay {
  const char* name;
  RowPick pick;
};

inline constexpr RowPickWay kRowPickWays[] = {
    {"a click on its header", RowPick::Header},
    {"Ctrl+click on two headers", RowPick::CtrlHeaders},
    {"Shift+click on a range of headers", RowPick::ShiftHeaders},
    {"Left after a click in a cell", RowPick::LeftKey},
    {"Right after a click in a cell", RowPick::RightKey},
};

// What a pick leaves for Delete: the rows picked, or, when a key only
// showed a row whole, no rows and the cell that became current.
struct PickedRows {
  std::vector<ROWCOL> rows;
  ROWCOL cellRow = 0;
  ROWCOL cellCol = 0;
};

// The rows two-row picks take, from the first.
inline constexpr ROWCOL kTwoRowPick = 2;

// Picks that way from row `first`: the header picks click its header (and
// the next row's, with Ctrl or Shift); the key picks click the cell
// (first, col) and press the key. False when the grid did not take the
// keyboard or the cell could not be clicked.
bool PickRows(CZWGridView& grid, RowPick pick, ROWCOL first, ROWCOL col, PickedRows& picked);

// The grid's data rows as text, a line a row, its cells after the header
// columns joined by '|'.
std::vector<std::string> GridRows(CGXGridCore& grid, ROWCOL dataRows);

// What Delete leaves of those rows: the rows picked gone; or, for a row
// only shown whole, every row, its current cell emptied when a person may
// clear it and the row can be without it.
std::vector<std::string> RowsAfterDeletion(CGXGridCore& grid, const std::vector<std::string>& before,
                                           const PickedRows& picked);

// Whether the pick left a current cell its row cannot be without, which
// Delete keeps, saying why in a message box.
bool KeepsItsCell(CGXGridCore& grid, const PickedRows& picked);

// Brings the grid's window to the front, gives the grid the keyboard and
// clicks the row's header; false when the grid did not take the keyboard.
// A grid of a dialog is the grid and its window.
bool SelectRowByItsHeader(CZWGridView& grid, ROWCOL row);
bool SelectRowByItsHeader(CGXGridCore& grid, CWnd& window, ROWCOL row);
// A click on the row's header with Ctrl held: the row joins the rows
// picked. A grid of a dialog is the grid and its window.
void AddRowByItsHeader(CGXGridCore& grid, CWnd& window, ROWCOL row);
// The key with the text the X server gives it, to the widget that has the
// keyboard; the test fails where no widget has it.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = QString());
// The Delete key, to the widget that has the keyboard, as the X server
// hands it over: with the DEL character.
void PressDelete();
// Deletes the selected rows that way; a right-click on the row's header
// opens the context menu, whose Delete item (the grid's own command where
// it has one) the interaction answers with.
void DeleteSelectedRows(CZWGridView& grid, ROWCOL row, RowDeletion way,
                        corvant::testing::ScriptedInteraction& interaction, UINT menuDelete = kEditClearCommand);
// Deletes what the pick left that way: the context menu opens on the first
// picked row's header, or on the current cell that a key moved to.
void DeletePicked(CZWGridView& grid, const PickedRows& picked, RowDeletion way,
                  corvant::testing::ScriptedInteraction& interaction, UINT menuDelete = kEditClearCommand);

}  // namespace corvant::app::testing
