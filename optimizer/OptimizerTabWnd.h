#pragma once
// The lower pane of the optimizer window: the tabs "Standard" (the
// specifications grid) and "Curve Fit" (the curve-fit grid).

#include "core/frame/QXTabPaneWnd.h"

class COptimizerTabWnd : public CQXTabPaneWnd {
  DECLARE_DYNCREATE(COptimizerTabWnd)

 public:
  static constexpr UINT kStandardIcon = 253;
  static constexpr UINT kCurveFitIcon = 252;

 protected:
  std::vector<TabInfo> GetTabInfos() const override;
};
