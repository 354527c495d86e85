#pragma once
// The "Results" tab of the parametric plotter window: one row per sweep run
// and one column per parameter and per measurement or trace that is on,
// each run row holding the run's parameter values and measured values.
// Row 0 heads the columns with the items' full names; row 1 holds check
// boxes that lock columns as the leading keys of every sort. A double-click
// sorts the runs by a column, and a double-click on a trace cell shows the
// runs with that row's parameter values in the waveform viewer. The table
// fills again after every reported run and prints as "Sweep Results".

#include <vector>

#include "core/print/QXPrintForwarder.h"
#include "platform/grid/GXGridView.h"
#include "platform/mfc/Font.h"
#include "pplot/ResultsSortKeys.h"

class CCorvantManager;
class CDumpContext;
class CQXPPlotData;
class CQXPPlotMeasurementData;
class CQXPPlotParameterData;

class CPPlotResultsView : public CGXGridView {
  DECLARE_DYNCREATE(CPPlotResultsView)

 public:
  // Fill the table (posted to itself; sent by the view to the tab window to
  // bring the Results tab to the front).
  static constexpr UINT kLoadResultsMessage = WM_USER + 1;
  // The tab window tells the view of a newly selected tab.
  static constexpr UINT kTabSelectedMessage = WM_USER + 1000;
  static constexpr ROWCOL kLockRow = 1;
  static constexpr ROWCOL kFirstRunRow = 2;
  static constexpr DWORD kHelpId = 508;
  static constexpr const char* kTitle = "Results";
  static constexpr const char* kPrintTitle = "Sweep Results";
  static constexpr const char* kLockTip = "Click to enable/disable the locking of column while sorting";
  static constexpr const char* kTraceTip = "Trace";

  CPPlotResultsView();

  // Set by the tab window when it creates its views.
  void SetManager(CCorvantManager* pManager) { m_pManager = pManager; }
  void SetTabWnd(CWnd* pTabWnd) { m_pTabWnd = pTabWnd; }

  // Headers, lock row and cell styles from the plotter data.
  void BuildColumns();
  // The lock row and the run values.
  void FillValues();
  // The same layout with empty run cells.
  void ClearValueCells();
  // Pulls the plotter data and fills the table; 1 when it filled.
  LRESULT LoadResults();
  // Builds the table again and sorts it by the locked columns.
  void ResortLocked();

  CQXPPlotParameterData* FindParameterByName(const CString& fullName);
  CQXPPlotMeasurementData* FindMeasurementByName(const CString& fullName);
  void UpdateLockList(bool add, const CString& name) { m_sortKeys.UpdateLockList(add, name); }
  // Drops the names that no longer name a parameter or measurement that is on.
  void PruneLockList();
  const corvant::pplot::ResultsSortKeys& GetSortKeys() const { return m_sortKeys; }

  // The number of item columns and of run rows of the last build.
  int GetItemColumnCount() const { return m_nColumns; }
  int GetRunRowCount() const { return m_nRuns; }
  int GetParameterColumnCount() const { return m_nParameterColumns; }

  // The headers and the run rows as text, for the batch output.
  void DumpText(CDumpContext* pDC);

  // The print view's steps for the results section.
  void PrintPrepareDC(CDC* pDC, CPrintInfo* pInfo);
  void PrintBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  void PrintPage(CDC* pDC, CPrintInfo* pInfo);
  void PrintEndPrinting(CDC* pDC, CPrintInfo* pInfo);

  BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  void OnPrintHeaderAndFooter(CDC* pDC, CPrintInfo* pInfo) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnLoadResults(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFilePrint();
  afx_msg void OnFilePrintPreview();

 private:
  CCorvantManager* Manager() const;
  CQXPPlotData* Data() const;
  // The item column of a header text (case-insensitive); 0 when none.
  ROWCOL ColumnOfName(const CString& name);
  void RemoveItemColumns();
  // The records' sort locks and the lock list agree again: a record locked
  // in the profile joins the list, and a listed item keeps its lock when
  // the records are read again from the server.
  void SyncLocks(CQXPPlotData& data);
  void SortRuns(CGXSortInfoArray& keys);
  // A double-click on a trace cell: the runs of the row's parameter values.
  void ShowTraceOfRow(ROWCOL nRow, const CString& header);
  // The run cells of a column: empty, or the trace check boxes.
  void StyleRunCells(ROWCOL nCol, bool bTrace, bool bLastParameter);
  // The largest size among the values of the column, by which its cells
  // tell a value's rounding from the value (RunValueCell.h); 0 for none.
  double ColumnLargest(ROWCOL nCol) const;
  // The grid below the heading's strip, which is as high as the heading's
  // font needs, and never lower than the column headers' row.
  void PlaceGrid(int cx, int cy);

  CCorvantManager* m_pManager = nullptr;
  CWnd* m_pTabWnd = nullptr;
  int m_nColumns = 0;
  int m_nParameterColumns = 0;
  int m_nRuns = 0;
  int m_nFirstLockedColumn = -1;
  // ColumnLargest of each item column as its values were filled in.
  std::vector<double> m_columnLargest;
  corvant::pplot::ResultsSortKeys m_sortKeys;
  int m_nTitleMargin = 0;
  int m_nTitleInset = 0;
  CFont m_headingFont;
  CQXPrintForwarder m_printForwarder;

  DECLARE_MESSAGE_MAP()
};
