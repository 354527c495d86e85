/*
 * Reaches the link through the application's main window, null when that window lacks it.
 */
#include "app/manager/MainFrameLink.h"

#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"

CQXMainFrameLink* CQXMainFrameLink::Get() { return dynamic_cast<CQXMainFrameLink*>(AfxGetMainWnd()); }
