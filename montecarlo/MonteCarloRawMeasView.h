#pragma once
// The read-only grid on the "Raw Meas" tab of the Monte Carlo window: one
// row per Monte Carlo measurement with its profile and expression, and one
// column per run with the run's value, or "< ERROR >" where the run gave
// none (a marker, an infinity or not a number). The run columns are headed
// by their run numbers, counted from the current measurement's starting
// run. The grid fills itself only while its tab is shown: when the tab is
// selected and, while it is shown, whenever results come in. While a run
// reports its progress only the cells whose values changed are written, and
// only the new run columns made. Rows sort by a
// column (double-click its header) and the run columns by a row
// (double-click the row's header); Profile and Measurement keep their
// places. Selecting a row makes its measurement the current one.

#include <vector>

#include "montecarlo/MonteCarloGridView.h"

class CMonteCarloRawMeasView : public CMonteCarloGridView {
  DECLARE_DYNCREATE(CMonteCarloRawMeasView)

 public:
  static constexpr DWORD kHelpId = 303;
  static constexpr int kPlaces = 4;
  static constexpr ROWCOL kProfileColumn = 1;
  static constexpr ROWCOL kMeasurementColumn = 2;
  static constexpr ROWCOL kFirstRunColumn = 3;
  static constexpr const char* kErrorText = "< ERROR >";

  CMonteCarloRawMeasView();

  void OnInitialUpdate() override;
  void InitLayout() override;
  void InitParams() override;
  void InitRowStyles(int nFirstRow, int nLastRow) override;
  // Reports only whether a profile is open: the grid takes no rows.
  BOOL OnInstructionsRowClick(ROWCOL nRow, ROWCOL nCol) override;
  bool UpdateRowCount() override;
  // Only while the "Raw Meas" tab is shown; true when it filled rows.
  bool FillGrid() override;
  // The run columns: one per run of the measurement with the most runs.
  virtual void RebuildRunColumns();
  // The runs so far while an analysis runs: the new run columns are added
  // and only the cells whose values changed are written, when the grid
  // still shows the rows and columns as FillGrid wrote them; else FillGrid.
  // Only while the "Raw Meas" tab is shown; true when it wrote rows.
  bool RefreshRuns();

  int GetRunCount() const { return m_nRunCount; }
  // The first run's number: the current measurement's starting run, or the
  // first measurement's.
  long GetStartingRun();
  CString GetRowFullName(ROWCOL nRow) override;
  // Only while the "Raw Meas" tab is shown, and for a row that names a
  // measurement.
  void SetCurrentMeasurement(ROWCOL nRow) override;
  void SelectCurrentRow() { SelectRowOfCurrentMeasurement(); }

  // Only the run columns take part in a column sort.
  void SortCols(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags = GX_UPDATENOW) override;
  // Sorts the run columns by the values of a data row.
  void SortRunColumnsByRow(ROWCOL nRow, CGXSortInfo::SortOrder order);
  BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  afx_msg LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam);

 private:
  ROWCOL LastRunColumn() const { return static_cast<ROWCOL>(m_nRunCount) + kFirstRunColumn - 1; }
  // Headers, widths and kinds of the run columns from the first given on.
  void SetUpRunColumns(ROWCOL first);
  // Writes one run's cell of a row.
  void SetRunCell(ROWCOL row, std::size_t run, double value);
  // Whether the rows and run columns stand in the order FillGrid wrote them.
  bool InFillOrder() const;

  // The run count the columns were last built for; -1 before.
  int m_nBuiltRunCount = -1;
  // What the grid shows of each row's measurement: its full name and values.
  struct ShownRow {
    CString name;
    std::vector<double> results;
  };
  std::vector<ShownRow> m_shown;
  // Whether the run columns are still in run order (a sort by a row moves them).
  bool m_bColumnsInRunOrder = false;
  int m_nRunCount = 0;
  ROWCOL m_nSortRow = 0;
  CGXSortInfo::SortOrder m_sortRowOrder = CGXSortInfo::descending;

  DECLARE_MESSAGE_MAP()
};
