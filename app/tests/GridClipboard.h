#pragma once
// A person moving rows of a grid through the clipboard: Ctrl+X, Ctrl+C and
// Ctrl+V typed to the widget that has the keyboard, a text typed into a
// cell, and what the grid then shows, column by column, read as the user
// reads it.

#include <string>
#include <vector>

#include "platform/grid/GridTypes.h"

class CCmdTarget;
class CGXGridCore;
class QWidget;

namespace corvant::app::testing {

enum class ClipboardKey { Cut, Copy, Paste };

// The key with Ctrl held, to the widget that has the keyboard, then the
// events it caused.
void PressClipboardKey(ClipboardKey key);

// The text typed into the cell of the grid on its widget: a click makes the
// cell current, a first key opens its editor, Ctrl+A and Backspace empty
// it, then the text and Enter. False when the cell is not on the screen.
bool TypeIntoCell(CGXGridCore& grid, QWidget* widget, ROWCOL row, ROWCOL col, const std::string& text);

// Whether the menus would offer Paste, as the view answers them.
bool IsPasteOffered(CCmdTarget& view);

// The texts of the data rows 1 to nRows, each row from the first column
// after the headers to the grid's last column.
std::vector<std::vector<std::string>> RowTexts(CGXGridCore& grid, ROWCOL nRows);

// The columns of the rows, in this order (a row's texts at those columns).
std::vector<std::vector<std::string>> Pick(const std::vector<std::vector<std::string>>& rows,
                                           const std::vector<ROWCOL>& columns);

// Whether every cell of the rows right of the last titled column (the
// title row's last non-empty text) is empty: nothing went where no
// column is.
bool NothingPastLastTitledColumn(CGXGridCore& grid, ROWCOL nRows);

}  // namespace corvant::app::testing
