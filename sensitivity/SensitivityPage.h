#pragma once
// The "Sensitivity" page of the Profile Settings sheet: the sensitivity
// variation in per cent, within the range the analysis server allows. It
// edits a copy of the manager's settings record and writes it back only
// when the sheet is accepted; Reset shows the default, 40.

#include "app/settings/SettingsPage.h"
#include "core/dialogs/ZWPropertyPage.h"
#include "model/QXSensitivitySettings.h"

class CSensitivityPage : public CZWPropertyPage, public CSettingsPage {
  DECLARE_DYNCREATE(CSensitivityPage)

 public:
  static constexpr UINT kTemplateId = 285;
  static constexpr int kVariationEdit = 40050;
  // The variation a reset shows.
  static constexpr const char* kDefaultVariation = "40";

  // Without a record (null) the page edits a default one and writes nothing.
  explicit CSensitivityPage(CQXSensitivitySettings* pSettings = nullptr);

  UINT GetTemplateId() const override { return kTemplateId; }
  void RestoreDefaults() override;
  const CQXSensitivitySettings& WorkingCopy() const { return m_settings; }

 protected:
  // The variation must lie within the record's allowed range; a text that is
  // no number is checked as the unset value.
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  CQXSensitivitySettings* m_pSettings;
  CQXSensitivitySettings m_settings;
};
