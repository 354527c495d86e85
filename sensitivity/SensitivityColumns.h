#pragma once
// What the sensitivity window's two grids share in laying out their columns:
// each column's title, cell control, alignment, default width and sort type,
// applied the same way; and the hint they both reload on.

#include <span>

#include "core/grid/QXGridView.h"

// The engineering-number cell and the places it shows.
inline constexpr WORD kSensitivityNumberControl = 26825;
inline constexpr int kSensitivityNumberPlaces = 4;
// A hint that reloads both grids as a completed run does.
inline constexpr int kHintSensitivityReload = 13;

struct SensitivityColumn {
  int id;
  UINT titleId;
  WORD control;
  DWORD alignment;
  // The default width, a share of the grid's default column width.
  double widthFactor;
  bool numeric;
};

// The sort types of the model's columns.
void DeclareColumnTypes(CQXGridView& view, std::span<const SensitivityColumn> columns);
// The titles (titleOf gives a column's string id) and the widths, in the
// header row; a width the workspace kept wins.
template <class TitleOf>
void LayOutColumns(CQXGridView& view, std::span<const SensitivityColumn> columns, TitleOf titleOf);
// The cells of the rows first to last take their column's control and alignment.
void StyleColumnCells(CQXGridView& view, std::span<const SensitivityColumn> columns, ROWCOL first, ROWCOL last);
// Titles one column of the header row.
void SetColumnTitle(CQXGridView& view, int columnId, UINT titleId);

template <class TitleOf>
void LayOutColumns(CQXGridView& view, std::span<const SensitivityColumn> columns, TitleOf titleOf) {
  for (const SensitivityColumn& column : columns) {
    SetColumnTitle(view, column.id, titleOf(column));
    view.ApplyColumnWidth(column.id, static_cast<int>(column.widthFactor * view.GetDefaultColWidth()));
  }
}
