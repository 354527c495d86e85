/*
 * Applies the shared column descriptions to one grid view, finding each column by its id.
 * DeclareColumnTypes gives numeric columns the numeric sort. StyleColumnCells sets each found
 * column's control and alignment over the given rows and turns wrapping off; engineering-number
 * cells also get their shown places. SetColumnTitle writes the loaded string into header row 0.
 * Styling and titling skip any column the view does not find, that is, where FindColumn gives a
 * negative index.
 */
#include "sensitivity/SensitivityColumns.h"

#include "foundation/types/ZWString.h"

void DeclareColumnTypes(CQXGridView& view, std::span<const SensitivityColumn> columns) {
  for (const SensitivityColumn& column : columns)
    if (column.numeric) view.SetColumnType(view.FindColumn(column.id), CZWGridView::kSortNumeric);
}

void StyleColumnCells(CQXGridView& view, std::span<const SensitivityColumn> columns, ROWCOL first, ROWCOL last) {
  for (const SensitivityColumn& column : columns) {
    const int col = view.FindColumn(column.id);
    if (col < 0) continue;
    CGXStyle style;
    style.SetControl(column.control).SetHorizontalAlignment(column.alignment).SetWrapText(FALSE);
    if (column.control == kSensitivityNumberControl) style.SetPlaces(kSensitivityNumberPlaces);
    view.SetStyleRange(CGXRange(first, static_cast<ROWCOL>(col), last, static_cast<ROWCOL>(col)), style);
  }
}

void SetColumnTitle(CQXGridView& view, int columnId, UINT titleId) {
  const int col = view.FindColumn(columnId);
  if (col >= 0) view.SetValueRange(CGXRange(0, static_cast<ROWCOL>(col)), CZWString(titleId).GetString());
}
