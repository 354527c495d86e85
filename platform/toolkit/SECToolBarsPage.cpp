/*
 * Fills the toolbar list from the manager on init, one item per toolbar in manager order, and
 * selects the visible ones. It also checks the three setting boxes. OnOK walks the list by the
 * same index to show or hide each bar, lays out the frame again, and then hands the checkbox
 * states back to the manager.
 */
#include "platform/toolkit/SECToolBarsPage.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/ListBox.h"
#include "platform/toolkit/SECCustomToolBar.h"
#include "platform/toolkit/SECToolBarManager.h"

IMPLEMENT_DYNAMIC(SECToolBarsPage, CPropertyPage)

SECToolBarsPage::SECToolBarsPage(SECToolBarManager* pManager) : CPropertyPage(kTemplateId), m_pManager(pManager) {}

BOOL SECToolBarsPage::OnInitDialog() {
  BOOL result = CPropertyPage::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TOOLBAR_LIST));
  if (!m_pManager || !list) return result;
  for (int i = 0; i < m_pManager->GetToolBarCount(); ++i) {
    SECCustomToolBar* toolBar = m_pManager->GetToolBar(i);
    CString title;
    toolBar->GetWindowText(title);
    const int item = list->AddString(title);
    list->SetSel(item, toolBar->IsWindowVisible());
  }
  CheckDlgButton(IDC_TOOLBAR_TOOLTIPS, m_pManager->ToolTipsEnabled() ? 1 : 0);
  CheckDlgButton(IDC_TOOLBAR_COOLLOOK, m_pManager->CoolLookEnabled() ? 1 : 0);
  CheckDlgButton(IDC_TOOLBAR_LARGEBUTTONS, m_pManager->LargeBtnsEnabled() ? 1 : 0);
  return result;
}

void SECToolBarsPage::OnOK() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TOOLBAR_LIST));
  if (m_pManager && list) {
    // List rows match toolbars by index, so the loop stops at the shorter of the two counts.
    for (int i = 0; i < m_pManager->GetToolBarCount() && i < list->GetCount(); ++i) {
      SECCustomToolBar* toolBar = m_pManager->GetToolBar(i);
      // A bar with no docking frame keeps its current visibility.
      if (CFrameWnd* frame = toolBar->GetDockingFrame()) frame->ShowControlBar(toolBar, list->GetSel(i) > 0, TRUE);
    }
    if (CFrameWnd* frame = m_pManager->GetFrameWnd()) frame->RecalcLayout();
    m_pManager->EnableToolTips(IsDlgButtonChecked(IDC_TOOLBAR_TOOLTIPS) != 0);
    m_pManager->EnableCoolLook(IsDlgButtonChecked(IDC_TOOLBAR_COOLLOOK) != 0);
    m_pManager->EnableLargeBtns(IsDlgButtonChecked(IDC_TOOLBAR_LARGEBUTTONS) != 0);
  }
  CPropertyPage::OnOK();
}
