/*
 * Implements the tooltip control as a window without a widget that keeps its tools in a vector and
 * handles the tooltip messages itself in DefWindowProc; the public methods only pack TOOLINFO
 * records and send them. Adding a TTF_SUBCLASS tool attaches a watcher to the tool window's Qt
 * widget, which turns Qt tooltip events into TipAt queries and shows or hides a Qt tool tip. A
 * callback tool's text is fetched on every request with TTN_NEEDTEXTA through WM_NOTIFY to its
 * window. While the control is inactive TipAt returns empty text, and deactivating it hides any
 * tip shown.
 */
#include "platform/mfc/ToolTipCtrl.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// Watches a tool window's widget for Qt's tooltip requests and answers them
// with the tooltip control's text for the point.
class ToolTipWatcher : public QObject {
 public:
  // As a child of the widget the watcher is deleted with it, and it filters that widget's own
  // events.
  ToolTipWatcher(HWND tooltip, HWND tool, QWidget* widget) : QObject(widget), tooltip_(tooltip), tool_(tool) {
    widget->installEventFilter(this);
  }

  // Lets WatchToolWindow avoid giving one widget a second watcher for the same tooltip.
  static bool Watches(const QWidget* widget, HWND tooltip) {
    for (const QObject* child : widget->children()) {
      const auto* watcher = dynamic_cast<const ToolTipWatcher*>(child);
      if (watcher && watcher->tooltip_ == tooltip) return true;
    }
    return false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    // The control is looked up by handle at each event; if none is found, the event goes on to Qt.
    const auto* control = dynamic_cast<const CToolTipCtrl*>(CWnd::FromHandlePermanent(tooltip_));
    if (!control) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const CString tip = control->TipAt(tool_, POINT{help->pos().x(), help->pos().y()});
    if (tip.IsEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), QString::fromUtf8(tip.GetString()), static_cast<QWidget*>(watched));
    }
    // Returning true consumes the event, so Qt does not show the widget's own tooltip as well.
    return true;
  }

 private:
  HWND tooltip_;
  HWND tool_;
};

}  // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  // Without a visible style the window needs no widget of its own.
  return CreateEx(0, "tooltips_class32", nullptr, dwStyle & ~(WS_POPUP | WS_VISIBLE | WS_CHILD), 0, 0, 0, 0,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (!pWnd) return FALSE;
  TOOLINFO info;
  // Tools added through this method are always watched, since TTF_SUBCLASS is set.
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = pWnd->m_hWnd;
  info.uId = nIDTool;
  if (lpRectTool) {
    info.rect = *lpRectTool;
  } else {
    // Without a rectangle the tool covers the window's whole client area.
    pWnd->GetClientRect(&info.rect);
  }
  if (lpszText == LPSTR_TEXTCALLBACK) {
    info.SetTextCallback();
  } else {
    info.SetText(lpszText);
  }
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate), 0); }

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  if (!pWnd || !lpRect) return;
  TOOLINFO info;
  info.hwnd = pWnd->m_hWnd;
  info.uId = nIDTool;
  info.rect = *lpRect;
  SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  const Tool* tool = pWnd ? FindTool(pWnd->m_hWnd, nIDTool) : nullptr;
  str = tool ? TextOf(*tool).c_str() : "";
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const {
  // A null window or record gives FALSE without searching; the first tool of that window whose
  // rectangle holds the point wins.
  const Tool* tool = pWnd && lpToolInfo ? ToolAt(pWnd->m_hWnd, pt) : nullptr;
  if (!tool) return FALSE;
  lpToolInfo->uFlags = tool->flags;
  lpToolInfo->hwnd = tool->hwnd;
  lpToolInfo->uId = tool->id;
  lpToolInfo->rect = tool->rect;
  if (tool->callback) {
    lpToolInfo->SetTextCallback();
  } else {
    lpToolInfo->SetText(tool->text.c_str());
  }
  return TRUE;
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(tools_.size()); }

CString CToolTipCtrl::TipAt(HWND hwndTool, POINT point) const {
  const Tool* tool = active_ ? ToolAt(hwndTool, point) : nullptr;
  return tool ? CString(TextOf(*tool).c_str()) : CString();
}

const CToolTipCtrl::Tool* CToolTipCtrl::FindTool(HWND hwnd, UINT_PTR id) const {
  auto it = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& tool) { return tool.hwnd == hwnd && tool.id == id; });
  return it == tools_.end() ? nullptr : &*it;
}

const CToolTipCtrl::Tool* CToolTipCtrl::ToolAt(HWND hwnd, POINT point) const {
  auto it = std::find_if(tools_.begin(), tools_.end(),
                         [&](const Tool& tool) { return tool.hwnd == hwnd && tool.rect.PtInRect(point); });
  return it == tools_.end() ? nullptr : &*it;
}

std::string CToolTipCtrl::TextOf(const Tool& tool) const {
  if (!tool.callback) return tool.text;
  NMTTDISPINFO request;
  request.hdr.hwndFrom = m_hWnd;
  request.hdr.idFrom = tool.id;
  request.hdr.code = TTN_NEEDTEXTA;
  request.uFlags = tool.flags;
  request.lpszText = request.szText;
  ::SendMessage(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&request));
  // A null answer, or the window leaving LPSTR_TEXTCALLBACK in place, counts as no text.
  if (!request.lpszText || request.lpszText == LPSTR_TEXTCALLBACK) return std::string();
  if (request.lpszText == request.szText) {
    // Text written into the record's own buffer is read no further than the buffer's size, even
    // without a terminator.
    return std::string(request.szText, strnlen(request.szText, sizeof request.szText));
  }
  return request.lpszText;
}

void CToolTipCtrl::WatchToolWindow(HWND hwnd) {
  CWnd* window = CWnd::FromHandlePermanent(hwnd);
  QWidget* widget = window ? window->GetWidget() : nullptr;
  // The widget owns the watcher, and the check keeps several TTF_SUBCLASS tools on one window to a
  // single watcher.
  if (widget && !ToolTipWatcher::Watches(widget, m_hWnd)) new ToolTipWatcher(m_hWnd, hwnd, widget);
}

LRESULT CToolTipCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TTM_ADDTOOL: {
      const auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
      // A null record, a handle that is not a window, or an existing window and id pair is
      // refused, so each pair names one tool.
      if (!info || !IsWindow(info->hwnd) || FindTool(info->hwnd, info->uId)) return FALSE;
      Tool tool;
      tool.hwnd = info->hwnd;
      tool.id = info->uId;
      tool.flags = info->uFlags;
      tool.rect = info->rect;
      tool.callback = info->IsTextCallback();
      if (!tool.callback && info->lpszText) tool.text = info->lpszText;
      tools_.push_back(std::move(tool));
      if (info->uFlags & TTF_SUBCLASS) WatchToolWindow(info->hwnd);
      return TRUE;
    }
    case TTM_NEWTOOLRECT: {
      const auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
      for (Tool& tool : tools_) {
        // Only TTM_ADDTOOL adds tools and it refuses duplicates, so at most one tool matches.
        if (info && tool.hwnd == info->hwnd && tool.id == info->uId) tool.rect = info->rect;
      }
      return 0;
    }
    case TTM_ACTIVATE:
      active_ = wParam != 0;
      // Hiding the tip needs a widget application; under a core-only application the call is
      // skipped.
      if (!active_ && qobject_cast<QApplication*>(QCoreApplication::instance())) QToolTip::hideText();
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
