/*
 * Helpers that every bar kind calls while it makes its window. CreateBar splits one style word
 * into the bar's kept bar style and the window style. FrameWindowOf and NameBarWidget are used
 * while a bar makes its Qt widget. DockAreaOf and ToolBarAreaOf turn the bar style into the side
 * of the main window the widget is added to.
 */
#include "platform/toolkit/BarSupport.h"

#include <QMainWindow>
#include <QString>

#include "platform/mfc/FrameWnd.h"

namespace corvant::toolkit {

// A toolbar area is the dock area of the same side.
static_assert(static_cast<int>(Qt::LeftDockWidgetArea) == static_cast<int>(Qt::LeftToolBarArea) &&
              static_cast<int>(Qt::RightDockWidgetArea) == static_cast<int>(Qt::RightToolBarArea) &&
              static_cast<int>(Qt::TopDockWidgetArea) == static_cast<int>(Qt::TopToolBarArea) &&
              static_cast<int>(Qt::BottomDockWidgetArea) == static_cast<int>(Qt::BottomToolBarArea));

BOOL CreateBar(CControlBar& bar, CWnd* pParentWnd, LPCTSTR lpszTitle, DWORD dwStyle, DWORD barStyles, UINT nID) {
  // Only bits listed in barStyles survive, so a docking bar keeps just kDockingBarStyles.
  bar.m_dwStyle = dwStyle & barStyles;
  // The low word holds the CBRS_* bar bits, so it is masked off. For example,
  // WS_VISIBLE|CBRS_ALIGN_TOP gives WS_VISIBLE|WS_CHILD.
  const DWORD windowStyle = (dwStyle & ~0xFFFFu) | WS_CHILD;
  return bar.CWnd::Create(nullptr, lpszTitle, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

QMainWindow* FrameWindowOf(const CREATESTRUCT& cs) {
  CWnd* parent = CWnd::FromHandlePermanent(cs.hwndParent);
  // The downcast is made only after IsFrameWnd confirms the type; a parent with no permanent CWnd
  // gives null.
  auto* frame = parent && parent->IsFrameWnd() ? static_cast<CFrameWnd*>(parent) : nullptr;
  return frame ? frame->GetMainWindow() : nullptr;
}

void NameBarWidget(QWidget* widget, const CREATESTRUCT& cs) {
  // For a child window, CREATESTRUCT carries the control id in hMenu, so bar id 200 gives the name
  // "bar200".
  widget->setObjectName(QString("bar%1").arg(reinterpret_cast<UINT_PTR>(cs.hMenu)));
}

Qt::DockWidgetArea DockAreaOf(DWORD style) {
  // The checks run in order, so CBRS_ALIGN_BOTTOM|CBRS_ALIGN_LEFT gives the bottom area.
  if (style & CBRS_ALIGN_BOTTOM) return Qt::BottomDockWidgetArea;
  if (style & CBRS_ALIGN_LEFT) return Qt::LeftDockWidgetArea;
  if (style & CBRS_ALIGN_RIGHT) return Qt::RightDockWidgetArea;
  return Qt::TopDockWidgetArea;
}

// The cast is exact because of the static_assert above, which keeps the values of both enums equal
// side by side.
Qt::ToolBarArea ToolBarAreaOf(DWORD style) { return static_cast<Qt::ToolBarArea>(DockAreaOf(style)); }

}  // namespace corvant::toolkit
