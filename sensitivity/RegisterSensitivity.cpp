/*
 * Hooks the sensitivity analysis into the application at three points. Its window is registered by
 * the parameters view's class and framed by the splitter frame. Its Profile Settings page is
 * registered as a factory that gives the page the manager's sensitivity settings, or null when
 * there is no manager; with null the page edits a default record and writes nothing back. Its two
 * grid views are registered as print sections, both printed with the grid print steps.
 */
#include "sensitivity/RegisterSensitivity.h"

#include <memory>

#include "app/document/AnalysisWindows.h"
#include "app/manager/CorvantManager.h"
#include "app/print/PrintSections.h"
#include "app/settings/ProfileSettings.h"
#include "sensitivity/SensitivityPage.h"
#include "sensitivity/SensitivityParametersView.h"
#include "sensitivity/SensitivitySpecificationsView.h"
#include "sensitivity/SensitivitySplitterFrame.h"

void RegisterSensitivity() {
  RegisterAnalysisWindow(AnalysisSensitivity, RUNTIME_CLASS(CSensitivityParametersView),
                         RUNTIME_CLASS(CSensitivitySplitterFrame));
  corvant::app::RegisterSettingsPage(corvant::app::SettingsPageSlot::Sensitivity, [](CCorvantManager* manager) {
    return std::make_unique<CSensitivityPage>(manager ? &manager->GetSensitivitySettings() : nullptr);
  });
  // The parameters print first, then the specifications.
  corvant::app::RegisterPrintSections(
      AnalysisSensitivity, {{RUNTIME_CLASS(CSensitivityParametersView), 1, &corvant::app::GridPrintSteps()},
                            {RUNTIME_CLASS(CSensitivitySpecificationsView), 4, &corvant::app::GridPrintSteps()}});
}
