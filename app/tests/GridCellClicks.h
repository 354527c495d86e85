#pragma once
// A person's clicks on the cells of a grid, sent to the grid's widget as the
// mouse sends them: a click on a cell (a check box there toggles), a press
// of the "..." button at the right end of a browse cell, the scroll bar's
// steps that bring a cell into view, and an entry picked from a cell's list.

#include <QPoint>
#include <Qt>

#include "platform/grid/GridTypes.h"

class CZWGridView;
class QWidget;

namespace corvant::app::testing {

// A press and release of the button at the point of the widget, the keys
// held, then the events they caused.
void ClickAt(QWidget* widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The widget's window shown and made the active one, as a person's click on
// it does; false when it did not become active.
bool BringWindowToFront(QWidget* widget);

// A left click on the middle of the cell. False when the cell is not on the
// screen (its window hidden, or its grid on a tab behind another).
bool ClickCell(CZWGridView& grid, ROWCOL row, ROWCOL col);

// The "..." button of a browse cell pressed as a person presses it: a click
// on the cell makes it current, a click on the button, where the cell draws
// it, presses it. False when the cell is not on the screen or has no button.
bool PressCellButton(CZWGridView& grid, ROWCOL row, ROWCOL col);

// The grid scrolled sideways with its scroll bar's arrow, a step at a time,
// until the middle of the cell is in view. False when it cannot be.
bool ScrollCellIntoView(CZWGridView& grid, ROWCOL row, ROWCOL col);

// As a person picks the entry after the one chosen from a cell's list: the
// grid's window brought to the front, the grid scrolled sideways until the
// cell is in view, a click makes the cell current, Alt+Down opens its list,
// Down and Enter take the entry (the cell still being edited). False when
// the cell cannot be seen or its list did not open.
bool PickNextEntry(CZWGridView& grid, ROWCOL row, ROWCOL col);
// The same, then Enter leaves the cell.
bool PickNextFromList(CZWGridView& grid, ROWCOL row, ROWCOL col);

}  // namespace corvant::app::testing
