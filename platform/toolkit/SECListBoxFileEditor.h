#pragma once
// The list-box editor for file paths: the editor's buttons and a Browse
// button, which asks for an existing file (through the interaction service)
// starting at the selected path and adds the chosen one at the end of the
// list, as a new item edited in place and taken at once. The file dialog's
// title and filter ("Text (*.txt)|*.txt|All Files (*.*)|*.*||") may be set;
// they are "Browse" and all files otherwise.

#include "platform/toolkit/SECListBoxEditor.h"

class SECListBoxFileEditor : public SECListBoxEditor {
  DECLARE_DYNAMIC(SECListBoxFileEditor)

 public:
  static constexpr UINT kBrowseButtonId = 5;

  SECListBoxFileEditor() = default;

  BOOL Initialize(UINT nID, CWnd* pParentWnd, int nFlags = LBE_DEFAULT) override;
  BOOL Initialize(CWnd* pWnd, UINT nID, int nFlags = LBE_DEFAULT) override;

  void SetBrowseTitle(LPCTSTR lpszTitle) { m_strBrowseTitle = lpszTitle; }
  void SetBrowseFilter(LPCTSTR lpszFilter) { m_strBrowseFilter = lpszFilter; }

 protected:
  afx_msg void OnBrowseButton();

  DECLARE_MESSAGE_MAP()

 private:
  // The Browse button joins the row of an editor that initialised.
  BOOL AddBrowseButton(BOOL bInitialized);

  CString m_strBrowseTitle = "Browse";
  CString m_strBrowseFilter = "All Files (*.*)|*.*";
};
