#include "platform/branding/QLMBranding.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "platform/mfc/FrameWnd.h"

QLMBranding* QLMBranding::m_self = nullptr;

namespace {

// The line button: the size of a title of the menu row, with the row's
// spacing between titles after it, so that its text lines up with the
// titles' text and keeps the row's own distance from the right edge. The
// margins asked for come on top at the sides; above and below, the text
// keeps at least them.
class LineButton : public QLabel {
 public:
  LineButton(QMenuBar* bar, int left, int top, int right, int bottom)
      : QLabel(QString::fromUtf8(QLMBranding::kLineName), bar), bar_(bar), top_(top), bottom_(bottom) {
    setObjectName("lineButton");
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setAlignment(Qt::AlignCenter);
    const int spacing = bar->style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar);
    setContentsMargins(left, 0, right + spacing, 0);
  }

  QSize sizeHint() const override {
    QStyleOptionMenuItem option;
    option.initFrom(bar_);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = text();
    option.font = font();
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    const QSize title = bar_->style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, textSize, bar_);
    const QMargins sides = contentsMargins();
    return QSize(sides.left() + title.width() + sides.right(),
                 std::max(title.height(), top_ + textSize.height() + bottom_));
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  QMenuBar* bar_;  // the parent
  int top_;
  int bottom_;
};

bool PlaceButton(QMenuBar* bar, int left, int top, int right, int bottom) {
  if (!bar) return false;
  bar->setCornerWidget(new LineButton(bar, left, top, right, bottom), Qt::TopRightCorner);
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
