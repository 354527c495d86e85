/*
 * Keeps the tip's text, point and shown flag, and mirrors them on a Qt tooltip only when a widget
 * application runs. The state is kept even without one.
 */
#include "platform/chart/SRGTipWnd.h"

#include <QApplication>
#include <QToolTip>

#include "platform/mfc/Wnd.h"

namespace {

// A plain QCoreApplication has no tooltips, and qobject_cast yields null for it.
bool HasWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

void SRGTipWnd::Show(const CString& text, const CPoint& screenPoint, CWnd* pOwner) {
  if (text.IsEmpty()) {
    Hide();
    return;
  }
  m_strText = text;
  m_screenPoint = screenPoint;
  m_bShown = TRUE;
  if (HasWidgets()) {
    QToolTip::showText(QPoint(screenPoint.x, screenPoint.y), QString::fromUtf8(text.GetString()),
                       pOwner ? pOwner->GetWidget() : nullptr);
  }
}

void SRGTipWnd::Hide() {
  // Asks Qt to hide only a tip this object showed.
  if (m_bShown && HasWidgets()) QToolTip::hideText();
  m_bShown = FALSE;
}
