#pragma once
// "Select Sweep Parameters": every parameter of the design's property map in
// a grid (CParamGridWnd), where the user gives parameters a sweep kind and
// sweep values. At OK each row with sweep values marks its entry selected
// with its kind name and sweep text; Cancel leaves the caller's entries as
// they were. The entries are listed in descending order of component and,
// within one component, of parameter. Help (and F1) shows the dialog's own
// help page.

#include <vector>

#include "model/QXPropertyMap.h"
#include "platform/mfc/Dialog.h"
#include "pplot/ParamGridWnd.h"

class CPPlotParamSelectDlg : public CDialog {
  DECLARE_DYNAMIC(CPPlotParamSelectDlg)

 public:
  static constexpr UINT kTemplateId = 3870;
  static constexpr int kGridId = 1002;
  static constexpr UINT kEmptyPropertyMapText = 40045;

  // Works on a sorted copy of the caller's entries (none for null).
  CPPlotParamSelectDlg(std::vector<CQXPropertyMap>* pEntries, int nMode, CWnd* pParent);

  // The order the dialog lists the entries in.
  static void SortEntries(std::vector<CQXPropertyMap>& entries);

  int GetTakenCount() const { return m_nTaken; }
  int GetMode() const { return m_nMode; }
  const std::vector<CQXPropertyMap>& GetEntries() const { return m_entries; }
  CParamGridWnd& GetGrid() { return m_grid; }

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  afx_msg void OnHelp();

 private:
  void FillGrid();

  CParamGridWnd m_grid;
  std::vector<CQXPropertyMap>* m_pCallerEntries;
  std::vector<CQXPropertyMap> m_entries;
  int m_nMode;
  int m_nTaken = 0;

  DECLARE_MESSAGE_MAP()
};
