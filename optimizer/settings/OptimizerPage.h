#pragma once
// The "Optimizer" page of the Profile Settings sheet: the engine, with the
// options dialog of the chosen engine shown inside the page, and how
// curve-fit specifications compute their error. It works on a copy of the
// manager's optimizer settings, and the copy goes back only when the sheet
// is confirmed.
//
// The page offers "Modified LSQ", "Random" and "Discrete". A profile whose
// engine is LSQ shows the Modified LSQ options with the LSQ description, one
// whose engine is Simulated Annealing shows no engine; either keeps its
// engine unless the user picks another. An options dialog that refuses a
// value stays shown (the engine choice goes back to it) until the value is
// corrected, and only the dialogs the user has seen are written back, each
// after its checks passed. Reset restores the defaults of the engine shown,
// and the "Reference Only" error.

#include <array>
#include <memory>
#include <set>

#include "app/settings/SettingsPage.h"
#include "core/dialogs/ZWPropertyPage.h"
#include "model/QXOptimizerSettings.h"
#include "platform/mfc/ComboBox.h"

class COptimizerChildDlg;

class COptimizerPage : public CZWPropertyPage, public CSettingsPage {
  DECLARE_DYNCREATE(COptimizerPage)

 public:
  static constexpr UINT kTemplateId = 3802;
  static constexpr int kEngineCombo = 3861;
  static constexpr int kEngineText = 4029;
  static constexpr int kCurveFitCombo = 3862;
  static constexpr int kCurveFitText = 4032;
  // The hidden control whose place the engines' dialogs take.
  static constexpr int kPlaceholder = 3837;
  // Opens the device-range dialog.
  static constexpr UINT kDeviceRangeCommand = 3826;

  // Without settings (null) the page edits a default record and writes nothing.
  explicit COptimizerPage(CQXOptimizerSettings* pSettings = nullptr);
  ~COptimizerPage() override;

  UINT GetTemplateId() const override { return kTemplateId; }
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  // The page stays when the engine dialog shown refuses a value.
  BOOL OnKillActive() override;
  // FALSE, with the refusing dialog shown, when a dialog's values fail.
  BOOL OnApply() override;
  void RestoreDefaults() override;
  bool ShowPageHelp() override;

  // The engine code of the engine entry's text: "LSQ" 0, "Modified LSQ" 1,
  // "Random" 2, "Discrete" 3, any other text 4; 3 without a selection.
  int GetSelectedEngine() const;
  // "Reference Only" 0, "Simulation Also" 1, "Legacy" 3, any other text 2;
  // 0 without a selection.
  int GetSelectedCurveFitMode() const;
  // The data exchange of the options dialog on show, in either direction;
  // TRUE when none is shown.
  BOOL UpdateChildData(BOOL bSaveAndValidate);

  const CQXOptimizerSettings& WorkingCopy() const { return m_settings; }
  // The engine the page stands for: the profile's, until the user picks one.
  int GetEngine() const { return m_nEngine; }
  // The options dialog on show, null when none is.
  COptimizerChildDlg* GetShownChild() const { return m_pShownChild; }
  COptimizerChildDlg* GetChild(int engine) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  afx_msg void OnEngineChanged();
  afx_msg void OnCurveFitChanged();
  afx_msg void OnDeviceRange();

  DECLARE_MESSAGE_MAP()

 private:
  // Adds the engine's entry with its dialog as the entry's data.
  void AddEngine(int engine, COptimizerChildDlg* child);
  // Selects the entry of that dialog, or the first entry.
  void SelectChildEntry(COptimizerChildDlg* child);
  // The description of the engine the page stands for, and its help topic.
  void DescribeEngine();
  void ShowChild(COptimizerChildDlg* child);

  CQXOptimizerSettings* m_pSettings;
  CQXOptimizerSettings m_settings;
  int m_nEngine;
  CComboBox m_engineCombo;
  CComboBox m_curveFitCombo;
  CRect m_placeholder;
  // Modified LSQ, Random, Discrete and Simulated Annealing, by engine code.
  std::array<std::unique_ptr<COptimizerChildDlg>, 4> m_pChildren;
  COptimizerChildDlg* m_pShownChild = nullptr;
  std::set<COptimizerChildDlg*> m_seenChildren;
  UINT m_nHelpId = 0;
};
