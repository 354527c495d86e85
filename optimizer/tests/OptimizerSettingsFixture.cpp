/*
 * Sets up and tears down the optimizer settings tests and gives helpers that work dialog controls
 * as a user would. The constructor registers the optimizer, and the destructor sets the Optimizer
 * settings-page slot and the legacy optimizer reader back to null. WithOptimizerPage queues one
 * dialog answer per step and then sends the Profile Settings command. The modal sheet runs inside
 * that send and uses up the queued answers in order.
 */
#include "optimizer/tests/OptimizerSettingsFixture.h"

#include "app/frame/MainFrame.h"
#include "app/manager/LegacyOptimizerImport.h"
#include "app/settings/ProfileSettings.h"
#include "optimizer/RegisterOptimizer.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/DialogFrame.h"
#include "platform/mfc/ModalRun.h"
#include "platform/win32/ModalDialog.h"

namespace corvant::optimizer::testing {

OptimizerSettingsTest::OptimizerSettingsTest() { RegisterOptimizer(); }

OptimizerSettingsTest::~OptimizerSettingsTest() {
  corvant::app::RegisterSettingsPage(corvant::app::SettingsPageSlot::Optimizer, nullptr);
  corvant::app::SetLegacyOptimizerReader(nullptr);
}

CCorvantManager& OptimizerSettingsTest::OpenProfile() {
  CCorvantDoc* document = Open(WriteFile("filter.qxp", "saved"));
  EXPECT_NE(document, nullptr);
  return *document->GetManager();
}

void OptimizerSettingsTest::WithOptimizerPage(const std::vector<Step>& steps) {
  bool first = true;
  for (const Step& step : steps) {
    // `first` is captured by value because the loop changes it before the handler runs. `step` can
    // be captured by reference because the sheet runs, and uses `steps`, inside the SendMessage
    // call at the end of this function.
    m_interaction.QueueDialogAnswer(step.button, [&step, first](corvant::platform::ModalDialog& run) {
      auto* sheet = DYNAMIC_DOWNCAST(CCorvSheet, corvant::mfc::ModalWindow(run));
      ASSERT_NE(sheet, nullptr);
      COptimizerPage* page = nullptr;
      // Each page is tried with dynamic_cast, and the loop stops at the first optimizer page it
      // finds.
      for (int index = 0; index < sheet->GetPageCount() && !page; ++index) {
        page = dynamic_cast<COptimizerPage*>(sheet->GetPage(index));
      }
      ASSERT_NE(page, nullptr) << "the optimizer registers its page";
      // Only the first step brings the page to the top. A later step, run after an OK that was
      // refused, finds the sheet as the earlier step left it.
      if (first) sheet->SetActivePage(page);
      step.act(*page, *sheet);
    });
    first = false;
  }
  // Every answer has to be queued before this send, because the modal sheet is shown and closed
  // inside it.
  m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_PROFILE_SETTINGS);
}

std::string TextOf(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return text.str();
}

void Type(CWnd& dialog, int id, const char* text) { dialog.SetDlgItemText(id, text); }

void Pick(CWnd& dialog, int comboId, const char* entry) {
  auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(comboId));
  ASSERT_NE(combo, nullptr);
  const int index = combo->FindStringExact(-1, entry);
  ASSERT_GE(index, 0) << entry;
  combo->SetCurSel(index);
  // Setting the selection from code sends no CBN_SELCHANGE, so the notification is sent by hand
  // and the dialog reacts as it would to a click.
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->m_hWnd));
}

std::string Picked(CWnd& dialog, int comboId) {
  auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(comboId));
  // Returns empty when the control is not a combo box or nothing is selected.
  if (!combo || combo->GetCurSel() < 0) return {};
  CString text;
  combo->GetLBText(combo->GetCurSel(), text);
  return text.str();
}

}  // namespace corvant::optimizer::testing
