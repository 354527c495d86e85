#include "platform/branding/QLMBranding.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "platform/mfc/FrameWnd.h"

QLMBranding* QLMBranding::m_self = nullptr;

namespace {

bool PlaceButton(QMenuBar* bar, int left, int top, int right, int bottom) {
  if (!bar) return false;
  auto* button = new QLabel(QString::fromUtf8(QLMBranding::kLineName), bar);
  button->setObjectName("lineButton");
  button->setContentsMargins(left, top, right, bottom);
  QFont font = button->font();
  font.setBold(true);
  button->setFont(font);
  bar->setCornerWidget(button, Qt::TopRightCorner);
  return true;
}

QMenuBar* OwnMenuRow(CFrameWnd* frame) {
  QMainWindow* window = frame ? frame->GetMainWindow() : nullptr;
  return window ? window->menuBar() : nullptr;
}

}  // namespace

QLMBranding* QLMBranding::GetQLMBranding() {
  if (!m_self) m_self = new QLMBranding;
  return m_self;
}

void QLMBranding::DestroyQLMBranding() {
  if (this == m_self) m_self = nullptr;
  delete this;
}

bool QLMBranding::PutLineButton(CFrameWnd* pFrame, int nLeftMargin, int nTopMargin, int nRightMargin) {
  return PlaceButton(OwnMenuRow(pFrame), nLeftMargin, nTopMargin, nRightMargin, 0);
}

bool QLMBranding::PutLineButtonEx(CFrameWnd* pFrame, int nLeftMargin, int nTopMargin, int nRightMargin,
                                  int nBottomMargin, CWnd* pMenuBar) {
  QMenuBar* bar = pMenuBar ? qobject_cast<QMenuBar*>(pMenuBar->GetWidget()) : OwnMenuRow(pFrame);
  return PlaceButton(bar, nLeftMargin, nTopMargin, nRightMargin, nBottomMargin);
}
