/*
 * Turns a control's window class name from a dialog template into a new object of its control
 * class, matching the name without regard to case.
 */
#include "platform/mfc/DialogControls.h"

#include "platform/mfc/Button.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/ListBox.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/ProgressCtrl.h"
#include "platform/mfc/Static.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/win32/TextBuffer.h"

namespace corvant::mfc {

using platform::EqualsNoCase;

std::unique_ptr<CWnd> MakeDialogControl(std::string_view className) {
  if (EqualsNoCase(className, "EDIT")) return std::make_unique<CEdit>();
  if (EqualsNoCase(className, "BUTTON")) return std::make_unique<CButton>();
  if (EqualsNoCase(className, "STATIC")) return std::make_unique<CStatic>();
  if (EqualsNoCase(className, "COMBOBOX")) return std::make_unique<CComboBox>();
  if (EqualsNoCase(className, "LISTBOX")) return std::make_unique<CListBox>();
  if (EqualsNoCase(className, "SysListView32")) return std::make_unique<CListCtrl>();
  if (EqualsNoCase(className, "SysTreeView32")) return std::make_unique<CTreeCtrl>();
  if (EqualsNoCase(className, "msctls_progress32")) return std::make_unique<CProgressCtrl>();
  // Any other name, custom controls included, falls through to a plain CWnd rather than failing,
  // so every class name yields an object.
  return std::make_unique<CWnd>();
}

}  // namespace corvant::mfc
