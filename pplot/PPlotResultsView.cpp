/*
 * Shows the runs of the parametric plot as a table: row 0 holds the names of the switched-on
 * parameters and then the switched-on measurements, the lock row holds their sort-lock checkboxes,
 * and each later row is one run. LoadResults pulls the plot data from the manager, then
 * BuildColumns lays out columns and styles and FillValues writes the values, recording each
 * column's largest value for the run-value cells. OnUpdate follows the plot's hints: a started
 * sweep empties and rebuilds the table read-only, progress posts a reload, and completion reloads
 * and tells the tab window. Sort locks live in m_sortKeys and are mirrored onto the data items'
 * lock flags and sort indexes. A lock-row click toggles a lock, and a double-click sorts the runs
 * or, on a trace column, shows the traces of matching runs.
 */
#include "pplot/PPlotResultsView.h"

#include <algorithm>
#include <cmath>

#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/ManagerMessages.h"
#include "core/cells/CellControlIds.h"
#include "core/cells/CorvGridCheckBox.h"
#include "core/cells/CustomGXCheckBox.h"
#include "core/document/QXDocumentServices.h"
#include "core/grid/GridTitleFont.h"
#include "core/print/QXPrintInfo.h"
#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "platform/grid/GXFont.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/DumpContext.h"
#include "platform/mfc/WindowDC.h"
#include "platform/mfc/FrameworkIds.h"
#include "pplot/PPlotShared.h"
#include "pplot/RunMatching.h"
#include "pplot/RunValueCell.h"

IMPLEMENT_DYNCREATE(CPPlotResultsView, CGXGridView)

BEGIN_MESSAGE_MAP(CPPlotResultsView, CGXGridView)
  ON_WM_SIZE()
  ON_MESSAGE(CPPlotResultsView::kLoadResultsMessage, OnLoadResults)
  ON_MESSAGE(CPPlotResultsView::kTabSelectedMessage, OnTabSelected)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

using corvant::pplot::FormatRunValue;

namespace {

// "Column is not a valid column for sorting."
constexpr unsigned long kNotAColumnMessage = 2044;
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Pixels taken from the client width before it is shared among the columns in BuildColumns.
constexpr int kWidthReserve = 50;
// Share of the heading strip's height that lies above the heading text; PlaceGrid sizes the strip
// around it.
constexpr double kTitleInsetShare = 0.2;
// Blanks added after the widest text of each column in DumpText.
constexpr int kDumpColumnGap = 3;
// The run values' cells (RunValueCell.h).
constexpr WORD kRunValueControl = 26825;


// Cells of row 0: static, disabled, bold and grey with a bottom rule, so headers cannot be edited.
CGXStyle HeaderStyle() {
  return CGXStyle()
      .SetControl(GX_IDS_CTRL_STATIC)
      .SetVerticalAlignment(DT_VCENTER)
      .SetHorizontalAlignment(DT_CENTER)
      .SetFont(CGXFont().SetFaceName("Bookman Old Style").SetSize(10).SetBold(TRUE))
      .SetInterior(kGrey)
      .SetEnabled(FALSE)
      .SetBorders(gxBorderBottom, CGXPen(PS_SOLID, 1, kBlack));
}

// A centred checkbox cell on grey with a tooltip; the lock and trace styles differ only in control
// and tip.
CGXStyle CheckStyle(WORD control, const char* tip) {
  return CGXStyle()
      .SetControl(control)
      .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, tip)
      .SetHorizontalAlignment(DT_CENTER)
      .SetVerticalAlignment(DT_VCENTER)
      .SetInterior(kGrey);
}

CGXStyle LockStyle() { return CheckStyle(IDS_CTRL_USE_ONOFF, CPPlotResultsView::kLockTip); }
CGXStyle TraceStyle() { return CheckStyle(IDS_CTRL_TRACE, CPPlotResultsView::kTraceTip); }

// The empty value matters: restyling a range with this style also wipes its old values, which
// ClearValueCells relies on.
CGXStyle RunCellStyle() {
  return CGXStyle()
      .SetControl(kRunValueControl)
      .SetInterior(kWhite)
      .SetHorizontalAlignment(DT_LEFT)
      .SetVerticalAlignment(DT_TOP)
      .SetValue("");
}

// The last parameter column is parted from the measurements by a blue line.
CGXStyle WithRightBorder(CGXStyle style, bool bParting) {
  // Only the border of the last parameter column before measurement columns turns blue and
  // thicker; all other columns get a thin black rule.
  return style.SetBorders(gxBorderRight, bParting ? CGXPen(PS_SOLID, 2, kBlue) : CGXPen(PS_SOLID, 1, kBlack));
}

// Any nonzero state counts as switched on, and only switched-on items get a column.
bool IsOn(const CQXPPlotParameterData& item) { return item.GetState() != 0; }
bool IsOn(const CQXPPlotMeasurementData& item) { return item.GetState() != 0; }
// A measurement whose kind is 2 is a trace column: checkbox cells in its run rows, no values
// written, and a double-click shows traces instead of sorting.
bool IsTrace(const CQXPPlotMeasurementData& item) { return item.GetIsMeasurement() == 2; }

// Hints, drawing and undo held off while the table is rebuilt, and the
// read-only lock lifted so that the view can write its cells.
class Rebuild {
 public:
  // Each setter returns the previous setting, which is kept so that the destructor can put back
  // exactly what was there, nested guards included.
  explicit Rebuild(CGXGridCore& grid)
      : grid_(grid), update_(grid.LockUpdate(TRUE)), undo_(grid.GetParam()->EnableUndo(FALSE)),
        readOnly_(grid.GetParam()->SetLockReadOnly(FALSE)) {}
  // Settings come back in reverse order of change, and the grid is redrawn once at the end instead
  // of after every cell.
  ~Rebuild() {
    grid_.GetParam()->SetLockReadOnly(readOnly_);
    grid_.GetParam()->EnableUndo(undo_);
    grid_.LockUpdate(update_);
    grid_.Redraw();
  }
  // Copying is barred because two copies would restore the same settings twice.
  Rebuild(const Rebuild&) = delete;
  Rebuild& operator=(const Rebuild&) = delete;

 private:
  CGXGridCore& grid_;
  BOOL update_;
  BOOL undo_;
  BOOL readOnly_;
};

}  // namespace

CPPlotResultsView::CPPlotResultsView() = default;

// Falls back to the active manager when no manager was set on the view.
CCorvantManager* CPPlotResultsView::Manager() const { return m_pManager ? m_pManager : GetActiveManager(); }

// Null when there is no manager; every caller checks before use.
CQXPPlotData* CPPlotResultsView::Data() const {
  CCorvantManager* manager = Manager();
  return manager ? &manager->GetPPlotData() : nullptr;
}

// ---- Layout ---------------------------------------------------------------------------

void CPPlotResultsView::BuildColumns() {
  CQXPPlotData* data = Data();
  if (!data || !GetParam()) return;
  Rebuild rebuild(*this);
  // Locks are synced first so that the items' lock flags, read below for m_nFirstLockedColumn,
  // match m_sortKeys.
  SyncLocks(*data);
  // Zero-based display index of the first locked column, or -1 when none is locked.
  m_nFirstLockedColumn = -1;
  m_nColumns = data->CountActiveItems();
  m_nParameterColumns = data->CountActiveParameters();
  m_nRuns = data->GetRunCount();
  // One row per run after the lock row, so the row count follows the data's run count.
  SetRowCount(kLockRow + static_cast<ROWCOL>(m_nRuns));
  // At least one column, so an empty plot still has a cell for the blank header below.
  SetColCount(static_cast<ROWCOL>(std::max(m_nColumns, 1)));
  RegisterControl(IDS_CTRL_USE_ONOFF, new CCustomGXCheckBox(this, TRUE, IDB_LOCKBOX, IDB_LOCKBOX));
  RegisterControl(IDS_CTRL_TRACE, new CCorvGridCheckBox(this, TRUE, IDB_TRACEBOX, IDB_TRACEBOX));
  // The run-value cell asks ColumnLargest for its column's largest value when it needs it, so it
  // sees what the latest FillValues recorded.
  RegisterControl(kRunValueControl, new CRunValueCell(this, [this](ROWCOL nCol) { return ColumnLargest(nCol); }));
  // With no active items only a blank header and lock cell are shown; widths and sorting are left
  // as they were.
  if (m_nColumns == 0) {
    SetStyleRange(CGXRange(0, 1), HeaderStyle().SetValue(""));
    SetStyleRange(CGXRange(kLockRow, 1), CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetValue(""));
    return;
  }
  // The parting line is drawn only when measurement columns follow the parameters.
  const bool bMeasurements = data->CountActiveMeasurements() > 0;
  ROWCOL col = 0;
  for (const CQXPPlotParameterData& parameter : data->GetParameters()) {
    if (!IsOn(parameter)) continue;
    ++col;
    // col is one-based here, so col - 1 gives the zero-based index.
    if (parameter.GetSortLock() && m_nFirstLockedColumn < 0) m_nFirstLockedColumn = static_cast<int>(col) - 1;
    const bool bParting = static_cast<int>(col) == m_nParameterColumns && bMeasurements;
    SetStyleRange(CGXRange(0, col), WithRightBorder(HeaderStyle(), bParting).SetValue(parameter.GetFullName()));
    SetStyleRange(CGXRange(kLockRow, col), WithRightBorder(LockStyle(), bParting));
    StyleRunCells(col, false, static_cast<int>(col) == m_nParameterColumns);
  }
  for (const CQXPPlotMeasurementData& measurement : data->GetMeasurements()) {
    if (!IsOn(measurement)) continue;
    ++col;
    if (measurement.GetSortLock() && m_nFirstLockedColumn < 0) m_nFirstLockedColumn = static_cast<int>(col) - 1;
    SetStyleRange(CGXRange(0, col), WithRightBorder(HeaderStyle(), false).SetValue(measurement.GetFullName()));
    // Trace measurements get the trace checkbox in the lock row instead of a lock.
    SetStyleRange(CGXRange(kLockRow, col), WithRightBorder(IsTrace(measurement) ? TraceStyle() : LockStyle(), false));
    StyleRunCells(col, IsTrace(measurement), false);
  }
  CRect client;
  (m_pTabWnd && m_pTabWnd->GetSafeHwnd() ? m_pTabWnd : static_cast<CWnd*>(this))->GetClientRect(&client);
  // E.g. a client 650 pixels wide with 4 columns gives (650 - 50) / 4 = 150 pixels each; never
  // less than 1.
  const int width = std::max(1, (client.Width() - kWidthReserve) / m_nColumns);
  SetColWidth(1, static_cast<ROWCOL>(m_nColumns), width);
  // Width 0 hides the row-header column.
  SetColWidth(0, 0, 0);
  GetParam()->SetSortRowsOnDblClk(TRUE);
}

void CPPlotResultsView::StyleRunCells(ROWCOL nCol, bool bTrace, bool bLastParameter) {
  // With no runs there is no range to style; without this, the last row of the range would fall
  // before the first.
  if (m_nRuns <= 0) return;
  const CGXRange cells(kFirstRunRow, nCol, kFirstRunRow + static_cast<ROWCOL>(m_nRuns) - 1, nCol);
  SetStyleRange(cells, WithRightBorder(bTrace ? TraceStyle() : RunCellStyle(), bLastParameter));
}

void CPPlotResultsView::FillValues() {
  CQXPPlotData* data = Data();
  if (!data || !GetParam()) return;
  {
    Rebuild rebuild(*this);
    corvant::app::WaitCursor wait(*this);
    // Never shows more runs than the data now holds, even if BuildColumns saw more.
    m_nRuns = std::min(m_nRuns, data->GetRunCount());
    const auto runs = static_cast<std::size_t>(std::max(m_nRuns, 0));
    // Indexed by column number with slot 0 unused, so ColumnLargest(col) is in range for every
    // column 1 to m_nColumns.
    m_columnLargest.assign(static_cast<std::size_t>(std::max(m_nColumns, 0)) + 1, 0.0);
    ROWCOL col = 0;
    for (CQXPPlotParameterData& parameter : data->GetParameters()) {
      if (!IsOn(parameter)) continue;
      ++col;
      SetValueRange(CGXRange(kLockRow, col), static_cast<long>(parameter.GetSortLock() ? 1 : 0));
      const std::vector<CZWDoubleEx>& values = parameter.GetRunValues();
      m_columnLargest[col] = corvant::pplot::LargestRunValue(values);
      // A record with fewer values than runs leaves the lower cells of its column untouched.
      for (std::size_t k = 0; k < std::min(values.size(), runs); ++k) {
        SetValueRange(CGXRange(kFirstRunRow + static_cast<ROWCOL>(k), col), FormatRunValue(values[k].GetValue()));
      }
    }
    for (CQXPPlotMeasurementData& measurement : data->GetMeasurements()) {
      if (!IsOn(measurement)) continue;
      ++col;
      // A trace column still advances col so that later columns stay aligned, but it gets no lock
      // value, no run values, and its largest value stays 0.
      if (IsTrace(measurement)) continue;
      SetValueRange(CGXRange(kLockRow, col), static_cast<long>(measurement.GetSortLock() ? 1 : 0));
      const std::vector<CZWDoubleEx>& values = measurement.GetRunValues();
      m_columnLargest[col] = corvant::pplot::LargestRunValue(values);
      for (std::size_t j = 0; j < std::min(values.size(), runs); ++j) {
        SetValueRange(CGXRange(kFirstRunRow + static_cast<ROWCOL>(j), col), FormatRunValue(values[j].GetValue()));
      }
    }
  }
  // Called after the block closes, so the guard has already restored the grid's settings and
  // redrawn.
  data->WriteTraceDump("");
}

double CPPlotResultsView::ColumnLargest(ROWCOL nCol) const {
  // Any column outside the recorded range, such as after ClearValueCells empties the vector, reads
  // as 0.
  return nCol < m_columnLargest.size() ? m_columnLargest[nCol] : 0.0;
}

// Drops the run values but keeps columns and lock checkboxes, for a sweep whose parameters
// changed.
void CPPlotResultsView::ClearValueCells() {
  CQXPPlotData* data = Data();
  if (!data || !GetParam()) return;
  // Emptied so that run cells see a largest value of 0 until values are filled again.
  m_columnLargest.clear();
  Rebuild rebuild(*this);
  ROWCOL col = 0;
  for (const CQXPPlotParameterData& parameter : data->GetParameters()) {
    if (!IsOn(parameter)) continue;
    ++col;
    SetValueRange(CGXRange(kLockRow, col), static_cast<long>(parameter.GetSortLock() ? 1 : 0));
    // Restyling with RunCellStyle clears the values of these run cells.
    StyleRunCells(col, false, static_cast<int>(col) == m_nParameterColumns);
  }
  for (const CQXPPlotMeasurementData& measurement : data->GetMeasurements()) {
    if (!IsOn(measurement)) continue;
    ++col;
    StyleRunCells(col, IsTrace(measurement), false);
  }
}

void CPPlotResultsView::SyncLocks(CQXPPlotData& data) {
  // The sync runs both ways: a locked item adds its name to the lock list, and an unlocked item
  // whose name is already listed becomes locked; switched-off items are skipped.
  const auto sync = [this](auto& item) {
    if (item.GetState() == 0) return;
    if (item.GetSortLock()) m_sortKeys.UpdateLockList(true, item.GetFullName());
    else if (m_sortKeys.IsLocked(item.GetFullName())) item.SetSortLock(1);
  };
  for (CQXPPlotParameterData& parameter : data.GetParameters()) sync(parameter);
  for (CQXPPlotMeasurementData& measurement : data.GetMeasurements()) sync(measurement);
  // Each listed parameter gets its one-based place in the lock list as its sort index, e.g. a list
  // B, A gives B 1 and A 2; measurements get no index here.
  int position = 0;
  for (const CString& name : m_sortKeys.LockList()) {
    ++position;
    if (CQXPPlotParameterData* parameter = data.FindParameter(name)) parameter->SetSortIndex(position);
  }
}

void CPPlotResultsView::RemoveItemColumns() {
  // Removes every item column, leaving only the hidden column 0, so BuildColumns starts from
  // nothing.
  if (GetParam() && GetColCount() > 0) RemoveCols(1, GetColCount());
}

LRESULT CPPlotResultsView::LoadResults() {
  CCorvantManager* manager = Manager();
  // Returns 0 when nothing could be pulled; OnUpdate tells the tab window to load only when this
  // returns 1.
  if (!manager || !GetParam() || !manager->PullPPlotData()) return 0;
  RemoveItemColumns();
  BuildColumns();
  FillValues();
  return 1;
}

// Rebuilds the table and then sorts by the locked columns alone, if any are locked.
void CPPlotResultsView::ResortLocked() {
  if (!Data() || !GetParam()) return;
  RemoveItemColumns();
  BuildColumns();
  FillValues();
  CGXSortInfoArray keys = m_sortKeys.LockedKeys([this](const CString& name) { return ColumnOfName(name); });
  if (keys.GetSize() > 0) SortRuns(keys);
}

// ---- Items and locks ------------------------------------------------------------------------

CQXPPlotParameterData* CPPlotResultsView::FindParameterByName(const CString& fullName) {
  CQXPPlotData* data = Data();
  if (!data) return nullptr;
  for (CQXPPlotParameterData& parameter : data->GetParameters()) {
    if (parameter.GetFullName().CompareNoCase(fullName) == 0) return &parameter;
  }
  return nullptr;
}

CQXPPlotMeasurementData* CPPlotResultsView::FindMeasurementByName(const CString& fullName) {
  CQXPPlotData* data = Data();
  if (!data) return nullptr;
  for (CQXPPlotMeasurementData& measurement : data->GetMeasurements()) {
    if (measurement.GetFullName().CompareNoCase(fullName) == 0) return &measurement;
  }
  return nullptr;
}

void CPPlotResultsView::PruneLockList() {
  CQXPPlotData* data = Data();
  if (!data) return;
  // Keeps a name only while the data still finds it as an active item; the flag it returns is not
  // used.
  m_sortKeys.PruneLockList([data](const CString& name) {
    bool isStateOne = false;
    return data->FindActiveItem(name, isStateOne) != 0;
  });
}

// Finds a column by its header text, ignoring case; 0, the hidden column, means no match.
ROWCOL CPPlotResultsView::ColumnOfName(const CString& name) {
  for (ROWCOL col = 1; col <= static_cast<ROWCOL>(m_nColumns); ++col) {
    if (GetValueRowCol(0, col).CompareNoCase(name) == 0) return col;
  }
  return 0;
}

void CPPlotResultsView::SortRuns(CGXSortInfoArray& keys) {
  // Fewer than two runs leave nothing to sort.
  if (m_nRuns < 2) return;
  SortRows(CGXRange().SetRows(kFirstRunRow, kFirstRunRow + static_cast<ROWCOL>(m_nRuns) - 1), keys);
}

BOOL CPPlotResultsView::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) {
  CQXPPlotData* data = Data();
  if (!data || data->CountActiveItems() == 0 || !GetParam()) return TRUE;
  // The grid's own click handling runs first; lock toggling happens after it, and only in the lock
  // row.
  CGXGridView::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
  if (nRow != kLockRow || nCol == 0) return TRUE;
  if (nCol > static_cast<ROWCOL>(m_nColumns)) {
    ShowCatalogMessage(kCorvantCatalog, kNotAColumnMessage, 0, 0);
    return FALSE;
  }
  const CString name = GetValueRowCol(0, nCol);
  bool bLocked = false;
  // A name counts as a parameter only inside the parameter block; a column past it goes on to the
  // measurement lookup.
  if (CQXPPlotParameterData* parameter = FindParameterByName(name); parameter && nCol <= static_cast<ROWCOL>(m_nParameterColumns)) {
    // A column without run values cannot be locked.
    if (parameter->GetRunValues().empty()) return TRUE;
    // Toggles: a locked name is unlocked, an unlocked one is locked.
    bLocked = !m_sortKeys.IsLocked(name);
    parameter->SetSortLock(bLocked ? 1 : 0);
    // The index is taken before the name joins the list, so a new lock gets one past the list's
    // size and sorts last; unlocking sets -1.
    parameter->SetSortIndex(bLocked ? static_cast<std::int32_t>(m_sortKeys.LockList().size()) + 1 : -1);
  } else if (CQXPPlotMeasurementData* measurement = FindMeasurementByName(name)) {
    if (measurement->GetRunValues().empty() || IsTrace(*measurement)) return TRUE;
    bLocked = !m_sortKeys.IsLocked(name);
    measurement->SetSortLock(bLocked ? 1 : 0);
  } else {
    return TRUE;
  }
  UpdateLockList(bLocked, name);
  // The read-only lock is lifted just long enough to write the checkbox, so a toggle shows even
  // while a sweep keeps the grid read-only.
  const BOOL readOnly = GetParam()->SetLockReadOnly(FALSE);
  SetValueRange(CGXRange(kLockRow, nCol), static_cast<long>(bLocked ? 1 : 0));
  GetParam()->SetLockReadOnly(readOnly);
  return TRUE;
}

// ---- Double-click: sorting and traces ----------------------------------------------------------

BOOL CPPlotResultsView::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint) {
  CQXPPlotData* data = Data();
  // The lock row, the hidden column and cells past the last item column never sort.
  if (!data || nRow == kLockRow || nCol == 0 || nCol > static_cast<ROWCOL>(m_nColumns)) return TRUE;
  if (data->GetParameters().empty() || m_nRuns == 0) return TRUE;
  const CString header = GetValueRowCol(0, nCol);
  // A measurement header counts only in the measurement block; a trace measurement shows traces
  // for the clicked run instead of sorting.
  if (CQXPPlotMeasurementData* measurement = FindMeasurementByName(header);
      measurement && nCol > static_cast<ROWCOL>(m_nParameterColumns)) {
    if (IsTrace(*measurement)) {
      ShowTraceOfRow(nRow, header);
      return TRUE;
    }
    if (measurement->GetRunValues().empty()) return TRUE;
  } else {
    const CQXPPlotParameterData* parameter = FindParameterByName(header);
    if (!parameter || parameter->GetRunValues().empty()) return TRUE;
  }
  // The keys come from the clicked column together with the locked ones, mapped to columns by
  // header name.
  CGXSortInfoArray keys = m_sortKeys.ClickKeys([this](const CString& name) { return ColumnOfName(name); }, nCol);
  SortRuns(keys);
  return TRUE;
}

void CPPlotResultsView::ShowTraceOfRow(ROWCOL nRow, const CString& header) {
  CCorvantManager* manager = Manager();
  CQXPPlotData* data = Data();
  const int completed = data ? data->GetRunCount() : 0;
  // Only rows of runs the data has finished are accepted.
  if (!manager || nRow < kFirstRunRow || nRow >= kFirstRunRow + static_cast<ROWCOL>(completed)) return;
  std::vector<corvant::pplot::RunCondition> conditions;
  for (ROWCOL col = 1; col <= static_cast<ROWCOL>(m_nParameterColumns); ++col) {
    corvant::pplot::RunCondition condition;
    // Each parameter cell of the clicked row is read back as a number; if any cell fails to parse,
    // or a parameter has no values, no traces are shown.
    if (!corvant::pplot::ParseRunValue(GetValueRowCol(nRow, col), condition.target)) return;
    const CQXPPlotParameterData* parameter = FindParameterByName(GetValueRowCol(0, col));
    if (!parameter || parameter->GetRunValues().empty()) return;
    // Points into the parameter's run values, so the data must not change before MatchingRuns
    // below.
    condition.values = &parameter->GetRunValues();
    conditions.push_back(condition);
  }
  const std::vector<int> runs = corvant::pplot::MatchingRuns(conditions, std::min(m_nRuns, completed));
  if (runs.empty() || !manager->GetProfileObject()) return;
  // The header is split at the first "::" into the component and measurement names; a header
  // without it shows nothing.
  const int separator = header.Find("::");
  if (separator < 0) return;
  corvant::pplot::ShowTraceRuns(*manager, header.Left(separator), header.Mid(separator + 2),
                                corvant::pplot::FormatRunList(runs));
}

// ---- The view -------------------------------------------------------------------------------

void CPPlotResultsView::OnInitialUpdate() {
  // The help id is set before the base setup runs.
  SetWindowContextHelpId(kHelpId);
  CGXGridView::OnInitialUpdate();
  if (!GetParam()) return;
  // Undo stays off during setup and is restored at the end.
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  GetParam()->SetSortRowsOnDblClk(TRUE);
  GetParam()->EnableTrackColWidth(434);
  EnableCellTips(TRUE);
  SetColWidth(0, 0, 0);
  // The heading's strip follows the grid's styles, which are there now.
  CRect client;
  GetClientRect(&client);
  PlaceGrid(client.Width(), client.Height());
  if (GetDocument()) {
    CQXPPlotData* data = Data();
    const bool bValues = data && data->GetRunCount() > 0;
    // When values already exist, the tab window loads at once; this view's own load is posted so
    // that it runs after initial setup finishes.
    if (bValues && m_pTabWnd && m_pTabWnd->GetSafeHwnd()) m_pTabWnd->SendMessage(kLoadResultsMessage);
    PostMessage(kLoadResultsMessage);
  }
  GetParam()->EnableUndo(undo);
  Redraw();
}

void CPPlotResultsView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CGXGridView::OnUpdate(pSender, lHint, pHint);
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  // Rebuilds made for a hint are not recorded for undo.
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  switch (static_cast<int>(lHint)) {
    case HintPPlotStarted:
      // The last sweep's values go from the table too: none of them is the new sweep's.
      manager->GetPPlotData().ClearValues();
      RemoveItemColumns();
      BuildColumns();
      // The grid stays read-only while the sweep runs.
      SetReadOnly(TRUE);
      break;
    case HintPPlotProgress:
      PostMessage(kLoadResultsMessage);
      break;
    case HintPPlotComplete:
      // A paused sweep keeps the grid read-only.
      if (!manager->IsPaused()) SetReadOnly(FALSE);
      // The tab window is told to load only when this view loaded results.
      if (LoadResults() && m_pTabWnd && m_pTabWnd->GetSafeHwnd()) m_pTabWnd->SendMessage(kLoadResultsMessage);
      break;
    case HintPPlotDump:
      // Nothing is written without a batch output.
      if (CDumpContext* output = manager->GetBatchOutput()) DumpText(output);
      break;
    case corvant::pplot::HintParametersRemoved:
    case corvant::pplot::HintParametersChanged:
    case corvant::pplot::HintMeasurementOff:
    case corvant::pplot::HintMeasurementValues: {
      // Removed or changed parameters make the old runs meaningless, so their cells are cleared; a
      // measurement change keeps the runs and refills the table.
      const bool bSweepChanged = lHint == corvant::pplot::HintParametersRemoved || lHint == corvant::pplot::HintParametersChanged;
      RemoveItemColumns();
      BuildColumns();
      if (bSweepChanged) ClearValueCells();
      else FillValues();
      // Only these two hints can remove names from the table, so only they prune the lock list.
      if (lHint == corvant::pplot::HintParametersRemoved || lHint == corvant::pplot::HintMeasurementOff) PruneLockList();
      break;
    }
    default:
      break;
  }
  GetParam()->EnableUndo(undo);
}

LRESULT CPPlotResultsView::OnLoadResults(WPARAM, LPARAM) { return LoadResults(); }

LRESULT CPPlotResultsView::OnTabSelected(WPARAM, LPARAM) {
  ResortLocked();
  return 1;
}

void CPPlotResultsView::PlaceGrid(int cx, int cy) {
  const LOGFONT heading = corvant::core::GridTitleFont(GetParam() ? GetStylesMap() : nullptr);
  m_headingFont.DeleteObject();
  m_headingFont.CreateFontIndirect(&heading);
  CClientDC dc(this);
  CFont* previous = dc.SelectObject(&m_headingFont);
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  dc.SelectObject(previous);
  // The heading stands below an inset that is a share of the strip, so the
  // strip is as high as the heading's text needs with that share above it.
  const int needed = static_cast<int>(std::ceil(metrics.tmHeight / (1.0 - kTitleInsetShare)));
  // The strip is never lower than the header row.
  m_nTitleMargin = std::max(needed, GetParam() ? GetRowHeight(0) : 0);
  m_nTitleInset = static_cast<int>(kTitleInsetShare * m_nTitleMargin);
  // The grid starts below the strip, which OnDraw fills with the title.
  const CRect grid(0, m_nTitleMargin, cx, cy);
  SetGridRect(TRUE, &grid);
}

void CPPlotResultsView::OnSize(UINT nType, int cx, int cy) {
  // Other size kinds leave the strip and grid where they are.
  if (nType == SIZE_RESTORED || nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED) PlaceGrid(cx, cy);
  CGXGridView::OnSize(nType, cx, cy);
}

void CPPlotResultsView::OnDraw(CDC* pDC) {
  if (!GetParam()) return;
  // The strip is skipped when printing, where PrintPage draws the title, and until PlaceGrid has
  // made the font.
  if (!pDC->IsPrinting() && m_headingFont.GetSafeHandle()) {
    CRect client;
    GetClientRect(&client);
    CRect strip(client.left, client.top, client.right, client.top + m_nTitleMargin);
    pDC->FillSolidRect(&strip, GetSysColor(COLOR_SCROLLBAR));
    CFont* previous = pDC->SelectObject(&m_headingFont);
    const int mode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF colour = pDC->SetTextColor(kBlack);
    CRect text = client;
    text.OffsetRect(0, m_nTitleInset);
    pDC->DrawText(kTitle, -1, &text, DT_CENTER | DT_TOP | DT_SINGLELINE);
    pDC->SetTextColor(colour);
    pDC->SetBkMode(mode);
    pDC->SelectObject(previous);
  }
  CGXGridView::OnDraw(pDC);
}

// ---- Batch output and printing ----------------------------------------------------------------

void CPPlotResultsView::DumpText(CDumpContext* pDC) {
  if (!pDC || !GetParam()) return;
  *pDC << "\r\n" << "---" << kPrintTitle << "---" << "\r\n" << "\r\n";
  const auto columns = static_cast<ROWCOL>(m_nColumns);
  std::vector<std::vector<CString>> rows;
  std::vector<int> widths(columns, 0);
  // Covers the header row and every run row, leaving out the lock row.
  for (ROWCOL row = 0; row < kFirstRunRow + static_cast<ROWCOL>(m_nRuns); ++row) {
    if (row == kLockRow) continue;
    std::vector<CString>& texts = rows.emplace_back();
    for (ROWCOL col = 1; col <= columns; ++col) {
      // Trace cells print blank; row 0 is excluded from the check since its cells are static
      // headers.
      const bool bTrace = row > kLockRow && LookupStyleRowCol(row, col).GetControl() == IDS_CTRL_TRACE;
      texts.push_back(bTrace ? CString() : GetValueRowCol(row, col));
      // A column's width is its longest text across all printed rows.
      widths[col - 1] = std::max(widths[col - 1], texts.back().GetLength());
    }
  }
  for (const std::vector<CString>& texts : rows) {
    CString line = "   ";
    // Each cell is left-aligned in its width plus 3 blanks, e.g. a width of 5 takes 8 characters.
    for (std::size_t i = 0; i < texts.size(); ++i) line.AppendFormat("%-*s", widths[i] + kDumpColumnGap, texts[i].GetString());
    // Trailing blanks from the last column are trimmed.
    line.TrimRight();
    *pDC << line << "\r\n";
  }
  *pDC << "\r\n" << "\r\n";
}

void CPPlotResultsView::PrintPrepareDC(CDC* pDC, CPrintInfo* pInfo) { OnGridPrepareDC(pDC, pInfo); }

void CPPlotResultsView::PrintBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (!GetParam() || !GetParam()->GetProperties()) return;
  OnGridPrepareDC(pDC, pInfo);
  if (CQXDocumentServices* document = CQXDocumentServices::Of(GetDocument())) {
    document->GetPrintInfo().SetGridMargins(pDC, GetParam()->GetProperties());
  }
  // A page of measured values repeats the parameter values of its runs.
  SetPrintKeyCols(static_cast<ROWCOL>(std::max(m_nParameterColumns, 0)));
  OnGridBeginPrinting(pDC, pInfo);
}

void CPPlotResultsView::PrintPage(CDC* pDC, CPrintInfo* pInfo) {
  if (CQXDocumentServices* document = CQXDocumentServices::Of(GetDocument())) {
    document->GetPrintInfo().DrawTitle(pDC, pInfo, kPrintTitle);
  }
  OnGridPrint(pDC, pInfo);
}

void CPPlotResultsView::PrintEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  OnGridEndPrinting(pDC, pInfo);
  if (CQXDocumentServices* document = CQXDocumentServices::Of(GetDocument())) {
    document->GetPrintInfo().DeleteFonts(pDC);
  }
}

void CPPlotResultsView::OnPrintHeaderAndFooter(CDC* pDC, CPrintInfo* pInfo) {
  CQXDocumentServices* document = CQXDocumentServices::Of(GetDocument());
  if (!document) {
    CGXGridView::OnPrintHeaderAndFooter(pDC, pInfo);
    return;
  }
  document->GetPrintInfo().DrawHeader(pDC, pInfo);
  document->GetPrintInfo().DrawFooter(pDC, pInfo);
}

// Print commands are forwarded rather than handled here.
void CPPlotResultsView::OnFilePrint() { m_printForwarder.Forward(ID_FILE_PRINT); }

void CPPlotResultsView::OnFilePrintPreview() { m_printForwarder.Forward(ID_FILE_PRINT_PREVIEW); }

BOOL CPPlotResultsView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // A forwarded command that returns to this view is declined here, so the view does not handle it
  // again.
  if (m_printForwarder.IsComingBack(nID)) return FALSE;
  return CGXGridView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
