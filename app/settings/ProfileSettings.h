#pragma once
// The Profile Settings command and the Smoke settings command: the
// analyses' settings pages in one modal sheet.
//
// The analyses put their pages on the sheet by registering a factory at
// start-up, one per slot; the sheet shows the registered pages in slot
// order, then the Simulation page. A factory makes a fresh page for one
// showing; the page edits the manager's records and writes them only on OK.
// A page that should answer Reset and Help derives from CSettingsPage too.
//
// The main frame calls:
//   corvant::app::ShowProfileSettings(pMainFrame, pManager, slot);   // Profile Settings
//   corvant::app::ShowSmokeSettings(pMainFrame, pManager);     // Smoke settings

#include <functional>
#include <memory>
#include <optional>

#include "platform/mfc/PropertyPage.h"

class CCorvantManager;
class CWnd;

namespace corvant::app {

enum class SettingsPageSlot { Optimizer, MonteCarlo, Sensitivity, Smoke, Sweep };

// The manager may be null (no profile open).
using SettingsPageFactory = std::function<std::unique_ptr<CPropertyPage>(CCorvantManager* manager)>;

// Replaces the slot's factory; an empty factory empties the slot.
void RegisterSettingsPage(SettingsPageSlot slot, SettingsPageFactory factory);

// The sheet "Profile Settings" with every registered page and the
// Simulation page, opened on the page of `startSlot` when one is given and
// registered, else on the page that was on top when it last closed; with
// Reset. Returns how it ended (IDOK, IDCANCEL; -1 when it could not open).
INT_PTR ShowProfileSettings(CWnd* pParentWnd, CCorvantManager* pManager,
                            std::optional<SettingsPageSlot> startSlot = std::nullopt);
// The same sheet with the Smoke page only, on its first page, without
// Reset; -1 as well when no Smoke page is registered.
INT_PTR ShowSmokeSettings(CWnd* pParentWnd, CCorvantManager* pManager);

}  // namespace corvant::app
