/*
 * Adjusts the property sheet around its base class. The constructors set the sheet flags before
 * the window exists. OnInitDialog turns Apply into a Reset button and relabels the standard
 * buttons. OnCommand records the page on top before the base class handles OK, Cancel or Reset,
 * and routes Help to the page first. OnReset asks the page on top to restore its defaults.
 */
#include "app/settings/CorvSheet.h"

#include "app/commands/ContextHelpId.h"
#include "app/commands/HelpLibrary.h"
#include "app/settings/SettingsPage.h"
#include "platform/mfc/Button.h"
#include "platform/win32/Window.h"

IMPLEMENT_DYNAMIC(CCorvSheet, CZWPropertySheet)

BEGIN_MESSAGE_MAP(CCorvSheet, CZWPropertySheet)
  ON_COMMAND(CCorvSheet::kResetId, OnReset)
END_MESSAGE_MAP()

CCorvSheet::CCorvSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage, int nResetButton)
    : CZWPropertySheet(nIDCaption, pParentWnd, iSelectPage),
      m_nActivePage(static_cast<int>(iSelectPage)),
      m_nResetButton(nResetButton) {
  Configure();
}

CCorvSheet::CCorvSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage, int nResetButton)
    : CZWPropertySheet(pszCaption, pParentWnd, iSelectPage),
      m_nActivePage(static_cast<int>(iSelectPage)),
      m_nResetButton(nResetButton) {
  Configure();
}

void CCorvSheet::Configure() {
  // Without the reset flag, PSH_NOAPPLYNOW drops the Apply button. PSH_HASHELP always adds a Help
  // button.
  if (!m_nResetButton) m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_psh.dwFlags |= PSH_HASHELP;
}

BOOL CCorvSheet::OnInitDialog() {
  const BOOL result = CZWPropertySheet::OnInitDialog();
  if (m_nResetButton) {
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) {
      ::SetWindowLong(apply->GetSafeHwnd(), GWL_ID, static_cast<LONG>(kResetId));
      apply->EnableWindow(TRUE);
      apply->SetWindowText("&Reset");
    }
  }
  const struct {
    int id;
    LPCTSTR text;
  } labels[] = {{IDOK, "&OK"}, {IDCANCEL, "&Cancel"}, {IDHELP, "&Help"}};
  for (const auto& label : labels) {
    if (CWnd* button = GetDlgItem(label.id)) button->SetWindowText(label.text);
  }
  return result;
}

BOOL CCorvSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDOK || id == IDCANCEL || id == kResetId) {
    // The index is read before the base class handles the command, because OK and Cancel end the
    // sheet.
    m_nActivePage = GetActiveIndex();
  } else if (id == IDHELP) {
    CPropertyPage* active = GetActivePage();
    // A page that is not a CSettingsPage, or whose ShowPageHelp returns false, gets the context
    // help of its window's help id. The command then still reaches the base class.
    auto* page = dynamic_cast<CSettingsPage*>(active);
    // The sheet's help: the topic of the page on top.
    if (active && !(page && page->ShowPageHelp()))
      corvant::app::ShowContextHelp(corvant::app::HelpIdOfWindow(active->GetSafeHwnd()));
  }
  return CZWPropertySheet::OnCommand(wParam, lParam);
}

void CCorvSheet::OnReset() {
  // A page that is not a CSettingsPage ignores Reset.
  if (auto* page = dynamic_cast<CSettingsPage*>(GetActivePage())) page->RestoreDefaults();
}
