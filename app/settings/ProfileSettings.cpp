/*
 * Builds the settings sheets from page factories that are registered by slot. Each showing asks
 * every slot's factory for a fresh page and skips empty slots. It appends the Simulation page,
 * adds the pages to a CCorvSheet, runs it modally, and remembers the page on top for the next
 * showing. The pages are owned by a vector declared before the sheet, so they are destroyed after
 * it.
 */
#include "app/settings/ProfileSettings.h"

#include <array>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/settings/CorvSheet.h"
#include "app/settings/SimulationPage.h"

namespace corvant::app {
namespace {

constexpr LPCTSTR kCaption = "Profile Settings";
// Sweep is the last enumerator, index 4, so there are 5 slots.
constexpr size_t kSlots = static_cast<size_t>(SettingsPageSlot::Sweep) + 1;

// This is a function-local static, so start-up registration from other files finds the array built
// whatever the initialization order.
std::array<SettingsPageFactory, kSlots>& Factories() {
  static std::array<SettingsPageFactory, kSlots> factories;
  return factories;
}

// The Profile Settings sheet reopens on the page on top when it last closed.
int g_nLastPage = 0;

std::unique_ptr<CPropertyPage> MakePage(SettingsPageSlot slot, CCorvantManager* pManager) {
  const SettingsPageFactory& factory = Factories()[static_cast<size_t>(slot)];
  // An empty factory yields null, and the caller skips that slot.
  return factory ? factory(pManager) : nullptr;
}

}  // namespace

void RegisterSettingsPage(SettingsPageSlot slot, SettingsPageFactory factory) {
  Factories()[static_cast<size_t>(slot)] = std::move(factory);
}

INT_PTR ShowProfileSettings(CWnd* pParentWnd, CCorvantManager* pManager, std::optional<SettingsPageSlot> startSlot) {
  std::vector<std::unique_ptr<CPropertyPage>> pages;
  // startPage is an index into the pages shown, not a slot. With only Smoke and Sweep registered,
  // a startSlot of Sweep gives page 1.
  int startPage = g_nLastPage;
  for (size_t slot = 0; slot < kSlots; ++slot) {
    auto page = MakePage(static_cast<SettingsPageSlot>(slot), pManager);
    if (!page) continue;
    if (startSlot && static_cast<size_t>(*startSlot) == slot) startPage = static_cast<int>(pages.size());
    pages.push_back(std::move(page));
  }
  // The Simulation page is always last. Without a manager it gets null records and shows every
  // analysis disabled.
  pages.push_back(pManager ? std::make_unique<CSimulationPage>(&pManager->GetSensitivitySettings(),
                                                               &pManager->GetOptimizerSettings(),
                                                               &pManager->GetMonteCarloSettings())
                           : std::make_unique<CSimulationPage>(nullptr, nullptr, nullptr));
  // A remembered index can exceed the current page count when fewer factories are registered; the
  // first page is used then.
  const int start = startPage < static_cast<int>(pages.size()) ? startPage : 0;
  CCorvSheet sheet(kCaption, pParentWnd, static_cast<UINT>(start), 1);
  for (auto& page : pages) sheet.AddPage(page.get());
  const INT_PTR result = sheet.DoModal();
  // The page on top is remembered whether the sheet ended with OK or Cancel.
  g_nLastPage = sheet.m_nActivePage;
  return result;
}

INT_PTR ShowSmokeSettings(CWnd* pParentWnd, CCorvantManager* pManager) {
  std::unique_ptr<CPropertyPage> page = MakePage(SettingsPageSlot::Smoke, pManager);
  if (!page) return -1;
  // A reset flag of 0 gives no Apply/Reset button. This sheet leaves the remembered page alone.
  CCorvSheet sheet(kCaption, pParentWnd, 0, 0);
  sheet.AddPage(page.get());
  return sheet.DoModal();
}

}  // namespace corvant::app
