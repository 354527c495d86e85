#pragma once
// The tab window of the analysis windows: its tabs run along the bottom
// edge, below the active tab's window, as in a workbook.

#include "platform/toolkit/SECTabWndBase.h"

class SEC3DTabWnd : public SECTabWndBase {
  DECLARE_DYNCREATE(SEC3DTabWnd)

 public:
  SEC3DTabWnd() = default;

 protected:
  bool TabsOnBottom() const override { return true; }
};
