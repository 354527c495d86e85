/*
 * Fakes mouse clicks on a main window's menu bar and menus, finding actions by their exact text;
 * ChooseMenuItem opens a title's menu and walks a path of item texts split at "/", clicking each
 * level in turn.
 */
#include "platform/testing/MenuClicks.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStringList>

namespace corvant::testing {

void Click(QWidget* widget, const QPoint& at) {
  // The press holds the left button in its buttons; the release holds none, since that button has
  // just been let go.
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

QAction* ActionNamed(const QWidget* widget, const QString& text) {
  for (QAction* action : widget->actions())
    if (action->text() == text) return action;
  return nullptr;
}

QMenu* OpenMenu(QMainWindow* window, const QString& title) {
  QMenuBar* bar = window->menuBar();
  QAction* titleAction = ActionNamed(bar, title);
  if (!titleAction || !titleAction->menu()) return nullptr;
  Click(bar, bar->actionGeometry(titleAction).center());
  // The click should open the menu; when it is not visible afterwards, the title counts as opening
  // nothing.
  return titleAction->menu()->isVisible() ? titleAction->menu() : nullptr;
}

bool ChooseMenuItem(QMainWindow* window, const QString& title, const QString& item) {
  QMenu* menu = OpenMenu(window, title);
  // For example, "Log File/Monte Carlo" clicks Log File, needs its submenu to become visible, then
  // clicks Monte Carlo.
  const QStringList path = item.split('/');
  for (int step = 0; menu && step < path.size(); ++step) {
    QAction* action = ActionNamed(menu, path[step]);
    // A missing or disabled item ends the walk with false at once.
    if (!action || !action->isEnabled()) return false;
    Click(menu, menu->actionGeometry(action).center());
    if (step + 1 == path.size()) return true;
    // Each step before the last must open a visible submenu; otherwise menu becomes null and the
    // loop ends with false.
    menu = action->menu() && action->menu()->isVisible() ? action->menu() : nullptr;
  }
  return false;
}

}  // namespace corvant::testing
