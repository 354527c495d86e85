#include "platform/toolkit/SECControlBar.h"

#include <QDockWidget>
#include <QMainWindow>

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WindowBridge.h"

IMPLEMENT_DYNAMIC(SECControlBar, CControlBar)

BEGIN_MESSAGE_MAP(SECControlBar, CControlBar)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_WM_CLOSE()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// The bar's inside area. The dock widget lays it out after its own resize,
// so the bar hears its new inside size from here.
class BarInsideArea : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    HWND bar = corvant::mfc::WindowBridge::WindowOf(this);
    if (IsWindow(bar)) ::SendMessage(bar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width(), height()));
  }
};

Qt::DockWidgetArea InitialArea(DWORD style) {
  if (style & CBRS_ALIGN_BOTTOM) return Qt::BottomDockWidgetArea;
  if (style & CBRS_ALIGN_LEFT) return Qt::LeftDockWidgetArea;
  if (style & CBRS_ALIGN_RIGHT) return Qt::RightDockWidgetArea;
  return Qt::TopDockWidgetArea;
}

}  // namespace

BOOL SECControlBar::Create(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwStyle, DWORD dwExStyle, UINT nID) {
  m_dwStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_FLOAT_MULTI);
  m_dwExStyle = dwExStyle;
  DWORD windowStyle = (dwStyle & ~0xFFFFu) | WS_CHILD;
  return CWnd::Create(nullptr, lpszWindowName, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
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
  CWnd* parent = FromHandlePermanent(cs.hwndParent);
  auto* frame = parent && parent->IsFrameWnd() ? static_cast<CFrameWnd*>(parent) : nullptr;
  QMainWindow* window = frame ? frame->GetMainWindow() : nullptr;
  auto* dock = new QDockWidget(QString::fromUtf8(cs.lpszName ? cs.lpszName : ""), window ? window : parentWidget);
  // Saved dock layouts find the bar again by its id.
  dock->setObjectName(QString("bar%1").arg(reinterpret_cast<UINT_PTR>(cs.hMenu)));
  dock->setWidget(new BarInsideArea(dock));
  if (window) window->addDockWidget(InitialArea(m_dwStyle), dock);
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
