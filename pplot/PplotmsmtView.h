#pragma once
// The grid on the "Measurements" tab of the parametric-plot window: one row
// per measurement or trace of the plot data, evaluated for every run: its
// status, whether it is evaluated, its simulation profile and expression,
// its type, and the smallest and largest value it took over the runs. Only
// the On/Off box is edited in place; rows come from the new-measurement and
// import dialogs and from other analysis grids (paste, Send To), a pair of
// profile and expression at most once. The rows go back into the plot data
// (matched by full name, so that a record keeps its run values) before
// every change is sent to the server, on hint 41 and when the view goes.

#include "pplot/PPlotGridView.h"

class CCorvantManager;
class CQXPPlotMeasurementData;

class CPplotmsmtView : public CPPlotGridView {
  DECLARE_DYNCREATE(CPplotmsmtView)

 public:
  enum ColumnId : int {
    kProfileColumn = kOnOffColumn + 1,
    kMeasurementColumn,
    kTypeColumn,
    kMinColumn,
    kMaxColumn,
    kColumnCount = kMaxColumn,
  };
  static constexpr const char* kGridName = "QXpplotmsmtview";
  static constexpr DWORD kHelpId = 507;
  static constexpr const char* kMeasurementType = "Measurement";
  static constexpr const char* kTraceType = "Trace";

  CPplotmsmtView();
  ~CPplotmsmtView() override;

  void OnInitialUpdate() override;
  void InitLayout() override;
  void InitRowStyles(int nFirstRow, int nLastRow) override;
  // Imports measurements, then applies them when rows were added.
  BOOL OnInstructionsRowClick(ROWCOL nRow, ROWCOL nCol) override;
  bool UpdateRowCount() override;
  bool FillGrid() override;
  bool SaveGridData() override;
  void RemoveDuplicateClipboardRows(CDWordArray& aRows) override;
  // Rows pasted or sent here go into the plot data and are evaluated over
  // the runs, and every view hears.
  void AfterRowsPasted(ROWCOL nFirstRow, ROWCOL nLastRow) override;
  // A row needs its profile and its expression, which its values are of.
  BOOL IsRequiredCell(ROWCOL nRow, ROWCOL nCol) override;
  // The status and the range the runs gave are results; profile,
  // expression and type, read-only as they are, are the row's settings.
  bool IsResultColumn(ROWCOL nCol) override {
    return nCol == Col(kStatusColumn) || nCol == Col(kMinColumn) || nCol == Col(kMaxColumn);
  }

  // ---- The commands the frame routes here ----
  // Each says whether it added a row: a cancelled dialog, or one that
  // chose only rows the grid has, changes nothing to apply.
  bool OnNewMeasurement() { return AddNewRow(false); }
  bool OnNewTrace() { return AddNewRow(true); }
  bool OnImportMeasurements();
  // The rows into the plot data, the values of switched-on measurements
  // fetched, and every view told (hint 39).
  bool ApplyMeasurementChanges();

  // ---- Rows and records ----
  void ReadRow(ROWCOL nRow, CQXPPlotMeasurementData& record);
  // Whether a data row lists that profile and expression (case and blanks
  // ignored); two empty texts never match.
  bool FindRow(const CString& profile, const CString& expression);
  CString GetRowFullName(ROWCOL nRow);

  // ---- Grid hooks ----
  void OnActivateGrid(BOOL bActivate) override;
  BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  BOOL OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  // The rows go back into the plot data before the grid goes.
  afx_msg void OnDestroy();
  afx_msg void OnEditClearRows();
  void DeleteSelectedRows() override { OnEditClearRows(); }

 private:
  bool AddNewRow(bool trace);
  // Appends a switched-on row; its row.
  ROWCOL AppendRow(const CString& profile, const CString& expression, bool trace);
  // Data rows editable, their read-only columns read-only again.
  void StyleDataRows();
  void ApplyProfileChoices();

  bool m_bFilling = false;

  DECLARE_MESSAGE_MAP()
};
