#pragma once
// What the three grids of the optimizer window share. Each shows one run of
// the run history, the one the error graph chose: the latest run is the
// editable input of the next run, titled " [Next Run]"; a past run is shown
// read-only, titled " [Run #n]", with "Historical Data (Read Only)..." in
// its instructions row. The grid is read-only as well while an optimizer
// run goes on (from its start to its completion, and while it is paused).
//
// On the manager's hints a grid reloads (4 data refreshed, 6 another run
// chosen, 1 and 2 a run starting and ending), stores its rows into the
// records (7 before a run, 41 before the settings are written), writes its
// text into the batch output (8) and follows the engine and the profile
// list (42, 43, 44). It stores its rows as it goes, too.

#include <algorithm>
#include <vector>

#include "core/grid/QXGridView.h"
#include "optimizer/OptimizerShared.h"

class CCorvantManager;
class COptimizerGraphView;

class COptimizerGridView : public CQXGridView {
  DECLARE_DYNAMIC(COptimizerGridView)

 public:
  // A column's header text and its default width, a share of the grid's
  // default column width.
  struct ColumnTitle {
    int id;
    const char* title;
    double width;
  };
  static constexpr WORD kEngineeringNumberControl = 26825;
  static constexpr int kPlaces = 4;

  // The grid column of a column id; 0 for an id the grid does not hold.
  ROWCOL Col(int nId);
  // The cell's text, by column id.
  CString Text(ROWCOL nRow, int nId);
  void SetText(ROWCOL nRow, int nId, const CString& text);

  // The title the grid shows, run included.
  const CString& GetShownTitle() const { return m_strTitle; }
  // Title, instructions and read-only state for the run shown.
  void UpdateTitle(int nSelectedRun, int nLatestRun);
  void UpdateInstructions(int nSelectedRun, int nLatestRun);
  void SetHistoricalReadOnly(int nSelectedRun, int nLatestRun);
  // Whether the rows may change now: a manager, the latest run shown and no
  // optimizer run going on or paused.
  bool IsEditable();
  // Whether a past run is shown.
  bool IsHistorical();
  // Whether an optimizer run goes on or is paused.
  static bool IsOptimizerBusy(CCorvantManager* manager);

  // The title and instructions for the run shown, UpdateRowCount and FillGrid.
  void Reload();

  // ---- What the goal grids share ----
  // The window's error graph; null without one.
  COptimizerGraphView* GraphView();
  // The row's "Graph" cell, checked or not, drawn with the trace's colour
  // and marker on the graph's colours.
  void SetGraphCell(ROWCOL nRow, int nGraphId, const CString& traceName, bool bOn);
  // The graph shows or hides the trace as the row's "Graph" cell says.
  void ShowTraceAsChecked(ROWCOL nRow, int nGraphId, const CString& traceName);
  // A weight or tolerance cell as NormalizeNonNegative rewrites it.
  void NormalizeNumberCell(ROWCOL nRow, ROWCOL nCol);
  // Rows copied onto the clipboard that this grid lists already (by the
  // copied cells of the two columns, "Profile" and "Measurement" for
  // measurements) leave it and the rows to paste.
  void DropListedClipboardRows(CDWordArray& aRows, int nProfileId, int nNameId);

  // The run's results of a row that now goes by another name than
  // `previousKey` (another profile, measurement or trace) leave its cells:
  // they were measured for the name it had.
  void ForgetResultsOfRenamedRow(ROWCOL nRow, const CString& previousKey);
  // A row's name as it was when its cell began to be edited.
  BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;

 protected:
  // nProfileId: the column of the rows' simulation profiles, 0 for none.
  COptimizerGridView(const char* pszGridName, const char* pszTitle, const CString& strInstructions, DWORD nHelpId,
                     int nProfileId);

  // Title and instructions of the run shown, then (when the rows can be
  // counted) the base's initial update, the rows and the read-only state.
  void OnInitialUpdate() override;
  void InitParams() override;
  bool TakesPastedRows() override { return true; }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  // ---- Layout ----
  // The header: the diamond over the status column, "On/Off" across the
  // check-box columns, the other titles; the default widths; the check box
  // and number controls every optimizer grid has.
  void LayOutColumns(int nStatusId, int nFirstCheckId, int nLastCheckId, const ColumnTitle* pColumns, int nCount);
  // The engine's columns, the profile choices, the data rows' styles and
  // the header row disabled.
  void FinishLayout();
  // A column's cells in the rows.
  CGXRange ColumnRange(int nId, int nFirstRow, int nLastRow);
  static CGXStyle CheckStyle(WORD nControl, const char* pszTip);
  static CGXStyle NumberStyle(UINT nAlignment);
  // A weight or a tolerance: a number of 0 or more, without a unit.
  static CGXStyle NonNegativeNumberStyle(UINT nAlignment);
  static CGXStyle TextStyle(WORD nControl);
  // Rebuilds the profile choices and gives them to every data row.
  void ApplyProfileChoices();

  // ---- Rows and records ----
  // Commits the pending edit. The rows may go back to the records only with
  // a manager, the latest run shown and no run going on: then the manager,
  // else null with `result` what saving answers (false without a manager).
  CCorvantManager* ManagerToSaveTo(bool& result);
  // As many data rows as records, styled.
  bool SetRecordCount(int nRecords);
  // The name a row's record goes by (compared without case and blanks).
  virtual CString RowKey(ROWCOL nRow) = 0;
  // The columns of what a run measured for a row; none by default.
  virtual std::vector<int> ResultIds() const { return {}; }
  // A record per data row: the row's own record of `previous` (found by
  // its name, keyOf), or a new one, with the row read into it (read).
  template <class Record, class KeyOf, class Read>
  std::vector<Record> RecordsOfRows(const std::vector<Record>& previous, KeyOf keyOf, Read read) {
    std::vector<Record> list;
    list.reserve(static_cast<std::size_t>(m_nDataRowCount));
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
      const CString key = RowKey(row);
      const auto found = std::find_if(previous.begin(), previous.end(),
                                      [&](const Record& record) { return corvant::optimizer::SameName(keyOf(record), key); });
      list.push_back(found != previous.end() ? *found : Record());
      read(row, list.back());
    }
    return list;
  }
  // Every column of the rows editable but the read-only ids'.
  void StyleEditableRows(ROWCOL nFirstRow, ROWCOL nLastRow);
  // The rows' cells read-only, all of them for a past run.
  void StyleFilledRow(ROWCOL nRow);

  afx_msg void OnDestroy();

  CString m_strBaseTitle;
  CString m_strEditStartKey;
  CString m_strLatestInstructions;
  DWORD m_nHelpId;
  int m_nProfileId;

  DECLARE_MESSAGE_MAP()
};
