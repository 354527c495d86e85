#pragma once
// The menu bar of the old resource menus: the toolkit's menu bar, drawn with
// the cool look's flat borders, that takes a click only on one of its titles.

#include "platform/toolkit/SECMDIMenuBar.h"

class QXBrandedMenuBar : public SECMDIMenuBar {
  DECLARE_DYNAMIC(QXBrandedMenuBar)

 public:
  QXBrandedMenuBar() = default;

  BOOL CoolBorders() const override { return TRUE; }

 protected:
  // A click elsewhere than on a title is ignored.
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()
};
