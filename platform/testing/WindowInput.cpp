/*
 * Sends clicks and keys to a widget's top-level QWindow, mapping points into that window's
 * coordinates. PickFromList drives a combo box's list with keys only.
 */
#include "platform/testing/WindowInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace corvant::testing {

void ClickThroughWindow(QWidget* widget, QPoint at) {
  // A null point is (0,0), so the exact top-left corner cannot be clicked; the centre is used
  // instead.
  if (at.isNull()) at = widget->rect().center();
  QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    widget->mapTo(widget->window(), at));
}

void PressThroughWindow(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
}

bool PickFromList(QComboBox* combo, const QString& text) {
  const int wanted = combo->findText(text, Qt::MatchFixedString);
  if (wanted < 0) return false;
  QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
  QAbstractItemView* list = combo->view();
  if (!list || !list->isVisible()) return false;
  // Moves one entry per key toward the wanted one. For example, from index 1 to index 3 it presses
  // Down twice.
  for (int at = combo->currentIndex(); at != wanted; at += at < wanted ? 1 : -1) {
    QTest::keyClick(list, at < wanted ? Qt::Key_Down : Qt::Key_Up);
  }
  QTest::keyClick(list, Qt::Key_Return);
  return combo->currentIndex() == wanted;
}

}  // namespace corvant::testing
