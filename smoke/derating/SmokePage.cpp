/*
 * Edits a copy of the smoke settings through a combo of derating choices and a file-list editor,
 * and writes the copy back on OK. The combo holds two fixed entries followed by one entry per
 * custom file. OnInitDialog fills both controls from the settings. Whenever the editor's list
 * changes or the combo drops down, RebuildDeratingCombo replaces the file entries and keeps the
 * chosen text. OnOK maps the chosen entry back to a derate type and file index, resolves the files
 * against the profile folder and copies the result to the caller's settings. If the chosen text
 * changed, the editor's changed flag is set, and OnDestroy then calls m_onDeratingChanged.
 */
#include "smoke/derating/SmokePage.h"

#include "app/document/ActiveProfile.h"
#include "foundation/types/ZWString.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/PropertySheet.h"
#include "server/profile/DerateFilePaths.h"

IMPLEMENT_DYNCREATE(CSmokePage, CZWPropertyPage)

BEGIN_MESSAGE_MAP(CSmokePage, CZWPropertyPage)
  ON_CBN_DROPDOWN(CSmokePage::kComboId, OnComboDropDown)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr UINT kNoDeratingId = 3778;
constexpr UINT kStandardDeratingId = 3779;
constexpr const char* kEditTip = "Edit Derate File";
constexpr const char* kCreateTip = "Create Derate File";

}  // namespace

// Without caller settings the page works on default-constructed settings, and OnOK writes them
// back nowhere.
CSmokePage::CSmokePage(CQXSmokeSettings* pSettings) : CZWPropertyPage(kTemplateId, 0), m_pCallerSettings(pSettings) {
  if (pSettings) m_settings = *pSettings;
}

CSmokePage::~CSmokePage() = default;

void CSmokePage::DoDataExchange(CDataExchange* pDX) {
  CZWPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, kComboId, m_combo);
}

BOOL CSmokePage::OnInitDialog() {
  CZWPropertyPage::OnInitDialog();
  m_editor.Initialize(kListId, this);
  std::vector<CString> files;
  for (int i = 0; i < m_settings.GetCustomFileCount(); ++i) files.push_back(m_settings.GetCustomFile(i));
  m_editor.SetFiles(files);
  // From here on, every change to the editor's list refreshes the combo, so its file entries
  // follow the list.
  m_editor.m_onListChanged = [this] { RebuildDeratingCombo(); };

  m_nDeratingType = m_settings.GetDerateType();
  m_combo.AddString(CZWString(kNoDeratingId));
  m_combo.AddString(CZWString(kStandardDeratingId));
  for (const CString& file : files) m_combo.AddString(file);
  m_nCustomEntries = static_cast<int>(files.size());
  m_nCustomIndex = m_settings.GetSelectedFileIndex();
  // A stored index outside the file list falls back to the first file: index 5 with three files
  // becomes 0.
  if (m_nCustomIndex < 0 || m_nCustomIndex >= m_nCustomEntries) m_nCustomIndex = 0;
  // A refused derate type is no entry: the list shows no derating the run would not take.
  const int entry = m_nDeratingType == QX_DERATE_REFUSED                       ? -1
                    : m_nDeratingType == QX_DERATE_FILE && m_nCustomEntries > 0 ? kFixedEntries + m_nCustomIndex
                    : m_nDeratingType == QX_DERATE_STANDARD                     ? 1
                                                                                : 0;
  // Example: QX_DERATE_FILE with index 1 and three files gives entry 3 (kFixedEntries + 1).
  // QX_DERATE_FILE with no files, and any type not matched above, lands on entry 0.
  m_combo.SetCurSel(entry);

  if (m_tooltip.Create(this)) {
    m_tooltip.AddTool(m_editor.GetDlgItem(CQXSmokeListBoxFileEditor::kEditButtonId), kEditTip);
    m_tooltip.AddTool(m_editor.GetDlgItem(CQXSmokeListBoxFileEditor::kCreateButtonId), kCreateTip);
    m_tooltip.Activate(TRUE);
  }
  UpdateData(FALSE);
  // The text chosen at start is kept so OnOK can tell whether the choice changed. With no
  // selection it stays empty.
  if (m_combo.GetCurSel() >= 0) m_combo.GetLBText(m_combo.GetCurSel(), m_strInitialChoice);
  m_editor.m_strChoiceText = m_strInitialChoice;
  return TRUE;
}

BOOL CSmokePage::OnSetActive() {
  CPropertySheet* sheet = GetSheet();
  // In a wizard only Back and Next are enabled, so this page offers no Finish.
  if (sheet && sheet->IsWizard()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return CZWPropertyPage::OnSetActive();
}

// The combo is rebuilt on every drop-down so it lists the editor's current files.
void CSmokePage::OnComboDropDown() { RebuildDeratingCombo(); }

void CSmokePage::RebuildDeratingCombo() {
  // Does nothing until the combo has a window.
  if (!m_combo.GetSafeHwnd()) return;
  CString chosen;
  const bool noneChosen = m_combo.GetCurSel() < 0;
  if (!noneChosen) m_combo.GetLBText(m_combo.GetCurSel(), chosen);
  // Entries are deleted from the last down so each index still names the entry it did. The two
  // fixed entries stay.
  for (int entry = m_combo.GetCount() - 1; entry >= kFixedEntries; --entry) {
    m_combo.DeleteString(static_cast<UINT>(entry));
  }
  const std::vector<CString> files = m_editor.GetFiles();
  for (const CString& file : files) m_combo.AddString(file);
  m_nCustomEntries = static_cast<int>(files.size());
  // Entries are matched by text, case ignored. With "a.drt" and "b.drt" listed and "b.drt" chosen,
  // removing "a.drt" puts "b.drt" at entry 2 and keeps it chosen. A chosen text no longer listed
  // falls back to entry 0, and no selection stays -1.
  int entry = noneChosen ? -1 : 0;
  for (int i = 0; i < m_combo.GetCount(); ++i) {
    CString text;
    m_combo.GetLBText(i, text);
    if (!chosen.IsEmpty() && text.CompareNoCase(chosen) == 0) {
      entry = i;
      break;
    }
  }
  // The fixed entries' numbers serve directly as derate types. Every later entry is a file, so
  // entry 3 gives custom index 1.
  m_nDeratingType = entry < kFixedEntries ? entry : QX_DERATE_FILE;
  m_nCustomIndex = entry < kFixedEntries ? 0 : entry - kFixedEntries;
  m_combo.SetCurSel(entry);
}

void CSmokePage::OnOK() {
  UpdateData(TRUE);
  const int entry = m_combo.GetCurSel();
  // Same mapping as in RebuildDeratingCombo: entry 1 is type 1 with index 0, and entry 2 is
  // QX_DERATE_FILE with index 0.
  const int type = entry < kFixedEntries ? entry : QX_DERATE_FILE;
  const int index = entry < kFixedEntries ? 0 : entry - kFixedEntries;
  const std::vector<CString> files = m_editor.GetFiles();
  // No entry is chosen only while the profile's derate type is refused: it stays so until one is.
  if (entry >= 0) {
    // A file entry is the file it names: the list and the choice agree.
    m_settings.SetDerateType(type == QX_DERATE_FILE && index >= static_cast<int>(files.size()) ? QX_DERATE_NONE : type);
    // The selected index is kept only for a file derating and reset to 0 otherwise.
    m_settings.SetSelectedFileIndex(m_settings.GetDerateType() == QX_DERATE_FILE ? index : 0);
  }
  // A file typed by its name or by a path from the profile's folder is the
  // one the profile names once saved and opened again: the run takes the
  // same file now.
  const std::string folder = GetProfileFolder();
  // The custom files are replaced whole by the editor's list. Without a profile folder, each name
  // is stored as typed.
  m_settings.ClearCustomFiles();
  for (const CString& file : files) {
    m_settings.AddCustomFile(folder.empty() ? file
                                            : CString(corvant::server::ResolveDerateFile(file.str(), folder).c_str()));
  }
  // Only here do the caller's settings change. Cancelling the page leaves them untouched.
  if (m_pCallerSettings) *m_pCallerSettings = m_settings;
  CString text;
  if (entry >= 0) m_combo.GetLBText(entry, text);
  // Any change of the chosen text, including to or from no selection, marks the editor changed, so
  // OnDestroy calls m_onDeratingChanged.
  if (text != m_strInitialChoice) m_editor.m_bChanged = 1;
  CZWPropertyPage::OnOK();
}

// Drops the custom entries, selects No Derating and empties the editor's list. The working
// settings change only when OnOK later reads the controls.
void CSmokePage::RestoreDefaults() {
  if (!m_combo.GetSafeHwnd()) return;
  for (int entry = m_combo.GetCount() - 1; entry >= kFixedEntries; --entry) {
    m_combo.DeleteString(static_cast<UINT>(entry));
  }
  m_combo.SetCurSel(0);
  m_editor.SetFiles({});
  m_nCustomEntries = 0;
  UpdateData(FALSE);
}

void CSmokePage::OnDestroy() {
  // The callback is optional. With no handler set, the changed flag just goes unreported.
  if (m_editor.m_bChanged && m_onDeratingChanged) m_onDeratingChanged();
  CZWPropertyPage::OnDestroy();
}
