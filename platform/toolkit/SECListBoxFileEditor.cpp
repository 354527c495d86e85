/*
 * Adds a Browse button to the list-box editor. The button asks the interaction service for a file
 * and adds the chosen path as a new item.
 */
#include "platform/toolkit/SECListBoxFileEditor.h"

#include <string>

#include "platform/win32/InteractionService.h"

IMPLEMENT_DYNAMIC(SECListBoxFileEditor, SECListBoxEditor)

BEGIN_MESSAGE_MAP(SECListBoxFileEditor, SECListBoxEditor)
  ON_BN_CLICKED(kBrowseButtonId, OnBrowseButton)
END_MESSAGE_MAP()

BOOL SECListBoxFileEditor::Initialize(UINT nID, CWnd* pParentWnd, int nFlags) {
  return AddBrowseButton(SECListBoxEditor::Initialize(nID, pParentWnd, nFlags));
}

BOOL SECListBoxFileEditor::Initialize(CWnd* pWnd, UINT nID, int nFlags) {
  return AddBrowseButton(SECListBoxEditor::Initialize(pWnd, nID, nFlags));
}

BOOL SECListBoxFileEditor::AddBrowseButton(BOOL bInitialized) {
  // Added after the base row, the Browse button takes the left end.
  if (bInitialized) AddButton(kBrowseButtonId, "...");
  return bInitialized;
}

void SECListBoxFileEditor::OnBrowseButton() {
  EndEditing(TRUE);
  CListBox* list = GetListBoxPtr();
  if (!list) return;
  corvant::platform::FileDialogRequest request;
  request.title = m_strBrowseTitle.str();
  request.filter = m_strBrowseFilter.str();
  request.owner = m_hWnd;
  CString current;
  if (list->GetCurSel() >= 0) list->GetText(list->GetCurSel(), current);
  request.initialPath = current.GetString();
  std::string path;
  // A cancelled dialog leaves the list as it was.
  if (!corvant::platform::Interaction().ChooseFile(request, &path)) return;
  // The chosen file joins as if typed into a new item.
  EditItem(list->GetCount());
  // Because the path goes through the in-place edit, ApplyEdit adds it, and OnItemAdded and
  // LBN_SELCHANGE follow as for a typed item.
  SetEditText(path.c_str());
  EndEditing(TRUE);
}
