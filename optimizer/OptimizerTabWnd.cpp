/*
 * Builds the optimizer window's lower pane: once the base tab pane exists, it adds the
 * specifications view as "Standard" and the curve-fit view as "Curve Fit", in that order.
 */
#include "optimizer/OptimizerTabWnd.h"

#include "optimizer/OptimizerCurveFitView.h"
#include "optimizer/OptimizerSpecificationsView.h"

IMPLEMENT_DYNCREATE(COptimizerTabWnd, CQXTabPane)

BEGIN_MESSAGE_MAP(COptimizerTabWnd, CQXTabPane)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int COptimizerTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Returning -1 from OnCreate makes MFC fail the window's creation, so a pane whose tabs could
  // not be added is never shown.
  if (CQXTabPane::OnCreate(lpCreateStruct) == -1) return -1;
  const bool made = AddTabs(lpCreateStruct, {{RUNTIME_CLASS(COptimizerSpecificationsView), "Standard", kStandardIcon},
                                             {RUNTIME_CLASS(COptimizerCurveFitView), "Curve Fit", kCurveFitIcon}});
  return made ? 0 : -1;
}
