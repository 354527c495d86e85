#include "platform/toolkit/MenuBuilder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <type_traits>

#include "platform/mfc/Menu.h"
#include "platform/mfc/MenuCommandUI.h"
#include "platform/mfc/Wnd.h"

namespace corvant::toolkit {

namespace {

QString ItemText(HMENU menu, int position) {
  CString text;
  CMenu::FromHandle(menu)->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
  return QString::fromStdString(text.str());
}

struct MenuContext {
  HWND target;
  MenuImageSource images;
};

// Replaces the items of a drop-down menu or of a menu bar's row by the
// menu's; a row shows no separators.
template <class Items>
void FillItems(Items* items, HMENU menu, const MenuContext& context);

void SendCommand(HWND target, UINT id) {
  if (IsWindow(target)) ::SendMessage(target, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// Tells the target which item of the menu is highlighted (WM_MENUSELECT):
// its command with its state, or, for a sub-menu, its position.
void SelectItem(HWND target, HMENU menu, int position) {
  if (!IsWindow(target) || !::IsMenu(menu)) return;
  const UINT state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
  if (state == static_cast<UINT>(-1)) return;
  // A sub-menu's state holds its item count in the high byte.
  const bool popup = (state & MF_POPUP) != 0;
  const UINT item = popup ? static_cast<UINT>(position) : ::GetMenuItemID(menu, position);
  const UINT flags = popup ? (state & 0xFF) : state;
  ::SendMessage(target, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(menu));
}

// The menu closed: WM_MENUSELECT with no menu.
void EndSelection(HWND target) {
  if (IsWindow(target)) ::SendMessage(target, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

QAction* CommandAction(QObject* parent, HMENU menu, int position, const MenuContext& context) {
  const UINT id = ::GetMenuItemID(menu, position);
  const UINT state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
  auto* action = new QAction(ItemText(menu, position), parent);
  action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
  action->setCheckable((state & MF_CHECKED) != 0);
  action->setChecked((state & MF_CHECKED) != 0);
  if (context.images) {
    QImage image = context.images(id);
    if (!image.isNull()) action->setIcon(QPixmap::fromImage(image));
  }
  HWND target = context.target;
  QObject::connect(action, &QAction::triggered, action, [target, id] { SendCommand(target, id); });
  return action;
}

// Asks the target for the sub-menu's state, then shows the menu as it is now.
void RefreshPopup(QMenu* qmenu, HMENU menu, int index, const MenuContext& context) {
  if (!::IsMenu(menu)) return;
  mfc::UpdateMenuItems(CWnd::FromHandlePermanent(context.target), CMenu::FromHandle(menu), static_cast<UINT>(index));
  FillItems(qmenu, menu, context);
}

QMenu* PopupMenu(QWidget* parent, HMENU menu, int position, const MenuContext& context) {
  HMENU sub = ::GetSubMenu(menu, position);
  auto* qmenu = new QMenu(ItemText(menu, position), parent);
  QObject::connect(qmenu, &QMenu::aboutToShow, qmenu,
                   [qmenu, sub, position, context] { RefreshPopup(qmenu, sub, position, context); });
  // A drop-down of the menu row ends the highlighting when it closes.
  if (qobject_cast<QMenuBar*>(parent)) {
    QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [target = context.target] { EndSelection(target); });
  }
  FillItems(qmenu, sub, context);
  return qmenu;
}

template <class Items>
void FillItems(Items* items, HMENU menu, const MenuContext& context) {
  items->clear();
  for (QMenu* old : items->template findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    // A sub-menu's state holds its item count in the high byte, so it is tested first.
    QAction* item = nullptr;
    if (state & MF_POPUP) {
      item = items->addMenu(PopupMenu(items, menu, i, context));
    } else if (state & MF_SEPARATOR) {
      if constexpr (std::is_same_v<Items, QMenu>) items->addSeparator();
    } else {
      item = CommandAction(items, menu, i, context);
      items->addAction(item);
    }
    // The items of drop-downs, not the titles of the row, tell the target
    // when they are highlighted.
    if constexpr (std::is_same_v<Items, QMenu>) {
      if (item) {
        QObject::connect(item, &QAction::hovered, item, [target = context.target, menu, i] { SelectItem(target, menu, i); });
      }
    }
  }
}

}  // namespace

void ShowMenuInBar(QMenuBar* bar, HMENU menu, HWND target, MenuImageSource images) {
  FillItems(bar, menu, MenuContext{target, std::move(images)});
}

}  // namespace corvant::toolkit
