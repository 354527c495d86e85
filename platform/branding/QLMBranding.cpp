#include "platform/branding/QLMBranding.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "platform/mfc/FrameWnd.h"

QLMBranding* QLMBranding::m_self = nullptr;

namespace {

// The line button: a title's height, and a title's width for its own text
// with the row's spacing between titles after it, drawn as the row draws a
// title, so that its text stands on the titles' baseline and keeps the
// row's own distance from the right edge. The margins asked for come on top
// at the sides; above and below, the text keeps at least them.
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
    const QSize title = TitleSize(bar_->fontMetrics());
    const QMargins sides = contentsMargins();
    return QSize(sides.left() + TitleSize(fontMetrics()).width() + sides.right(),
                 std::max(title.height(), top_ + fontMetrics().height() + bottom_));
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionMenuItem option = TitleOption();
    option.rect = contentsRect();
    option.state &= ~(QStyle::State_Selected | QStyle::State_Sunken);
    bar_->style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, bar_);
  }

 private:
  QStyleOptionMenuItem TitleOption() const {
    QStyleOptionMenuItem option;
    option.initFrom(bar_);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = text();
    return option;
  }
  // The size of a title of the row with this label's text, measured as the
  // row measures its titles.
  QSize TitleSize(const QFontMetrics& metrics) const {
    const QStyleOptionMenuItem option = TitleOption();
    return bar_->style()->sizeFromContents(QStyle::CT_MenuBarItem, &option,
                                          metrics.size(Qt::TextShowMnemonic, text()), bar_);
  }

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
