#pragma once
// The Smoke page's list of custom derate files: the file-list editor with
// two more buttons, "E" (edit the selected derate file) and "N" (create a
// new one from the standard template), both in the derate-file editor. An
// entry the user types or browses to is checked as its edit ends; one that
// names no file, a file that is no ".drt" or a file already listed (case
// ignored) is removed with its message.
//
// It hands the derate-file editor the choice text (the derating chosen when
// the page opened) and keeps the editor's changed flag; files the editor
// saved join the list. The owner hears of the entries that edits and the
// editor add, rename or refuse.

#include <functional>
#include <vector>

#include "core/controls/ZWListBoxFileEditor.h"
#include "smoke/derating/DerateFileEditing.h"

class CQXSmokeListBoxFileEditor : public CZWListBoxFileEditor {
 public:
  static constexpr UINT kEditButtonId = 4061;
  static constexpr UINT kCreateButtonId = 4065;

  CQXSmokeListBoxFileEditor() = default;

  BOOL Initialize(UINT nID, CWnd* pParentWnd, int nFlags = LBE_DEFAULT) override;

  // The files of the list, in order, empty entries left out.
  std::vector<CString> GetFiles();
  // Puts the files in the list.
  void SetFiles(const std::vector<CString>& files);

  CString m_strChoiceText;
  BYTE m_bChanged = 0;
  // Called after the list changed.
  std::function<void()> m_onListChanged;

  afx_msg void OnEditDerateFile();
  afx_msg void OnCreateDerateFile();

 protected:
  void OnEditingStopped() override;
  void OnItemRenamed(int nIndex, CString strOldText, CString strNewText) override;
  void OnItemAdded(int nIndex, CString strText) override;

 private:
  // After the derate-file editor: its flag, and its saved files in the list.
  void TakeEditorResult(const corvant::smoke::DerateEditResult& result);
  void ListChanged();

  // The entry an in-place edit wrote, checked when the edit ends.
  int m_nEditedIndex = -1;

  DECLARE_MESSAGE_MAP()
};
