#pragma once
// The frame the template opens a profile in. It is never shown: the
// analysis windows are frames of their own that the document makes when
// they are asked for. It keeps no placement and leaves the main window's
// title alone.

#include "core/frame/ZWChildFrame.h"

class CGenericQXFrame : public CZWChildFrame {
  DECLARE_DYNCREATE(CGenericQXFrame)

 public:
  CGenericQXFrame();

  // The MDI child's destroy: no placement is written for this frame.
  BOOL DestroyWindow() override;
  // Stays hidden whatever it is asked.
  void ActivateFrame(int nCmdShow = -1) override;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
};
