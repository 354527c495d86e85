#pragma once
// The "Monte Carlo" page of the profile settings: the number of runs, the
// starting run, the random seed and the number of histogram bins. It edits
// a copy of the profile's Monte Carlo settings and writes it back only on
// OK; each text must lie within the bounds the settings carry. The
// multiple-cores flag is not offered and passes through unchanged.

#include "app/settings/SettingsPage.h"
#include "core/dialogs/ZWPropertyPage.h"
#include "model/QXMonteCarloSettings.h"

class CMonteCarloPage : public CZWPropertyPage, public CSettingsPage {
  DECLARE_DYNCREATE(CMonteCarloPage)

 public:
  static constexpr UINT kTemplateId = 3810;
  static constexpr int kRunsId = 3855;
  static constexpr int kStartingRunId = 3859;
  static constexpr int kSeedId = 3856;
  static constexpr int kBinsId = 3857;
  static constexpr int kMultipleCoresId = 61496;
  // The texts Reset restores.
  static constexpr const char* kDefaultRuns = "10";
  static constexpr const char* kDefaultStartingRun = "1";
  static constexpr const char* kDefaultSeed = "1";
  static constexpr const char* kDefaultBins = "10";

  // Without settings (a page made by its class) nothing is written back.
  explicit CMonteCarloPage(CQXMonteCarloSettings* pSettings = nullptr);

  UINT GetTemplateId() const override { return kTemplateId; }
  BOOL OnInitDialog() override;
  // The four texts of the working copy take their defaults and are shown.
  void RestoreDefaults() override;

  const CQXMonteCarloSettings& WorkingCopy() const { return m_settings; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  CQXMonteCarloSettings* m_pSettings;
  CQXMonteCarloSettings m_settings;
};
