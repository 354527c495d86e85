#include "platform/toolkit/WorkbookTabs.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

namespace corvant::toolkit {

WorkbookTabs::WorkbookTabs(QMdiArea* area) : QObject(area), area_(area) {
  area->viewport()->installEventFilter(this);
  for (QMdiSubWindow* page : area->subWindowList()) Watch(page);
  QueueRefresh();
}

void WorkbookTabs::Watch(QMdiSubWindow* page) {
  page->removeEventFilter(this);
  page->installEventFilter(this);
}

void WorkbookTabs::QueueRefresh() {
  if (queued_) return;
  queued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        queued_ = false;
        Refresh();
      },
      Qt::QueuedConnection);
}

void WorkbookTabs::Refresh() {
  if (!area_ || area_->viewMode() != QMdiArea::TabbedView) return;
  auto* tabs = area_->findChild<QTabBar*>();
  // The area numbers its tabs in the order its pages were made.
  const QList<QMdiSubWindow*> pages = area_->subWindowList(QMdiArea::CreationOrder);
  for (qsizetype index = 0; index < pages.size(); ++index) {
    QMdiSubWindow* page = pages[index];
    const bool shown = !page->isHidden();
    if (tabs && index < tabs->count()) tabs->setTabVisible(static_cast<int>(index), shown);
    if (shown && !page->isMaximized()) page->showMaximized();
  }
}

bool WorkbookTabs::eventFilter(QObject* watched, QEvent* event) {
  if (area_ && watched == area_->viewport()) {
    if (event->type() == QEvent::ChildAdded) {
      if (auto* page = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child())) Watch(page);
      QueueRefresh();
    } else if (event->type() == QEvent::ChildRemoved) {
      QueueRefresh();
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
      QueueRefresh();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace corvant::toolkit
