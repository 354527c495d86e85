#pragma once
// The upper pane of the sensitivity window: one read-only row per design
// parameter of the sensitivity analysis, showing for the measurement chosen
// in the pane below the parameter's "@Min" and "@Max" measurement, its
// absolute or relative sensitivity, and that sensitivity as a linear or
// logarithmic bar. Selected parameters go to the optimizer, or are found
// in the design.

#include <vector>

#include "core/grid/QXGridView.h"
#include "model/QXSensitivityParams.h"
#include "sensitivity/SensitivityRowSelectionInfo.h"

class CCorvantDoc;
class CCorvantManager;
class CDumpContext;

class CSensitivityParametersView : public CQXGridView {
  DECLARE_DYNCREATE(CSensitivityParametersView)

 public:
  // The workspace section of the view.
  static constexpr const char* kSection = "QXSensitivityParametersView";
  // Column ids (the columns' first positions).
  enum Column : int {
    kComponentColumn = 1,
    kParameterColumn,
    kOriginalColumn,
    kMinColumn,
    kMaxColumn,
    kSensitivityColumn,
    kBarColumn,
  };
  // The commands it carries out for the sensitivity window.
  static constexpr UINT ID_DISPLAY_ABSOLUTE = 32803;
  static constexpr UINT ID_DISPLAY_RELATIVE = 32804;
  static constexpr UINT ID_SEND_TO_OPTIMIZER = 32805;
  static constexpr UINT ID_BAR_LINEAR = 32809;
  static constexpr UINT ID_BAR_LOG = 32810;
  static constexpr UINT ID_FIND_IN_DESIGN = 32834;
  // The bar's colour.
  static constexpr COLORREF kBarColor = RGB(0, 150, 0);

  CSensitivityParametersView();

  int GetSensitivityType() const { return m_nSensitivityType; }
  int GetGraphStyle() const { return m_nGraphStyle; }
  const SensitivityRowSelectionInfo& GetSelection() const { return m_selection; }

  // ---- New operations, after those of the analysis grids ----
  // Empties the result cells of every row and hides the bars.
  virtual void ClearResults();
  // Writes the results into the rows of the same component and parameter.
  virtual void ShowResults(const std::vector<CQXSensitivityParams>& results);

  // Shows the results of the measurement row, or none for an empty one.
  void SetSelection(const SensitivityRowSelectionInfo& info);
  // The result list of the manager's first measurement row with results of
  // that profile and measurement (any case); null for none.
  const std::vector<CQXSensitivityParams>* FindResults(const CString& profile, const CString& measurement);

  // ---- Overrides ----
  void InitLayout() override;
  void InitRowStyles(int nFirstRow, int nLastRow) override;
  void SaveColumnInfo() override;
  void LoadColumnInfo() override;
  bool UpdateRowCount() override;
  bool FillGrid() override;
  // Nothing to save: the grid is read-only.
  bool SaveGridData() override;
  void OnFindInDesign() override;
  bool SupportsFindInDesign() override { return true; }
  void OnInitialUpdate() override;
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  // The document's header with, while one measurement row is selected below,
  // the line that names it.
  void OnPrintHeaderAndFooter(CDC* pDC, CPrintInfo* pInfo) override;
  // Every column but the bars': the component tells rows of like
  // parameters apart.
  void DumpText(CDumpContext* pDC) override;

  // ---- Commands the sensitivity window routes here ----
  afx_msg void OnDisplayAbsolute();
  afx_msg void OnDisplayRelative();
  afx_msg void OnBarLinear();
  afx_msg void OnBarLog();
  afx_msg void OnSendToOptimizer();
  afx_msg void OnUpdateDisplayAbsolute(CCmdUI* pCmdUI);
  afx_msg void OnUpdateDisplayRelative(CCmdUI* pCmdUI);
  afx_msg void OnUpdateBarLinear(CCmdUI* pCmdUI);
  afx_msg void OnUpdateBarLog(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSendToOptimizer(CCmdUI* pCmdUI);

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

 private:
  CCorvantManager* Manager();
  CCorvantDoc* Document();
  // Results of the selection, sorted as the user last sorted.
  void ShowSelectionResults();
  // After a change of the bar style: the bars of the rows that show a
  // sensitivity, nothing else.
  void RefreshBars();
  // The first data row of the component and parameter (any case); 0 for none.
  ROWCOL FindRow(const CString& component, const CString& parameter);
  void SetBar(ROWCOL nRow, const CQXSensitivityParams& result);
  void HideBar(ROWCOL nRow, const char* pszMaximum);
  // On hints 12 and 13: the rows anew from the manager's parameter list.
  void Reload();
  // Writes a column title with the read-only lock lifted.
  void RetitleColumn(int nColumnId, UINT nTitleId);
  UINT SensitivityTitleId() const;
  UINT BarTitleId() const;

  int m_nSensitivityType = 0;
  int m_nGraphStyle = 0;
  SensitivityRowSelectionInfo m_selection;
};
