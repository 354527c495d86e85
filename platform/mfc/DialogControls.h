#pragma once
// The objects behind the controls of a dialog template, by window class:
// EDIT, BUTTON, STATIC, COMBOBOX, LISTBOX, SysListView32, SysTreeView32 and
// msctls_progress32 (in any case) get their control classes; any other class
// a plain window, which the dialog usually binds to its own object with
// DDX_Control.

#include <memory>
#include <string_view>

#include "platform/mfc/Wnd.h"

namespace corvant::mfc {

std::unique_ptr<CWnd> MakeDialogControl(std::string_view className);

}  // namespace corvant::mfc
