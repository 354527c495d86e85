#pragma once
// One of the two grids of the derate-file editor: the derate types with
// their device categories, or the derating factors of one type. Both have a
// header row, the data rows, an instructions row that adds a row when
// clicked, and 15 shaded spare rows. What the user does in a grid goes to
// the editor (DerateGridOwner), which keeps the derate file; the grid only
// shows rows and keeps them in shape. The header of column 1 tells the
// grids apart: "Derate Types" marks the type grid.

#include <vector>

#include "platform/grid/GXGridWnd.h"

class CDerateGridWnd;

// What the editor does for its grids.
class DerateGridOwner {
 public:
  virtual ~DerateGridOwner() = default;
  virtual BOOL ValidateGridCell(CDerateGridWnd& grid, ROWCOL nRow, ROWCOL nCol) = 0;
  virtual void ModifyGridCell(CDerateGridWnd& grid, ROWCOL nRow, ROWCOL nCol) = 0;
  virtual void GridCellEntered(CDerateGridWnd& grid, ROWCOL nRow, ROWCOL nCol) = 0;
  // A click in the instructions row.
  virtual void AddGridRow(CDerateGridWnd& grid) = 0;
  // The Delete key.
  virtual void DeleteGridRows(CDerateGridWnd& grid) = 0;
  // A double-click on a column's header: the data rows are to be sorted by it.
  virtual void SortGrid(CDerateGridWnd& grid, ROWCOL nCol) = 0;
};

class CDerateGridWnd : public CGXGridWnd {
 public:
  static constexpr int kSpareRows = 15;
  static constexpr const char* kTypeGridTitle = "Derate Types";

  CDerateGridWnd() = default;

  // Sets the grid up: two columns with their headers, the first one
  // `firstWidth` wide (the second filling the grid), the cell control of
  // each column, and the instructions; no data rows yet.
  void Setup(DerateGridOwner* pOwner, const char* firstTitle, const char* secondTitle, int firstWidth,
             WORD firstControl, WORD secondControl, const char* instructions);
  BOOL IsTypeGrid();

  // n data rows: the instructions row n + 1, then the spare rows.
  void SetDataRowCount(int n);
  int GetDataRowCount() const { return m_nDataRows; }
  ROWCOL InstructionsRow() const { return static_cast<ROWCOL>(m_nDataRows + 1); }
  // Appends n empty data rows; the first new row.
  int AddRows(int n);
  // Removes those data rows (others are ignored).
  void RemoveDataRows(std::vector<int> rows);
  // The text of a cell, blanks around it removed.
  CString CellText(ROWCOL nRow, ROWCOL nCol);
  // The text being edited in the current cell (its stored value when it is
  // not being edited).
  CString EditText();
  // Puts the text into the current cell's edit, as no change of the user's;
  // unmodified: the edit is undone.
  void ReplaceEditText(const CString& text, bool modified);
  // Writes a cell without undo and past the read-only lock.
  void PutCell(ROWCOL nRow, ROWCOL nCol, const CString& text);
  // The choice list of one cell or, for nRow 0, of every data cell of the column.
  void SetChoices(ROWCOL nRow, ROWCOL nCol, const CString& choices);
  // The last column reaches the grid's right edge.
  void WidenLastColumn();
  // The columns grow to show the titles and the data rows whole (the
  // instructions row excepted), within the grid's width, then the last one
  // takes the rest.
  void FitColumnsToData();
  // Sorts the data rows by a column: ascending, or descending when the
  // same column was last sorted ascending.
  void SortDataRows(ROWCOL nCol);

  // ---- Grid hooks ----
  BOOL OnTrackColWidth(ROWCOL nCol) override;
  BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
  void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnDeleteCell(ROWCOL nRow, ROWCOL nCol) override;
  void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  // The grids take no pasted text: Ctrl+V says so, and nothing is pasted.
  BOOL Paste() override;
  BOOL CanPaste() override { return FALSE; }
  // Ctrl+V is refused.
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // Ctrl+X is ignored.
  BOOL OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  // Both columns within the grid's width, so that it never scrolls sideways
  // and the row of a cell being edited stays in view whole: the second
  // column keeps what its title and cells need, the first gives up room.
  void KeepColumnsInView();
  // Styles rows first to last for their part: data, instructions or spare.
  void StyleRows(ROWCOL nFirst, ROWCOL nLast);

  DerateGridOwner* m_pOwner = nullptr;
  CString m_strInstructions;
  WORD m_controls[2] = {0, 0};
  int m_nFirstWidth = 0;
  int m_nDataRows = 0;
  ROWCOL m_nSortedCol = 0;
  bool m_bSortedAscending = false;
  bool m_bModifying = false;
};
