/*
 * Answers tooltip hit tests for the main window's toolbars. With the old menus, the button under
 * the point answers first and the toolkit answers after it. With XML menus, the toolkit finds the
 * command id, and the user-interface integration supplies the tooltip and the status-bar prompt
 * for that id.
 */
#include "core/frame/ZWCustomToolBar.h"

#include "core/frame/UIIntegrationSource.h"
#include "core/frame/ZWMainFrame.h"
#include "environment/EnvironmentSwitches.h"
#include "platform/mfc/WinThread.h"
#include "platform/uixml/ZkPrmUIIntegration.h"

IMPLEMENT_DYNCREATE(CZWCustomToolBar, BrandedSECCustomToolBar)

BEGIN_MESSAGE_MAP(CZWCustomToolBar, BrandedSECCustomToolBar)
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

INT_PTR CZWCustomToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  if (!UseXmlMenus()) {
    // A button returns -1 when it has no tooltip of its own, and then the toolkit's answer is
    // used.
    if (SECStdBtn* button = GetButton(ButtonHitTest(point))) {
      const INT_PTR answer = button->OnToolHitTest(point, pTI);
      if (answer != -1) return answer;
    }
    return BrandedSECCustomToolBar::OnToolHitTest(point, pTI);
  }
  const INT_PTR id = BrandedSECCustomToolBar::OnToolHitTest(point, pTI);
  // An id of zero or less means there is no command under the point. Without a TOOLINFO there is
  // nothing to fill.
  if (id <= 0 || !pTI) return id;
  if (zk::CZkPrmUIIntegration* integration = AppUIIntegration()) {
    const char* tip = integration->GetToolTipMassage(static_cast<UINT>(id));
    pTI->SetText(tip ? tip : "");
    const char* status = integration->GetStatusMsg(static_cast<UINT>(id));
    // The prompt is written to pane 0 only when the main window is a CZWMainFrame. A missing text
    // clears the pane.
    if (auto* frame = DYNAMIC_DOWNCAST(CZWMainFrame, AfxGetMainWnd()))
      frame->GetStatusBar()->SetPaneText(0, status ? status : "");
  }
  return id;
}

LRESULT CZWCustomToolBar::OnPrintClient(WPARAM, LPARAM) { return 0; }
