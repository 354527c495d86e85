#pragma once
// The lower pane of the optimizer window: the tabs "Standard" (the
// specifications grid) and "Curve Fit" (the curve-fit grid).

#include "core/frame/QXTabPane.h"

class COptimizerTabWnd : public CQXTabPane {
  DECLARE_DYNCREATE(COptimizerTabWnd)

 public:
  static constexpr UINT kStandardIcon = 253;
  static constexpr UINT kCurveFitIcon = 252;

  COptimizerTabWnd() = default;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

  DECLARE_MESSAGE_MAP()
};
