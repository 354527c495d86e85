/*
 * Starts and stops the served objects. StartAutomation stores the host, registers every class
 * factory and optionally rewrites their registry entries. It keeps the session-bus export in a
 * function-local static, but only when its Start succeeded. StopAutomation undoes these steps in
 * reverse order.
 */
#include "app/automation/AutomationStartup.h"

#include <memory>

#include "app/automation/AutomationHost.h"
#include "app/automation/AutomationTypeLibrary.h"
#include "platform/com/activation/OleObjectFactory.h"
#include "platform/com/dbus/DBusExport.h"

namespace corvant::app {

namespace {
std::unique_ptr<corvant::com::DBusExport>& BusExport() {
  static std::unique_ptr<corvant::com::DBusExport> exported;
  return exported;
}
}  // namespace

bool StartAutomation(CQXAutomationHost* host, bool refreshRegistration) {
  CQXAutomationHost::Set(host);
  bool done = COleObjectFactory::RegisterAll() != FALSE;
  // A registry failure makes the answer false but does not stop the bus export.
  if (refreshRegistration && !COleObjectFactory::UpdateRegistryAll(TRUE)) done = false;
  auto exported = std::make_unique<corvant::com::DBusExport>();
  if (exported->Start(CorvantTypeLibrary())) BusExport() = std::move(exported);
  return done;
}

bool IsAutomationExported() { return BusExport() && BusExport()->IsActive(); }

void StopAutomation() {
  if (BusExport()) BusExport()->Stop();
  // Reset after Stop, so IsAutomationExported answers false from here on.
  BusExport().reset();
  COleObjectFactory::RevokeAll();
  CQXAutomationHost::Set(nullptr);
}

}  // namespace corvant::app
