/*
 * Supplies the runtime-class support that lets the framework create worksheet frames by class.
 */
#include "platform/toolkit/SECWorksheetWnd.h"

IMPLEMENT_DYNCREATE(SECWorksheetWnd, CMDIChildWnd)
