#pragma once
// The main window's toolbar manager: the toolkit's, making its toolbars of
// the framework's toolbar class.

#include "platform/toolkit/SECToolBarManager.h"

class CZWToolBarManager : public SECToolBarManager {
  DECLARE_DYNCREATE(CZWToolBarManager)

 public:
  CZWToolBarManager();
  // The toolbars of pFrameWnd; their commands go to pCommandFrame (null: pFrameWnd).
  CZWToolBarManager(CFrameWnd* pFrameWnd, CFrameWnd* pCommandFrame);
};
