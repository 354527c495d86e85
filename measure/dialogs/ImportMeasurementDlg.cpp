/*
 * Runs the import dialog. At initialisation it reads, for each transient, AC or DC profile, the
 * measurements of that kind from the ".vtl" file next to the profile into m_entries, fills a
 * two-column list whose rows carry pointers into m_entries as item data, and sizes the columns
 * from the widths measured while filling. Column clicks re-sort the rows through CompareItems,
 * which reads those pointers and a packed sort state. OK copies the selected rows' texts into
 * m_chosen, skipping placeholder rows, and GetMeasurement hands them out with the Meg correction
 * applied.
 */
#include "measure/dialogs/ImportMeasurementDlg.h"

#include <algorithm>
#include <cstring>

#include "core/frame/ZWMainFrame.h"
#include "core/output/ZWStdOut.h"
#include "foundation/system/ZWSplitPath.h"
#include "foundation/types/ZWString.h"
#include "measure/defs/MeasurementListFile.h"
#include "measure/dialogs/MegSuffix.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/WindowDC.h"

BEGIN_MESSAGE_MAP(CImportMeasurementDlg, CDialog)
  ON_NOTIFY(LVN_COLUMNCLICK, CImportMeasurementDlg::kList, OnColumnClick)
  ON_COMMAND(IDHELP, OnHelp)
  ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

constexpr UINT kProfileTitleId = 3711;
constexpr UINT kMeasurementTitleId = 3712;
constexpr UINT kMegNoteId = 2401;
constexpr int kHelpTopic = 107;
// Sort-order codes kept in the low word of m_nSortState; CompareItems treats any value other than
// kDescending as ascending.
constexpr int kAscending = 1;
constexpr int kDescending = 2;

// The measurement kind of a simulation profile's kind: transient, AC and DC
// profiles keep transient, AC and DC measurements; -1 for any other kind.
int MeasurementKindOf(std::int32_t profileKind) {
  switch (profileKind) {
    case QX_PROFILE_TRANSIENT: return kMeasTransient;
    case QX_PROFILE_AC: return kMeasAC;
    case QX_PROFILE_DC: return kMeasDC;
    default: return -1;
  }
}

}  // namespace

CImportMeasurementDlg::CImportMeasurementDlg(const std::vector<CQXProfile>& profiles, CWnd* pParent)
    : CDialog(IDD, pParent), m_profiles(profiles) {}

void CImportMeasurementDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
}

// The order matters: FillList needs m_entries from LoadMeasurements, and SizeColumns needs the
// widths FillList measured.
BOOL CImportMeasurementDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, CZWString(kProfileTitleId), LVCFMT_LEFT);
  m_list.InsertColumn(1, CZWString(kMeasurementTitleId), LVCFMT_LEFT);
  LoadMeasurements();
  FillList();
  SizeColumns();
  return TRUE;
}

void CImportMeasurementDlg::LoadMeasurements() {
  m_entries.clear();
  const CString none = CZWString(kNoMeasurementsId);
  for (const CQXProfile& profile : m_profiles) {
    const int kind = MeasurementKindOf(profile.GetKind());
    // Profiles of other kinds get no row at all, not even the placeholder.
    if (kind < 0) continue;
    const CZWSplitPath split(profile.GetProfilePath());
    CMeasurementListFile file;
    // The definitions file shares the profile file's drive, directory and base name: a profile at
    // dir\tran1.x is read from dir\tran1.vtl.
    file.SetPath((split.GetDriveDir() + split.GetName() + ".vtl").str());
    file.SetAnalysisType(kind);
    std::vector<MeasData> measurements;
    CString name = profile.GetProfileName();
    name.MakeLower();
    // A read error (non-zero return) or an empty result still gives the profile one row, holding
    // the placeholder text.
    if (file.GetMeasurements(measurements) != 0 || measurements.empty()) {
      m_entries.push_back({name, none});
      continue;
    }
    for (const MeasData& measurement : measurements) m_entries.push_back({name, measurement.getName().c_str()});
  }
}

void CImportMeasurementDlg::FillList() {
  m_nColumnWidth0 = m_list.GetStringWidth(CZWString(kProfileTitleId));
  m_nColumnWidth1 = m_list.GetStringWidth(CZWString(kMeasurementTitleId));
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const int item = m_list.InsertItem(static_cast<int>(i), m_entries[i].profile);
    // Each row points into m_entries, so that vector must not grow or be reallocated while the
    // list holds these rows.
    m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(&m_entries[i]));
    m_list.SetItemText(item, 1, m_entries[i].measurement);
    // Widths start from the header texts, so no column gets narrower than its title.
    m_nColumnWidth0 = std::max(m_nColumnWidth0, m_list.GetStringWidth(m_entries[i].profile));
    m_nColumnWidth1 = std::max(m_nColumnWidth1, m_list.GetStringWidth(m_entries[i].measurement));
  }
}

void CImportMeasurementDlg::SizeColumns() {
  CClientDC dc(&m_list);
  CFont* previous = dc.SelectObject(m_list.GetFont());
  TEXTMETRIC metrics;
  dc.GetTextMetrics(&metrics);
  if (previous) dc.SelectObject(previous);
  // The list's inside, so that the columns fill it without a scroll bar.
  CRect window;
  m_list.GetClientRect(&window);
  // Four average character widths of the list's font are added to each measured text width.
  const int margin = 4 * static_cast<int>(metrics.tmAveCharWidth);
  // The first column takes at most half the client width, and the second at least the rest: client
  // 400, widest profile 120 and margin 28 give 148 and max(widest measurement + 28, 252).
  const int first = std::min(m_nColumnWidth0 + margin, window.Width() / 2);
  m_list.SetColumnWidth(0, first);
  m_list.SetColumnWidth(1, std::max(m_nColumnWidth1 + margin, window.Width() - first));
}

int CImportMeasurementDlg::CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
  const auto* first = reinterpret_cast<const CSpecsData*>(lParam1);
  const auto* second = reinterpret_cast<const CSpecsData*>(lParam2);
  // A row without item data compares equal to anything.
  if (!first || !second) return 0;
  const int column = static_cast<int>(lParamSort >> 16);
  if (column != 0 && column != 1) return 0;
  // Descending order swaps the operands instead of negating the result.
  if ((lParamSort & 0xFFFF) == kDescending) std::swap(first, second);
  return column == 0 ? std::strcmp(first->profile, second->profile)
                     : std::strcmp(first->measurement, second->measurement);
}

void CImportMeasurementDlg::OnColumnClick(NMHDR* pNotify, LRESULT* pResult) {
  const int column = reinterpret_cast<NMLISTVIEW*>(pNotify)->iSubItem;
  // Only a click on the column already sorted ascending turns it descending; any other click sorts
  // ascending. The initial state 0 has low word 0, so the first click on column 0 gives (0 << 16)
  // | 1.
  const bool sameAscending = (m_nSortState & 0xFFFF) == kAscending && (m_nSortState >> 16) == column;
  m_nSortState = (column << 16) | (sameAscending ? kDescending : kAscending);
  // The list passes each row's item data, the CSpecsData pointers, to CompareItems.
  m_list.SortItems(&CompareItems, static_cast<DWORD_PTR>(m_nSortState));
  *pResult = 0;
}

void CImportMeasurementDlg::OnOK() {
  m_chosen.clear();
  const CString none = CZWString(kNoMeasurementsId);
  // Selected rows come in the list's current order, so a sort changes the order of m_chosen.
  for (POSITION pos = m_list.GetFirstSelectedItemPosition(); pos;) {
    const int item = m_list.GetNextSelectedItem(pos);
    const CString measurement = m_list.GetItemText(item, 1);
    // Placeholder rows are recognised by their text and add nothing.
    if (measurement == none) continue;
    // The texts come from the list, not from m_entries.
    m_chosen.push_back({m_list.GetItemText(item, 0), measurement});
  }
  EndDialog(IDOK);
}

bool CImportMeasurementDlg::GetMeasurement(int nIndex, CString& profile, CString& measurement) const {
  if (nIndex < 0 || nIndex >= GetMeasurementCount()) return false;
  const CSpecsData& chosen = m_chosen[static_cast<std::size_t>(nIndex)];
  profile = chosen.profile;
  bool changed = false;
  measurement = WithMegSuffixes(chosen.measurement.str(), changed);
  // The note is printed on every call that corrects a measurement, so once for each corrected one
  // fetched.
  if (changed && g_pStdOut) g_pStdOut->PrintResource(OutputNote, kMegNoteId);
  return true;
}

void CImportMeasurementDlg::OnHelp() {
  // Without a main frame of this type no help is shown.
  if (auto* frame = dynamic_cast<CZWMainFrame*>(AfxGetMainWnd()))
    frame->ShowHelpTopic(kHelpTopic, this, static_cast<int>(GetWindowContextHelpId()));
}
