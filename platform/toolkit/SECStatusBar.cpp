/*
 * Keeps the panes in m_panes and paints them through a QStatusBar subclass, which becomes the
 * frame window's status bar when there is one. LayoutStatusPanes is the only geometry rule:
 * painting and GetItemRect both call it with the current size, so pane rectangles are never
 * stored. Setters change m_panes and then repaint the affected area. Window-text messages read and
 * write pane 0, and each idle update toggles SBPS_DISABLED on the lock-key panes, which blanks
 * their text.
 */
#include "platform/toolkit/SECStatusBar.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "platform/mfc/ControlSupport.h"
#include "platform/toolkit/BarSupport.h"
#include "platform/win32/InputState.h"

IMPLEMENT_DYNAMIC(SECStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(SECStatusBar, CControlBar)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_MESSAGE(WM_GETTEXT, OnGetText)
  ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace corvant::toolkit {

std::vector<RECT> LayoutStatusPanes(const std::vector<StatusPane>& panes, int barWidth, int barHeight) {
  // Each pane costs its text width plus this fixed space, here 2 + 2 * 4 = 10 pixels.
  constexpr int kPaneSpace = SECStatusBar::kPaneGap + 2 * SECStatusBar::kTextMargin;
  int used = SECStatusBar::kPaneGap;
  for (const StatusPane& pane : panes) used += pane.width + kPaneSpace;
  // Spare is clamped to 0 when the panes overflow, so a stretching pane never shrinks below its
  // own width.
  int spare = std::max(0, barWidth - used);
  std::vector<RECT> rects;
  int x = SECStatusBar::kPaneGap;
  for (const StatusPane& pane : panes) {
    int width = pane.width + 2 * SECStatusBar::kTextMargin;
    // Example: panes of width 50 (stretching) and 30 in a 200-wide bar. Used is 2 + 60 + 40 = 102
    // and spare is 98, so the first pane spans 2 to 158 and the second spans 160 to 198. Spare is
    // zeroed here, so only the first stretching pane grows.
    if ((pane.style & SBPS_STRETCH) && spare > 0) {
      width += spare;
      spare = 0;
    }
    const int left = std::min(x, barWidth);
    // A pane past the right edge gets a zero-width rectangle at the edge. The 2-pixel top and
    // bottom insets are clamped so a very low bar gives no inverted rectangle.
    rects.push_back(RECT{left, std::min(2, barHeight), std::min(x + width, barWidth), std::max(0, barHeight - 2)});
    x += width + SECStatusBar::kPaneGap;
  }
  return rects;
}

}  // namespace corvant::toolkit

// Paints the panes of its bar.
class StatusBarWidget : public QStatusBar {
 public:
  StatusBarWidget(HWND bar, QWidget* parent) : QStatusBar(parent), bar_(bar) { setSizeGripEnabled(false); }

  // The height is the font's line height plus 8 pixels of room for the pane borders.
  QSize sizeHint() const override { return QSize(QStatusBar::sizeHint().width(), fontMetrics().height() + 8); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The widget holds only the bar's handle and looks up the window object on every paint. It
    // paints nothing once that object is gone.
    auto* self = dynamic_cast<SECStatusBar*>(CWnd::FromHandlePermanent(bar_));
    if (!self) return;
    QPainter painter(this);
    const std::vector<RECT> rects = corvant::toolkit::LayoutStatusPanes(self->m_panes, width(), height());
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const RECT& r = rects[i];
      QRect area(r.left, r.top, r.right - r.left, r.bottom - r.top);
      if (!(self->m_panes[i].style & SBPS_NOBORDERS)) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = area;
        frame.lineWidth = SECStatusBar::kPaneBorder;
        // SBPS_POPOUT draws a raised frame; any other bordered pane is sunken.
        frame.state |= (self->m_panes[i].style & SBPS_POPOUT) ? QStyle::State_Raised : QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
      }
      const QRect text = area.adjusted(SECStatusBar::kTextMargin, 0, -SECStatusBar::kTextMargin, 0);
      painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       QString::fromStdString(self->ShownText(static_cast<int>(i)).str()));
    }
  }

 private:
  HWND bar_;
};

BOOL SECStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return corvant::toolkit::CreateBar(*this, pParentWnd, nullptr, dwStyle, CBRS_ALIGN_ANY | CBRS_BORDER_ANY, nID);
}

QWidget* SECStatusBar::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  QMainWindow* window = corvant::toolkit::FrameWindowOf(cs);
  // The widget receives the handle, not this pointer, and resolves it during each paint.
  auto* bar = new StatusBarWidget(m_hWnd, window ? window : parentWidget);
  if (window) window->setStatusBar(bar);
  return bar;
}

int SECStatusBar::GetTextWidth(const CString& text) const {
  QWidget* widget = GetWidget();
  // Before the widget exists, text is measured in a default font.
  const QFontMetrics metrics = widget ? widget->fontMetrics() : QFontMetrics(QFont());
  return metrics.horizontalAdvance(QString::fromStdString(text.str()));
}

BOOL SECStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  // A zero count with a null array is accepted and clears every pane.
  if (!m_hWnd || nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
  m_panes.clear();
  QWidget* widget = GetWidget();
  for (int i = 0; i < nIDCount; ++i) {
    corvant::toolkit::StatusPane pane;
    pane.id = lpIDArray[i];
    if (pane.id == ID_SEPARATOR) {
      // A separator pane has no border, and only a separator at index 0 stretches.
      pane.style = SBPS_NOBORDERS | (i == 0 ? SBPS_STRETCH : 0);
    } else {
      // An indicator's string sizes its pane; a pane without one starts empty.
      pane.text.LoadString(pane.id);
      pane.width = GetTextWidth(pane.text);
    }
    m_panes.push_back(std::move(pane));
  }
  // Lock panes get their on/off state now, rather than waiting for the first idle update.
  UpdateLockIndicators();
  if (widget) widget->update();
  return TRUE;
}

UINT SECStatusBar::GetItemID(int nIndex) const {
  return IsValidPane(nIndex) ? m_panes[static_cast<std::size_t>(nIndex)].id : 0;
}

// Linear search, so with duplicate ids the first pane wins.
int SECStatusBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_panes[static_cast<std::size_t>(i)].id == nIDFind) return i;
  return -1;
}

void SECStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  *lpRect = RECT{};
  // The output is cleared first, so a bad index leaves an empty rectangle.
  if (!IsValidPane(nIndex)) return;
  CRect client;
  GetClientRect(&client);
  *lpRect = corvant::toolkit::LayoutStatusPanes(m_panes, client.Width(), client.Height())[static_cast<std::size_t>(nIndex)];
}

void SECStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  // A bad index leaves all three outputs unchanged.
  if (!IsValidPane(nIndex)) return;
  const corvant::toolkit::StatusPane& pane = m_panes[static_cast<std::size_t>(nIndex)];
  nID = pane.id;
  nStyle = pane.style;
  cxWidth = pane.width;
}

void SECStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (!IsValidPane(nIndex)) return;
  corvant::toolkit::StatusPane& pane = m_panes[static_cast<std::size_t>(nIndex)];
  pane.id = nID;
  pane.style = nStyle;
  // Negative widths become 0. The whole widget is updated because a width change moves every later
  // pane.
  pane.width = std::max(0, cxWidth);
  if (QWidget* widget = GetWidget()) widget->update();
}

UINT SECStatusBar::GetPaneStyle(int nIndex) const {
  return IsValidPane(nIndex) ? m_panes[static_cast<std::size_t>(nIndex)].style : 0;
}

void SECStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  // An unchanged style returns early, which stops the per-idle indicator refresh from repainting
  // constantly.
  if (!IsValidPane(nIndex) || m_panes[static_cast<std::size_t>(nIndex)].style == nStyle) return;
  m_panes[static_cast<std::size_t>(nIndex)].style = nStyle;
  RepaintPane(nIndex, false);
}

CString SECStatusBar::GetPaneText(int nIndex) const {
  return IsValidPane(nIndex) ? m_panes[static_cast<std::size_t>(nIndex)].text : CString();
}

BOOL SECStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
  if (!IsValidPane(nIndex)) return FALSE;
  // A null text pointer stores empty text.
  m_panes[static_cast<std::size_t>(nIndex)].text = lpszNewText ? lpszNewText : "";
  RepaintPane(nIndex, bUpdate != FALSE);
  return TRUE;
}

CString SECStatusBar::ShownText(int nIndex) const {
  if (!IsValidPane(nIndex)) return CString();
  const corvant::toolkit::StatusPane& pane = m_panes[static_cast<std::size_t>(nIndex)];
  return (pane.style & SBPS_DISABLED) ? CString() : pane.text;
}

void SECStatusBar::RepaintPane(int nIndex, bool immediately) {
  QWidget* widget = GetWidget();
  if (!widget) return;
  CRect rect;
  GetItemRect(nIndex, &rect);
  const QRect area(rect.left, rect.top, rect.Width(), rect.Height());
  // An immediate repaint happens only while the widget is visible; otherwise an update is queued.
  if (immediately && widget->isVisible()) {
    widget->repaint(area);
  } else {
    widget->update(area);
  }
}

LRESULT SECStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  // Returns TRUE even when there is no pane 0 to hold the text.
  SetPaneText(0, reinterpret_cast<LPCTSTR>(lParam));
  return TRUE;
}

LRESULT SECStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
  // The message's buffer parameters are passed on with pane 0's text, which is empty when there
  // are no panes.
  return corvant::mfc::CopyTextToBuffer(GetPaneText(0).str(), wParam, lParam);
}

LRESULT SECStatusBar::OnGetTextLength(WPARAM, LPARAM) { return static_cast<LRESULT>(GetPaneText(0).GetLength()); }

LRESULT SECStatusBar::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  UpdateLockIndicators();
  return 0;
}

void SECStatusBar::UpdateLockIndicators() {
  // A lock-key indicator shows its text while its key is on.
  static constexpr std::pair<UINT, int> kIndicators[] = {
      {ID_INDICATOR_CAPS, VK_CAPITAL}, {ID_INDICATOR_NUM, VK_NUMLOCK}, {ID_INDICATOR_SCRL, VK_SCROLL}};
  for (const auto& [id, key] : kIndicators) {
    const int index = CommandToIndex(id);
    if (index < 0) continue;
    const UINT style = GetPaneStyle(index);
    // The low bit of GetKeyState is the key's toggle state, so Caps Lock on clears SBPS_DISABLED.
    const bool on = (GetKeyState(key) & 1) != 0;
    SetPaneStyle(index, on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
  }
}
