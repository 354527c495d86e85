/*
 * Edits a working copy of the Monte Carlo settings and copies it back to the given settings on OK.
 * The kTexts table drives both the exchange and the reset, so each of the four counts is exchanged
 * with its control, checked against bounds read from the working copy, and restored to its default
 * text in the same way.
 */
#include "montecarlo/MonteCarloPage.h"

#include "core/dialogs/DoubleExDDV.h"
#include "platform/mfc/DDX.h"

IMPLEMENT_DYNCREATE(CMonteCarloPage, CZWPropertyPage)

namespace {

// One text of the settings with its control and bounds; each is a count.
struct BoundText {
  int controlId;
  // Getters that return references, so one call through the pointer serves DDX for both reading
  // and writing the text.
  CString& (CQXMonteCarloSettings::*text)();
  double& (CQXMonteCarloSettings::*minimum)();
  double& (CQXMonteCarloSettings::*maximum)();
  const char* defaultText;
};

// In the page's exchange order.
const BoundText kTexts[] = {
    {CMonteCarloPage::kRunsId, &CQXMonteCarloSettings::GetRuns, &CQXMonteCarloSettings::GetRunsMin,
     &CQXMonteCarloSettings::GetRunsMax, CMonteCarloPage::kDefaultRuns},
    {CMonteCarloPage::kStartingRunId, &CQXMonteCarloSettings::GetStartingRun,
     &CQXMonteCarloSettings::GetStartingRunMin, &CQXMonteCarloSettings::GetStartingRunMax,
     CMonteCarloPage::kDefaultStartingRun},
    {CMonteCarloPage::kSeedId, &CQXMonteCarloSettings::GetSeed, &CQXMonteCarloSettings::GetSeedMin,
     &CQXMonteCarloSettings::GetSeedMax, CMonteCarloPage::kDefaultSeed},
    {CMonteCarloPage::kBinsId, &CQXMonteCarloSettings::GetBins, &CQXMonteCarloSettings::GetBinsMin,
     &CQXMonteCarloSettings::GetBinsMax, CMonteCarloPage::kDefaultBins},
};

}  // namespace

CMonteCarloPage::CMonteCarloPage(CQXMonteCarloSettings* pSettings)
    : CZWPropertyPage(kTemplateId, 0), m_pSettings(pSettings) {
  // Without settings the working copy keeps its default-constructed values.
  if (m_pSettings) m_settings = *m_pSettings;
}

void CMonteCarloPage::DoDataExchange(CDataExchange* pDX) {
  CZWPropertyPage::DoDataExchange(pDX);
  for (const BoundText& field : kTexts) {
    CString& text = (m_settings.*field.text)();
    DDX_Text(pDX, field.controlId, text);
    DDV_MinMaxCountText(pDX, text, (m_settings.*field.minimum)(), (m_settings.*field.maximum)());
  }
  int multipleCores = m_settings.GetMultipleCores();
  DDX_Check(pDX, kMultipleCoresId, multipleCores);
  m_settings.SetMultipleCores(multipleCores);
}

BOOL CMonteCarloPage::OnInitDialog() {
  CZWPropertyPage::OnInitDialog();
  // Hidden but kept, so DDX_Check still finds the box and the loaded flag goes back into the
  // settings as it came.
  if (CWnd* box = GetDlgItem(kMultipleCoresId)) box->ShowWindow(SW_HIDE);
  return TRUE;
}

void CMonteCarloPage::OnOK() {
  CZWPropertyPage::OnOK();
  if (m_pSettings) *m_pSettings = m_settings;
}

void CMonteCarloPage::RestoreDefaults() {
  // Only the four texts change, and UpdateData(FALSE) shows them without any check.
  for (const BoundText& field : kTexts) (m_settings.*field.text)() = field.defaultText;
  UpdateData(FALSE);
}
