/*
 * Keeps the toolkit file-list editor's horizontal extent on its widest item. Additions and renames
 * re-measure the widest text. Deletions re-measure and also apply the extent unless an edit is in
 * progress. Starting an edit zeroes the extent, stopping it applies the kept width, and both
 * initialisations measure and apply once.
 */
#include "core/controls/ZWListBoxFileEditor.h"

#include "core/controls/ListBoxExtent.h"

BOOL CZWListBoxFileEditor::Initialize(UINT nID, CWnd* pParentWnd, int nFlags) {
  // The toolkit's result is passed on unchanged; the extent is fitted even after a failure, and
  // with no list nothing is measured.
  return FitExtent(SECListBoxFileEditor::Initialize(nID, pParentWnd, nFlags));
}

BOOL CZWListBoxFileEditor::Initialize(CWnd* pWnd, UINT nID, int nFlags) {
  return FitExtent(SECListBoxFileEditor::Initialize(pWnd, nID, nFlags));
}

BOOL CZWListBoxFileEditor::FitExtent(BOOL bInitialized) {
  MeasureWidestItem(-1);
  ApplyHorizontalExtent();
  return bInitialized;
}

void CZWListBoxFileEditor::MeasureWidestItem(int skipIndex) {
  m_strWidestText.Empty();
  m_nWidestWidth = 0;
  if (CListBox* list = GetListBoxPtr()) m_nWidestWidth = MeasureWidestListItem(*list, skipIndex, &m_strWidestText);
}

void CZWListBoxFileEditor::ApplyHorizontalExtent() {
  if (CListBox* list = GetListBoxPtr()) SetListBoxExtentForWidth(*list, m_nWidestWidth);
}

void CZWListBoxFileEditor::OnEditingJustStarted() {
  if (CListBox* list = GetListBoxPtr()) list->SetHorizontalExtent(0);
  SECListBoxFileEditor::OnEditingJustStarted();
}

void CZWListBoxFileEditor::OnEditingStopped() {
  SECListBoxFileEditor::OnEditingStopped();
  ApplyHorizontalExtent();
}

void CZWListBoxFileEditor::OnItemRenamed(int nIndex, CString strOldText, CString strNewText) {
  SECListBoxFileEditor::OnItemRenamed(nIndex, strOldText, strNewText);
  // This only measures; the kept width reaches the list at the next ApplyHorizontalExtent, such as
  // when editing stops.
  MeasureWidestItem(-1);
}

void CZWListBoxFileEditor::OnItemAdded(int nIndex, CString strText) {
  SECListBoxFileEditor::OnItemAdded(nIndex, strText);
  MeasureWidestItem(-1);
}

BOOL CZWListBoxFileEditor::OnItemDelete(int nIndex, CString strText) {
  const BOOL allowed = SECListBoxFileEditor::OnItemDelete(nIndex, strText);
  // The item is still in the list: it is left out of the measure, unless it stays.
  MeasureWidestItem(allowed ? nIndex : -1);
  if (!IsEditing()) ApplyHorizontalExtent();
  return allowed;
}
