#pragma once
// A person deleting rows of an analysis grid: a click on a row's header
// selects the row, then the Delete key, Delete on the grid's context menu or
// Ctrl+X takes it, the keys sent to the widget that has the keyboard and
// the clicks to the grid's widget.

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

// Brings the grid's window to the front, gives the grid the keyboard and
// clicks the row's header; false when the grid did not take the keyboard.
// A grid of a dialog is the grid and its window.
bool SelectRowByItsHeader(CZWGridView& grid, ROWCOL row);
bool SelectRowByItsHeader(CGXGridCore& grid, CWnd& window, ROWCOL row);
// The Delete key, to the widget that has the keyboard.
void PressDelete();
// Deletes the selected rows that way; a right-click on the row's header
// opens the context menu, whose Delete item (the grid's own command where
// it has one) the interaction answers with.
void DeleteSelectedRows(CZWGridView& grid, ROWCOL row, RowDeletion way,
                        corvant::testing::ScriptedInteraction& interaction, UINT menuDelete = kEditClearCommand);

}  // namespace corvant::app::testing
