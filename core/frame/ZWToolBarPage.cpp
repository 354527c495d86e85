/*
 * The toolkit page initialises first. The large-buttons box is then hidden if it exists, and the
 * toolkit's result is returned.
 */
#include "core/frame/ZWToolBarPage.h"

IMPLEMENT_DYNAMIC(CZWToolBarPage, SECToolBarsPage)

BOOL CZWToolBarPage::OnInitDialog() {
  const BOOL result = SECToolBarsPage::OnInitDialog();
  if (CWnd* largeButtons = GetDlgItem(IDC_TOOLBAR_LARGEBUTTONS)) largeButtons->ShowWindow(SW_HIDE);
  return result;
}
