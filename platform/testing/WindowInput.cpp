#include "platform/testing/WindowInput.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace corvant::testing {

void ClickThroughWindow(QWidget* widget, QPoint at) {
  if (at.isNull()) at = widget->rect().center();
  QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    widget->mapTo(widget->window(), at));
}

void PressThroughWindow(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
}

}  // namespace corvant::testing
