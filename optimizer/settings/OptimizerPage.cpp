/*
 * Edits a working copy of the caller's optimizer settings. The constructor copies the record into
 * m_settings, and OnInitDialog gives each engine's options dialog a pointer into that copy. It
 * then lists three of those dialogs in the engine combo, with the dialog pointer as each entry's
 * item data, and shows the record engine's dialog at the placeholder's spot. Leaving a shown
 * dialog, whether by switching entries or leaving the page, first has it save its controls, and a
 * refusal keeps it in place. OnApply has every dialog shown so far write back into the copy, and
 * OnOK stores m_nEngine and copies the record out when the page was given one.
 */
#include "optimizer/settings/OptimizerPage.h"

#include "core/frame/ZWMainFrame.h"
#include "optimizer/settings/OptimizerDeviceRangeDlg.h"
#include "optimizer/settings/OptimizerDiscreteDlg.h"
#include "optimizer/settings/OptimizerLSQModifiedDlg.h"
#include "optimizer/settings/OptimizerRandomDlg.h"
#include "optimizer/settings/OptimizerSimAnnealDlg.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/WinThread.h"

IMPLEMENT_DYNCREATE(COptimizerPage, CZWPropertyPage)

BEGIN_MESSAGE_MAP(COptimizerPage, CZWPropertyPage)
  ON_CBN_SELCHANGE(COptimizerPage::kEngineCombo, OnEngineChanged)
  ON_CBN_SELCHANGE(COptimizerPage::kCurveFitCombo, OnCurveFitChanged)
  ON_COMMAND(COptimizerPage::kDeviceRangeCommand, OnDeviceRange)
END_MESSAGE_MAP()

namespace {

// The description of engines 0 to 3 and their help topics (their dialogs' ids).
struct EngineTexts {
  UINT descriptionId;
  UINT helpId;
};
// Indexed by engine code, so it needs a row for each code IsDescribed accepts; the first value is
// the string loaded for the description text, the second the help id DescribeEngine stores.
constexpr EngineTexts kEngineTexts[] = {{3787, 3805}, {3788, 3808}, {3789, 3806}, {3790, 3809}};

// The description of curve-fit error modes 0 to 3.
constexpr UINT kCurveFitTexts[] = {3808, 3809, 3810, 3807};
// The count of modes OnInitDialog adds to the combo, and the length of kCurveFitTexts, which
// OnCurveFitChanged indexes by mode.
constexpr int kCurveFitModes = 4;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

CString EngineName(int engine) {
  CString name;
  GetEngineName(engine, name);
  return name;
}

CString CurveFitName(int mode) {
  CString name;
  GetCurveFitErrorModeName(mode, name);
  return name;
}

// The codes from LSQ to Discrete get a description and a help id; Simulated Annealing and any
// other code get an empty description.
bool IsDescribed(int engine) { return engine >= QX_ENGINE_LSQ && engine <= QX_ENGINE_DISCRETE; }

}  // namespace

// With a null pointer, m_settings keeps its default construction, and m_nEngine starts from
// whichever record the page holds.
COptimizerPage::COptimizerPage(CQXOptimizerSettings* pSettings)
    : CZWPropertyPage(kTemplateId, 0), m_pSettings(pSettings) {
  if (pSettings) m_settings = *pSettings;
  m_nEngine = m_settings.GetEngine();
}

COptimizerPage::~COptimizerPage() {
  // The children point into m_settings; they are released here, in the body, while that record is
  // still alive.
  for (auto& child : m_pChildren) child.reset();
}

void COptimizerPage::DoDataExchange(CDataExchange* pDX) {
  CZWPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, kEngineCombo, m_engineCombo);
  DDX_Control(pDX, kCurveFitCombo, m_curveFitCombo);
}

BOOL COptimizerPage::OnInitDialog() {
  CZWPropertyPage::OnInitDialog();
  m_engineCombo.ResetContent();
  m_curveFitCombo.ResetContent();
  // SetWindowPos on a child takes the page's client coordinates, so the screen rectangle is
  // converted; without the control, the previous rectangle stays.
  if (CWnd* placeholder = GetDlgItem(kPlaceholder)) {
    placeholder->GetWindowRect(&m_placeholder);
    ScreenToClient(&m_placeholder);
  }
  m_pShownChild = nullptr;
  // The set holds raw pointers; clearing it before the children are replaced keeps a new dialog at
  // a freed address from counting as already seen.
  m_seenChildren.clear();
  for (auto& child : m_pChildren) child.reset();

  // Each dialog gets the address of a sub-record of m_settings, so its write-back lands in the
  // working copy and reaches the caller only through OnOK.
  m_pChildren[0] = std::make_unique<COptimizerLSQModifiedDlg>(&m_settings.GetLSQModifiedSettings(), this);
  m_pChildren[1] = std::make_unique<COptimizerRandomDlg>(&m_settings.GetRandomSettings(), this);
  m_pChildren[2] = std::make_unique<COptimizerDiscreteDlg>(&m_settings.GetDiscreteSettings(), this);
  m_pChildren[3] = std::make_unique<COptimizerSimAnnealDlg>(&m_settings.GetSimAnnealSettings(), this);
  // Each dialog is created in AddEngine, and its entry carries the dialog pointer, which
  // OnEngineChanged and SelectChildEntry read back.
  for (int engine : {QX_ENGINE_MODIFIED_LSQ, QX_ENGINE_RANDOM, QX_ENGINE_DISCRETE}) AddEngine(engine, GetChild(engine));
  // The annealing options have no entry: they pass through as they came.
  GetChild(QX_ENGINE_SIM_ANNEAL)->CreateChild();

  const int engine = m_settings.GetEngine();
  // A Simulated Annealing record selects no entry and shows no dialog. An LSQ record has no entry
  // of its own name, so FindStringExact gives -1 and the first entry is selected and shown;
  // SetCurSel sends no change notification, so m_nEngine keeps LSQ.
  if (IsDescribed(engine)) {
    const int index = m_engineCombo.FindStringExact(-1, EngineName(engine));
    m_engineCombo.SetCurSel(index < 0 ? 0 : index);
    ShowChild(reinterpret_cast<COptimizerChildDlg*>(m_engineCombo.GetItemData(m_engineCombo.GetCurSel())));
  }
  // Uses m_nEngine from the constructor, so an LSQ record gets the LSQ description beside the
  // first entry's dialog.
  DescribeEngine();

  for (int mode = 0; mode < kCurveFitModes; ++mode) m_curveFitCombo.AddString(CurveFitName(mode));
  const int mode = m_settings.GetCurveFitErrorMode();
  // An out-of-range mode leaves the combo without a selection and the record's mode untouched.
  // OnCurveFitChanged is called directly because SetCurSel does not notify.
  if (mode >= 0 && mode < kCurveFitModes) {
    const int index = m_curveFitCombo.FindStringExact(-1, CurveFitName(mode));
    m_curveFitCombo.SetCurSel(index < 0 ? 0 : index);
    OnCurveFitChanged();
  }
  return TRUE;
}

COptimizerChildDlg* COptimizerPage::GetChild(int engine) const {
  // The slot is the engine code minus one, so the Modified LSQ code maps to slot 0 and Simulated
  // Annealing to slot 3; codes outside that range give null.
  return engine >= QX_ENGINE_MODIFIED_LSQ && engine <= QX_ENGINE_SIM_ANNEAL ? m_pChildren[engine - 1].get() : nullptr;
}

void COptimizerPage::AddEngine(int engine, COptimizerChildDlg* child) {
  child->CreateChild();
  const int index = m_engineCombo.AddString(EngineName(engine));
  m_engineCombo.SetItemData(index, reinterpret_cast<DWORD_PTR>(child));
}

void COptimizerPage::SelectChildEntry(COptimizerChildDlg* child) {
  // Searches the entries by item data; a dialog without an entry falls back to entry 0. SetCurSel
  // does not notify, so this never re-enters OnEngineChanged.
  for (int index = 0; index < m_engineCombo.GetCount(); ++index) {
    if (reinterpret_cast<COptimizerChildDlg*>(m_engineCombo.GetItemData(index)) == child) {
      m_engineCombo.SetCurSel(index);
      return;
    }
  }
  m_engineCombo.SetCurSel(0);
}

int COptimizerPage::GetSelectedEngine() const {
  const int index = m_engineCombo.GetCurSel();
  if (index < 0) return QX_ENGINE_DISCRETE;
  CString text;
  m_engineCombo.GetLBText(index, text);
  // Compares the entry text with each name from LSQ to Discrete; "Random", for example, matches at
  // the Random code, and a text that matches no name yields Simulated Annealing.
  for (int engine = QX_ENGINE_LSQ; engine <= QX_ENGINE_DISCRETE; ++engine) {
    if (text == EngineName(engine)) return engine;
  }
  return QX_ENGINE_SIM_ANNEAL;
}

int COptimizerPage::GetSelectedCurveFitMode() const {
  const int index = m_curveFitCombo.GetCurSel();
  if (index < 0) return QX_CURVEFIT_REFERENCE_ONLY;
  CString text;
  m_curveFitCombo.GetLBText(index, text);
  // Three modes are compared by name, and any other selected text yields the weight-reference
  // mode.
  for (int mode : {QX_CURVEFIT_LEGACY, QX_CURVEFIT_REFERENCE_ONLY, QX_CURVEFIT_SIMULATION_ALSO}) {
    if (text == CurveFitName(mode)) return mode;
  }
  return QX_CURVEFIT_WEIGHT_REFERENCE;
}

BOOL COptimizerPage::UpdateChildData(BOOL bSaveAndValidate) {
  if (!m_pShownChild) return TRUE;
  // TRUE has SaveControls take and check the shown dialog's values; FALSE refreshes its controls
  // from its data.
  return bSaveAndValidate ? m_pShownChild->SaveControls() : m_pShownChild->UpdateData(FALSE);
}

void COptimizerPage::OnEngineChanged() {
  const int index = m_engineCombo.GetCurSel();
  if (index < 0) return;
  auto* next = reinterpret_cast<COptimizerChildDlg*>(m_engineCombo.GetItemData(index));
  // The dialog being left takes its values first; one it refuses keeps it shown.
  if (m_pShownChild && next != m_pShownChild && !UpdateChildData(TRUE)) {
    SelectChildEntry(m_pShownChild);
    return;
  }
  // m_nEngine and the description change only after the dialog being left has accepted, so a
  // refusal leaves both as they were.
  m_nEngine = GetSelectedEngine();
  DescribeEngine();
  ShowChild(next);
}

void COptimizerPage::DescribeEngine() {
  // The text is cleared, but m_nHelpId and the window's help id keep whatever was set before.
  if (!IsDescribed(m_nEngine)) {
    SetDlgItemText(kEngineText, "");
    return;
  }
  SetDlgItemText(kEngineText, LoadText(kEngineTexts[m_nEngine].descriptionId));
  m_nHelpId = kEngineTexts[m_nEngine].helpId;
  SetWindowContextHelpId(m_nHelpId);
}

void COptimizerPage::ShowChild(COptimizerChildDlg* child) {
  if (!child || child == m_pShownChild) return;
  if (m_pShownChild) m_pShownChild->ShowWindow(SW_HIDE);
  // Only the position moves, to the placeholder's top-left corner; the size and z-order stay the
  // dialog's own.
  child->SetWindowPos(nullptr, m_placeholder.left, m_placeholder.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  child->ShowWindow(SW_SHOW);
  m_pShownChild = child;
  // Being in this set is what makes OnApply write the dialog back.
  m_seenChildren.insert(child);
}

void COptimizerPage::OnCurveFitChanged() {
  if (m_curveFitCombo.GetCurSel() < 0) return;
  const int mode = GetSelectedCurveFitMode();
  // The mode goes into the working copy at once; kCurveFitTexts is then indexed by that same mode.
  m_settings.SetCurveFitErrorMode(mode);
  SetDlgItemText(kCurveFitText, LoadText(kCurveFitTexts[mode]));
}

BOOL COptimizerPage::OnSetActive() {
  if (CPropertySheet* sheet = GetSheet(); sheet && sheet->IsWizard()) {
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  }
  UpdateChildData(FALSE);
  return CZWPropertyPage::OnSetActive();
}

// The base check runs first, and the shown dialog saves only when it passes; a refusal from either
// keeps the page.
BOOL COptimizerPage::OnKillActive() { return CZWPropertyPage::OnKillActive() && UpdateChildData(TRUE); }

BOOL COptimizerPage::OnApply() {
  // Dialogs are visited in slot order, and any never shown is skipped. The first whose
  // SaveToCaller fails is brought up with its entry selected; dialogs before it have already
  // written back by then.
  for (const auto& child : m_pChildren) {
    if (!m_seenChildren.contains(child.get()) || child->SaveToCaller()) continue;
    SelectChildEntry(child.get());
    ShowChild(child.get());
    return FALSE;
  }
  return CZWPropertyPage::OnApply();
}

void COptimizerPage::OnOK() {
  // The engine is stored only here, after the base OK; without a caller pointer the copy is not
  // written anywhere.
  CZWPropertyPage::OnOK();
  m_settings.SetEngine(m_nEngine);
  if (m_pSettings) *m_pSettings = m_settings;
}

void COptimizerPage::RestoreDefaults() {
  // Only the dialog on show is reset, and the others keep their values. The curve-fit reset goes
  // through OnCurveFitChanged, so both the copy and the description follow it.
  if (m_pShownChild) m_pShownChild->RestoreDefaults();
  const int index = m_curveFitCombo.FindStringExact(-1, CurveFitName(QX_CURVEFIT_REFERENCE_ONLY));
  m_curveFitCombo.SetCurSel(index < 0 ? 0 : index);
  OnCurveFitChanged();
}

bool COptimizerPage::ShowPageHelp() {
  auto* frame = dynamic_cast<CZWMainFrame*>(AfxGetMainWnd());
  // No help is shown without a main frame of that type, or while no engine has set a help id, as
  // with a Simulated Annealing record.
  if (!frame || !m_nHelpId) return false;
  frame->ShowHelpTopic(static_cast<int>(m_nHelpId), this, 0);
  return true;
}

void COptimizerPage::OnDeviceRange() {
  // The dialog is modal and gets a null argument; its result is not used.
  COptimizerDeviceRangeDlg dialog(nullptr);
  dialog.DoModal();
}
