/*
 * Routes the print and print preview commands to the frame's logging handlers.
 */
#include "core/tests/PrintingFrame.h"

#include "platform/mfc/FrameworkIds.h"

namespace corvant::core::testing {

BEGIN_MESSAGE_MAP(CPrintingFrame, CFrameWnd)
  ON_COMMAND(ID_FILE_PRINT, OnPrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPreview)
END_MESSAGE_MAP()

}  // namespace corvant::core::testing
