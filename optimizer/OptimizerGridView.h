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

#include "core/grid/QXGridView.h"

class CCorvantManager;
class COptimizerGraphView;

class COptimizerGridView : public CQXGridView {
  DECLARE_DYNAMIC(COptimizerGridView)

 public:
  int GetDataRowCount() const { return m_nDataRowCount; }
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

  // ---- What the specification grids share ----
  // The window's error graph; null without one.
  COptimizerGraphView* GraphView();
  // The row's "Graph" cell, checked or not, drawn with the trace's colour
  // and marker on the graph's colours.
  void SetGraphCell(ROWCOL nRow, int nGraphId, const CString& traceName, bool bOn);
  // The graph shows or hides the trace as the row's "Graph" cell says.
  void ShowTraceAsChecked(ROWCOL nRow, int nGraphId, const CString& traceName);
  // Whether a data row lists the pair in those columns (blanks and case
  // ignored; two empty texts never match); a row to skip may be given.
  bool ContainsPair(int nFirstId, int nSecondId, const CString& first, const CString& second, ROWCOL nSkipRow = 0);
  // A weight or tolerance cell as NormalizeNonNegative rewrites it.
  void NormalizeNumberCell(ROWCOL nRow, ROWCOL nCol);
  // Rows copied onto the clipboard that this grid lists already (by the
  // copied "Profile" and "Measurement") leave it and the rows to paste.
  void DropListedClipboardRows(CDWordArray& aRows, int nProfileId, int nNameId);

 protected:
  COptimizerGridView(const char* pszGridName, const char* pszTitle, const CString& strInstructions);

  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // Rebuilds the profile choices and gives them to every data row; grids
  // without a profile column keep the base behaviour.
  virtual void ApplyProfileChoices() {}
  // Every column of the rows editable but the read-only ids'.
  void StyleEditableRows(ROWCOL nFirstRow, ROWCOL nLastRow);
  // The rows' cells read-only, all of them for a past run.
  void StyleFilledRow(ROWCOL nRow);

  afx_msg void OnDestroy();

  CString m_strBaseTitle;
  CString m_strLatestInstructions;

  DECLARE_MESSAGE_MAP()
};
