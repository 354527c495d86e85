/*
 * Registers a factory for the optimizer's settings page, which gets the manager's optimizer
 * settings or null without a manager, and installs the legacy optimizer file reader.
 */
#include "optimizer/RegisterOptimizer.h"

#include <memory>

#include "app/manager/CorvantManager.h"
#include "app/manager/LegacyOptimizerImport.h"
#include "app/settings/ProfileSettings.h"
#include "optimizer/LegacyOptimizerReader.h"
#include "optimizer/settings/OptimizerPage.h"

void RegisterOptimizer() {
  corvant::app::RegisterSettingsPage(corvant::app::SettingsPageSlot::Optimizer, [](CCorvantManager* manager) {
    return std::make_unique<COptimizerPage>(manager ? &manager->GetOptimizerSettings() : nullptr);
  });
  corvant::app::SetLegacyOptimizerReader(corvant::optimizer::ReadLegacyOptimizerFile);
}
