#pragma once
// The workbook's child frame: an MDI child frame that the workbook frame
// shows as one of its tabs.

#include "platform/mfc/MDIChildWnd.h"

class SECWorksheetWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(SECWorksheetWnd)

 public:
  SECWorksheetWnd() = default;
};
