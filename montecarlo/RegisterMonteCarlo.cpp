/*
 * Registers the Monte Carlo analysis in the application's tables of windows, settings pages and
 * print sections. FrontGrid makes the printed grid follow the tab that is in front when printing
 * starts.
 */
#include "montecarlo/RegisterMonteCarlo.h"

#include <memory>

#include "app/document/AnalysisWindows.h"
#include "app/manager/CorvantManager.h"
#include "app/print/PrintSections.h"
#include "app/settings/ProfileSettings.h"
#include "montecarlo/MonteCarloGraphsView.h"
#include "montecarlo/MonteCarloPage.h"
#include "montecarlo/MonteCarloRawMeasView.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/MonteCarloSplitterFrame.h"
#include "montecarlo/MonteCarloStatisticsView.h"

namespace {

// The grid of the tab in front: with "Raw Meas" shown, the raw values print.
CView* FrontGrid(CView* statistics) {
  auto* window = dynamic_cast<CMonteCarloSplitterFrame*>(statistics->GetParentFrame());
  // Any frame other than the splitter window keeps the statistics grid. So does a raw-values tab
  // that is not in front or whose view does not exist.
  if (!window || window->GetActiveTab() != corvant::montecarlo::kRawMeasTab || !window->GetRawMeasView()) {
    return statistics;
  }
  return window->GetRawMeasView();
}

}  // namespace

void RegisterMonteCarlo() {
  RegisterAnalysisWindow(AnalysisMonteCarlo, RUNTIME_CLASS(CMonteCarloStatisticsView),
                         RUNTIME_CLASS(CMonteCarloSplitterFrame));
  corvant::app::RegisterSettingsPage(corvant::app::SettingsPageSlot::MonteCarlo, [](CCorvantManager* manager) {
    // The factory may be called without a manager; the page then gets a null settings pointer
    // rather than dereferencing one.
    return std::make_unique<CMonteCarloPage>(manager ? &manager->GetMonteCarloSettings() : nullptr);
  });
  // Only the statistics grid's entry carries FrontGrid, so the grid entry can print the raw values
  // instead.
  corvant::app::RegisterPrintSections(
      AnalysisMonteCarlo, {{RUNTIME_CLASS(CMonteCarloGraphsView), 2, &corvant::app::GraphPrintSteps()},
                           {RUNTIME_CLASS(CMonteCarloStatisticsView), 1, &corvant::app::GridPrintSteps(), &FrontGrid}});
}
