#pragma once
// The Discrete engine's tables: a list of table files edited with the file
// list editor (add, browse, delete, move, rename), and for the selected
// table its alias and its part type. The three lists of the copy follow the
// file list line by line. A file that joins the list gets an alias of its
// own (DiscreteTableAlias.h); an alias typed over another table's is
// refused with catalog message 2164 and the table keeps its alias.
//
// The alias and the part type are taken when their controls lose the focus,
// and again whenever the page takes the dialog's controls, so that a value
// typed just before OK or a change of engine is not lost.

#include <array>

#include "core/controls/ZWListBoxFileEditor.h"
#include "model/QXOptimizerEngineSettings.h"
#include "optimizer/settings/OptimizerChildDlg.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/Edit.h"

class COptimizerDiscreteDlg : public COptimizerChildDlg {
  DECLARE_DYNAMIC(COptimizerDiscreteDlg)

 public:
  static constexpr UINT kTemplateId = 3809;
  static constexpr int kFileList = 4026;
  static constexpr int kAliasEdit = 4027;
  static constexpr int kPartTypeCombo = 4028;
  // Says where a table without a known part type is offered, while the
  // selected table has none.
  static constexpr int kPartTypeNote = 4033;
  static constexpr const char* kNoPartTypeNote =
      "This table has no part type: the parameters' Discrete Table lists offer it only to .param parameters, "
      "not to parts.";
  // "Discrete Files (*.table)|*.table|All Files (*.*)|*.*||".
  static constexpr UINT kBrowseFilterId = 3881;
  static constexpr const char* kBrowseTitle = "Discrete Files: ";
  // "Capacitance", "Inductance", "Resistance", "Other", as offered.
  static constexpr std::array<UINT, 4> kPartTypeIds = {32838, 32839, 32840, 32841};
  // The part type of a table that has none.
  static constexpr const char* kNoPartType = " ";

  COptimizerDiscreteDlg(CQXOptimizerDiscreteSettings* pSettings, CWnd* pParentWnd);

  BOOL OnInitDialog() override;
  // The typed alias and part type into the copy; FALSE when the alias was
  // refused.
  BOOL SaveControls() override;
  // An empty list of tables.
  void RestoreDefaults() override;

  const CQXOptimizerDiscreteSettings& GetCopy() const { return m_copy; }
  CZWListBoxFileEditor& GetEditor() { return m_editor; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void WriteBack() override;

  afx_msg void OnFileSelected();
  afx_msg void OnLineDeleted(NMHDR* pHeader, LRESULT* pResult);
  afx_msg void OnLineMoved(NMHDR* pHeader, LRESULT* pResult);
  afx_msg void OnLineRenamed(NMHDR* pHeader, LRESULT* pResult);
  afx_msg void OnAliasLeft();
  afx_msg void OnPartTypeLeft();
  afx_msg void OnPartTypeChosen();
  afx_msg void OnPartTypeTyped();

  DECLARE_MESSAGE_MAP()

 private:
  // The selected line, when the copy has a table for it; -1 otherwise.
  int SelectedTable() const;
  // A new line at the end of the list joins the copy; FALSE when it had to
  // be refused for want of an alias.
  BOOL TakeNewLine(int nLine);
  BOOL TakeAlias();
  void TakePartType();
  // The note under the part type, for the selected table (if there is
  // one) with that part type.
  void ShowPartTypeNote(const CString& partType, bool bHasTable = true);

  CQXOptimizerDiscreteSettings* m_pCaller;
  CQXOptimizerDiscreteSettings m_copy;
  CZWListBoxFileEditor m_editor;
  CEdit m_aliasEdit;
  CComboBox m_partTypeCombo;
  CString m_strAlias;
  CString m_strPartType = kNoPartType;
};
