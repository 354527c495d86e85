#pragma once
// The framework's docking pane: a toolkit control bar whose inside is
// painted in the button-face colour.

#include "platform/toolkit/SECControlBar.h"

class CZWDockWnd : public SECControlBar {
  DECLARE_DYNAMIC(CZWDockWnd)

 public:
  CZWDockWnd() = default;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);

 private:
  DECLARE_MESSAGE_MAP()
};
