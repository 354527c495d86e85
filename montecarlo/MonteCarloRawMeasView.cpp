/*
 * Shows the manager's Monte Carlo records in a read-only grid. UpdateRowCount sets the row count
 * and the largest run count, and both fill steps read these counts, so every caller runs it first.
 * FillGrid rewrites every cell and keeps a snapshot in m_shown. On a progress hint, RefreshRuns
 * compares the records with that snapshot and writes only the changed cells and any new run
 * columns. m_nBuiltRunCount holds the run count the columns were built for, and setting it to -1
 * forces a rebuild. Any sort takes the grid out of fill order, so the next refresh fills it again.
 */
#include "montecarlo/MonteCarloRawMeasView.h"

#include <cstdlib>
#include <cstring>

#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/ManagerMessages.h"
#include "core/cells/ZWEditDoubleControl.h"
#include "foundation/types/ZWDoubleEx.h"
#include "foundation/types/ZWString.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/stats/RunValues.h"
#include "platform/grid/GXGridParam.h"
#include "platform/toolkit/SECTabWndBase.h"

IMPLEMENT_DYNCREATE(CMonteCarloRawMeasView, CMonteCarloGridView)

using namespace corvant::montecarlo;

BEGIN_MESSAGE_MAP(CMonteCarloRawMeasView, CMonteCarloGridView)
  ON_MESSAGE(WM_TABSELECTED, OnTabSelected)
END_MESSAGE_MAP()

namespace {

constexpr UINT kProfileTitle = 3711;
constexpr UINT kMeasurementTitle = 3712;
constexpr UINT kTitleId = 3880;
constexpr UINT kInstructionsId = 3798;
constexpr WORD kEngineeringNumberControl = 26825;
// The digits a run's value keeps in its cell, as in the records.
constexpr int kValueDigits = 14;

constexpr double kProfileWidthShare = 1.5;
constexpr double kMeasurementWidthShare = 2.0;
constexpr double kRunWidthShare = 1.65;
constexpr double kExtraWidthShare = 0.1;

}  // namespace

CMonteCarloRawMeasView::CMonteCarloRawMeasView() : CMonteCarloGridView(nullptr) {
  // Only the two name columns at first; SetUpRunColumns adds the run columns after them.
  m_nColCount = static_cast<int>(kMeasurementColumn);
  SetExtraColumn(true);
  const int ids[] = {0, 1, 2};
  SetColumnIds(3, ids);
  // Every printed page of run values names the measurement they are of.
  SetPrintKeyColumnId(kMeasurementColumn);
}

long CMonteCarloRawMeasView::GetStartingRun() {
  CCorvantManager* manager = Manager();
  // No records gives 0.
  if (!manager || manager->GetMonteCarloData().empty()) return 0;
  const int current = manager->GetCurrentMonteCarloSpecIndex();
  // A negative index, meaning no current measurement, falls back to the first record.
  const CQXMonteCarloData& record = manager->GetMonteCarloData()[current < 0 ? 0 : static_cast<std::size_t>(current)];
  // Base-10 parse of the stored text: "5" gives 5, and a text that starts with no digits gives 0.
  return std::strtol(record.GetStartingRun().GetString(), nullptr, 10);
}

// ---- Layout -------------------------------------------------------------------------

void CMonteCarloRawMeasView::OnInitialUpdate() {
  SetInstructionsText(CZWString(kInstructionsId));
  SetWindowContextHelpId(kHelpId);
  // Without a manager the base initial update and the whole fill are skipped.
  if (!UpdateRowCount()) return;
  CMonteCarloGridView::OnInitialUpdate();
  SetTitle(CZWString(kTitleId));
  // Filling writes many cells; undo is off so none of them can be undone, and the previous state
  // comes back afterwards.
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  SetReadOnly(TRUE);
  if (FillGrid()) {
    SelectCurrentRow();
    ROWCOL row = 0;
    ROWCOL col = 0;
    // When selecting the current row left no current cell, the first row's profile cell takes it.
    if (!GetCurrentCell(row, col)) SetCurrentCell(1, kProfileColumn);
  }
  GetParam()->EnableUndo(undo);
}

void CMonteCarloRawMeasView::InitLayout() {
  CMonteCarloGridView::InitLayout();
  // Registered before any run cell style names this control.
  RegisterControl(kEngineeringNumberControl, new CZWEditDoubleControl(this, kEngineeringNumberControl));
  SetValueRange(CGXRange(0, kProfileColumn), CZWString(kProfileTitle));
  SetValueRange(CGXRange(0, kMeasurementColumn), CZWString(kMeasurementTitle));
  // Widths are multiples of the default: with a default of 64, profile 96, measurement 128, each
  // run 105 and the extra column 6.
  const int standard = GetDefaultColWidth();
  SetColWidth(kProfileColumn, kProfileColumn, static_cast<int>(kProfileWidthShare * standard));
  SetColWidth(kMeasurementColumn, kMeasurementColumn, static_cast<int>(kMeasurementWidthShare * standard));
  InitRowStyles(1, m_nDataRowCount);
  // The header row is disabled across every column.
  SetStyleRange(CGXRange(0, 1, 0, GetColCount()), CGXStyle().SetEnabled(FALSE));
}

void CMonteCarloRawMeasView::InitParams() {
  CMonteCarloGridView::InitParams();
  GetParam()->EnableMoveCols(FALSE);
  GetParam()->EnableMoveRows(FALSE);
  EnableRowSelection(TRUE);
  ShowArrowRowHeader(TRUE);
}

void CMonteCarloRawMeasView::InitRowStyles(int nFirstRow, int nLastRow) {
  // An empty range returns here: no data rows gives 1 to 0.
  if (!GetParam() || nFirstRow < 1 || nFirstRow > nLastRow) return;
  BulkChange change(*this, true);
  const ROWCOL first = static_cast<ROWCOL>(nFirstRow);
  const ROWCOL last = static_cast<ROWCOL>(nLastRow);
  SetStyleRange(CGXRange(first, kProfileColumn, last, kMeasurementColumn), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
  // With no runs LastRunColumn is 2, before the first run column, so no run style is set.
  if (m_nRunCount > 0) {
    SetStyleRange(CGXRange(first, kFirstRunColumn, last, LastRunColumn()),
                  CGXStyle().SetControl(kEngineeringNumberControl).SetPlaces(kPlaces));
  }
}

// Resets the name headers and widths, then builds every run column from the first.
void CMonteCarloRawMeasView::RebuildRunColumns() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam() || manager->GetMonteCarloData().empty()) return;
  BulkChange change(*this, true);
  SetValueRange(CGXRange(0, kProfileColumn), CZWString(kProfileTitle));
  SetValueRange(CGXRange(0, kMeasurementColumn), CZWString(kMeasurementTitle));
  const int standard = GetDefaultColWidth();
  SetColWidth(kProfileColumn, kProfileColumn, static_cast<int>(kProfileWidthShare * standard));
  SetColWidth(kMeasurementColumn, kMeasurementColumn, static_cast<int>(kMeasurementWidthShare * standard));
  SetUpRunColumns(kFirstRunColumn);
}

void CMonteCarloRawMeasView::SetUpRunColumns(ROWCOL first) {
  BulkChange change(*this, true);
  // Runs plus the two name columns: 5 runs give 7.
  m_nColCount = m_nRunCount + static_cast<int>(kMeasurementColumn);
  SetColCount(static_cast<ROWCOL>(m_nColCount));
  const long start = GetStartingRun();
  for (ROWCOL col = first; col <= LastRunColumn(); ++col) {
    // Headers count on from the starting run: with starting run 5, column 3 reads 5 and column 7
    // reads 9.
    SetValueRange(CGXRange(0, col), static_cast<long>(start + static_cast<long>(col - kFirstRunColumn)));
  }
  // One id per column from 0 to m_nColCount, so 8 ids for 7 columns.
  std::vector<int> ids(static_cast<std::size_t>(m_nColCount) + 1);
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int>(i);
  SetColumnIds(static_cast<int>(ids.size()), ids.data());
  const int standard = GetDefaultColWidth();
  // When first lies past the last run column no width is set.
  if (first <= LastRunColumn()) SetColWidth(first, LastRunColumn(), static_cast<int>(kRunWidthShare * standard));
  for (ROWCOL col = first; col <= LastRunColumn(); ++col) SetColumnType(static_cast<int>(col), kSortNumeric);
  // The last column the grid reports takes an empty header and a narrow width.
  const ROWCOL extra = GetColCount();
  SetValueRange(CGXRange(0, extra), "");
  SetColWidth(extra, extra, static_cast<int>(kExtraWidthShare * standard));
  SetStyleRange(CGXRange(0, 1, 0, extra), CGXStyle().SetEnabled(FALSE));
  // Lets FillGrid and RefreshRuns tell whether the columns match the current run count.
  m_nBuiltRunCount = m_nRunCount;
}

void CMonteCarloRawMeasView::SetRunCell(ROWCOL row, std::size_t run, double value) {
  // Run 0 goes to column 3, run 4 to column 7.
  const CGXRange cell(row, kFirstRunColumn + static_cast<ROWCOL>(run));
  // In engineering notation, as the records keep their statistics: the
  // cell's places then count after the scale, 303.8214u rather than 0.0003.
  if (IsValidRunValue(value)) SetValueRange(cell, CZWDoubleEx(value, kValueDigits).GetText());
  else SetValueRange(cell, kErrorText);
}

// False after any row sort (a last sort column of 1 or more) and after any sort of the run
// columns.
bool CMonteCarloRawMeasView::InFillOrder() const { return m_bColumnsInRunOrder && GetLastSortCol() < 1; }

// ---- Rows ------------------------------------------------------------------------------

bool CMonteCarloRawMeasView::UpdateRowCount() {
  CCorvantManager* manager = Manager();
  if (!manager) return false;
  std::size_t runs = 0;
  // The longest record sets the run columns: records with 3 and 5 results give 5, and the shorter
  // row leaves its last two cells blank.
  for (const CQXMonteCarloData& record : manager->GetMonteCarloData()) runs = std::max(runs, record.GetResults().size());
  m_nRunCount = static_cast<int>(runs);
  return SetDataRowCount(static_cast<int>(manager->GetMonteCarloData().size())) != FALSE;
}

bool CMonteCarloRawMeasView::FillGrid() {
  CCorvantManager* manager = Manager();
  // Off its tab the grid keeps what it showed and reports false.
  if (!manager || !GetParam() || !IsTabActive(this, kRawMeasTab)) return false;
  corvant::app::WaitCursor wait(*this);
  // A changed run count, or -1 after new results, rebuilds the columns before the rows are
  // written.
  if (m_nBuiltRunCount != m_nRunCount) RebuildRunColumns();
  BulkChange change(*this, true);
  SetRowCount(static_cast<ROWCOL>(m_nRowCount));
  InitRowStyles(1, m_nDataRowCount);
  const ROWCOL lastRow = static_cast<ROWCOL>(m_nDataRowCount);
  const ROWCOL lastCol = static_cast<ROWCOL>(m_nColCount);
  // With no data rows the row count is still set, but nothing is written.
  if (lastRow < 1) return false;
  // Blanked first, so cells that a shorter record or an earlier fill left behind do not stay.
  SetValueRange(CGXRange(1, 1, lastRow, lastCol), "");
  const std::vector<CQXMonteCarloData>& records = manager->GetMonteCarloData();
  m_shown.clear();
  // Bounded by both the row count and the records, in case they differ.
  for (ROWCOL row = 1; row <= lastRow && row <= records.size(); ++row) {
    const CQXMonteCarloData& record = records[row - 1];
    SetValueRange(CGXRange(row, kProfileColumn), record.GetProfileName());
    SetValueRange(CGXRange(row, kMeasurementColumn), record.GetName());
    const std::vector<double>& results = record.GetResults();
    for (std::size_t run = 0; run < results.size(); ++run) SetRunCell(row, run, results[run]);
    // The snapshot RefreshRuns compares with, in record order.
    m_shown.push_back({record.GetFullName(), results});
  }
  MakeReadOnly(CGXRange(1, 1, lastRow, lastCol), FALSE, FALSE);
  // Reapplies the last row sort, so rows may stop standing in record order; InFillOrder tests for
  // this.
  SortByColumn(GetLastSortCol(), GetLastSortOrder());
  m_bColumnsInRunOrder = true;
  return true;
}

bool CMonteCarloRawMeasView::RefreshRuns() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam() || !IsTabActive(this, kRawMeasTab)) return false;
  const std::vector<CQXMonteCarloData>& records = manager->GetMonteCarloData();
  // Cells are written in place only when rows still match the records one to one and no columns
  // have been lost; a record added, removed or renamed, or any sort, sends this to FillGrid.
  bool sameRows = InFillOrder() && m_nBuiltRunCount >= 0 && m_nRunCount >= m_nBuiltRunCount &&
                  records.size() == m_shown.size() && static_cast<ROWCOL>(m_nDataRowCount) == records.size();
  for (std::size_t i = 0; sameRows && i < records.size(); ++i) sameRows = records[i].GetFullName() == m_shown[i].name;
  if (!sameRows) return FillGrid();
  BulkChange change(*this, true);
  if (m_nRunCount > m_nBuiltRunCount) {
    // The new columns begin after those already built: with 3 built, the first new one is column
    // 6.
    const ROWCOL first = static_cast<ROWCOL>(m_nBuiltRunCount) + kFirstRunColumn;
    SetUpRunColumns(first);
    if (m_nDataRowCount > 0) {
      // New run cells need the same engineering control and places that InitRowStyles gives the
      // rest.
      SetStyleRange(CGXRange(1, first, static_cast<ROWCOL>(m_nDataRowCount), LastRunColumn()),
                    CGXStyle().SetControl(kEngineeringNumberControl).SetPlaces(kPlaces));
    }
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ROWCOL row = static_cast<ROWCOL>(i + 1);
    const std::vector<double>& results = records[i].GetResults();
    std::vector<double>& shown = m_shown[i].results;
    for (std::size_t run = 0; run < results.size(); ++run) {
      // Compared as bits: a NaN that stays a NaN is no change.
      if (run < shown.size() && std::memcmp(&results[run], &shown[run], sizeof(double)) == 0) continue;
      SetRunCell(row, run, results[run]);
    }
    // Runs a record no longer has are blanked.
    for (std::size_t run = results.size(); run < shown.size(); ++run)
      SetValueRange(CGXRange(row, kFirstRunColumn + static_cast<ROWCOL>(run)), "");
    // The snapshot now matches what the grid shows.
    shown = results;
  }
  return true;
}

BOOL CMonteCarloRawMeasView::OnInstructionsRowClick(ROWCOL, ROWCOL) { return Manager() != nullptr; }

// ---- Hints and the tab -------------------------------------------------------------------

void CMonteCarloRawMeasView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CMonteCarloGridView::OnUpdate(pSender, lHint, pHint);
  if (!Manager() || !GetParam()) return;
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  // Every case runs with undo off, as in OnInitialUpdate.
  switch (static_cast<int>(lHint)) {
    case HintMonteCarloProgress:
      UpdateRowCount();
      // Progress keeps the built run count, so unchanged cells are not rewritten.
      RefreshRuns();
      SelectCurrentRow();
      break;
    case HintMonteCarloResults:
      // Whole new results: the run numbers may start elsewhere.
      m_nBuiltRunCount = -1;
      UpdateRowCount();
      FillGrid();
      SelectCurrentRow();
      break;
    case HintStoreGrids:
      SaveGridData();
      break;
    default:
      break;
  }
  GetParam()->EnableUndo(undo);
}

LRESULT CMonteCarloRawMeasView::OnTabSelected(WPARAM, LPARAM) {
  // The fill still does nothing unless this tab is shown.
  if (!GetParam()) return 0;
  UpdateRowCount();
  FillGrid();
  SelectCurrentRow();
  return 1;
}

// ---- Selection -----------------------------------------------------------------------------

CString CMonteCarloRawMeasView::GetRowFullName(ROWCOL nRow) {
  // Read from the cells, so the name follows the row after a sort.
  return FullName(GetValueRowCol(nRow, kProfileColumn), GetValueRowCol(nRow, kMeasurementColumn));
}

void CMonteCarloRawMeasView::SetCurrentMeasurement(ROWCOL nRow) {
  CCorvantManager* manager = Manager();
  if (!manager || !IsTabActive(this, kRawMeasTab) || nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount)) return;
  // A blanked row names no measurement.
  if (GetValueRowCol(nRow, kProfileColumn).IsEmpty() || GetValueRowCol(nRow, kMeasurementColumn).IsEmpty()) return;
  const CString name = GetRowFullName(nRow);
  // The same name, ignoring case and blanks, sends no hint, so a selection made in reply to that
  // hint does not start another round.
  if (SameName(name, manager->GetCurrentMonteCarloName())) return;
  manager->SetCurrentMonteCarloName(name);
  // Every view of the document, this one included, learns of the change.
  UpdateAllViews(this, HintCurrentMeasurement);
}

// ---- Sorting the run columns ------------------------------------------------------------------

void CMonteCarloRawMeasView::SortCols(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) {
  // With fewer than two run columns there is nothing to order.
  if (m_nRunCount < 2) return;
  m_bColumnsInRunOrder = false;
  // The range is narrowed to the run columns whatever was asked, so Profile and Measurement never
  // move.
  sortRange.SetCols(kFirstRunColumn, LastRunColumn());
  CMonteCarloGridView::SortCols(sortRange, sortInfo, flags);
}

void CMonteCarloRawMeasView::SortRunColumnsByRow(ROWCOL nRow, CGXSortInfo::SortOrder order) {
  CGXSortInfoArray keys;
  // The row's values are the only key, with the value type detected.
  keys.Add(CGXSortInfo(nRow, CGXSortInfo::autodetect, order));
  SortCols(CGXRange().SetCols(kFirstRunColumn, LastRunColumn()), keys);
}

BOOL CMonteCarloRawMeasView::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) {
  // Only the header of a data row sorts the run columns; any other double-click goes to the base
  // grid.
  const bool rowHeader = nCol == 0 && nRow >= 1 && nRow <= static_cast<ROWCOL>(m_nDataRowCount);
  if (!rowHeader) return CMonteCarloGridView::OnLButtonDblClkRowCol(nRow, nCol, nFlags, pt);
  // The same row again turns the order round.
  m_sortRowOrder = nRow == m_nSortRow && m_sortRowOrder == CGXSortInfo::ascending ? CGXSortInfo::descending
                                                                                  : CGXSortInfo::ascending;
  m_nSortRow = nRow;
  SortRunColumnsByRow(nRow, m_sortRowOrder);
  return TRUE;
}
