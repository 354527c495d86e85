#pragma once
// The measurement dialogs answered as a user fills them, for the tests of
// the analysis grids that open them: the next dialog shown takes the answer.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "measure/dialogs/ImportMeasurementDlg.h"
#include "measure/dialogs/NewMeasurementDlg.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/testing/WindowInput.h"
#include "platform/win32/ModalDialog.h"

namespace corvant::measure::testing {

// The new-measurement dialog: the profile picked from its list, the
// expression typed, OK.
inline void QueueNewMeasurement(corvant::testing::ScriptedInteraction& interaction, std::string profile,
                                std::string expression) {
  interaction.QueueDialogAnswer(IDOK, [profile = std::move(profile), expression = std::move(expression)](
                                          corvant::platform::ModalDialog& modal) {
    CWnd* dialog = CWnd::FromHandle(modal.Window());
    CWnd* profiles = dialog->GetDlgItem(CNewMeasurementDlg::kProfileCombo);
    EXPECT_TRUE(corvant::testing::PickFromList(qobject_cast<QComboBox*>(profiles->GetWidget()),
                                               QString::fromStdString(profile)))
        << profile;
    dialog->SetDlgItemText(CNewMeasurementDlg::kExpressionEdit, expression.c_str());
  });
}

// The import dialog: the rows of these measurement texts chosen, OK.
inline void QueueImport(corvant::testing::ScriptedInteraction& interaction, std::vector<std::string> measurements) {
  interaction.QueueDialogAnswer(IDOK, [measurements = std::move(measurements)](corvant::platform::ModalDialog& modal) {
    auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(modal.Window())->GetDlgItem(CImportMeasurementDlg::kList));
    for (int item = 0; item < list->GetItemCount(); ++item) {
      for (const std::string& measurement : measurements)
        if (list->GetItemText(item, 1) == measurement.c_str()) list->SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    }
  });
}

}  // namespace corvant::measure::testing
