#pragma once
// The "New Measurement" dialog (resource 261), opened from an analysis's
// measurement grid: the user writes a measurement (or, in trace mode, a
// trace expression) for one simulation profile, picking the design's output
// variables, the built-in functions and operators, the macros and the goal
// functions of the profile's definitions files; a click inserts the entry
// at the caret and leaves the caret where the next argument goes.
//
//   CNewMeasurementDlg dialog(this, profile, expression, 0);
//   if (dialog.DoModal() == IDOK) Use(dialog.GetSelectedProfileName(), dialog.GetExpression());

#include <memory>
#include <string>
#include <vector>

#include "measure/dialogs/FunctionCategories.h"
#include "measure/dialogs/OutputVariables.h"
#include "model/QXProfile.h"
#include "platform/mfc/Button.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/ListBox.h"
#include "platform/mfc/Static.h"

class CCorvantDoc;
class CQXGridView;
class CVistelFunctions;

class CNewMeasurementDlg : public CDialog {
 public:
  static constexpr UINT IDD = 261;
  // Controls.
  static constexpr int kProfileCombo = 4000;
  static constexpr int kCategoryCombo = 4001;
  static constexpr int kFunctionList = 4002;
  static constexpr int kVoltagesBox = 4003;
  static constexpr int kCurrentsBox = 4004;
  static constexpr int kPowerBox = 4005;
  static constexpr int kFilterEdit = 4006;
  static constexpr int kVariableList = 4007;
  static constexpr int kCountLabel = 4008;
  static constexpr int kFullListLabel = 4009;
  static constexpr int kExpressionEdit = 4010;
  // The function categories, in the combo's order.
  static constexpr const char* kOperatorsCategory = "Analog Operators and Functions";
  static constexpr const char* kMacrosCategory = "Macros";
  static constexpr const char* kMeasurementsCategory = "Measurements";

  // The view's document gives the profiles and the design; an empty
  // expression is a new one. Trace mode (non-zero) edits a trace expression.
  CNewMeasurementDlg(CQXGridView* pView, const CString& strProfileName, const CString& strExpression, int nTraceMode);
  ~CNewMeasurementDlg() override;

  // The selected simulation profile's name, lower-cased; empty without one.
  CString GetSelectedProfileName() const;
  // The expression as the user left it (after OK), neither trimmed nor lower-cased.
  const CString& GetExpression() const { return m_strExpression; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Refuses an empty expression or one whose parentheses do not pair, with
  // a message, and keeps the dialog open.
  void OnOK() override;

  afx_msg void OnSelEndOkProfile();
  afx_msg void OnSelEndOkCategory();
  afx_msg void OnChangeFilter();
  afx_msg void OnVoltages();
  afx_msg void OnCurrents();
  afx_msg void OnPower();
  afx_msg void OnHelp();

 private:
  void FillProfileCombo();
  // The profile whose name is the text (any case), else the first; -1 without profiles.
  int FindProfile(const CString& text) const;
  void LoadOutputVariables();
  // Takes the filter edit's pattern; true when the variable list is to be rebuilt.
  bool ApplyFilter();
  // Adds the kind's matching variables to the list, or removes the kind's.
  void ShowVariableKind(OutputVariables::Kind kind, bool on);
  // Empties the variable list and lists the ticked kinds' matching variables.
  void RebuildVariableList();
  void UpdateVariableCount();
  void LoadDefinitions();
  void FillFunctionList();
  CString SelectedCategory() const;
  void InsertSelection(bool fromVariables);
  void OnKindBox(OutputVariables::Kind kind, CButton& box, int& state);

  CComboBox m_profileCombo;
  CEdit m_expressionEdit;
  CStatic m_fullListLabel;
  CStatic m_countLabel;
  CButton m_currentsBox;
  CButton m_voltagesBox;
  CButton m_powerBox;
  CListBox m_functionList;
  CComboBox m_categoryCombo;
  CString m_strFilter;
  CListBox m_variableList;

  CString m_strExpression;
  OutputVariables m_variables;
  std::vector<std::string> m_builtins;
  std::unique_ptr<CVistelFunctions> m_pLibrary;
  DefinitionEntries m_definitions;
  CCorvantDoc* m_pDocument = nullptr;
  bool m_bTraceMode = false;
  CString m_strInitialProfile;
  CString m_strPreviousFilter = "*";
  // An index into the profile list; -1 for none.
  int m_nSelectedProfile = -1;
  std::vector<CQXProfile> m_profiles;

  DECLARE_MESSAGE_MAP()
};
