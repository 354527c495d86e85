#include "platform/toolkit/WorkbookTabs.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

namespace corvant::toolkit {

WorkbookTabs::WorkbookTabs(QMdiArea* area) : QObject(area), area_(area), viewport_(area->viewport()) {
  viewport_->installEventFilter(this);
  for (QMdiSubWindow* page : area->subWindowList()) Watch(page);
  connect(area, &QMdiArea::subWindowActivated, this, [this] { QueueRefresh(); });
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
  bool changed = false;
  for (qsizetype index = 0; index < pages.size(); ++index) {
    const int tab = static_cast<int>(index);
    if (!tabs || tab >= tabs->count() || tabs->isTabVisible(tab) == !pages[index]->isHidden()) continue;
    tabs->setTabVisible(tab, !pages[index]->isHidden());
    changed = true;
  }
  // The area measures its tab strip only when its tab settings change (or it
  // is resized): without this a strip whose every tab was just hidden stays
  // as an empty band on top.
  if (changed) {
    area_->setDocumentMode(!area_->documentMode());
    area_->setDocumentMode(!area_->documentMode());
  }
  // The page in front fills the area; the area itself restores the others
  // behind it as it switches between them.
  QMdiSubWindow* current = area_->currentSubWindow();
  if (current && !current->isHidden() && !current->isMaximized()) current->showMaximized();
}

bool WorkbookTabs::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_) {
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
