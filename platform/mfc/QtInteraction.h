#pragma once
// The desktop program's interaction service: real message boxes, popup
// menus and file dialogs, shown on the GUI thread whichever thread asks, the
// real clock and real sleeping. Dialogs run their own modal loop (the
// service's default).

#include "platform/win32/InteractionService.h"

namespace corvant::mfc {

class QtInteraction : public platform::BatchInteraction {
 public:
  int MessageBox(const platform::MessageBoxRequest& request) override;
  int DoModal(platform::ModalDialog& dialog) override { return dialog.RunModalLoop(); }
  UINT PopupMenu(const platform::PopupMenuRequest& request) override;
  bool ChooseFile(const platform::FileDialogRequest& request, std::string* path) override;
};

}  // namespace corvant::mfc
