#pragma once
// The framework's grid view, on which every grid of the program stands. It
// adds to the grid library's view:
// - a row model: the column titles in row 0, data rows 1 to
//   m_nDataRowCount, an optional instructions row right below them that
//   invites the user to add rows, and shaded read-only spare rows below that;
// - uniform styles for editable, read-only and status cells;
// - a column model: stable column ids with remembered widths and sort
//   types, kept with the last sort in the workspace store under the grid's
//   name, so that the user's layout survives reloads and restarts;
// - whole-row selection, a common context menu, and mouse, key and undo
//   handling that keep the current cell and the selection in the data rows;
// - titles in margins above and left of the grid, the last column stretched
//   to the grid's edge, and a plain-text dump of the grid.
//
// Derived views set m_nColCount and their column ids in their constructors,
// place and size their columns in InitLayout from FindColumn and
// GetColumnWidth, fill their rows with AddRows (or SetDataRowCount and
// SetRowCount), and sort again with SortByColumn(GetLastSortCol(),
// GetLastSortOrder()) after every reload.

#include <utility>
#include <vector>

#include "platform/grid/GXGridView.h"
#include "platform/mfc/Collections.h"

class CDumpContext;
class CMenu;
class CZWMultiLineTooltipPlugin;

// One entry of the column model.
struct _czwColumnInfo {
  int nId = 0;
  int nWidth = -1;  // pixels; -1: the view's default width
  int nType = 3;    // sort type: 0 numeric, 3 automatic
};

class CZWGridView : public CGXGridView {
  DECLARE_DYNCREATE(CZWGridView)

 public:
  // The arrow row-header control every view registers for column 0.
  static constexpr WORD kArrowRowHeaderId = 26806;
  static constexpr unsigned kArrowSize = 9;
  // The common context menu; its first popup holds Cut, Copy, Paste and Delete.
  static constexpr UINT kContextMenuId = 26805;
  // Sort types of the column model.
  static constexpr int kSortNumeric = 0;
  static constexpr int kSortAutomatic = 3;

  // A null name gives an empty one: such a grid keeps no layout.
  explicit CZWGridView(const char* pszGridName = nullptr);
  ~CZWGridView() override;

  // Loads the saved layout, registers the arrow row header, lays the grid
  // out (InitLayout, InitParams) and places it below and right of the title
  // margins, with undo recording off meanwhile.
  void OnInitialUpdate() override;

  // ---- Hooks of derived views, in their slot order ----
  virtual void InitLayout();
  virtual void InitParams();
  // Styles rows just added by AddRows; nothing here.
  virtual void InitRowStyles(int nFirstRow, int nLastRow);
  // A click in the instructions row; FALSE here.
  virtual BOOL OnInstructionsRowClick(ROWCOL nRow, ROWCOL nCol);
  // A click in the status-tip column; FALSE here.
  virtual BOOL ShowCellToolTip(ROWCOL nRow, ROWCOL nCol);
  // MakeEditable(range, bStyled) or MakeReadOnly(range, bStyled, FALSE).
  virtual BOOL SetRangeState(BOOL bEditable, CGXRange range, BOOL bStyled);
  // The framed (white, with right and bottom lines) or the plain editable style.
  virtual BOOL MakeEditable(CGXRange range, BOOL bFramed);
  // Read-only, optionally shaded (grey, dotted lines) and blank (no value, static).
  virtual BOOL MakeReadOnly(CGXRange range, BOOL bShaded, BOOL bBlank);
  // The read-only cells of the data rows with a shading pattern, columns
  // outer and rows inner.
  virtual BOOL CollectShadedReadOnlyCells(std::vector<std::pair<ROWCOL, ROWCOL>>& cells);
  // Sets the data-row count and the row count it implies; changes no grid row.
  virtual BOOL SetDataRowCount(int n);
  // Rows picked by their headers were deleted (Delete, Edit > Delete, Cut);
  // nothing here.
  virtual void OnRowsDeleted();
  // A cell its row cannot be without (a row's name, the profile it is
  // measured with, a weight): Delete, Cut and an edit that empties it
  // leave it as it is, and say why. None here.
  virtual BOOL IsRequiredCell(ROWCOL nRow, ROWCOL nCol);
  // The first column whose cell the row needs and holds nothing (blanks
  // aside), whether the user may edit it or not; 0 when the row has them all.
  ROWCOL FirstEmptyRequiredCell(ROWCOL nRow);
  // Whether ID_EDIT_CLEAR removes rows: a fully selected data row exists,
  // the grid may change and the row was not only shown whole (below).
  virtual BOOL CanDeleteSelectedRows();
  // Whole-row mode with the current cell after the header columns: the
  // current row shows whole because the keys or a click moved into it, not
  // because its header picked it; Delete is then the cell's.
  BOOL IsRowShownWholeOnly();
  // With whole data rows selected that may be deleted, Cut copies them and
  // deletes them through the view's own Delete command; else the library's
  // cut of the selected cells.
  BOOL Cut() override;
  // Writes the column model and the last sort to the workspace store.
  virtual void SaveColumnInfo();
  // Reads them back over the model given by SetColumnIds.
  virtual void LoadColumnInfo();
  // Shows the common popup (nMode 0), it followed by pMenu's items (1),
  // pMenu followed by the common items (2; appended to pMenu), or pMenu
  // alone (3) at the client point; FALSE when no menu results.
  virtual BOOL ShowContextMenu(CMenu* pMenu, int x, int y, UINT nMode);
  // Passes the flag to the view's document, when it has one.
  virtual void SetModified(BOOL bModified);
  virtual bool UpdateRowCount();
  virtual bool FillGrid();
  // Commits the pending cell edit; derived views also copy their rows back
  // into their records.
  virtual bool SaveGridData();
  // A new model: one entry per id, then one for the extra column.
  virtual void SetColumnIds(int nCount, const int* pIds);
  // -1 for an index outside the model.
  virtual int GetColumnId(int nIndex);
  // The first entry with the id, -1 when none.
  virtual int FindColumn(int nId);
  virtual void SetColumnType(int nIndex, int nType);
  // The remembered width, -1 for the default or an index outside the model;
  // the last entry's never beyond the grid's default column width.
  virtual int GetColumnWidth(int nIndex);
  // The value a numeric column sorts by: -FLT_MAX for an empty cell,
  // +FLT_MAX for a text that does not start like a number, else the cell's
  // engineering number. Always TRUE.
  virtual BOOL GetNumericValue(ROWCOL nRow, ROWCOL nCol, double* pValue);
  // The title row and the data rows as text columns, but for the first
  // column after the headers and the last column (DumpColumns).
  virtual void DumpText(CDumpContext* pDC);

  // ---- Rows ----
  // Appends nCount data rows, with undo off; returns the first new row, or
  // the data-row count when nCount is not positive.
  int AddRows(int nCount);
  // The instructions row follows at the next row-count update; empty: none.
  void SetInstructionsText(CString strText);
  // Turns the instructions row back into a plain row; with bForget the text
  // goes too.
  void ClearInstructionsRow(BOOL bForget);
  // The row count is the model's whatever nRows says: data, instructions
  // and spare rows, each styled for its part.
  BOOL SetRowCount(ROWCOL nRows, UINT flags = GX_UPDATENOW) override;
  // The view's count, plus the extra column when there is one.
  BOOL SetColCount(ROWCOL nCols, UINT flags = GX_UPDATENOW) override;
  void OnCellUndone(ROWCOL nRow, ROWCOL nCol, BOOL bSetEdit) override;

  // ---- Titles and cells ----
  void SetTitle(const CString& strTitle);
  void SetVerticalTitle(const CString& strTitle);
  void ShowArrowRowHeader(BOOL bShow);
  // The status-tip title: a diamond that marks its column as the status-tip column.
  void SetDiamondCell(ROWCOL nRow, ROWCOL nCol);
  // A flag picture by status (an output level: 8192 red, 4096 yellow, 2048
  // blue, any other green) with the text as the cell tip.
  void SetStatusCell(const CGXRange& range, int nStatus, const char* pszTip);
  // The text a cell shows: its value, or for an engineering-number cell that
  // value as the number shows it.
  CString GetCellDisplayText(ROWCOL nRow, ROWCOL nCol);
  // The first column whose title is the diamond, -1 when none.
  int FindStatusTipColumn();

  // ---- Selection, sorting and printing ----
  void EnableRowSelection(BOOL bEnable);
  // Whole-row mode on or off; TRUE when that changed it.
  BOOL SetListBoxMode(BOOL bOn);
  // Copies the items of pSource to the end of pTarget after a separator.
  void AppendMenuItems(CMenu* pTarget, CMenu* pSource);
  // Sorts the data rows by a column (nOrder 0 ascending, 1 descending, else
  // ascending); nothing for nCol < 0 or without data rows. Returns whether
  // it sorted.
  int SortByColumn(int nCol, int nOrder);
  void HideRowsBelowData(BOOL bHide);
  void HideArrowColumn(BOOL bHide);

  // ---- Accessors ----
  int GetDataRowCount() const { return m_nDataRowCount; }
  void SetSpareRowCount(int nCount) { m_nSpareRows = nCount; }
  void SetExtraColumn(bool bExtra) { m_bExtraColumn = bExtra; }
  int GetLastSortCol() const { return m_nLastSortCol; }
  int GetLastSortOrder() const { return m_nLastSortOrder; }
  BOOL HasTitle() const { return !m_strTitle.IsEmpty(); }
  BOOL HasVerticalTitle() const { return !m_strVerticalTitle.IsEmpty(); }
  BOOL HasInstructions() const { return !m_strInstructions.IsEmpty(); }

  // ---- Grid library hooks ----
  void SortRows(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags = GX_UPDATENOW) override;
  void GetSortKey(ROWCOL nRow, ROWCOL nCol, const CGXSortInfo& sortInfo, const CGXStyle& style,
                  CString& sKey) override;
  BOOL StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol, BOOL bProcessed = FALSE) override;
  BOOL StoreMoveDataCols(const CGXRange& sortRange, const CRowColArray& awColIndex) override;
  int GetRowHeight(ROWCOL nRow) override;
  int GetColWidth(ROWCOL nCol) override;
  void UpdateChangedColWidths(ROWCOL nFromCol, ROWCOL nToCol, UINT flags = GX_UPDATENOW) override;
  BOOL OnTrackColWidth(ROWCOL nCol) override;
  BOOL GetInvertStateRowCol(ROWCOL nRow, ROWCOL nCol, const CGXRangeList* pSelList) override;
  BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol) override;
  // The profile is marked changed by the first key of an edit; an edit
  // dropped (Escape, a refused text) gives it back the mark it had.
  void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;
  void OnCanceledEditing(ROWCOL nRow, ROWCOL nCol) override;
  BOOL CanSelectCurrentCell(BOOL bSelect, ROWCOL dwSelectRow, ROWCOL dwSelectCol, ROWCOL dwOldRow,
                            ROWCOL dwOldCol) override;
  BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  BOOL OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnLButtonHitRowCol(ROWCOL nHitRow, ROWCOL nHitCol, ROWCOL nDragRow, ROWCOL nDragCol, CPoint point,
                          UINT flags, WORD nHitState) override;
  void DrawInvertCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, CRect rectItem) override;
  BOOL DoLButtonDown(UINT flags, CPoint point) override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // Clearing cells leaves every cell as it is, and says why, when a cell
  // to clear is required.
  BOOL Clear(BOOL bStyleOrValue = FALSE) override;
  // An edit that empties a required cell is refused, saying why.
  BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;

 protected:
  // The margin titles, then the grid.
  void OnDraw(CDC* pDC) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnDestroy();
  afx_msg void OnEditUndo();
  afx_msg void OnEditRedo();
  // Removes the fully selected data rows, or else clears the selected cells.
  afx_msg void OnEditClear();
  afx_msg void OnUpdateEditClear(CCmdUI* pCmdUI);

  int m_nRowCount = 1;
  int m_nColCount = 1;
  int m_nPendingUndoKind = 0;
  CZWMultiLineTooltipPlugin* m_pTooltipPlugin = nullptr;
  int m_nDataRowCount = 0;
  int m_nInstructionsRow = 1;
  CString m_strTitle;
  CString m_strVerticalTitle;
  CString m_strInstructions;
  bool m_bInstructionsBySpan = false;
  // While a mouse press on the instructions row is handled.
  bool m_bPressOnInstructions = false;
  int m_nTitleMargin = 0;
  int m_nTitleInset = 0;
  int m_nLastSortCol = -1;
  int m_nLastSortOrder = -1;
  BOOL m_bStretchLastRow = FALSE;
  BOOL m_bStretchLastCol = TRUE;
  bool m_bExtraColumn = false;
  int m_nSpareRows = 15;
  CString m_strGridName;
  bool m_bRowSelection = false;
  // An edit under way marked the profile changed; whether it was before.
  bool m_bEditMarkedModified = false;
  bool m_bModifiedBeforeEdit = false;
  CArray<_czwColumnInfo, const _czwColumnInfo&> m_aColumnInfo;

  // The title row and the data rows of the columns nFirstCol to nLastCol
  // (hidden ones left out) as aligned text, below the grid's name.
  void DumpColumns(CDumpContext* pDC, ROWCOL nFirstCol, ROWCOL nLastCol);

  // For its lifetime the read-only lock is lifted, drawing locked and, when
  // asked, undo recording off; then each is put back as it was, and the grid
  // repainted once unless drawing was locked before. Only for a grid that
  // has its parameter object.
  class BulkChange {
   public:
    explicit BulkChange(CZWGridView& view, bool bUndoOff = false);
    ~BulkChange();
    BulkChange(const BulkChange&) = delete;
    BulkChange& operator=(const BulkChange&) = delete;

   private:
    CZWGridView& m_view;
    BOOL m_bLockReadOnly;
    BOOL m_bLockUpdate;
    BOOL m_bUndo;
  };

 private:
  // The styles of the row model.
  static CGXStyle EditableStyle(BOOL bFramed);
  static CGXStyle ReadOnlyStyle(BOOL bShaded, BOOL bBlank);
  CGXStyle InstructionsStyle() const;
  // The row count and the instructions row that the data-row count implies.
  void CountModelRows();
  // The covering of the instructions row, or null.
  CGXRange* FindInstructionsRow(CGXRange& range);
  void BuildInstructionsRow();
  // The grid's rectangle: right of the vertical title's margin and below
  // the title's, reaching to right and bottom.
  CRect GridRectFor(int right, int bottom) const;
  // The last row a click may reach: the instructions row when there is
  // one, else the last data row.
  ROWCOL LastClickableRow() const;
  // Whole-row mode by a key: on, or off when Shift extends the selection.
  void SwitchRowSelectionByKey(BOOL bShift);
  // The common popup of the context menu resource, null when it cannot load.
  CMenu* LoadCommonPopup(CMenu& resource);
  // Margin titles of OnDraw.
  void DrawMarginTitles(CDC* pDC);
  // The column of the first editable required data cell a clear would
  // empty; 0 when none.
  ROWCOL FirstRequiredCellToClear();
  // Says that the column's cells cannot be left empty.
  void RefuseEmptyCell(ROWCOL nCol);

  DECLARE_MESSAGE_MAP()
};
