#include "pplot/SweepParamPage.h"

#include <climits>

#include "app/manager/CorvantManager.h"
#include "app/settings/SweepLimit.h"
#include "core/cells/NumberCellText.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/DDX.h"
#include "pplot/PPlotShared.h"

IMPLEMENT_DYNCREATE(CSweepParamPage, CZWPropertyPage)

namespace {
bool g_missingIniReported = false;
// The field's label, as its refusals name it.
constexpr const char* kLimitName = "Maximum Number of Parametric Sweeps";
}  // namespace

CSweepParamPage::CSweepParamPage(CCorvantManager* pManager)
    : CZWPropertyPage(kTemplateId, 0), m_pManager(pManager), m_nLimit(corvant::app::kDefaultSweepLimit) {
  if (m_pManager) GetMaxParametricSweeps();
}

CSweepParamPage& CSweepParamPage::GetInstance() {
  static CSweepParamPage page;
  return page;
}

void CSweepParamPage::ForgetMissingIniReport() { g_missingIniReported = false; }

int CSweepParamPage::GetMaxParametricSweeps() {
  const std::optional<int> limit = corvant::app::ReadSweepLimit();
  if (!limit && !g_missingIniReported) {
    g_missingIniReported = true;
    corvant::pplot::ShowMessage(kMissingIniMessage, corvant::app::kDefaultSweepLimit);
  }
  m_nLimit = limit.value_or(corvant::app::kDefaultSweepLimit);
  return static_cast<int>(m_nLimit);
}

void CSweepParamPage::DoDataExchange(CDataExchange* pDX) {
  CZWPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, kResetId, m_nReset);
  DDX_Check(pDX, kMultipleCoresId, m_nMultipleCores);
  CString limit = FormatString("%ld", m_nLimit).c_str();
  DDX_Text(pDX, kLimitId, limit);
  if (!pDX->m_bSaveAndValidate) return;
  // The limit is read by the number rule: "40%" or "0,3" is refused, the
  // field and the text named, rather than read as 40 or 3, and "800m" or
  // "-0.5" as no whole number of runs. A limit of no run would refuse
  // every sweep, so it takes one run at least. The field takes every
  // character, so that what it refuses is what was typed.
  if (const CString refusal = corvant::core::WholeNumberRefusal(kLimitName, limit, corvant::app::kLeastSweepLimit,
                                                                 INT_MAX);
      !refusal.IsEmpty()) {
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
  }
  long long value = 0;
  corvant::core::ReadWholeNumber(limit, corvant::app::kLeastSweepLimit, INT_MAX, &value);
  m_nLimit = static_cast<long>(value);
}

BOOL CSweepParamPage::OnInitDialog() {
  CZWPropertyPage::OnInitDialog();
  for (int id : {kMultipleCoresId, kResetId}) {
    if (CWnd* box = GetDlgItem(id)) box->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

void CSweepParamPage::RestoreDefaults() {
  m_nLimit = corvant::app::kDefaultSweepLimit;
  UpdateData(FALSE);
}

void CSweepParamPage::OnOK() {
  if (m_nReset) m_nLimit = corvant::app::kDefaultSweepLimit;
  if (corvant::app::WriteSweepLimit(static_cast<int>(m_nLimit)) && m_pManager) {
    m_pManager->PushSweepLimit(static_cast<int>(m_nLimit));
  }
  GetInstance().SetLimit(m_nLimit);
  CZWPropertyPage::OnOK();
}
