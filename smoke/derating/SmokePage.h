#pragma once
// The "Smoke" page of the profile settings: the derating of the smoke check
// ("No Derating", "Standard Derating" or one of the custom derate files) and
// the list of custom derate files with its editor. The page works on a copy
// of the settings and writes it back on OK.

#include <functional>

#include "app/settings/SettingsPage.h"
#include "core/dialogs/ZWPropertyPage.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "smoke/derating/QXSmokeListBoxFileEditor.h"
#include "smoke/records/QXSmokeSettings.h"

class CSmokePage : public CZWPropertyPage, public CSettingsPage {
  DECLARE_DYNCREATE(CSmokePage)

 public:
  static constexpr UINT kTemplateId = 3865;
  static constexpr int kComboId = 4016;
  static constexpr int kListId = 4012;
  // Entries of the combo before the custom files.
  static constexpr int kFixedEntries = 2;

  explicit CSmokePage(CQXSmokeSettings* pSettings = nullptr);
  ~CSmokePage() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void RestoreDefaults() override;
  UINT GetTemplateId() const override { return kTemplateId; }

  // Puts the list's files in place of the combo's custom entries, keeping
  // the chosen entry when it is still there (else "No Derating").
  void RebuildDeratingCombo();
  CListBox* GetFileListBox() { return m_editor.GetListBoxPtr(); }
  CComboBox& GetCombo() { return m_combo; }
  CQXSmokeListBoxFileEditor& GetEditor() { return m_editor; }
  const CQXSmokeSettings& GetWorkingCopy() const { return m_settings; }

  // Called when the page goes with the editor's changed flag set: the
  // derate file of the chosen derating was saved, or the choice changed.
  std::function<void()> m_onDeratingChanged;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  afx_msg void OnComboDropDown();
  afx_msg void OnDestroy();

 private:
  CComboBox m_combo;
  CQXSmokeListBoxFileEditor m_editor;
  CToolTipCtrl m_tooltip;
  CString m_strInitialChoice;
  CQXSmokeSettings m_settings;
  CQXSmokeSettings* m_pCallerSettings = nullptr;
  int m_nDeratingType = QX_DERATE_NONE;
  int m_nCustomIndex = 0;
  int m_nCustomEntries = 0;

  DECLARE_MESSAGE_MAP()
};
