/*
 * Keeps the Discrete engine's copy of table files, aliases and part types in step with the lines
 * of the file list editor. When the selection changes, the alias and part type of the selected
 * table are shown. A line added past the end of the copy joins it through TakeNewLine and gets an
 * alias of its own. Deletions, moves and renames in the editor are repeated in all three lists.
 * The alias and part type go into the copy when their controls lose the focus or the page calls
 * SaveControls, and WriteBack copies the three lists to the caller.
 */
#include "optimizer/settings/OptimizerDiscreteDlg.h"

#include <optional>
#include <utility>

#include "app/status/StatusOutput.h"
#include "model/QXPropertyMap.h"
#include "optimizer/settings/DiscreteTableAlias.h"
#include "platform/mfc/DDX.h"

IMPLEMENT_DYNAMIC(COptimizerDiscreteDlg, COptimizerChildDlg)

BEGIN_MESSAGE_MAP(COptimizerDiscreteDlg, COptimizerChildDlg)
  ON_LBN_SELCHANGE(COptimizerDiscreteDlg::kFileList, OnFileSelected)
  ON_NOTIFY(LBEN_LINEDELETED, COptimizerDiscreteDlg::kFileList, OnLineDeleted)
  ON_NOTIFY(LBEN_LINEMOVED, COptimizerDiscreteDlg::kFileList, OnLineMoved)
  ON_NOTIFY(LBEN_LINERENAMED, COptimizerDiscreteDlg::kFileList, OnLineRenamed)
  ON_EN_KILLFOCUS(COptimizerDiscreteDlg::kAliasEdit, OnAliasLeft)
  ON_CBN_KILLFOCUS(COptimizerDiscreteDlg::kPartTypeCombo, OnPartTypeLeft)
  ON_CBN_SELCHANGE(COptimizerDiscreteDlg::kPartTypeCombo, OnPartTypeChosen)
  ON_CBN_EDITCHANGE(COptimizerDiscreteDlg::kPartTypeCombo, OnPartTypeTyped)
END_MESSAGE_MAP()

namespace {

constexpr unsigned long kDuplicateAliasMessage = 2164;

// Reads the header as the editor's LBENOTIFY; only valid for the LBEN_ notifications mapped above.
const LBENOTIFY& LineOf(const NMHDR* header) { return *reinterpret_cast<const LBENOTIFY*>(header); }

// The index check used for every list access: -1 and any index past the end both fail.
bool Holds(const CZWStringArray& list, int index) { return index >= 0 && index < list.GetSize(); }

}  // namespace

// A null pSettings gives a default-built copy and no caller, so WriteBack then does nothing.
COptimizerDiscreteDlg::COptimizerDiscreteDlg(CQXOptimizerDiscreteSettings* pSettings, CWnd* pParentWnd)
    : COptimizerChildDlg(kTemplateId, pParentWnd),
      m_pCaller(pSettings),
      m_copy(pSettings ? *pSettings : CQXOptimizerDiscreteSettings()) {}

void COptimizerDiscreteDlg::DoDataExchange(CDataExchange* pDX) {
  COptimizerChildDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kAliasEdit, m_aliasEdit);
  DDX_Text(pDX, kAliasEdit, m_strAlias);
  DDX_Control(pDX, kPartTypeCombo, m_partTypeCombo);
  DDX_Text(pDX, kPartTypeCombo, m_strPartType);
}

BOOL COptimizerDiscreteDlg::OnInitDialog() {
  COptimizerChildDlg::OnInitDialog();
  if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(kFileList))) {
    const CZWStringArray& files = m_copy.GetTableFiles();
    for (INT_PTR i = 0; i < files.GetSize(); ++i) list->AddString(files[i]);
  }
  // The browse filter and title are set only when the editor has initialised on the list.
  if (m_editor.Initialize(kFileList, this)) {
    CString filter;
    filter.LoadString(kBrowseFilterId);
    m_editor.SetBrowseFilter(filter);
    m_editor.SetBrowseTitle(kBrowseTitle);
  }
  for (UINT id : kPartTypeIds) {
    CString partType;
    partType.LoadString(id);
    m_partTypeCombo.AddString(partType);
  }
  OnFileSelected();
  return TRUE;
}

int COptimizerDiscreteDlg::SelectedTable() const {
  const CListBox* list = m_editor.GetListBoxPtr();
  const int line = list ? list->GetCurSel() : -1;
  return Holds(m_copy.GetTableFiles(), line) ? line : -1;
}

void COptimizerDiscreteDlg::OnFileSelected() {
  CListBox* list = m_editor.GetListBoxPtr();
  if (!list) return;
  int line = list->GetCurSel() < 0 ? 0 : list->GetCurSel();
  bool added = false;
  // A line at or past the end of the copy was just added in the editor. The part type typed so far
  // is read first, so the new table takes it.
  if (line >= m_copy.GetTableFiles().GetSize()) {
    UpdateData(TRUE);
    added = TakeNewLine(line);
    if (!added && line >= list->GetCount()) line = list->GetCount() - 1;
  }
  const bool hasTable = Holds(m_copy.GetTableFiles(), line);
  if (hasTable) list->SetCurSel(line);
  m_aliasEdit.EnableWindow(hasTable);
  m_partTypeCombo.EnableWindow(hasTable);
  // A line without a table shows an empty alias and the blank kNoPartType.
  m_strAlias = Holds(m_copy.GetTableAliases(), line) ? m_copy.GetTableAliases()[line] : CString();
  m_strPartType = Holds(m_copy.GetPartTypes(), line) ? m_copy.GetPartTypes()[line] : CString(kNoPartType);
  UpdateData(FALSE);
  ShowPartTypeNote(m_strPartType, hasTable);
  // The new alias is focused and fully selected so it can be typed over at once.
  if (added) {
    m_aliasEdit.SetFocus();
    m_aliasEdit.SetSel(0, -1);
  }
}

BOOL COptimizerDiscreteDlg::TakeNewLine(int nLine) {
  CListBox& list = *m_editor.GetListBoxPtr();
  // A line the list lacks, or an empty line, leaves the copy unchanged.
  if (nLine >= list.GetCount()) return FALSE;
  CString file;
  list.GetText(nLine, file);
  if (file.IsEmpty()) return FALSE;
  // For example, "C:\lib\caps.table" becomes CAPS, or CAPS-00 when CAPS is already taken.
  std::optional<CString> alias = corvant::optimizer::MakeUniqueTableAlias(file, m_copy.GetTableAliases());
  if (!alias) {
    // The line is removed so that the list's lines and the copy stay the same length.
    list.DeleteString(static_cast<UINT>(nLine));
    corvant::app::ShowCatalogBox(MB_ICONERROR, kDuplicateAliasMessage, nullptr);
    return FALSE;
  }
  // All three lists grow together, one entry per table.
  m_copy.GetTableFiles().Add(file);
  m_copy.GetTableAliases().Add(*alias);
  m_copy.GetPartTypes().Add(m_strPartType);
  return TRUE;
}

void COptimizerDiscreteDlg::OnLineDeleted(NMHDR* pHeader, LRESULT*) {
  const int line = LineOf(pHeader).iLine;
  // The same line leaves each list; a list too short for it is left alone.
  for (CZWStringArray* entries : {&m_copy.GetTableFiles(), &m_copy.GetTableAliases(), &m_copy.GetPartTypes()}) {
    if (Holds(*entries, line)) entries->RemoveAt(line);
  }
}

void COptimizerDiscreteDlg::OnLineMoved(NMHDR* pHeader, LRESULT*) {
  const LBENOTIFY& moved = LineOf(pHeader);
  // A move is a swap of the two lines, made in each list that holds both.
  for (CZWStringArray* entries : {&m_copy.GetTableFiles(), &m_copy.GetTableAliases(), &m_copy.GetPartTypes()}) {
    if (Holds(*entries, moved.iLine) && Holds(*entries, moved.iOtherLine)) {
      std::swap((*entries)[moved.iLine], (*entries)[moved.iOtherLine]);
    }
  }
}

void COptimizerDiscreteDlg::OnLineRenamed(NMHDR* pHeader, LRESULT*) {
  const int line = LineOf(pHeader).iLine;
  // The copy's file takes the list's new text, and its alias stays as it was.
  if (Holds(m_copy.GetTableFiles(), line)) m_editor.GetListBoxPtr()->GetText(line, m_copy.GetTableFiles()[line]);
  // Renaming selects the line renamed; its alias and type are shown.
  OnFileSelected();
}

void COptimizerDiscreteDlg::OnAliasLeft() { TakeAlias(); }

void COptimizerDiscreteDlg::OnPartTypeLeft() { TakePartType(); }

// The note follows the combo as a type is picked; the value itself is taken only when the combo
// loses the focus.
void COptimizerDiscreteDlg::OnPartTypeChosen() {
  CString partType;
  if (m_partTypeCombo.GetCurSel() >= 0) m_partTypeCombo.GetLBText(m_partTypeCombo.GetCurSel(), partType);
  ShowPartTypeNote(partType);
}

void COptimizerDiscreteDlg::OnPartTypeTyped() {
  CString partType;
  m_partTypeCombo.GetWindowText(partType);
  ShowPartTypeNote(partType);
}

void COptimizerDiscreteDlg::ShowPartTypeNote(const CString& partType, bool bHasTable) {
  // Read as the parameters' lists read it (BuildDiscreteTableLists).
  const bool known = GetPartTypeIndex(partType) != QX_PART_PARAMETER;
  // Shows the note only while a table is selected and its type is not a known part; otherwise the
  // text is cleared.
  if (CWnd* note = GetDlgItem(kPartTypeNote)) note->SetWindowText(bHasTable && !known ? kNoPartTypeNote : "");
}

BOOL COptimizerDiscreteDlg::TakeAlias() {
  const int table = SelectedTable();
  // With no selected table there is nothing to take, and TRUE lets the page go on.
  if (table < 0 || !Holds(m_copy.GetTableAliases(), table) || !UpdateData(TRUE)) return TRUE;
  CString& alias = m_copy.GetTableAliases()[table];
  // Aliases are told apart ignoring case, so a change of case alone renames
  // nothing: the edit shows the alias as it stays.
  const bool sameAlias = m_strAlias.CompareNoCase(alias) == 0;
  // An alias that differs and that no table holds becomes the selected table's alias.
  if (!sameAlias && m_copy.GetTableAliases().Find(m_strAlias, 0, true, false) < 0) {
    alias = m_strAlias;
    return TRUE;
  }
  // Otherwise the edit goes back to the stored alias. Only a real clash shows 2164, selects the
  // text and returns FALSE. Typing "caps" over CAPS restores CAPS and returns TRUE.
  if (!sameAlias) corvant::app::ShowCatalogBox(MB_ICONERROR, kDuplicateAliasMessage, nullptr);
  m_strAlias = alias;
  m_aliasEdit.SetWindowText(alias);
  if (!sameAlias) m_aliasEdit.SetSel(0, -1);
  return sameAlias;
}

void COptimizerDiscreteDlg::TakePartType() {
  const int table = SelectedTable();
  // The part type is stored as typed, known or not.
  if (table < 0 || !Holds(m_copy.GetPartTypes(), table) || !UpdateData(TRUE)) return;
  m_copy.GetPartTypes()[table] = m_strPartType;
}

BOOL COptimizerDiscreteDlg::SaveControls() {
  // Both values are taken even when the alias is refused; only the alias decides the result.
  const BOOL aliasTaken = TakeAlias();
  TakePartType();
  return aliasTaken;
}

void COptimizerDiscreteDlg::WriteBack() {
  // Whole lists are copied, so the caller gets the copy's order and deletions.
  if (!m_pCaller) return;
  m_pCaller->GetTableFiles().Copy(m_copy.GetTableFiles());
  m_pCaller->GetTableAliases().Copy(m_copy.GetTableAliases());
  m_pCaller->GetPartTypes().Copy(m_copy.GetPartTypes());
}

void COptimizerDiscreteDlg::RestoreDefaults() {
  CListBox* list = m_editor.GetListBoxPtr();
  if (!list) return;
  m_copy.GetTableFiles().RemoveAll();
  m_copy.GetTableAliases().RemoveAll();
  m_copy.GetPartTypes().RemoveAll();
  // Lines are deleted from the end so each index stays valid as the list shrinks.
  for (int line = list->GetCount() - 1; line >= 0; --line) list->DeleteString(static_cast<UINT>(line));
  m_strAlias.Empty();
  m_strPartType = kNoPartType;
  // With the list now empty, the alias and part type end blank and disabled.
  OnFileSelected();
}
