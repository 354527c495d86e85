#pragma once
// What the toolkit's bars (docking panes, toolbars, the menu bar, the status
// bar) share in making their windows: the style bits a bar keeps, the frame
// window their widget goes into, the name saved layouts find them by, and
// the side of the frame their alignment bits name.

#include <Qt>

#include "platform/mfc/ControlBar.h"

class QMainWindow;
class QWidget;

namespace corvant::toolkit {

// The bar-style bits of a docking pane or toolbar.
inline constexpr DWORD kDockingBarStyles =
    CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_FLOAT_MULTI;

// Makes the bar's window, a child of pParentWnd, with the window-style bits
// of dwStyle; the bar keeps the bits of dwStyle that barStyles names as its
// bar style. The frame lays the bar out, so it starts without a size.
BOOL CreateBar(CControlBar& bar, CWnd* pParentWnd, LPCTSTR lpszTitle, DWORD dwStyle, DWORD barStyles, UINT nID);

// The main window of the frame the bar is being made in; null when its
// parent is no frame.
QMainWindow* FrameWindowOf(const CREATESTRUCT& cs);
// Saved layouts find the bar's widget again by a name made of its id.
void NameBarWidget(QWidget* widget, const CREATESTRUCT& cs);

// The side the style's CBRS_ALIGN_* bits name: bottom, left or right, in
// that order of precedence, else the top.
Qt::DockWidgetArea DockAreaOf(DWORD style);
Qt::ToolBarArea ToolBarAreaOf(DWORD style);

}  // namespace corvant::toolkit
