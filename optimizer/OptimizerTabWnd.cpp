#include "optimizer/OptimizerTabWnd.h"

#include "optimizer/OptimizerCurveFitView.h"
#include "optimizer/OptimizerSpecificationsView.h"

IMPLEMENT_DYNCREATE(COptimizerTabWnd, CQXTabPaneWnd)

std::vector<CQXTabPaneWnd::TabInfo> COptimizerTabWnd::GetTabInfos() const {
  return {{RUNTIME_CLASS(COptimizerSpecificationsView), "Standard", kStandardIcon},
          {RUNTIME_CLASS(COptimizerCurveFitView), "Curve Fit", kCurveFitIcon}};
}
