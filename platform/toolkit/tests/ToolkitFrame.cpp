/*
 * Routes the handled command and its menu-item update to CommandFrame's two handlers.
 */
#include "platform/toolkit/tests/ToolkitFrame.h"


namespace corvant::testing {

BEGIN_MESSAGE_MAP(CommandFrame, SECMDIFrameWnd)
  ON_COMMAND(kHandledCommand, OnHandled)
  ON_UPDATE_COMMAND_UI(kHandledCommand, OnUpdateHandled)
END_MESSAGE_MAP()

}  // namespace corvant::testing
