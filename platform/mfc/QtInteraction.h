#pragma once
// The desktop program's interaction service: real message boxes, popup
// menus and file dialogs, shown on the GUI thread whichever thread asks, the
// real clock and real sleeping. Dialogs run their own modal loop (the
// service's default). Another thread's request reaches the GUI thread as a
// sent message, so it is shown even while the GUI thread waits in a send to
// that thread; without a GUI thread serving its queue, a box goes to the
// output as in batch mode, and menus and file dialogs choose nothing.

#include <QString>
#include <string>

#include "platform/win32/InteractionService.h"

namespace corvant::mfc {

// A file dialog's filter as the program writes it ("Text files (*.txt)|
// *.txt|All Files (*.*)|*.*||") as Qt's name filters ("Text files (*.txt);;
// All Files (*.*)"): each name with the patterns of its pattern part.
QString QtFileFilter(const std::string& filter);

class QtInteraction : public platform::BatchInteraction {
 public:
  UINT PopupMenu(const platform::PopupMenuRequest& request) override;
  bool SomebodyAnswers() const override { return true; }

 protected:
  int AnswerMessageBox(const platform::MessageBoxRequest& request) override;
  int AnswerDialog(platform::ModalDialog& dialog) override { return dialog.RunModalLoop(); }
  bool AnswerFileDialog(const platform::FileDialogRequest& request, std::string* path) override;
};

}  // namespace corvant::mfc
