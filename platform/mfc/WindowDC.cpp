#include "platform/mfc/WindowDC.h"

#include <QPainter>
#include <map>
#include <memory>

#include "platform/mfc/PainterSurface.h"
#include "platform/mfc/QtRect.h"
#include "platform/mfc/WindowBridge.h"
#include "platform/mfc/WindowOverlay.h"
#include "platform/mfc/Wnd.h"

namespace {

// A widget takes one painter at a time: contexts opened on the same widget
// during one paint share it.
std::shared_ptr<QPainter> PainterOn(QWidget* widget) {
  thread_local std::map<QWidget*, std::weak_ptr<QPainter>> painters;
  std::erase_if(painters, [](const auto& entry) { return entry.second.expired(); });
  std::weak_ptr<QPainter>& slot = painters[widget];
  std::shared_ptr<QPainter> painter = slot.lock();
  if (!painter) {
    painter = std::make_shared<QPainter>(widget);
    slot = painter;
  }
  return painter;
}

}  // namespace

CClientDC::CClientDC(CWnd* wnd) {
  if (!AttachToPaintingWindow(wnd)) AttachToOverlay(wnd);
}

bool CClientDC::AttachToPaintingWindow(CWnd* wnd) {
  corvant::mfc::WindowBridge* bridge = wnd ? corvant::mfc::WindowBridge::Of(wnd->m_hWnd) : nullptr;
  if (!bridge || !bridge->Widget() || !bridge->paintRect) return false;
  AttachSurface(std::make_unique<corvant::mfc::PainterSurface>(PainterOn(bridge->Widget())),
                corvant::mfc::ScreenCaps());
  return true;
}

void CClientDC::AttachToOverlay(CWnd* wnd) {
  corvant::mfc::WindowBridge* bridge = wnd ? corvant::mfc::WindowBridge::Of(wnd->m_hWnd) : nullptr;
  if (!bridge || !bridge->Widget()) return;
  AttachSurface(std::make_unique<corvant::mfc::OverlaySurface>(bridge->Overlay(), bridge->Widget()),
                corvant::mfc::ScreenCaps());
}

HDC GetDC(HWND hwnd) { return (new CClientDC(CWnd::FromHandle(hwnd)))->GetSafeHdc(); }

int ReleaseDC(HWND, HDC dc) {
  CDC* context = CDC::FromHandle(dc);
  if (!context) return 0;
  delete context;
  return 1;
}

CPaintDC::CPaintDC(CWnd* wnd) : CClientDC(wnd) {
  m_ps.hdc = m_hDC;
  corvant::mfc::WindowBridge* bridge = wnd ? corvant::mfc::WindowBridge::Of(wnd->m_hWnd) : nullptr;
  if (!bridge || !bridge->paintRect) return;
  m_ps.rcPaint = corvant::mfc::ToRect(*bridge->paintRect);
  // As the system's paint start: the background is erased first, by the window.
  m_ps.fErase = wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this)), 0) == 0;
}

namespace {

// A window that leaves WM_PAINT to the default handling still gets its
// background erased, as the system's default painting does.
const bool kDefaultPaintInstalled = [] {
  corvant::mfc::SetDefaultPaintHandler([](CWnd* window) { CPaintDC dc(window); });
  return true;
}();

}  // namespace
