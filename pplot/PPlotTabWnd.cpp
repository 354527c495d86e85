/*
 * Builds the lower pane's three tabs from the creation context and gives the Results view the
 * manager and this tab window. The Results view's show-request message brings its tab to the
 * front.
 */
#include "pplot/PPlotTabWnd.h"

#include "pplot/PPlotResultsView.h"
#include "pplot/PPlotShared.h"
#include "pplot/PlotInformationVw.h"
#include "pplot/PplotmsmtView.h"

IMPLEMENT_DYNCREATE(CPPlotTabWnd, CQXTabPane)

BEGIN_MESSAGE_MAP(CPPlotTabWnd, CQXTabPane)
  ON_WM_CREATE()
  ON_MESSAGE(kShowResultsMessage, OnShowResults)
END_MESSAGE_MAP()

int CPPlotTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CQXTabPane::OnCreate(lpCreateStruct) == -1) return -1;
  // The tabs in their order: kMeasurementsTab, kResultsTab, kPlotInformationTab.
  const bool made = AddTabs(lpCreateStruct, {{RUNTIME_CLASS(CPplotmsmtView), "Measurements", kMeasurementsIcon},
                                             {RUNTIME_CLASS(CPPlotResultsView), "Results", kResultsIcon},
                                             {RUNTIME_CLASS(CPlotInformationVw), "Plot Information", kPlotInformationIcon}});
  return made ? 0 : -1;
}

void CPPlotTabWnd::SetupViews(CCorvantManager* manager) {
  m_pManager = manager;
  // When the Results tab holds no CPPlotResultsView, the cast yields null and only the manager is
  // kept.
  if (auto* results = DYNAMIC_DOWNCAST(CPPlotResultsView, GetTabView(corvant::pplot::kResultsTab))) {
    results->SetManager(manager);
    results->SetTabWnd(this);
  }
}

int CPPlotTabWnd::GetActiveTab() const {
  const int active = CQXTabPane::GetActiveTab();
  // A negative index from the base, meaning no tab is active, is reported as tab 0, so callers
  // always get an index they can use.
  return active < 0 ? 0 : active;
}

LRESULT CPPlotTabWnd::OnShowResults(WPARAM, LPARAM) {
  // When the Results tab is missing the request does nothing; either way the message returns 1.
  if (GetTabView(corvant::pplot::kResultsTab)) ActivateTab(corvant::pplot::kResultsTab);
  return 1;
}
