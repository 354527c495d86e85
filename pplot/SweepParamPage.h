#pragma once
// The "Parametric Plot" page of the profile settings: the maximum number of
// runs one parametric plot may have (the sweep limit), kept in the
// simulator's ini file. Every sweep check of the plotter reads the limit
// through the shared page, so a changed limit counts at the next check; the
// parametric-plot engine takes it when the sheet is accepted.
//
// A missing ini file is said once per program run (a batch run must not
// stop at a box on every check); the limit is then 1000, and nothing is
// written. A limit the number rule cannot read is refused by name, and one
// that is no whole number from 0 up with the range it must be in.

#include "app/settings/SettingsPage.h"
#include "core/dialogs/ZWPropertyPage.h"

class CCorvantManager;

class CSweepParamPage : public CZWPropertyPage, public CSettingsPage {
  DECLARE_DYNCREATE(CSweepParamPage)

 public:
  static constexpr UINT kTemplateId = 61493;
  static constexpr int kLimitId = 61495;
  static constexpr int kResetId = 61494;
  static constexpr int kMultipleCoresId = 61496;
  static constexpr int kMissingIniMessage = 2064;

  // Without a manager (a page made by its class) the engine is not told.
  explicit CSweepParamPage(CCorvantManager* pManager = nullptr);

  // The page every sweep check reads the limit through.
  static CSweepParamPage& GetInstance();
  // Reads the limit from the ini file, keeps it in the page and returns it.
  int GetMaxParametricSweeps();
  long GetLimit() const { return m_nLimit; }
  void SetLimit(long limit) { m_nLimit = limit; }
  // The next reading without an ini file says so again (tests).
  static void ForgetMissingIniReport();

  UINT GetTemplateId() const override { return 0xFFFF; }
  BOOL OnInitDialog() override;
  // The limit becomes 1000 and is shown.
  void RestoreDefaults() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  CCorvantManager* m_pManager;
  long m_nLimit;
  int m_nReset = 0;
  int m_nMultipleCores = 0;
};
