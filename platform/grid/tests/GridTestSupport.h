#pragma once
// A headless grid for the tests: 100 pixels per column, 20 per row, drawn in
// a 400 x 300 rectangle, with every hook it is asked recorded.

#include <string>
#include <vector>

#include "platform/grid/GXGridCore.h"
#include "platform/win32/Message.h"

namespace corvant::grid::testing {

class RecordingGrid : public CGXGridCore {
 public:
  // A grid of rows x cols data cells with a title row and a header column.
  RecordingGrid(ROWCOL rows, ROWCOL cols) {
    OnGridInitialUpdate();
    SetRowCount(rows);
    SetColCount(cols);
    SetDefaultColWidth(100);
    SetDefaultRowHeight(20);
    CRect area(0, 0, 400, 300);
    SetGridRect(TRUE, &area);
    GetParam()->EmptyUndoList();
  }

  // The cell's value as a std::string.
  std::string Value(ROWCOL row, ROWCOL col) { return GetValueRowCol(row, col).str(); }
  // The values of column col from row 1 down.
  std::vector<std::string> Column(ROWCOL col) {
    std::vector<std::string> values;
    for (ROWCOL row = 1; row <= GetRowCount(); ++row) values.push_back(Value(row, col));
    return values;
  }
  // The centre of a cell in window coordinates.
  CPoint Centre(ROWCOL row, ROWCOL col) { return CalcRectFromRowCol(row, col).CenterPoint(); }
  void Click(ROWCOL row, ROWCOL col, UINT flags = MK_LBUTTON) {
    CPoint pt = Centre(row, col);
    DoLButtonDown(flags, pt);
    DoLButtonUp(flags, pt);
  }

  BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override {
    events.push_back("click " + std::to_string(nRow) + "," + std::to_string(nCol));
    return CGXGridCore::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
  }
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint) override {
    events.push_back("rclick " + std::to_string(nRow) + "," + std::to_string(nCol));
    return TRUE;
  }
  BOOL OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override {
    events.push_back("button " + std::to_string(nRow) + "," + std::to_string(nCol) + "=" + Value(nRow, nCol));
    return CGXGridCore::OnClickedButtonRowCol(nRow, nCol);
  }
  BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol) override {
    events.push_back("start " + std::to_string(nRow) + "," + std::to_string(nCol));
    return allowEditing;
  }
  void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override {
    events.push_back("modify " + std::to_string(nRow) + "," + std::to_string(nCol));
  }
  BOOL OnValidateCell(ROWCOL, ROWCOL) override { return allowValidate; }
  BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override {
    CGXControl* control = GetCurrentCellControl();
    events.push_back("end " + std::to_string(nRow) + "," + std::to_string(nCol) + " modified=" +
                     std::to_string(control && control->GetModify()) + " value=" + Value(nRow, nCol));
    return TRUE;
  }
  void OnChangedSelection(const CGXRange* pRange, BOOL bIsDragging, BOOL) override {
    events.push_back(std::string("selection") + (pRange ? "" : " none") + (bIsDragging ? " dragging" : ""));
  }
  void OnCellUndone(ROWCOL nRow, ROWCOL nCol, BOOL bSetEdit) override {
    events.push_back("undone " + std::to_string(nRow) + "," + std::to_string(nCol));
    CGXGridCore::OnCellUndone(nRow, nCol, bSetEdit);
  }

  std::vector<std::string> events;
  BOOL allowEditing = TRUE;
  BOOL allowValidate = TRUE;
};

}  // namespace corvant::grid::testing
