#include "platform/mfc/SystemMetrics.h"

#include "platform/mfc/DeviceCaps.h"

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return corvant::mfc::ScreenCaps().horzRes;
    case SM_CYSCREEN:
      return corvant::mfc::ScreenCaps().vertRes;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 16;
    case SM_CYCAPTION:
      return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CYMENU:
      return 19;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    default:
      return 0;
  }
}
