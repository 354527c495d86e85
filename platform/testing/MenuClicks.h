#pragma once
// A person's mouse on a main window's menus, for tests: clicks on the menu
// row's titles and on the items of the menus they open.

#include <QPoint>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

namespace corvant::testing {

// A press and a release of the left button at the point of the widget.
void Click(QWidget* widget, const QPoint& at);
// The widget's action with exactly that text (mnemonics and shortcut text
// included); null when there is none.
QAction* ActionNamed(const QWidget* widget, const QString& text);
// Opens the menu of the row's title with a click on it; null when the
// title is not there or opens nothing.
QMenu* OpenMenu(QMainWindow* window, const QString& title);
// Opens the title's menu and clicks the item (which may stand in a submenu
// path "Log File/Monte Carlo" of texts); false when a menu or the item is
// not there or the item is disabled.
bool ChooseMenuItem(QMainWindow* window, const QString& title, const QString& item);

}  // namespace corvant::testing
