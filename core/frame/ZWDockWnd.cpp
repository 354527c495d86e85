/*
 * The toolkit bar erases first. The inside rectangle is then filled with the button-face colour,
 * and TRUE tells Windows the background is done.
 */
#include "core/frame/ZWDockWnd.h"

#include "platform/mfc/DC.h"
#include "platform/win32/WinGdi.h"

IMPLEMENT_DYNAMIC(CZWDockWnd, SECControlBar)

BEGIN_MESSAGE_MAP(CZWDockWnd, SECControlBar)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CZWDockWnd::OnEraseBkgnd(CDC* pDC) {
  SECControlBar::OnEraseBkgnd(pDC);
  CRect inside;
  GetInsideRect(inside);
  if (pDC) pDC->FillSolidRect(&inside, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}
