/*
 * Edits a working copy of the sensitivity settings, taken when the page is constructed. The dialog
 * exchange moves the variation text between the edit control and that copy, and checks it against
 * the record's minimum and maximum. Only OnOK copies the working copy back into the manager's
 * record, so cancelling the sheet leaves the record as it was. RestoreDefaults sets the copy's
 * variation and pushes it into the control with UpdateData(FALSE).
 */
#include "sensitivity/SensitivityPage.h"

#include "core/dialogs/DoubleExDDV.h"
#include "platform/mfc/DDX.h"

IMPLEMENT_DYNCREATE(CSensitivityPage, CZWPropertyPage)

CSensitivityPage::CSensitivityPage(CQXSensitivitySettings* pSettings)
    : CZWPropertyPage(kTemplateId, 0), m_pSettings(pSettings) {
  if (m_pSettings) m_settings = *m_pSettings;
}

void CSensitivityPage::DoDataExchange(CDataExchange* pDX) {
  CZWPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, kVariationEdit, m_settings.GetVariation());
  DDV_MinMaxDoubleExText(pDX, m_settings.GetVariation(), m_settings.GetVariationMin(), m_settings.GetVariationMax(),
                         FALSE);
}

void CSensitivityPage::OnOK() {
  CZWPropertyPage::OnOK();
  if (m_pSettings) *m_pSettings = m_settings;
}

void CSensitivityPage::RestoreDefaults() {
  m_settings.SetVariation(kDefaultVariation);
  UpdateData(FALSE);
}
