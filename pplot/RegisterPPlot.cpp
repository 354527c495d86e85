/*
 * Registers the parametric plotter at three points: its analysis window, a parameter view inside
 * the splitter frame; a factory for the sweep settings page; and its print sections. All sections
 * print through the shared grid steps except the results table, which uses its own.
 */
#include "pplot/RegisterPPlot.h"

#include <memory>

#include "app/document/AnalysisWindows.h"
#include "app/print/PrintSections.h"
#include "app/settings/ProfileSettings.h"
#include "pplot/PPlotParameterView.h"
#include "pplot/PPlotResultsView.h"
#include "pplot/PPlotSplitterFrame.h"
#include "pplot/PlotInformationVw.h"
#include "pplot/PplotmsmtView.h"
#include "pplot/ResultsPrintSteps.h"
#include "pplot/SweepParamPage.h"

void RegisterPPlot() {
  RegisterAnalysisWindow(AnalysisPPlot, RUNTIME_CLASS(CPPlotParameterView), RUNTIME_CLASS(CPPlotSplitterFrame));
  // Each call creates a new page bound to the manager it is given.
  corvant::app::RegisterSettingsPage(corvant::app::SettingsPageSlot::Sweep, [](CCorvantManager* manager) {
    return std::make_unique<CSweepParamPage>(manager);
  });
  corvant::app::RegisterPrintSections(AnalysisPPlot,
                                      {{RUNTIME_CLASS(CPPlotParameterView), 1, &corvant::app::GridPrintSteps()},
                                       {RUNTIME_CLASS(CPplotmsmtView), 1, &corvant::app::GridPrintSteps()},
                                       {RUNTIME_CLASS(CPPlotResultsView), 1, &corvant::pplot::ResultsPrintSteps()},
                                       {RUNTIME_CLASS(CPlotInformationVw), 8, &corvant::app::GridPrintSteps()}});
}
