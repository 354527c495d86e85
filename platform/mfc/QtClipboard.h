#pragma once
// The system clipboard behind the Win32 clipboard functions while the Qt
// application serves the GUI thread. Qt's clipboard belongs to the GUI
// thread, so other threads find the clipboard unavailable.

#include "platform/win32/Clipboard.h"

namespace corvant::mfc {

class QtClipboard : public platform::ClipboardStore {
 public:
  bool Usable() override;
  void SetText(const std::string& text) override;
  std::optional<std::string> Text() override;
  void Clear() override;
};

QtClipboard& GuiClipboard();

}  // namespace corvant::mfc
