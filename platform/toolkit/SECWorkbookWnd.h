#pragma once
// The workbook frame: the toolkit's MDI frame that, in workbook mode, shows
// its child frames as tabbed pages filling the MDI area, one tab per shown
// child; a hidden child has no tab.

#include <QPointer>

#include "platform/toolkit/SECMDIFrameWnd.h"
#include "platform/toolkit/WorkbookTabs.h"

class SECWorkbookWnd : public SECMDIFrameWnd {
  DECLARE_DYNCREATE(SECWorkbookWnd)

 public:
  SECWorkbookWnd() = default;

  // On: tabs; off: overlapping child windows. Takes effect at once when the
  // MDI area exists, else when it is made.
  void SetWorkbookMode(BOOL bWorkbookMode = TRUE);
  BOOL GetWorkbookMode() const { return m_bWorkbookMode; }

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

 private:
  void ApplyWorkbookMode();

  BOOL m_bWorkbookMode = FALSE;
  // Made with the MDI area, which owns it.
  QPointer<corvant::toolkit::WorkbookTabs> m_pTabs;
};
