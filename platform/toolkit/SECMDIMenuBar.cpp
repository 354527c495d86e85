/*
 * Gives the MDI menu bar a QMenuBar as its widget and fills it from the menu handle passed to
 * SetMenu. When the creation data leads to a main window, the bar becomes that window's menu row;
 * otherwise it is a child of the parent widget. The title count and the tooltip hit test both read
 * the QMenuBar's actions, so a title's index is its position among those actions.
 */
#include "platform/toolkit/SECMDIMenuBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include "platform/toolkit/BarSupport.h"
#include "platform/toolkit/MenuBuilder.h"
#include "platform/toolkit/SECMDIFrameWnd.h"

IMPLEMENT_DYNCREATE(SECMDIMenuBar, SECCustomToolBar)

QWidget* SECMDIMenuBar::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  QMainWindow* window = corvant::toolkit::FrameWindowOf(cs);
  auto* bar = new QMenuBar(window ? window : parentWidget);
  corvant::toolkit::NameBarWidget(bar, cs);
  // The bar already has the window as parent; setMenuBar then makes it the window's menu row.
  if (window) window->setMenuBar(bar);
  return bar;
}

void SECMDIMenuBar::SetMenu(HMENU hMenu) {
  // The handle is stored before the widget check, so GetMenu returns it even when there is no bar
  // to show it in.
  m_hMenu = hMenu;
  auto* bar = qobject_cast<QMenuBar*>(GetWidget());
  if (!bar) return;
  auto* frame = dynamic_cast<SECMDIFrameWnd*>(GetCommandTarget());
  CWnd* target = GetCommandTarget();
  // Menu commands go to the command target's window. A frame target also supplies the item images,
  // otherwise a default MenuImageSource is used.
  corvant::toolkit::ShowMenuInBar(bar, hMenu, target ? target->GetSafeHwnd() : nullptr,
                                  frame ? frame->GetMenuImageSource() : corvant::toolkit::MenuImageSource());
}

int SECMDIMenuBar::GetTitleCount() const {
  auto* bar = qobject_cast<QMenuBar*>(GetWidget());
  return bar ? static_cast<int>(bar->actions().size()) : 0;
}

INT_PTR SECMDIMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  auto* bar = qobject_cast<QMenuBar*>(GetWidget());
  QAction* title = bar ? bar->actionAt(QPoint(point.x, point.y)) : nullptr;
  if (!title) return -1;
  // This index is both the return value and the tool's uId, so it matches GetTitleCount's
  // numbering.
  const INT_PTR index = bar->actions().indexOf(title);
  if (pTI) {
    QRect area = bar->actionGeometry(title);
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(index);
    // RECT's right and bottom are exclusive. A title at left 10 and width 40 gives right 50, where
    // QRect::right() would say 49.
    pTI->rect = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    pTI->SetText(title->text().toStdString().c_str());
  }
  return index;
}
