/*
 * A wizard sheet whose pages edit working copies of the plotter's measurement and parameter lists,
 * plus one extra X item that the sheet owns. Load must run before the pages use the lists. Store
 * replaces the manager's lists with the copies. Modify mode is set by a plot index, and in that
 * mode the plot's profile seeds the profile choice.
 */
#include "pplot/PPlotSheet.h"

#include "app/manager/CorvantManager.h"
#include "model/QXPPlotSettings.h"
#include "pplot/ConstantPage.h"
#include "pplot/PlotWizardPages.h"

IMPLEMENT_DYNAMIC(CPPlotSheet, CPropertySheet)

namespace {
constexpr int kHelpButton = 9;
}  // namespace

CPPlotSheet::CPPlotSheet(LPCTSTR pszCaption, CWnd* pParentWnd)
    : CPropertySheet(pszCaption, pParentWnd),
      m_profilePage(std::make_unique<CProfileSelPage>()),
      m_xPage(std::make_unique<CXAxisPage>()),
      m_yPage(std::make_unique<CYAxisVarPage>()),
      m_paramPage(std::make_unique<CParamPage>()),
      m_constantPage(std::make_unique<CConstantPage>()) {
  // The pages appear in the order they are added: profile, X axis, Y axis, trace parameter,
  // constants. The unique_ptr members keep ownership of each page.
  AddPage(m_profilePage.get());
  AddPage(m_xPage.get());
  AddPage(m_yPage.get());
  AddPage(m_paramPage.get());
  AddPage(m_constantPage.get());
}

// The window goes before the pages it holds.
CPPlotSheet::~CPPlotSheet() { DestroyWindow(); }

void CPPlotSheet::SetModifyMode(int nPlotIndex) { m_nPlotIndex = nPlotIndex; }

void CPPlotSheet::Load(CCorvantManager* pManager) {
  m_pManager = pManager;
  // Without a manager the lists are left as they were, and Store later does nothing.
  if (!pManager) return;
  m_measurements = pManager->GetPPlotData().GetMeasurements();
  m_parameters = pManager->GetPPlotData().GetParameters();
  // In add mode this is null, so the profile name and kind keep their defaults.
  if (const CQXPPlotSettings* plot = GetModifiedPlot()) {
    m_strProfileName = plot->GetProfileName();
    m_nProfileKind = plot->GetProfileKind();
  }
}

void CPPlotSheet::Store() {
  if (!m_pManager) return;
  CQXPPlotData& data = m_pManager->GetPPlotData();
  // Clearing first means items dropped in the wizard are gone. The kept items return in the
  // sheet's order.
  data.ClearMeasurements();
  data.ClearParameters();
  for (const CQXPPlotMeasurementData& item : m_measurements) data.AddMeasurement(item);
  for (const CQXPPlotParameterData& item : m_parameters) data.AddParameter(item);
}

const CQXPPlotSettings* CPPlotSheet::GetModifiedPlot() const {
  // The index is 0-based here, but the plot data is asked with one more: plot 0 is fetched as
  // GetPlot(1).
  return m_pManager && IsModifyMode() ? m_pManager->GetPPlotData().GetPlot(m_nPlotIndex + 1) : nullptr;
}

void CPPlotSheet::SetProfile(const CString& name, int nKind) {
  m_strProfileName = name;
  m_nProfileKind = nKind;
}

CPPlotExtraXItem& CPPlotSheet::EnsureExtraXItem(const CString& name) {
  // Made once only. Later calls return the first item unchanged, whatever name they pass, and its
  // group is the profile name at the time it was made.
  if (!m_pExtraX) m_pExtraX = std::make_unique<CPPlotExtraXItem>(m_strProfileName, name);
  return *m_pExtraX;
}

std::vector<CQXBasePPlotData*> CPPlotSheet::AllItems() {
  std::vector<CQXBasePPlotData*> items;
  // These pointers point into the sheet's vectors, so they stay valid only while those vectors are
  // not resized.
  for (CQXPPlotParameterData& item : m_parameters) items.push_back(&item);
  for (CQXPPlotMeasurementData& item : m_measurements) items.push_back(&item);
  if (m_pExtraX) items.push_back(m_pExtraX.get());
  return items;
}

void CPPlotSheet::SetButtons(DWORD dwFlags) {
  m_dwButtons = dwFlags;
  // The flags are stored as well so that GetButtons can report the last ones set.
  SetWizardButtons(dwFlags);
}

BOOL CPPlotSheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  // The help button is hidden when the sheet has one.
  if (CWnd* help = GetDlgItem(kHelpButton)) help->ShowWindow(SW_HIDE);
  return result;
}
