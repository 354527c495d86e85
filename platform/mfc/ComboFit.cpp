#include "platform/mfc/ComboFit.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/WindowBridge.h"
#include "platform/mfc/Wnd.h"

namespace corvant::mfc {

namespace {

bool OverlapVertically(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

bool IsDialog(const QWidget& widget) {
  const HWND hwnd = WindowBridge::WindowOf(&widget);
  return hwnd && dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd));
}

// What takes room beside the box, in its parent's coordinates: each
// sibling, or, for a sibling that holds controls of its own (a dialog placed
// in the parent), those controls, so that its empty margin is free room.
// A hidden control that such a dialog covers only marked the dialog's place.
std::vector<QRect> Neighbours(const QComboBox& combo) {
  const QList<QWidget*> siblings = combo.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  std::vector<QRect> dialogs;
  for (const QWidget* sibling : siblings) {
    if (!sibling->isWindow() && IsDialog(*sibling)) dialogs.push_back(sibling->geometry());
  }
  const auto marksADialog = [&](const QWidget& sibling) {
    return sibling.isHidden() && std::any_of(dialogs.begin(), dialogs.end(), [&](const QRect& dialog) {
             return dialog.contains(sibling.geometry());
           });
  };
  std::vector<QRect> taken;
  for (const QWidget* sibling : siblings) {
    if (sibling == &combo || sibling->isWindow() || marksADialog(*sibling)) continue;
    if (!IsDialog(*sibling)) {
      taken.push_back(sibling->geometry());
      continue;
    }
    for (const QWidget* control : sibling->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      taken.push_back(control->geometry().translated(sibling->pos()));
    }
  }
  return taken;
}

// The right edge the box may reach among its neighbours.
int RightLimit(const QComboBox& combo) {
  const QStyle* style = combo.style();
  const int gap = std::max(1, style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
  int limit = combo.parentWidget()->width() - std::max(1, style->pixelMetric(QStyle::PM_LayoutRightMargin));
  const QRect box = combo.geometry();
  for (const QRect& other : Neighbours(combo)) {
    if (!OverlapVertically(box, other)) continue;
    if (other.left() > box.left()) {
      limit = std::min(limit, other.left() - gap);
    } else if (other.right() >= box.right()) {
      // A group box (or a frame) around the box.
      limit = std::min(limit, other.right() - gap);
    }
  }
  return limit;
}

}  // namespace

int ChoicesWidth(const QComboBox& combo) {
  const QFontMetrics metrics(combo.font());
  int text = 0;
  for (int index = 0; index < combo.count(); ++index) {
    text = std::max(text, metrics.horizontalAdvance(combo.itemText(index)));
  }
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  const QSize contents(text, metrics.height());
  return combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &combo).width();
}

void WidenCombosToChoices(CWnd& window) {
  QWidget* widget = window.GetWidget();
  if (!widget) return;
  for (QComboBox* combo : widget->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly)) {
    const int needed = ChoicesWidth(*combo);
    if (needed <= combo->width()) continue;
    const int room = RightLimit(*combo) - combo->x() + 1;
    if (room > combo->width()) combo->resize(std::min(needed, room), combo->height());
  }
}

}  // namespace corvant::mfc
