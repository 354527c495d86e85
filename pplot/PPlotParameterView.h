#pragma once
// The grid of swept parameters, the upper pane of the parametric-plot
// window: one row per parameter of the plot data, with its status, whether
// it is swept, its component and parameter, its sweep level (the one cell
// edited in place), sweep kind, sweep text and number of values. Parameters
// come from the design's property map through the selection dialog; a
// sweep is edited in the sweep-values dialog. The view keeps the run count
// (the product of the values of the switched-on sweeps) within the sweep
// limit, refusing a change that would pass it. The rows go back into the
// plot data (matched by full name, so that a record keeps its run values)
// after every change, with the sweep levels checked and ordered, outer first.

#include <tuple>
#include <vector>

#include "pplot/PPlotGridView.h"
#include "model/QXPPlotParameterData.h"
#include "model/QXPropertyMap.h"

class CCorvantManager;

class CPPlotParameterView : public CPPlotGridView {
  DECLARE_DYNCREATE(CPPlotParameterView)

 public:
  enum ColumnId : int {
    kComponentColumn = kOnOffColumn + 1,
    kParameterColumn,
    kLevelColumn,
    kKindColumn,
    kValuesColumn,
    kStepsColumn,
    kColumnCount = kStepsColumn,
  };
  static constexpr const char* kGridName = "QXPPlotParametersView";
  static constexpr DWORD kHelpId = 506;

  CPPlotParameterView();
  ~CPPlotParameterView() override;

  void OnInitialUpdate() override;
  void InitLayout() override;
  void InitRowStyles(int nFirstRow, int nLastRow) override;
  BOOL OnInstructionsRowClick(ROWCOL nRow, ROWCOL nCol) override;
  bool UpdateRowCount() override;
  bool FillGrid() override;
  bool SaveGridData() override;
  void OnFindInDesign() override;
  bool SupportsFindInDesign() override { return true; }

  // ---- The commands the frame routes here ----
  void ImportFromPropertyMap();
  void EditSweepValues();
  void SendToOptimizer();

  // ---- Rows, records and counts ----
  int GetCurrentRow() const { return m_nCurrentRow; }
  int GetRunCount() const { return m_nRunCount; }
  int GetSweepLimit() const { return m_nSweepLimit; }
  // The first data row of that component and parameter (case and blanks
  // aside); -1.
  int FindRow(const CString& component, const CString& parameter);
  // A pasted parameter that the grid lists already is not pasted again.
  void RemoveDuplicateClipboardRows(CDWordArray& aRows) override;
  // Pasted parameters change the sweep: the runs are counted again, its
  // values go, the other views hear.
  void AfterRowsPasted(ROWCOL nFirstRow, ROWCOL nLastRow) override;
  // A parameter's cells are all its settings (those a dialog sets are
  // read-only); its status alone is a result.
  bool IsResultColumn(ROWCOL nCol) override { return nCol == Col(kStatusColumn); }
  void ReadRow(ROWCOL nRow, CQXPPlotParameterData& record);
  CString GetRowFullName(ROWCOL nRow);
  // The number of values of a sweep text of that kind, with its text; 1
  // for a sweep of none (so that it multiplies nothing), and for an empty
  // text of a kind outside 0 to 3 (then with an empty text).
  static int CountSweepPoints(const CString& text, int kind, CString& countText);
  // The run count of the switched-on rows (an empty kind cell counts as
  // defaultKind), printed as a note, or as an error past the limit.
  int CountSweepsFromGrid(int defaultKind);
  // The same over the plot data's switched-on parameters.
  int CountSweepsFromData();
  // Puts the records into their rows (a new row for a parameter the grid
  // lacks, its level by its place); whether any row's sweep changed.
  bool MergeParameters(const std::vector<CQXPPlotParameterData>& records, bool& changed);
  std::vector<CQXPropertyMap>& GetPropertyMap() { return m_propertyMap; }

  // ---- Grid hooks ----
  void OnCellUndone(ROWCOL nRow, ROWCOL nCol, BOOL bSetEdit) override;
  BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  BOOL OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;
  void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override;
  // A swept parameter needs its part, its parameter, its place in the
  // nesting and the values it is swept over.
  BOOL IsRequiredCell(ROWCOL, ROWCOL nCol) override {
    return nCol == Col(kComponentColumn) || nCol == Col(kParameterColumn) || nCol == Col(kLevelColumn) ||
           nCol == Col(kValuesColumn);
  }

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  afx_msg void OnDestroy();
  afx_msg void OnEditClearRows();
  void DeleteSelectedRows() override { OnEditClearRows(); }

 private:
  int RefreshLimit();
  // The grid's rows follow the plot data's parameters, and the run count
  // (not printed).
  void FitRowsToData();
  // The run count of (on, kind, text) sweeps; printed by CountAndReport.
  static int CountRuns(const std::vector<std::tuple<bool, int, CString>>& sweeps);
  int CountAndReport(const std::vector<std::tuple<bool, int, CString>>& sweeps);
  // The (on, kind, text) sweeps of the plot data's parameters.
  std::vector<std::tuple<bool, int, CString>> SweepsOfData();
  // Whether the two records sweep alike: state, kind, values and level.
  static bool SameSweep(const CQXPPlotParameterData& a, const CQXPPlotParameterData& b);
  // The status cell of a row: "Okay", or the status and the no-values text.
  void SetRowStatus(ROWCOL nRow, const CString& status, bool hasValues);
  // Every view told, the run values cleared first when asked.
  void AfterChange(int hint, bool clearValues);
  void ApplyLevelChoices(ROWCOL lastRow);

  CString m_strLevelChoices = "Outer";
  std::vector<CQXPropertyMap> m_propertyMap;
  int m_nRunCount = 1;
  int m_nSweepLimit = 0;
  int m_nCurrentRow = -1;
  bool m_bFilling = false;
  bool m_bClosing = false;

  DECLARE_MESSAGE_MAP()
};
