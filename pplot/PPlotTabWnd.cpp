#include "pplot/PPlotTabWnd.h"

#include "pplot/PPlotShared.h"
#include "pplot/PplotmsmtView.h"

IMPLEMENT_DYNCREATE(CPPlotTabWnd, CQXTabPane)

BEGIN_MESSAGE_MAP(CPPlotTabWnd, CQXTabPane)
  ON_WM_CREATE()
  ON_MESSAGE(kShowResultsMessage, OnShowResults)
END_MESSAGE_MAP()

int CPPlotTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CQXTabPane::OnCreate(lpCreateStruct) == -1) return -1;
  // The tabs in their order: Measurements (kMeasurementsTab), then Results
  // (kResultsTab, CPPlotResultsView, kResultsIcon) and Plot Information
  // (kPlotInformationTab, CPlotInformationVw, kPlotInformationIcon), which
  // join this list with their views.
  const bool made = AddTabs(lpCreateStruct, {{RUNTIME_CLASS(CPplotmsmtView), "Measurements", kMeasurementsIcon}});
  return made ? 0 : -1;
}

int CPPlotTabWnd::GetActiveTab() const {
  const int active = CQXTabPane::GetActiveTab();
  return active < 0 ? 0 : active;
}

LRESULT CPPlotTabWnd::OnShowResults(WPARAM, LPARAM) {
  if (GetTabView(corvant::pplot::kResultsTab)) ActivateTab(corvant::pplot::kResultsTab);
  return 1;
}
