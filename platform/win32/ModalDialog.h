#pragma once
// A dialog or property sheet that is ready to run modally: created,
// initialised, and waiting for its answer. The interaction service decides
// how it is answered: the desktop program runs its modal loop, batch mode
// cancels it, and tests press its buttons.

#include <string>

#include "platform/win32/WinDef.h"

namespace corvant::platform {

class ModalDialog {
 public:
  // The dialog's template id; 0 for a dialog without a numbered template.
  virtual UINT TemplateId() const = 0;
  virtual std::string Caption() const = 0;
  // As if the user pressed the button (or chose the command) with that id:
  // the dialog's own handling runs, which may end it (OK, Cancel, Finish) or
  // keep it open (a value that fails its check, a page that refuses to be
  // left, Next in a wizard).
  virtual void Press(int id) = 0;
  virtual bool IsEnded() const = 0;
  // The value the dialog ended with.
  virtual int Result() const = 0;
  // Shows the dialog and serves messages until it ends; returns its result.
  virtual int RunModalLoop() = 0;
  // The window the dialog belongs to, disabled while it runs; null for the
  // default owner (see ModalOwner.h).
  virtual HWND Owner() const { return nullptr; }
  // The dialog's own window, when it is one of the window table's.
  virtual HWND Window() const { return nullptr; }

 protected:
  ~ModalDialog() = default;
};

}  // namespace corvant::platform
