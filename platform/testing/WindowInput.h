#pragma once
// A person's clicks and keys as the window system delivers them, for tests:
// to the top-level window a widget stands in, so that a window that a modal
// window blocks takes neither, as on the screen (a click or key sent to the
// widget itself would reach it whatever blocks its window).

#include <QPoint>
#include <Qt>

class QWidget;

namespace corvant::testing {

// A left click at the point of the widget (its middle when null).
void ClickThroughWindow(QWidget* widget, QPoint at = QPoint());
// A key pressed and released while the widget's window has the keyboard.
void PressThroughWindow(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace corvant::testing
