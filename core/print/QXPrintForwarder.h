#pragma once
// The print commands of a printable view. The main window prints the whole
// analysis window (all of its printable views as one document), so a view
// only hands ID_FILE_PRINT and ID_FILE_PRINT_PREVIEW on to it.
//
// The main window routes its commands through its active view, which is
// often the view that forwarded them: while a forward is under way the view
// lets its own print commands pass (IsComingBack) so that they reach the
// main window's handler instead of looping back.

#include "platform/win32/WinDef.h"

class CQXPrintForwarder {
 public:
  // Sends the command to the main window as WM_COMMAND; nothing without a
  // main window or while a forward is under way.
  void Forward(UINT nID);
  // TRUE for a print command that reaches the view during its own forward.
  bool IsComingBack(UINT nID) const;

 private:
  bool m_bForwarding = false;
};
