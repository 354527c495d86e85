/*
 * Edits three analyses' simulation-data options through working copies. The constructor copies
 * each record that exists. OnInitDialog fills the combos and sets their selections. The change
 * handlers pull the controls into the copies. OnOK writes the copies back only to analyses that
 * have a record. RestoreDefaults resets the copies and the controls, but not the records, so
 * Cancel after Reset keeps the records as they were.
 */
#include "app/settings/SimulationPage.h"

#include "model/QXMonteCarloSettings.h"
#include "model/QXOptimizerSettings.h"
#include "model/QXSensitivitySettings.h"
#include "platform/mfc/DDX.h"

IMPLEMENT_DYNAMIC(CSimulationPage, CZWPropertyPage)

BEGIN_MESSAGE_MAP(CSimulationPage, CZWPropertyPage)
  ON_CONTROL_RANGE(CBN_SELCHANGE, 4036, 4038, OnSaveModeChanged)
  ON_CONTROL_RANGE(BN_CLICKED, 4044, 4046, OnFilterClicked)
END_MESSAGE_MAP()

namespace {
// "Save All Runs" and "Save None".
constexpr UINT kSaveModeTextIds[] = {3897, 3898};

// This is a linear search returning the position of nID, or -1 when the id is in neither table.
template <typename Array>
int IndexOf(const Array& ids, UINT nID) {
  for (size_t i = 0; i < ids.size(); ++i) {
    if (static_cast<UINT>(ids[i]) == nID) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

CSimulationPage::CSimulationPage(CQXSensitivitySettings* pSensitivity, CQXOptimizerSettings* pOptimizer,
                                 CQXMonteCarloSettings* pMonteCarlo)
    : CZWPropertyPage(kTemplateId, 0),
      m_pSensitivity(pSensitivity),
      m_pOptimizer(pOptimizer),
      m_pMonteCarlo(pMonteCarlo) {
  for (int analysis = 0; analysis < kAnalyses; ++analysis) {
    // An analysis without a record keeps default-constructed options, which the page shows but
    // never writes.
    if (const SimDataOptions* record = Record(static_cast<Analysis>(analysis))) m_options[analysis] = *record;
  }
}

// Returns writable options from a const method because only the stored pointers are followed. OnOK
// relies on that to write through.
SimDataOptions* CSimulationPage::Record(Analysis analysis) const {
  switch (analysis) {
    case Sensitivity:
      return m_pSensitivity ? &m_pSensitivity->GetDataCollection() : nullptr;
    case Optimizer:
      return m_pOptimizer ? &m_pOptimizer->GetDataCollection() : nullptr;
    case MonteCarlo:
      return m_pMonteCarlo ? &m_pMonteCarlo->GetDataCollection() : nullptr;
    default:
      return nullptr;
  }
}

void CSimulationPage::DoDataExchange(CDataExchange* pDX) {
  CZWPropertyPage::DoDataExchange(pDX);
  for (int analysis = 0; analysis < kAnalyses; ++analysis) {
    // The first exchange subclasses each combo. DDX_CBString moves the selected text, and
    // DDX_Check moves the check state, in the direction UpdateData is given.
    DDX_Control(pDX, kComboIds[analysis], m_combos[analysis]);
    DDX_CBString(pDX, kComboIds[analysis], m_strSaveModes[analysis]);
    DDX_Check(pDX, kFilterIds[analysis], m_nFilters[analysis]);
  }
}

BOOL CSimulationPage::OnInitDialog() {
  CZWPropertyPage::OnInitDialog();
  for (int analysis = 0; analysis < kAnalyses; ++analysis) {
    CComboBox& combo = m_combos[analysis];
    // Items are added in the table's order. RestoreDefaults picks its text from this table by the
    // save-mode value, so the table follows the order of the save-mode values.
    for (UINT textId : kSaveModeTextIds) {
      CString text;
      text.LoadString(textId);
      combo.AddString(text);
    }
    // SelectString with -1 searches from the first item for an item that begins with the text.
    m_strSaveModes[analysis] = m_options[analysis].GetSaveModeText();
    combo.SelectString(-1, m_strSaveModes[analysis]);
    // Only the combo and its label are disabled; the working copy stays in place.
    if (!Record(static_cast<Analysis>(analysis))) {
      if (CWnd* label = GetDlgItem(kLabelIds[analysis])) label->EnableWindow(FALSE);
      combo.EnableWindow(FALSE);
    }
    // The value is loaded even though the box is hidden, so data exchange keeps it unchanged.
    m_nFilters[analysis] = m_options[analysis].GetFilterNodes() ? 1 : 0;
    // Which traces are kept is the simulator's choice: the page does not offer it.
    if (CWnd* filter = GetDlgItem(kFilterIds[analysis])) filter->ShowWindow(SW_HIDE);
  }
  if (CWnd* note = GetDlgItem(kFilterNoteId)) note->ShowWindow(SW_HIDE);
  // The base OnInitDialog exchanged data before the fields above were set, so they are pushed into
  // the controls again here.
  UpdateData(FALSE);
  return TRUE;
}

void CSimulationPage::OnSaveModeChanged(UINT nID) {
  const int analysis = IndexOf(kComboIds, nID);
  if (analysis < 0) return;
  // Every control is read, but only the changed analysis's text is applied to its copy.
  UpdateData(TRUE);
  m_options[analysis].SetSaveModeText(m_strSaveModes[analysis]);
}

void CSimulationPage::OnFilterClicked(UINT nID) {
  const int analysis = IndexOf(kFilterIds, nID);
  if (analysis < 0) return;
  UpdateData(TRUE);
  m_options[analysis].SetFilterNodes(m_nFilters[analysis] != 0);
}

void CSimulationPage::OnOK() {
  for (int analysis = 0; analysis < kAnalyses; ++analysis) {
    if (SimDataOptions* record = Record(static_cast<Analysis>(analysis))) {
      // Only the save mode and filter flag are copied; the record's other options are untouched.
      record->SetSaveMode(m_options[analysis].GetSaveMode());
      record->SetFilterNodes(m_options[analysis].GetFilterNodes());
    }
  }
  CZWPropertyPage::OnOK();
}

void CSimulationPage::RestoreDefaults() {
  CString allRuns;
  // The text comes from the table indexed by the save-mode value, matching the order in which
  // OnInitDialog added the items.
  allRuns.LoadString(kSaveModeTextIds[SIMDATA_SAVE_ALL_RUNS]);
  for (int analysis = 0; analysis < kAnalyses; ++analysis) {
    m_strSaveModes[analysis] = allRuns;
    m_options[analysis].SetSaveMode(SIMDATA_SAVE_ALL_RUNS);
    // Defaults are Save All Runs with the node filter off. Copies of analyses without a record
    // change too, but OnOK never writes them.
    m_options[analysis].SetFilterNodes(0);
    m_nFilters[analysis] = 0;
  }
  UpdateData(FALSE);
}
