#pragma once
// The grid: rows and columns of styled cells with a current cell, a
// selection, undo and redo, sorting, the clipboard and printing, and the
// hooks (virtual operations) through which the program's views take part.
//
// The core draws on any device context and takes mouse and key input as
// plain calls (DoLButtonDown, ProcessKeys...), so it works without a window;
// a host window (CGXGridView, CGXGridWnd) feeds it its messages and shows it.
//
// Rows are numbered from 0, the column-header row; rows 1 to GetHeaderRows()
// are further header rows and data begin after them. Columns likewise.
// Everything happens on the thread that owns the grid.

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/grid/GXControl.h"
#include "platform/grid/GXGridParam.h"
#include "platform/grid/GXSortInfo.h"
#include "platform/grid/GXToolTip.h"
#include "platform/grid/GridGeometry.h"

class CWnd;
class CGXCommand;
class CGXPluginComponent;
class CPrintInfo;
class QTimer;

namespace corvant::grid {
class CellEditorHost;
class CompositeCommand;
}

// Directions of MoveCurrentCell.
enum GXDirectionType {
  GX_UP, GX_DOWN, GX_LEFT, GX_RIGHT, GX_TOP, GX_BOTTOM, GX_MOSTLEFT, GX_MOSTRIGHT, GX_PGUP, GX_PGDOWN
};

class CGXGridCore {
 public:
  CGXGridCore();
  virtual ~CGXGridCore();
  CGXGridCore(const CGXGridCore&) = delete;
  CGXGridCore& operator=(const CGXGridCore&) = delete;

  // ---- Set-up -------------------------------------------------------------
  // The parameter object: null until the grid is initialised.
  CGXGridParam* GetParam() const { return m_pParam; }
  // Shares or hands over a parameter object (bMustDelete: the grid deletes it).
  void SetParam(CGXGridParam* pParam, BOOL bMustDelete = TRUE);
  // Creates the parameter object when there is none and registers the
  // library's controls; the host calls it from its initial update.
  virtual void OnGridInitialUpdate();
  // The window that shows the grid; null while the grid has none.
  void SetGridWnd(CWnd* pWnd) { m_pGridWnd = pWnd; }
  CWnd* GridWnd() const { return m_pGridWnd; }
  void SetEditorHost(corvant::grid::CellEditorHost* pHost) { m_pEditorHost = pHost; }
  corvant::grid::CellEditorHost* GetEditorHost() const { return m_pEditorHost; }

  // ---- Rows and columns ---------------------------------------------------
  virtual ROWCOL GetRowCount();
  virtual ROWCOL GetColCount();
  virtual BOOL SetRowCount(ROWCOL nRows, UINT flags = GX_UPDATENOW);
  virtual BOOL SetColCount(ROWCOL nCols, UINT flags = GX_UPDATENOW);
  ROWCOL GetHeaderRows() const;
  ROWCOL GetHeaderCols() const;
  ROWCOL GetFrozenRows() const;
  ROWCOL GetFrozenCols() const;
  // Rows 1..nFrozenRows do not scroll; rows 1..nHeaderRows of them are headers.
  BOOL SetFrozenRows(ROWCOL nFrozenRows, ROWCOL nHeaderRows = 0, UINT flags = GX_UPDATENOW);
  BOOL SetFrozenCols(ROWCOL nFrozenCols, ROWCOL nHeaderCols = 0, UINT flags = GX_UPDATENOW);

  virtual BOOL InsertRows(ROWCOL nRow, ROWCOL nCount, UINT flags = GX_UPDATENOW);
  virtual BOOL InsertCols(ROWCOL nCol, ROWCOL nCount, UINT flags = GX_UPDATENOW);
  virtual BOOL RemoveRows(ROWCOL nFromRow, ROWCOL nToRow, UINT flags = GX_UPDATENOW);
  virtual BOOL RemoveCols(ROWCOL nFromCol, ROWCOL nToCol, UINT flags = GX_UPDATENOW);
  // Moves rows (columns) nFrom..nTo so that they begin at nDest.
  virtual BOOL MoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow, UINT flags = GX_UPDATENOW);
  virtual BOOL MoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol, UINT flags = GX_UPDATENOW);
  // The stores behind the moves: overrides follow the grid's data with data
  // of their own (call the base first and act when it succeeds).
  virtual BOOL StoreMoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow, BOOL bProcessed = FALSE);
  virtual BOOL StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol, BOOL bProcessed = FALSE);
  // Reorders the rows (columns) of a range: position i (from the range's
  // first row) takes what was at awIndex[i].
  virtual BOOL StoreMoveDataRows(const CGXRange& sortRange, const CRowColArray& awRowIndex);
  virtual BOOL StoreMoveDataCols(const CGXRange& sortRange, const CRowColArray& awColIndex);

  // ---- Styles and values ----------------------------------------------------
  // The stored style of a cell (nType 0), or with nType -1 the row style
  // (column 0), the column style (row 0) or the table style (both 0).
  virtual BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt = gxCopy, int nType = 0);
  virtual BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt = gxOverride,
                                int nType = 0);
  // A cells range changes cell styles; a rows, columns or table range changes
  // the row, column or table styles. Read-only cells refuse changes while
  // the read-only lock is on (see CGXGridParam::SetLockReadOnly); FALSE when
  // nothing could be changed or the grid has no parameter object yet.
  BOOL SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType mt = gxOverride,
                     UINT flags = GX_UPDATENOW);
  BOOL SetValueRange(const CGXRange& range, const char* pszValue, GXModifyType mt = gxOverride,
                     UINT flags = GX_UPDATENOW);
  BOOL SetValueRange(const CGXRange& range, double value, GXModifyType mt = gxOverride, UINT flags = GX_UPDATENOW);
  BOOL SetValueRange(const CGXRange& range, long value, GXModifyType mt = gxOverride, UINT flags = GX_UPDATENOW);
  // The cell's own value (not inherited); empty when it has none.
  virtual const CString& GetValueRowCol(ROWCOL nRow, ROWCOL nCol);
  // The full style of a cell: its own, its row's, its column's, the table's,
  // the base styles (header styles for header cells) and the standard style.
  void ComposeStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, BOOL bApplyStandard = TRUE);
  // The composed style, kept until the next change of the grid.
  const CGXStyle& LookupStyleRowCol(ROWCOL nRow, ROWCOL nCol);
  CGXStyle* CreateStyle() { return new CGXStyle; }
  void RecycleStyle(CGXStyle* pStyle) { delete pStyle; }
  // Whether the composed style of a cell is read-only, without composing it.
  BOOL IsReadOnlyStyleRowCol(ROWCOL nRow, ROWCOL nCol);
  // The base styles; a reference handed out counts as a change of the grid.
  CGXStyle& StandardStyle();
  CGXStyle& RowHeaderStyle();
  CGXStyle& ColHeaderStyle();
  CGXStylesMap* GetStylesMap() const;

  // ---- Rows written a slice at a time -----------------------------------------
  // Rows nFirstRow..nLastRow are written by write(from, to) a slice at a
  // time between the window's events, so that a grid of many rows keeps
  // answering while it fills; the first slice is written at once, and a grid
  // without a window writes them all at once. A row is written before
  // anything reads or changes it (see CGXData::DeferRows). These writes are
  // the grid's own: never undone, never refused as read-only.
  void WriteRowsInSlices(ROWCOL nFirstRow, ROWCOL nLastRow, std::function<void(ROWCOL from, ROWCOL to)> write);
  // Whether rows wait for their slice.
  BOOL HasRowsToWrite() const;
  // How long one slice may take (30 ms unless set); each writes some rows.
  void SetRowSliceTime(std::chrono::milliseconds time);
  // Forgets the rows that wait: they are written anew, or their writer goes.
  void DropRowsToWrite();

  // ---- Covered cells --------------------------------------------------------
  // Covers nRow..nToRow, nCol..nToCol so that they show as one cell; a
  // single cell removes the covering that starts at it.
  BOOL SetCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol, UINT flags = GX_UPDATENOW);
  // The covering range that holds the cell, or null.
  virtual CGXRange* GetCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, CGXRange& range);

  // ---- Sizes and hidden rows and columns -------------------------------------
  // In pixels; 0 for hidden rows and columns.
  virtual int GetRowHeight(ROWCOL nRow);
  virtual int GetColWidth(ROWCOL nCol);
  BOOL SetRowHeight(ROWCOL nFromRow, ROWCOL nToRow, int nHeight, UINT flags = GX_UPDATENOW);
  BOOL SetColWidth(ROWCOL nFromCol, ROWCOL nToCol, int nWidth, UINT flags = GX_UPDATENOW);
  int GetDefaultRowHeight() const;
  int GetDefaultColWidth() const;
  void SetDefaultRowHeight(int nHeight);
  void SetDefaultColWidth(int nWidth);
  BOOL HideRows(ROWCOL nFromRow, ROWCOL nToRow, BOOL bHide = TRUE, UINT flags = GX_UPDATENOW);
  BOOL HideCols(ROWCOL nFromCol, ROWCOL nToCol, BOOL bHide = TRUE, UINT flags = GX_UPDATENOW);
  virtual BOOL IsRowHidden(ROWCOL nRow);
  virtual BOOL IsColHidden(ROWCOL nCol);
  // Whether the user may drag the width (height) of a column (row). The
  // library refuses hidden ones and those of a grid without tracking.
  virtual BOOL OnTrackColWidth(ROWCOL nCol);
  virtual BOOL OnTrackRowHeight(ROWCOL nRow);
  // After widths changed: redraws.
  virtual void UpdateChangedColWidths(ROWCOL nFromCol, ROWCOL nToCol, UINT flags = GX_UPDATENOW);
  // The user's drag of a column border ends at nWidth: asks OnTrackColWidth,
  // then sets the width (undoable) and reports it. FALSE when refused.
  BOOL TrackColWidth(ROWCOL nCol, int nWidth);
  // The columns of the range take the width their cells' texts need, as
  // drawn in each cell's font (headers included), at most
  // kMostFittedColWidth; with bCanShrink FALSE a column only grows. Hidden
  // columns stay hidden. TRUE when a width changed.
  BOOL ResizeColWidthsToFit(const CGXRange& range, BOOL bCanShrink = TRUE, UINT flags = GX_UPDATENOW);
  static constexpr int kMostFittedColWidth = 640;
  // The width the cell needs to show the text whole, in the cell's font and
  // inside its control's borders (a drop-down list's arrow included).
  int FittedColWidth(ROWCOL nRow, ROWCOL nCol, const CString& text);

  // ---- Geometry ---------------------------------------------------------------
  // The rectangle the grid draws in, in window coordinates; the host's
  // client area unless set.
  CRect GetGridRect();
  void SetGridRect(BOOL bSet, LPCRECT pRect = nullptr);
  ROWCOL GetTopRow() const { return m_nTopRow; }
  ROWCOL GetLeftCol() const { return m_nLeftCol; }
  BOOL SetTopRow(ROWCOL nRow, UINT flags = GX_UPDATENOW);
  BOOL SetLeftCol(ROWCOL nCol, UINT flags = GX_UPDATENOW);
  BOOL ScrollCellInView(ROWCOL nRow, ROWCOL nCol, UINT flags = GX_UPDATENOW);
  // The grid's window got its size: a cell asked to be scrolled in view
  // before the grid had an area is scrolled in view now.
  void OnGridSized();
  // Rows (columns) along the grid rectangle, as the drawing lays them out.
  corvant::grid::Axis RowAxis();
  corvant::grid::Axis ColAxis();
  // Index of a row (column) among those shown, GX_INVALID when not shown.
  ROWCOL GetClientRow(ROWCOL nRow);
  ROWCOL GetClientCol(ROWCOL nCol);
  ROWCOL GetRow(ROWCOL nClientRow);
  ROWCOL GetCol(ROWCOL nClientCol);
  int CalcSumOfClientRowHeights(ROWCOL nFromClientRow, ROWCOL nToClientRow);
  int CalcSumOfClientColWidths(ROWCOL nFromClientCol, ROWCOL nToClientCol);
  // The widths of the columns from..to, shown or scrolled away (hidden ones
  // count nothing): what the grid rectangle needs to show them all.
  int CalcSumOfColWidths(ROWCOL nFromCol, ROWCOL nToCol);
  // The last row shown, entirely or cut by the edge.
  ROWCOL GetLastVisibleRow();
  // A cell's rectangle (a covered cell's whole range); empty when not shown.
  CRect CalcRectFromRowCol(ROWCOL nRow, ROWCOL nCol);
  // What lies under a point: GX_CELLHIT, GX_HEADERHIT, GX_VERTLINE (a
  // column's right border), GX_HORZLINE (a row's bottom border) or GX_NOHIT.
  // The row and column are those of the cell hit (the top-left cell of a
  // covering).
  int HitTest(CPoint pt, ROWCOL* pRow, ROWCOL* pCol, CRect* pRectHit = nullptr);
  // Scroll bars: the range of the top row and of the left column.
  ROWCOL GetScrollRowRange();
  ROWCOL GetScrollColRange();
  // WM_VSCROLL / WM_HSCROLL: SB_LINEUP... with the thumb position for SB_THUMBTRACK.
  void OnGridVScroll(UINT nSBCode, UINT nPos);
  void OnGridHScroll(UINT nSBCode, UINT nPos);

  // ---- Current cell -------------------------------------------------------
  BOOL GetCurrentCell(ROWCOL* pRow, ROWCOL* pCol);
  BOOL GetCurrentCell(ROWCOL& nRow, ROWCOL& nCol) { return GetCurrentCell(&nRow, &nCol); }
  // Moves the current cell (to the top-left cell of a covering): ends the
  // editing of the old cell (which may refuse), asks CanSelectCurrentCell
  // and OnLeftCell, binds the cell's control and reports OnMovedCurrentCell.
  BOOL SetCurrentCell(ROWCOL nRow, ROWCOL nCol, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW);
  // With GX_INVALID for the row or the column, any row or column counts.
  BOOL IsCurrentCell(ROWCOL nRow = GX_INVALID, ROWCOL nCol = GX_INVALID);
  // No current cell any more; pending edits are stored first unless told not to.
  void ResetCurrentCell(BOOL bStoreChanges = TRUE);
  BOOL MoveCurrentCell(GXDirectionType direction, UINT nCell = 1);
  virtual BOOL CanSelectCurrentCell(BOOL bSelect, ROWCOL dwSelectRow, ROWCOL dwSelectCol, ROWCOL dwOldRow,
                                    ROWCOL dwOldCol);
  virtual BOOL OnLeftCell(ROWCOL nRow, ROWCOL nCol, ROWCOL nNewRow, ROWCOL nNewCol);
  virtual void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol);

  // ---- Controls ----------------------------------------------------------------
  // The grid owns registered controls; registering under an id that has one
  // replaces (and deletes) it.
  void RegisterControl(WORD nID, CGXControl* pControl);
  CGXControl* GetRegisteredControl(WORD nID) const;
  // The control of a cell: the one registered under its style's control id,
  // else the edit control.
  CGXControl* GetControl(ROWCOL nRow, ROWCOL nCol);
  CGXControl* GetCurrentCellControl();

  // ---- Editing -------------------------------------------------------------
  // Starts editing the current cell (when OnStartEditing allows), optionally
  // replacing its text with the typed characters.
  BOOL StartEditing(const char* pszTyped = nullptr);
  BOOL IsActiveCurrentCell();
  // Ends the editing of the current cell: with bSaveAndValidate a modified
  // cell is validated (OnValidateCell, the control's OnValidate), stored
  // and reported (OnEndEditing). A refused text (its message closed by
  // then) is dropped as Escape drops it, the cell's editor closed over its
  // own text, so that no later click or key edits on in the refused text;
  // FALSE then, and the current cell stays. Without bSaveAndValidate the
  // edit is dropped. While the edit is being judged (the message of a
  // refusal is up, and the grid lost the keyboard to it), it is not judged
  // again: FALSE.
  BOOL TransferCurrentCell(BOOL bSaveAndValidate = TRUE, UINT flags = GX_UPDATENOW, BOOL bCanHideCurrentCell = TRUE);
  // Through the cell's control, with undo; FALSE for read-only cells.
  BOOL SetControlTextRowCol(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT flags = GX_UPDATENOW);
  virtual BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol);
  virtual BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol);
  virtual void OnModifyCell(ROWCOL nRow, ROWCOL nCol);
  virtual BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol);
  virtual void OnCanceledEditing(ROWCOL nRow, ROWCOL nCol);
  // The Delete key on the current cell: TRUE (the cell's control accepts the
  // deletion) lets the grid clear the selected cells.
  virtual BOOL OnDeleteCell(ROWCOL nRow, ROWCOL nCol);

  // ---- Selection -----------------------------------------------------------
  BOOL SelectRange(const CGXRange& range, BOOL bSelect = TRUE, BOOL bUpdate = TRUE);
  void ClearSelection(BOOL bUpdate = TRUE);
  // The selected rows as merged runs; bRangeRowsOnly counts only whole rows;
  // with bCanUseCurrentCell the current cell's row stands in when no row is
  // selected. Returns the run count.
  ROWCOL GetSelectedRows(CRowColArray& awRowStart, CRowColArray& awRowEnd, BOOL bRangeRowsOnly = FALSE,
                         BOOL bCanUseCurrentCell = TRUE);
  ROWCOL GetSelectedCols(CRowColArray& awColStart, CRowColArray& awColEnd, BOOL bRangeColsOnly = FALSE,
                         BOOL bCanUseCurrentCell = TRUE);
  // The same, each row listed once, ascending.
  std::vector<ROWCOL> GetSelectedRowList(BOOL bRangeRowsOnly = FALSE, BOOL bCanUseCurrentCell = TRUE);
  // The selection, or the current cell when nothing is selected (and asked).
  BOOL CopyRangeList(CGXRangeList& list, BOOL bCanUseCurrentCell);
  // Whether a cell is drawn as selected.
  virtual BOOL GetInvertStateRowCol(ROWCOL nRow, ROWCOL nCol, const CGXRangeList* pSelList);
  virtual void OnChangedSelection(const CGXRange* pChangedRect, BOOL bIsDragging, BOOL bKey);

  // ---- Switches (each returns the previous state) ------------------------------
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  BOOL IsReadOnly() const;
  BOOL LockUpdate(BOOL bLock = TRUE);
  BOOL IsLockUpdate() const { return m_bLockUpdate; }

  // ---- Undo ------------------------------------------------------------------
  BOOL Undo();
  BOOL Redo();
  BOOL CanUndo() const;
  BOOL CanRedo() const;
  // Commands recorded between Begin and Commit become one command; Rollback
  // undoes them.
  void BeginTrans(UINT nNameId);
  void CommitTrans();
  void Rollback();
  // After a command was undone or redone, with the cell it concerned.
  virtual void OnCellUndone(ROWCOL nRow, ROWCOL nCol, BOOL bSetEdit);
  // Records a command (taking it) unless undo is off; a new command empties the redo list.
  void AddCommand(std::unique_ptr<CGXCommand> pCmd);
  // Keep coverings, selection, current cell and scrolling on the same cells
  // after rows (columns) came or went; the grid's commands call them too.
  void OnRowsInserted(ROWCOL nAt, ROWCOL nCount);
  void OnRowsRemoved(ROWCOL nFrom, ROWCOL nTo);
  void OnColsInserted(ROWCOL nAt, ROWCOL nCount);
  void OnColsRemoved(ROWCOL nFrom, ROWCOL nTo);

  // ---- Sorting -------------------------------------------------------------
  // Sorts the rows of the range (a table range: the rows after the headers)
  // by the keys, stably, as one undoable command.
  virtual void SortRows(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags = GX_UPDATENOW);
  virtual void SortCols(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags = GX_UPDATENOW);
  // The key of a cell for sorting; the style holds the cell's value.
  virtual void GetSortKey(ROWCOL nRow, ROWCOL nCol, const CGXSortInfo& sortInfo, const CGXStyle& style,
                          CString& sKey);

  // ---- Clipboard ---------------------------------------------------------------
  virtual BOOL CanCopy();
  virtual BOOL Copy();
  virtual BOOL CanCut();
  virtual BOOL Cut();
  virtual BOOL CanPaste();
  virtual BOOL Paste();
  virtual BOOL CanClear();
  // Empties the values (bStyleOrValue FALSE) or the styles of the selected
  // cells (the current cell when nothing is selected), as one command.
  virtual BOOL Clear(BOOL bStyleOrValue = FALSE);
  // The text of a block of cells as the clipboard gets it.
  CString CopyTextFromRange(const CGXRange& range);
  // Pastes clipboard-formatted text with its top-left cell at (nRow, nCol):
  // cells beyond the grid and read-only cells are left out. TRUE when any
  // cell changed.
  BOOL PasteTextAt(const CString& text, ROWCOL nRow, ROWCOL nCol);

  // ---- Mouse -------------------------------------------------------------------
  virtual BOOL DoLButtonDown(UINT flags, CPoint point);
  virtual BOOL DoLButtonUp(UINT flags, CPoint point);
  virtual BOOL DoLButtonDblClk(UINT flags, CPoint point);
  virtual BOOL DoRButtonDown(UINT flags, CPoint point);
  virtual BOOL DoRButtonUp(UINT flags, CPoint point);
  virtual BOOL DoRButtonDblClk(UINT flags, CPoint point);
  virtual BOOL DoMouseMove(UINT flags, CPoint point);
  // The pointer left the grid window, or the window was hidden or went
  // inactive: the plug-ins' cell tips and the tooltip go.
  void OnGridMouseLeave();
  // Each phase of a left-button drag over cells (GX_HITSTART, GX_HITMOVE,
  // GX_HITEND); FALSE refuses the move.
  virtual BOOL OnLButtonHitRowCol(ROWCOL nHitRow, ROWCOL nHitCol, ROWCOL nDragRow, ROWCOL nDragCol, CPoint point,
                                  UINT flags, WORD nHitState);
  virtual BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
  virtual BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
  // The library sorts by a column on a double-click on its header (when
  // enabled) and reports that it handled it.
  virtual BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
  virtual BOOL OnRButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
  // A button of a cell (a check box, a browse button) was clicked.
  virtual BOOL OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol);
  // Dragging selected columns (rows) by their header: start, each move over
  // a target, and the drop. FALSE refuses.
  virtual BOOL OnSelDragStart(ROWCOL nRow, ROWCOL nCol);
  virtual BOOL OnSelDragMove(ROWCOL nFirstRow, ROWCOL nFirstCol, ROWCOL nDragRow, ROWCOL nDragCol);
  virtual BOOL OnSelDragDrop(ROWCOL nFirstRow, ROWCOL nFirstCol, ROWCOL nDropRow, ROWCOL nDropCol);

  // ---- Keys ------------------------------------------------------------------
  // A key message of the grid window (WM_KEYDOWN, WM_KEYUP, WM_CHAR): the
  // active cell control first, then OnGridKeyDown / OnGridChar.
  virtual BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0);
  // The library's keys: arrows, pages, Home/End, Tab, Enter, F2, Delete.
  virtual BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual BOOL OnGridKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual BOOL OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnActivateGrid(BOOL bActivate);

  // ---- Drawing -------------------------------------------------------------
  // Draws the rows and columns shown in the grid rectangle.
  virtual void OnGridDraw(CDC* pDC);
  // Marks a selected cell.
  virtual void DrawInvertCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, CRect rectItem);
  void Redraw(UINT flags = GX_UPDATENOW);
  void RedrawRowCol(const CGXRange& range, UINT flags = GX_UPDATENOW);
  BOOL IsPrinting() const { return m_bPrinting; }
  void SetPrinting(BOOL bPrint) { m_bPrinting = bPrint; }

  // ---- Printing -----------------------------------------------------------------
  // The printing steps a host calls in this order: prepare the context (its
  // logical units become screen pixels), begin (pages laid out inside the
  // margins: a grid wider than the paper is printed smaller, down to
  // kLeastPrintScale, so that a row stands whole beside its names; one
  // still too wide is broken into column pages that each repeat the key
  // columns, smaller still where the key columns and the widest other column
  // would not fit a page together; the rows are broken into pages; rows
  // that take one page in part share it with the next column pages, a band
  // each below the other; the last page is the row pages times the pages of
  // bands), one print per page (header and footer first, then the page's
  // cells with the headers repeated), end.
  virtual void OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  virtual void OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnGridPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnGridEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  // Draws the page's header and footer; the library's draws none.
  virtual void OnPrintHeaderAndFooter(CDC* pDC, CPrintInfo* pInfo);
  // The pages laid out by OnGridBeginPrinting: first and last row (column) of each.
  const std::vector<std::pair<ROWCOL, ROWCOL>>& GetPrintRowPages() const { return m_printRowPages; }
  const std::vector<std::pair<ROWCOL, ROWCOL>>& GetPrintColPages() const { return m_printColPages; }
  // The size the cells print at, against the screen's (at most 1).
  double GetPrintScale() const { return m_dPrintScale; }
  // The column pages one printed page holds, a band each.
  int GetPrintBands() const { return m_nPrintBands; }
  static constexpr double kLeastPrintScale = 0.6;
  // The room between two bands on a page, in screen pixels.
  static constexpr int kPrintBandGap = 12;
  // The columns after the headers that name a row (say, a part's name):
  // every column page repeats them. The frozen columns unless set.
  void SetPrintKeyCols(ROWCOL nCols) { m_nPrintKeyCols = nCols; }
  ROWCOL GetPrintKeyCols();

  // ---- Plug-ins ------------------------------------------------------------------
  // The grid keeps plug-ins in order and offers them its mouse moves and the
  // pointer's leaving; the caller keeps ownership.
  void AddPlugin(CGXPluginComponent* pPlugin);
  void RemovePlugin(CGXPluginComponent* pPlugin);
  const std::vector<CGXPluginComponent*>& Plugins() const { return m_plugins; }
  void EnableCellTips(BOOL bEnable = TRUE, UINT nDelay = 500);
  // The grid window's tooltip, made by OnGridInitialUpdate.
  CGXToolTip* GetTooltip() const { return m_pTooltip.get(); }
  BOOL IsCellTipsEnabled() const { return m_bCellTips; }
  UINT GetCellTipDelay() const { return m_nCellTipDelay; }

 protected:
  // The part of the host window's client area that the grid may use; a host
  // with scroll bars leaves them out.
  virtual CRect GetGridClientArea();
  // The control that serves a control id: the one registered under it, else
  // the edit control.
  CGXControl* ControlFor(WORD nID) const;
  // Invalidates the host window (nothing while drawing is locked).
  void InvalidateGrid(UINT flags);
  // Runs a change as its command, records the inverse and redraws; FALSE
  // when the change could not run.
  BOOL RunCommand(CGXCommand&& command, UINT flags);
  // Runs the most recent command of one list and files its inverse in the other.
  BOOL RunCommandFrom(std::deque<std::unique_ptr<CGXCommand>>& from, std::deque<std::unique_ptr<CGXCommand>>& to);
  // After an undo: no current cell, selection or scrolling beyond the grid.
  void ClampToGrid();
  // The current cell's cell moved with its row or column: the control follows.
  void MoveCurrentCellBinding(ROWCOL nRow, ROWCOL nCol);
  // Drops the control's edit of the cell as Escape does: reported
  // (OnCanceledEditing), its text forgotten and its editor closed.
  void DropEdit(CGXControl& control, ROWCOL nRow, ROWCOL nCol);
  // A base style handed out for changing: counts as a change of the grid.
  CGXStyle* BaseStyleForChange(WORD CGXStylesMap::*which);
  // The cell's editing would change a read-only cell.
  BOOL RefusesChange(ROWCOL nRow, ROWCOL nCol);
  // Applies the style to the expanded cells of range, with undo.
  BOOL ApplyCellStyles(const CGXRange& cells, const CGXStyle& style, GXModifyType mt, UINT nUndoName);
  // Applies a layer style (rows, columns, table), with undo.
  BOOL ApplyLayerStyles(const CGXRange& range, const CGXStyle& style, GXModifyType mt);
  // Applies an order permutation to rows (columns) first.., with undo.
  void ApplyRowOrder(const CGXRange& range, const CRowColArray& order, UINT nUndoName);
  void ApplyColOrder(const CGXRange& range, const CRowColArray& order, UINT nUndoName);
  // The runs of keys for sorting rows (columns) of a range.
  std::vector<ROWCOL> SortedOrder(ROWCOL nFirst, ROWCOL nLast, const CGXSortInfoArray& sortInfo, BOOL bRows);
  // Draws the cells where the rows and columns lie, each covering once.
  void DrawSpans(CDC* pDC, const std::vector<corvant::grid::Span>& rows, const std::vector<corvant::grid::Span>& cols);
  // Draws one cell (or covering) with its control, borders and selection.
  void DrawCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CRect& rect);
  // The selection of the list-box mode: the current cell's row.
  void SelectListBoxRow(ROWCOL nRow, BOOL bExtend, BOOL bToggle);
  BOOL IsListBoxMode() const;
  // Mouse and key helpers.
  // The cell under a point, borders ignored (the top-left cell of a covering).
  int CellAt(CPoint pt, ROWCOL& nRow, ROWCOL& nCol);
  void BeginSelectionDrag(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point);
  // Whole-row mode: the row's header becomes current and the row selected,
  // unlike a row the keys only show whole from a current cell in it.
  void PickRowByHeader(ROWCOL nRow, BOOL bExtend, BOOL bToggle);
  // A right click in a data row: the row becomes current unless it is
  // current already or the clicked cell is selected.
  void MakeRowCurrentForMenu(ROWCOL nRow, ROWCOL nCol);
  // The drag reached the cell under point.
  void ContinueDrag(ROWCOL nRow, ROWCOL nCol, CPoint point, UINT flags);
  // Moves the current cell by a key, in a direction or to a cell, extending
  // the selection with Shift (in list-box mode, selecting the new row).
  BOOL MoveByKey(GXDirectionType direction, BOOL bShift);
  BOOL MoveByKeyTo(ROWCOL nRow, ROWCOL nCol, BOOL bShift);

  // What every key move does around the move itself.
  BOOL KeyMove(BOOL bShift, const std::function<BOOL()>& move);

  enum class DragKind { None, Select, ColWidth, RowHeight, MoveCols, Control };
  struct DragState {
    DragKind kind = DragKind::None;
    ROWCOL startRow = 0;
    ROWCOL startCol = 0;
    ROWCOL lastRow = 0;
    ROWCOL lastCol = 0;
    CPoint startPoint;
    int startSize = 0;
    BOOL moved = FALSE;
  };

  CGXGridParam* m_pParam = nullptr;
  BOOL m_bOwnParam = FALSE;
  CWnd* m_pGridWnd = nullptr;
  corvant::grid::CellEditorHost* m_pEditorHost = nullptr;
  std::map<WORD, std::unique_ptr<CGXControl>> m_controls;
  CRect m_rectGrid;
  BOOL m_bGridRectSet = FALSE;
  ROWCOL m_nTopRow = 1;
  ROWCOL m_nLeftCol = 1;
  // The cell asked to be scrolled in view while the grid had no area.
  std::optional<std::pair<ROWCOL, ROWCOL>> m_scrollDue;
  ROWCOL m_nCurrentRow = 0;
  ROWCOL m_nCurrentCol = 0;
  BOOL m_bHasCurrentCell = FALSE;
  // The current cell's edit is being judged (OnValidateCell and the control's).
  bool m_bValidatingCell = false;
  ROWCOL m_nAnchorRow = 0;  // where shift-selection extends from
  ROWCOL m_nAnchorCol = 0;
  BOOL m_bLockUpdate = FALSE;
  BOOL m_bPrinting = FALSE;
  BOOL m_bCellTips = FALSE;
  UINT m_nCellTipDelay = 500;
  DragState m_drag;
  BOOL m_bClickOnCurrent = FALSE;  // the button went down on the current cell
  ROWCOL m_nDblClkSortCol = GX_INVALID;  // the header double-clicked last, for toggling the order
  CGXSortInfo::SortOrder m_dblClkSortOrder = CGXSortInfo::ascending;
  std::vector<CGXPluginComponent*> m_plugins;
  std::unique_ptr<CGXToolTip> m_pTooltip;
  std::vector<std::unique_ptr<corvant::grid::CompositeCommand>> m_transactions;
  // LookupStyleRowCol's cache.
  struct LookupCache {
    ROWCOL row = GX_INVALID;
    ROWCOL col = GX_INVALID;
    std::uint64_t changes = ~0ull;
    CGXStyle style;
  };
  LookupCache m_lookup;
  // The style DrawCell composes each cell into, kept so that its texts'
  // buffers serve the next cell.
  CGXStyle m_drawStyle;
  std::uint64_t m_nStyleChanges = 0;  // changes of the base styles
  std::vector<std::pair<ROWCOL, ROWCOL>> m_printRowPages;
  std::vector<std::pair<ROWCOL, ROWCOL>> m_printColPages;
  double m_dPrintScale = 1.0;
  int m_nPrintBands = 1;
  // The printed pages of one row page: the column pages, a band per page
  // or several.
  std::size_t PrintBandPages() const;
  std::optional<ROWCOL> m_nPrintKeyCols;
  // Writes the next slice of the rows that wait, and asks for another turn
  // while some remain.
  void WriteNextSlice();
  std::unique_ptr<QTimer> m_pSliceTimer;
  // Well under what a user notices as a stall.
  std::chrono::milliseconds m_rowSliceTime{30};
};
