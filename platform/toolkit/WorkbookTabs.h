#pragma once
// Keeps an MDI area in tabbed view a workbook: the page in front fills the
// area, whatever restored it to a small window (a stored placement, another
// page closing), and a page that is hidden has no tab.
// Qt's own tabbed view only greys the tab of a hidden window and lets a
// restored one float in the empty area.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;

namespace corvant::toolkit {

class WorkbookTabs : public QObject {
 public:
  // Watches the area and its pages; the area owns the watcher.
  explicit WorkbookTabs(QMdiArea* area);

  // Brings the tabs and the pages' states in line now (in tabbed view only).
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QMdiSubWindow* page);
  // One refresh once the events that changed the pages are done: the area
  // adds a page's tab only after the page has joined it.
  void QueueRefresh();

  QPointer<QMdiArea> area_;
  // Compared while the area goes, when it is no longer an MDI area.
  QPointer<QWidget> viewport_;
  bool queued_ = false;
};

}  // namespace corvant::toolkit
