#pragma once
// Keyboard accelerator tables kept as readable text in
// resources/accelerator/<id>.txt (resource type ACCELERATOR). One key a
// line, written as menus show it (see platform/win32/Accelerator.h), and the
// command it gives; "#" starts a comment line:
//
//   key Ctrl+O 57601
//   key Ctrl+Shift+F5 32900

#include <string>
#include <string_view>

#include "platform/win32/Accelerator.h"

namespace corvant::mfc {

// The table the text describes (the caller destroys it), or null with
// "line <n>: <reason>" in error; a text without keys makes no table.
HACCEL ParseAcceleratorText(std::string_view text, std::string* error = nullptr);

}  // namespace corvant::mfc

// The table of an ACCELERATOR resource (the preferred resources first); null
// when there is none or it does not read. The caller destroys it.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
