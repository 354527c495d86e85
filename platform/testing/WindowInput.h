#pragma once
// A person's clicks and keys as the window system delivers them, for tests:
// to the top-level window a widget stands in, so that a window that a modal
// window blocks takes neither, as on the screen (a click or key sent to the
// widget itself would reach it whatever blocks its window).

#include <QPoint>
#include <Qt>

class QComboBox;
class QString;
class QWidget;

namespace corvant::testing {

// A left click at the point of the widget (its middle when null).
void ClickThroughWindow(QWidget* widget, QPoint at = QPoint());
// A key pressed and released while the widget's window has the keyboard.
void PressThroughWindow(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The entry of that text picked from the box's list as a person picks it:
// Alt+Down opens the list, the arrow keys go to the entry, Enter takes it.
// False when the list has no such entry or did not open.
bool PickFromList(QComboBox* combo, const QString& text);

}  // namespace corvant::testing
