#include "platform/mfc/DialogControls.h"

#include <QString>

#include "platform/mfc/Button.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/ListBox.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/ProgressCtrl.h"
#include "platform/mfc/Static.h"

namespace corvant::mfc {

namespace {

bool Is(std::string_view className, const char* name) {
  return QString::fromUtf8(className.data(), static_cast<qsizetype>(className.size()))
             .compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::unique_ptr<CWnd> MakeDialogControl(std::string_view className) {
  if (Is(className, "EDIT")) return std::make_unique<CEdit>();
  if (Is(className, "BUTTON")) return std::make_unique<CButton>();
  if (Is(className, "STATIC")) return std::make_unique<CStatic>();
  if (Is(className, "COMBOBOX")) return std::make_unique<CComboBox>();
  if (Is(className, "LISTBOX")) return std::make_unique<CListBox>();
  if (Is(className, "SysListView32")) return std::make_unique<CListCtrl>();
  if (Is(className, "msctls_progress32")) return std::make_unique<CProgressCtrl>();
  return std::make_unique<CWnd>();
}

}  // namespace corvant::mfc
