#pragma once
// The Simulation page of the profile settings: how much simulation data the
// sensitivity, optimizer and Monte Carlo analyses keep ("Save All Runs" or
// "Save None"). It edits working copies of the records it is given and
// writes them back only on OK; an analysis given no record is shown
// disabled. The filter-nodes choice is kept but not offered.

#include <array>

#include "app/settings/SettingsPage.h"
#include "core/dialogs/ZWPropertyPage.h"
#include "model/SimDataOptions.h"
#include "platform/mfc/ComboBox.h"

class CQXMonteCarloSettings;
class CQXOptimizerSettings;
class CQXSensitivitySettings;

class CSimulationPage : public CZWPropertyPage, public CSettingsPage {
  DECLARE_DYNAMIC(CSimulationPage)

 public:
  static constexpr UINT kTemplateId = 3807;
  // The analyses in the page's order.
  enum Analysis { Sensitivity, Optimizer, MonteCarlo, kAnalyses };
  static constexpr std::array<int, kAnalyses> kComboIds = {4036, 4037, 4038};
  static constexpr std::array<int, kAnalyses> kLabelIds = {4040, 4041, 4042};
  static constexpr std::array<int, kAnalyses> kFilterIds = {4044, 4045, 4046};
  static constexpr int kFilterNoteId = 4048;

  CSimulationPage(CQXSensitivitySettings* pSensitivity, CQXOptimizerSettings* pOptimizer,
                  CQXMonteCarloSettings* pMonteCarlo);

  BOOL OnInitDialog() override;
  void RestoreDefaults() override;
  UINT GetTemplateId() const override { return kTemplateId; }

  const SimDataOptions& WorkingCopy(Analysis analysis) const { return m_options[analysis]; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnSaveModeChanged(UINT nID);
  afx_msg void OnFilterClicked(UINT nID);

 private:
  // The record's options, or null where the analysis is not offered.
  SimDataOptions* Record(Analysis analysis) const;

  std::array<CComboBox, kAnalyses> m_combos;
  CQXSensitivitySettings* m_pSensitivity;
  CQXOptimizerSettings* m_pOptimizer;
  CQXMonteCarloSettings* m_pMonteCarlo;
  std::array<SimDataOptions, kAnalyses> m_options;
  std::array<CString, kAnalyses> m_strSaveModes;
  std::array<int, kAnalyses> m_nFilters{};

  DECLARE_MESSAGE_MAP()
};
