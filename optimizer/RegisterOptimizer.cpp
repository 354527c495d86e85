#include "optimizer/RegisterOptimizer.h"

#include <memory>

#include "app/document/AnalysisWindows.h"
#include "app/manager/CorvantManager.h"
#include "app/manager/LegacyOptimizerImport.h"
#include "app/print/PrintSections.h"
#include "app/settings/ProfileSettings.h"
#include "optimizer/LegacyOptimizerReader.h"
#include "optimizer/OptimizerCurveFitView.h"
#include "optimizer/OptimizerGraphView.h"
#include "optimizer/OptimizerParametersView.h"
#include "optimizer/OptimizerSpecificationsView.h"
#include "optimizer/OptimizerSplitterFrame.h"
#include "optimizer/settings/OptimizerPage.h"

void RegisterOptimizer() {
  corvant::app::RegisterSettingsPage(corvant::app::SettingsPageSlot::Optimizer, [](CCorvantManager* manager) {
    return std::make_unique<COptimizerPage>(manager ? &manager->GetOptimizerSettings() : nullptr);
  });
  corvant::app::SetLegacyOptimizerReader(corvant::optimizer::ReadLegacyOptimizerFile);
  RegisterAnalysisWindow(AnalysisOptimizer, RUNTIME_CLASS(COptimizerParametersView),
                         RUNTIME_CLASS(COptimizerSplitterFrame));
  // The graph prints first, then the parameters, the specifications and the curve fits.
  corvant::app::RegisterPrintSections(
      AnalysisOptimizer, {{RUNTIME_CLASS(COptimizerGraphView), 2, &corvant::app::GraphPrintSteps()},
                          {RUNTIME_CLASS(COptimizerParametersView), 1, &corvant::app::GridPrintSteps()},
                          {RUNTIME_CLASS(COptimizerSpecificationsView), 4, &corvant::app::GridPrintSteps()},
                          {RUNTIME_CLASS(COptimizerCurveFitView), 8, &corvant::app::GridPrintSteps()}});
}
