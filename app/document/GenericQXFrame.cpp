/*
 * A profile frame that is never shown: activation is ignored, it destroys as a plain MDI child,
 * and it drops its title.
 */
#include "app/document/GenericQXFrame.h"

#include "platform/mfc/FrameWnd.h"

IMPLEMENT_DYNCREATE(CGenericQXFrame, CZWChildFrame)

CGenericQXFrame::CGenericQXFrame() : CZWChildFrame("QXGenericFrame") {}

BOOL CGenericQXFrame::DestroyWindow() { return CMDIChildWnd::DestroyWindow(); }

void CGenericQXFrame::ActivateFrame(int) {}

BOOL CGenericQXFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  const BOOL created = CZWChildFrame::OnCreateClient(lpcs, pContext);
  ModifyStyle(FWS_ADDTOTITLE, 0);
  return created;
}
