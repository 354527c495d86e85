/*
 * Builds the two tabs of the Monte Carlo lower pane when the pane is created: the statistics grid
 * first, then the raw values.
 */
#include "montecarlo/MonteCarloTabWnd.h"

#include "montecarlo/MonteCarloRawMeasView.h"
#include "montecarlo/MonteCarloStatisticsView.h"

IMPLEMENT_DYNCREATE(CMonteCarloTabWnd, CQXTabPane)

BEGIN_MESSAGE_MAP(CMonteCarloTabWnd, CQXTabPane)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CMonteCarloTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CQXTabPane::OnCreate(lpCreateStruct) == -1) return -1;
  const bool made = AddTabs(lpCreateStruct, {{RUNTIME_CLASS(CMonteCarloStatisticsView), "Statistics", kStatisticsIcon},
                                             {RUNTIME_CLASS(CMonteCarloRawMeasView), "Raw Meas", kRawMeasIcon}});
  // -1 when AddTabs reports a failure, so that the pane's creation fails as well.
  return made ? 0 : -1;
}
