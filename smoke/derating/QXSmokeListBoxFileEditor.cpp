/*
 * Extends the file-list editor used for custom derate files with two buttons, one to edit the
 * selected file and one to create a new file, both through `EditDerateFile`. An entry typed or
 * renamed in place is checked when editing stops. An invalid path or a case-insensitive duplicate
 * is deleted from the list after its message is shown. `OnItemRenamed` and `OnItemAdded` record
 * the edited index, and `OnEditingStopped` uses it. Files the editor saved are appended if not
 * already listed. Every path that may change the list ends with `m_onListChanged`.
 */
#include "smoke/derating/QXSmokeListBoxFileEditor.h"

#include <utility>

#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"

using namespace corvant::smoke;

BEGIN_MESSAGE_MAP(CQXSmokeListBoxFileEditor, CZWListBoxFileEditor)
  ON_BN_CLICKED(CQXSmokeListBoxFileEditor::kEditButtonId, OnEditDerateFile)
  ON_BN_CLICKED(CQXSmokeListBoxFileEditor::kCreateButtonId, OnCreateDerateFile)
END_MESSAGE_MAP()

namespace {

// "The derate file %s is already in the list."
constexpr unsigned long kAlreadyListed = 2061;

}  // namespace

BOOL CQXSmokeListBoxFileEditor::Initialize(UINT nID, CWnd* pParentWnd, int nFlags) {
  if (!CZWListBoxFileEditor::Initialize(nID, pParentWnd, nFlags)) return FALSE;
  AddButton(kEditButtonId, "E");
  AddButton(kCreateButtonId, "N");
  return TRUE;
}

std::vector<CString> CQXSmokeListBoxFileEditor::GetFiles() {
  std::vector<CString> files;
  CListBox* list = GetListBoxPtr();
  for (int i = 0; list && i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    // Blank rows are skipped, so the result can be shorter than the list box.
    if (!text.IsEmpty()) files.push_back(text);
  }
  return files;
}

void CQXSmokeListBoxFileEditor::SetFiles(const std::vector<CString>& files) {
  CListBox* list = GetListBoxPtr();
  if (!list) return;
  list->ResetContent();
  for (const CString& file : files) list->AddString(file);
  // The width is measured again after the contents change, so the horizontal scroll extent fits
  // the longest path.
  MeasureWidestItem(-1);
  ApplyHorizontalExtent();
}

void CQXSmokeListBoxFileEditor::OnItemRenamed(int nIndex, CString strOldText, CString strNewText) {
  CZWListBoxFileEditor::OnItemRenamed(nIndex, strOldText, strNewText);
  // Only a rename or an add marks an entry to check. An edit that ends without either checks
  // nothing.
  m_nEditedIndex = nIndex;
}

void CQXSmokeListBoxFileEditor::OnItemAdded(int nIndex, CString strText) {
  CZWListBoxFileEditor::OnItemAdded(nIndex, strText);
  m_nEditedIndex = nIndex;
}

void CQXSmokeListBoxFileEditor::OnEditingStopped() {
  CZWListBoxFileEditor::OnEditingStopped();
  CListBox* list = GetListBoxPtr();
  // Reset to -1 here, so a later end of editing does not check the same entry again.
  const int index = std::exchange(m_nEditedIndex, -1);
  if (list && index >= 0 && index < list->GetCount()) {
    CString entry;
    list->GetText(index, entry);
    bool refused = !AcceptDerateFilePath(entry);
    // The loop skips the entry's own row, and it is not entered at all once the path has already
    // been refused.
    for (int i = 0; !refused && i < list->GetCount(); ++i) {
      CString other;
      list->GetText(i, other);
      if (i != index && other.CompareNoCase(entry) == 0) {
        ShowCatalogMessage(kCorvantCatalog, kAlreadyListed, 0, 0, entry.GetString());
        refused = true;
      }
    }
    if (refused) {
      list->DeleteString(static_cast<UINT>(index));
      MeasureWidestItem(-1);
      ApplyHorizontalExtent();
    }
  }
  // Called whether or not the entry was kept.
  ListChanged();
}

void CQXSmokeListBoxFileEditor::ListChanged() {
  if (m_onListChanged) m_onListChanged();
}

void CQXSmokeListBoxFileEditor::TakeEditorResult(const DerateEditResult& result) {
  // The changed flag is taken even when the list box is missing.
  m_bChanged = result.changed;
  CListBox* list = GetListBoxPtr();
  if (!list) return;
  std::vector<CString> files = GetFiles();
  for (const CString& saved : result.savedPaths) {
    bool listed = false;
    for (const CString& file : files) listed = listed || file.CompareNoCase(saved) == 0;
    if (listed) continue;
    list->AddString(saved);
    // Appending each added path to `files` also stops the same saved path being added twice from a
    // single result.
    files.push_back(saved);
  }
  MeasureWidestItem(-1);
  ApplyHorizontalExtent();
  ListChanged();
}

void CQXSmokeListBoxFileEditor::OnCreateDerateFile() {
  DerateEditResult result;
  // Creating a file passes an empty path and requires the template. If the template cannot be
  // written, the editor does not open and the list is left unchanged.
  if (EditDerateFile(this, CString(), m_strChoiceText, m_bChanged, true, result)) TakeEditorResult(result);
}

void CQXSmokeListBoxFileEditor::OnEditDerateFile() {
  CListBox* list = GetListBoxPtr();
  if (!list || list->GetCurSel() < 0) return;
  CString file;
  list->GetText(list->GetCurSel(), file);
  // Requires a selected row with non-empty text, so a blank row never opens the editor.
  if (file.IsEmpty()) return;
  DerateEditResult result;
  if (EditDerateFile(this, file, m_strChoiceText, m_bChanged, false, result)) TakeEditorResult(result);
}
