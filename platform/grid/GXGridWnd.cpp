#include "platform/grid/GXGridWnd.h"

#include "platform/grid/GridWidget.h"
#include "platform/mfc/WindowDC.h"
#include "platform/win32/Window.h"

IMPLEMENT_DYNAMIC(CGXGridWnd, CWnd)

BEGIN_MESSAGE_MAP(CGXGridWnd, CGXGridHost<CWnd>)
  ON_WM_PAINT()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

// The window class a grid window is made with, as dialog templates name it.
constexpr LPCTSTR kGridClass = "GXWND";

}  // namespace

BOOL CGXGridWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(kGridClass, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CGXGridWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND placeholder = pParent && !m_hWnd ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
  if (!placeholder) return FALSE;
  CRect rect;
  ::GetWindowRect(placeholder, &rect);
  pParent->ScreenToClient(&rect);
  const auto style = static_cast<DWORD>(::GetWindowLong(placeholder, GWL_STYLE));
  // The grid takes the placeholder's place among its siblings, so the tab
  // order stays as the template has it.
  HWND previous = ::GetWindow(placeholder, GW_HWNDPREV);
  ::DestroyWindow(placeholder);
  if (!Create(style, rect, pParent, nID)) return FALSE;
  corvant::platform::SetChildZOrder(m_hWnd, previous ? previous : HWND_TOP);
  SetFont(pParent->GetFont(), FALSE);
  return TRUE;
}

void CGXGridWnd::Initialize() { OnGridInitialUpdate(); }

void CGXGridWnd::OnPaint() {
  CPaintDC dc(this);
  if (corvant::grid::GridWidget* widget = Widget()) widget->SyncScrollBars();
  OnGridDraw(&dc);
}

UINT CGXGridWnd::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB; }
