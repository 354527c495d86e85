/*
 * Passes a left click on to the toolkit's bar only when the tool hit test finds a title under it
 * (anything but -1).
 */
#include "core/frame/QXBrandedMenuBar.h"

IMPLEMENT_DYNAMIC(QXBrandedMenuBar, SECMDIMenuBar)

BEGIN_MESSAGE_MAP(QXBrandedMenuBar, SECMDIMenuBar)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void QXBrandedMenuBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if (OnToolHitTest(point, nullptr) != -1) SECMDIMenuBar::OnLButtonDown(nFlags, point);
}
