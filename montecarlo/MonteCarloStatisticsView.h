#pragma once
// The grid on the "Statistics" tab of the Monte Carlo window: one row per
// Monte Carlo measurement of the profile, in the manager's order: its
// status, whether it is evaluated, its simulation profile and expression,
// the two cursor limits, and its yield, mean, standard deviation, 3 and 6
// sigma shares and median. The rows are the user's working copy: they go
// back into the manager's records (matched by full name, so that a record
// keeps its run values) before every evaluation and recalculation, when the
// grid loses the focus, on hint 41 and when the view goes, and the manager
// then sends them to the server.
//
// Switching a measurement on evaluates it over the runs of the last
// analysis on the evaluation thread under the wait dialog; New and Import
// evaluate what they add at once. Editing a cursor limit recomputes the
// yield (and, with the range restricted, every statistic); editing the
// profile or the expression empties the row's results until it is evaluated
// again. Selecting a row makes its measurement the current one, which the
// graph and the raw values show.

#include "montecarlo/MonteCarloGridView.h"
#include "foundation/types/ZWString.h"

class CCorvantManager;
class CQXMonteCarloData;

class CMonteCarloStatisticsView : public CMonteCarloGridView {
  DECLARE_DYNCREATE(CMonteCarloStatisticsView)

 public:
  // The column ids, in their first order (0 is the row header).
  enum ColumnId : int {
    kStatusColumn = 1,
    kOnOffColumn,
    kProfileColumn,
    kMeasurementColumn,
    kCursorMinColumn,
    kCursorMaxColumn,
    kYieldColumn,
    kMeanColumn,
    kStdDevColumn,
    kThreeSigmaColumn,
    kSixSigmaColumn,
    kMedianColumn,
    kColumnCount = kMedianColumn,
  };
  static constexpr const char* kGridName = "QXMonteCarloStatisticsView";
  static constexpr DWORD kHelpId = 304;
  static constexpr int kPlaces = 4;

  CMonteCarloStatisticsView();

  void OnInitialUpdate() override;
  void InitLayout() override;
  void InitParams() override;
  void InitRowStyles(int nFirstRow, int nLastRow) override;
  // Imports measurements.
  BOOL OnInstructionsRowClick(ROWCOL nRow, ROWCOL nCol) override;
  bool UpdateRowCount() override;
  bool FillGrid() override;
  bool SaveGridData() override;
  bool PasteClipboardData(const CDWordArray& aRows) override;
  void RemoveDuplicateClipboardRows(CDWordArray& aRows) override;
  bool TakesPastedRows() override { return true; }

  // ---- Rows and records ----
  // The grid column of a column id; 0 for an id the grid does not hold.
  ROWCOL Col(int nId);
  // The row's texts into the record: its state, profile (lower-cased) and
  // name, and unless keepStatistics its limits and statistics.
  void ReadRowIntoRecord(ROWCOL nRow, CQXMonteCarloData& record, bool keepStatistics);
  // The record's yield recomputed over its limits, as the grid shows it
  // ("%lf%%": 50.000000%).
  static CString YieldText(CQXMonteCarloData& record);
  CString GetRowFullName(ROWCOL nRow) override;
  // Whether a data row lists that profile and measurement (case and blanks
  // ignored); two empty texts never match.
  bool FindRow(const CString& profile, const CString& measurement);
  const CZWString& GetCurrentName() const { return m_strCurrentName; }

  // ---- What the user does ----
  // Evaluates the row's measurement over the runs, on the evaluation thread
  // under the wait dialog or at once; the manager's answer. A threaded
  // evaluation that was cancelled switches the measurement off again.
  bool Evaluate(ROWCOL nRow, bool threaded);
  // The rows into the records; then, when the range is restricted or force
  // is set, the statistics anew; then the rows from the records.
  bool Recalculate(bool force);
  // Hint 21: the graph's cursors become the current measurement's limits.
  void ApplyGraphCursors();
  void ToggleRestrictRange();
  void NewMeasurement();
  void ImportMeasurements();
  // Opens the selected measurement in the simulator.
  void Troubleshoot();
  bool CanTroubleshoot();
  // Tells the manager and the other views when the row names another
  // measurement than the current one.
  void SetCurrentMeasurement(ROWCOL nRow) override;
  // Selects the row of the manager's current measurement (the first row
  // when none matches).
  void SelectCurrentRow();

  // ---- Grid hooks ----
  void OnActivateGrid(BOOL bActivate) override;
  BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol) override;
  // A measurement longer than a profile takes (MeasurementCheck.h), a Cursor Min
  // typed at or above the Cursor Max, or a Cursor Max at or below the Cursor
  // Min, is refused with a message.
  BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // A row needs its profile and measurement, which its results are of, and,
  // once it has run values, the cursor limits its yield is counted between.
  BOOL IsRequiredCell(ROWCOL nRow, ROWCOL nCol) override;

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  // The rows go back into the records before the grid goes.
  afx_msg void OnDestroy();
  afx_msg void OnEditClearRows();

 private:
  CCorvantManager* Manager() const;
  // The record of the row's full name; null for none.
  CQXMonteCarloData* RecordOfRow(ROWCOL nRow);
  // Data rows 1 to the last take the editable look, the read-only columns
  // (and the limits of rows without run values) the read-only one.
  void StyleDataRows();
  // Below the rows in the batch output: each measurement whose yield
  // counts runs that gave no value, with their number.
  void DumpNoValueNotes(CDumpContext& output);
  // Appends a switched-on row of the measurement; its row.
  ROWCOL AppendMeasurement(const CString& profile, const CString& measurement);
  // After rows were deleted, by key or command: the records follow.
  void AfterRowsDeleted(int rowsBefore);
  // The profile or the expression of the row changed: a new record in its
  // place, and no results until it is evaluated again.
  void ResetRowResults(ROWCOL nRow, const CString& previousName);
  void ApplyProfileChoices();
  // Asks for a new measurement's profile and expression, preset with the
  // row's; false when the user cancels.
  bool BrowseMeasurement(ROWCOL nRow);

  CZWString m_strCurrentName;
  bool m_bSortOnFill = false;
  // Set while an ended edit is acted on: the edit is already stored.
  bool m_bEndingEdit = false;
  CString m_strEditStartText;
  CString m_strEditStartName;

  DECLARE_MESSAGE_MAP()
};
