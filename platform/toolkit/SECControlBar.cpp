#include "platform/toolkit/SECControlBar.h"

#include <QDockWidget>
#include <QMainWindow>

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WindowBridge.h"
#include "platform/toolkit/BarSupport.h"

IMPLEMENT_DYNAMIC(SECControlBar, CControlBar)

BEGIN_MESSAGE_MAP(SECControlBar, CControlBar)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_WM_CLOSE()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// The smallest inside area a docked pane is squeezed to, in lines and
// characters of its font: enough to still read a few lines, so the pane
// stays usable after its frame was made very small and large again.
constexpr int kMinimumLines = 6;
constexpr int kMinimumChars = 12;

// The bar's inside area. The dock widget lays it out after its own resize,
// so the bar hears its new inside size from here.
class BarInsideArea : public QWidget {
 public:
  explicit BarInsideArea(QWidget* parent) : QWidget(parent) {
    setMinimumSize(kMinimumChars * fontMetrics().averageCharWidth(), kMinimumLines * fontMetrics().lineSpacing());
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    HWND bar = corvant::mfc::WindowBridge::WindowOf(this);
    if (IsWindow(bar)) ::SendMessage(bar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width(), height()));
  }
};

}  // namespace

BOOL SECControlBar::Create(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwStyle, DWORD, UINT nID) {
  return corvant::toolkit::CreateBar(*this, pParentWnd, lpszWindowName, dwStyle, corvant::toolkit::kDockingBarStyles,
                                     nID);
}

void SECControlBar::GetInsideRect(CRect& rect) const {
  QWidget* host = GetChildHost();
  rect = host ? CRect(0, 0, host->width(), host->height()) : CRect();
}

BOOL SECControlBar::IsFloating() const {
  auto* dock = qobject_cast<QDockWidget*>(GetWidget());
  return dock ? dock->isFloating() : CControlBar::IsFloating();
}

UINT SECControlBar::GetUniqueBarID(CFrameWnd* pFrame, UINT nBaseID) {
  UINT id = nBaseID;
  while (pFrame && pFrame->GetControlBar(id)) ++id;
  return id;
}

QWidget* SECControlBar::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  QMainWindow* window = corvant::toolkit::FrameWindowOf(cs);
  auto* dock = new QDockWidget(QString::fromUtf8(cs.lpszName ? cs.lpszName : ""), window ? window : parentWidget);
  corvant::toolkit::NameBarWidget(dock, cs);
  dock->setWidget(new BarInsideArea(dock));
  if (window) window->addDockWidget(corvant::toolkit::DockAreaOf(m_dwStyle), dock);
  return dock;
}

QWidget* SECControlBar::GetChildHost() const {
  auto* dock = qobject_cast<QDockWidget*>(GetWidget());
  return dock ? dock->widget() : CControlBar::GetChildHost();
}

LRESULT SECControlBar::OnSetText(WPARAM, LPARAM lParam) {
  LRESULT result = Default();
  if (QWidget* dock = GetWidget()) dock->setWindowTitle(QString::fromUtf8(lParam ? reinterpret_cast<LPCSTR>(lParam) : ""));
  return result;
}

void SECControlBar::OnClose() {
  if (m_pDockSite)
    m_pDockSite->ShowControlBar(this, FALSE, FALSE);
  else
    ShowWindow(SW_HIDE);
}

void SECControlBar::OnExtendContextMenu(CMenu*) {}

void SECControlBar::OnContextMenu(CWnd*, CPoint pos) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  OnExtendContextMenu(&menu);
  if (menu.GetMenuItemCount() > 0) menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}
