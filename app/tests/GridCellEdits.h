#pragma once
// A person editing one cell of a grid, by the keys and the mouse: Delete
// or Ctrl+X pressed on the cell, a text typed into the cell once it is
// picked (a click on it, then a second click, as on a cell already picked,
// then the keys and Enter), the cell's text emptied in its editor (F2,
// Ctrl+A, Backspace, Enter) or replaced there (the same with the keys
// before Enter), or the entry after the chosen one picked from the cell's
// list. A text the cell refuses is dropped once its message is
// closed: the cell shows its own text again, its editor closed.

#include <functional>
#include <string>

#include "platform/grid/GridTypes.h"

class CZWGridView;

namespace corvant::app::testing {

enum class CellEdit { Delete, Cut, TypeIntoPicked, Empty, RewriteInEditor, PickNext };

// Does the edit; false when the cell could not be reached (not on the
// screen, the grid without the keyboard, no list that opens).
bool EditCell(CZWGridView& grid, ROWCOL row, ROWCOL col, CellEdit edit, const std::string& text = std::string());

// Escape to the widget that has the keyboard: an edit still open is
// dropped. The test fails where no widget has the keyboard, since a key
// sent nowhere would leave it asserting on a cell nobody touched.
void PressEscape();

// What a message box does to the keyboard, for a box answered in a test: its
// window takes the keyboard from the one that had it while it is up (the
// grid, or its cell's editor, loses it), whileUp runs, and the keyboard goes
// back once it is closed. False when the box's window did not get it.
bool HoldKeyboardAsABoxDoes(const std::function<void()>& whileUp = {});

}  // namespace corvant::app::testing
