// The parameter grid: its columns and styles, rows to and from the plot
// data, the counts and the hints. What the user does to the rows (import,
// edit a sweep, switch, delete, send) lives in PPlotParameterEditing.cpp.

#include "pplot/PPlotParameterView.h"

#include <climits>
#include <tuple>

#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/ManagerMessages.h"
#include "app/status/StatusOutput.h"
#include "core/cells/CellControlIds.h"
#include "core/output/ZWStdOut.h"
#include "foundation/types/ZWString.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/FrameworkIds.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotSplitterFrame.h"
#include "pplot/SweepParamPage.h"
#include "pplot/sweep/SweepCount.h"
#include "pplot/sweep/SweepLevels.h"

IMPLEMENT_DYNCREATE(CPPlotParameterView, CPPlotGridView)

using namespace corvant::pplot;

BEGIN_MESSAGE_MAP(CPPlotParameterView, CPPlotGridView)
  ON_WM_DESTROY()
  ON_COMMAND(ID_EDIT_CLEAR, OnEditClearRows)
END_MESSAGE_MAP()

namespace {

constexpr const char* kTitle = "Sweep Parameters";
constexpr const char* kInstructions = "Click here to import a parameter from the design property map...";
constexpr WORD kPlainControl = 52512;
constexpr int kLevelMessage = 2174;

constexpr const char* kColumnTitles[] = {"", "", "", "Component", "Parameter", "Sweep Variable", "Sweep Type",
                                         "Sweep Values", "Number of Steps"};
constexpr int kReadOnlyIds[] = {CPPlotParameterView::kComponentColumn, CPPlotParameterView::kParameterColumn,
                                CPPlotParameterView::kKindColumn, CPPlotParameterView::kValuesColumn,
                                CPPlotParameterView::kStepsColumn};

}  // namespace

// The read-only, design-value and row-name column ids are set before any window exists. The limit
// here is only a first value, since RefreshLimit reads it again before each use.
CPPlotParameterView::CPPlotParameterView() : CPPlotGridView(kGridName, kColumnCount) {
  SetReadOnlyColumnIds(static_cast<int>(std::size(kReadOnlyIds)), kReadOnlyIds);
  SetDesignValueColumnIds(kComponentColumn, kParameterColumn);
  SetRowNameColumnIds(kComponentColumn, kParameterColumn);
  m_nSweepLimit = CSweepParamPage::GetInstance().GetMaxParametricSweeps();
}

CPPlotParameterView::~CPPlotParameterView() = default;

int CPPlotParameterView::RefreshLimit() {
  // Read from the settings page on every call, so a limit changed there applies from the next
  // check on.
  m_nSweepLimit = CSweepParamPage::GetInstance().GetMaxParametricSweeps();
  return m_nSweepLimit;
}

// ---- Layout -------------------------------------------------------------------------

void CPPlotParameterView::OnInitialUpdate() {
  SetInstructionsText(kInstructions);
  SetWindowContextHelpId(kHelpId);
  // If the plot data can't be pulled, the base initial update, the title and the fill are all
  // skipped.
  if (!UpdateRowCount()) return;
  CPPlotGridView::OnInitialUpdate();
  SetTitle(kTitle);
  {
    BulkChange change(*this, true);
    // m_bFilling lets FillGrid re-apply the last sort; later fills keep the row order as it is.
    m_bFilling = true;
    FillGrid();
    m_bFilling = false;
  }
  if (GetDocument()) CPPlotSplitterFrame::EnsureCurrentCell(this);
  // The property map is loaded after the fill; EditSweepValues and the delete command use this
  // copy until the next import replaces it.
  if (CCorvantManager* manager = Manager()) m_propertyMap = manager->LoadPropertyMap();
}

void CPPlotParameterView::InitLayout() {
  CPPlotGridView::InitLayout();
  InitHeaderRow();
  // Titles are set from the component id up; the status and On/Off titles come from InitHeaderRow.
  for (int id = kComponentColumn; id <= kColumnCount; ++id) SetValueRange(CGXRange(0, Col(id)), kColumnTitles[id]);
  RegisterCellControls();
  const int standard = GetDefaultColWidth();
  for (int id : {kComponentColumn, kParameterColumn, kLevelColumn, kKindColumn, kStepsColumn}) {
    // With a default width of 60, these five columns get 90 and the sweep values get 120.
    ApplyColumnWidth(id, static_cast<int>(1.5 * standard));
  }
  ApplyColumnWidth(kValuesColumn, 2 * standard);
  FinishLayout();
}

void CPPlotParameterView::InitRowStyles(int nFirstRow, int nLastRow) {
  // Nothing is styled before the grid has parameters, for an empty or reversed range, or from row
  // 0.
  if (!GetParam() || nFirstRow > nLastRow || nFirstRow < 1) return;
  BulkChange change(*this, true);
  const ROWCOL first = static_cast<ROWCOL>(nFirstRow);
  const ROWCOL last = static_cast<ROWCOL>(nLastRow);
  auto column = [&](int id) { return CGXRange(first, Col(id), last, Col(id)); };
  StyleStatusAndOnOff(first, last);
  // The level cell is a drop-down list of m_strLevelChoices as it stands now; MergeParameters and
  // FillGrid refresh it through ApplyLevelChoices.
  SetStyleRange(column(kLevelColumn), CGXStyle()
                                          .SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST)
                                          .SetChoiceList(m_strLevelChoices)
                                          .SetHorizontalAlignment(DT_LEFT));
  for (int id : kReadOnlyIds) {
    // Every read-only column shows plain, left-aligned text without wrapping.
    SetStyleRange(column(id), CGXStyle().SetControl(kPlainControl).SetHorizontalAlignment(DT_LEFT).SetWrapText(FALSE));
  }
}

void CPPlotParameterView::ApplyLevelChoices(ROWCOL lastRow) {
  // Row 0 is the header, so a lastRow of 0 changes nothing.
  if (lastRow < 1) return;
  SetStyleRange(CGXRange(1, Col(kLevelColumn), lastRow, Col(kLevelColumn)),
                CGXStyle().SetChoiceList(m_strLevelChoices));
}

// ---- Rows and records -------------------------------------------------------------------

bool CPPlotParameterView::UpdateRowCount() {
  CCorvantManager* manager = Manager();
  // Returns false when there is no manager or the plot data can't be pulled, and leaves the grid
  // as it was.
  if (!manager || !manager->PullPPlotData()) return false;
  FitRowsToData();
  return true;
}

void CPPlotParameterView::FitRowsToData() {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  const int records = static_cast<int>(manager->GetPPlotData().GetParameters().size());
  if (GetParam()) {
    BulkChange change(*this, true);
    // The data rows follow the number of parameter records, and the grid's total row count is then
    // set from m_nRowCount. Without grid parameters only the data count is kept.
    SetDataRowCount(records);
    SetRowCount(static_cast<ROWCOL>(m_nRowCount));
    InitRowStyles(1, m_nDataRowCount);
  } else {
    SetDataRowCount(records);
  }
  // Filling the rows is no change to the sweep: the count is said where a
  // change makes it, and by the run that uses it.
  RefreshLimit();
  // m_nRunCount is recomputed from the records just pulled, not from the grid.
  m_nRunCount = CountRuns(SweepsOfData());
}

void CPPlotParameterView::SetRowStatus(ROWCOL nRow, const CString& status, bool hasValues) {
  const CString okay = CZWString(corvant::model::IDS_QX_OKAY);
  const CString noValues = hasValues ? CString() : CString(CZWString(kNoSweepValuesText));
  const CGXRange cell(nRow, Col(kStatusColumn));
  // A status that is neither okay nor empty is an error, with a comma and the no-values text added
  // when the row has no values, so "Bad value" becomes "Bad value," plus that text. An okay or
  // empty status shows okay unless there are no values.
  if (status.CompareNoCase(okay) != 0 && !status.IsEmpty()) {
    SetStatusCell(cell, corvant::model::kStatusError, noValues.IsEmpty() ? status : status + "," + noValues);
  } else if (noValues.IsEmpty()) {
    SetStatusCell(cell, corvant::model::kStatusOk, okay);
  } else {
    SetStatusCell(cell, corvant::model::kStatusError, noValues);
  }
}

bool CPPlotParameterView::FillGrid() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return false;
  corvant::app::WaitCursor wait(*this);
  BulkChange change(*this);
  const std::vector<CQXPPlotParameterData> records = manager->GetPPlotData().GetParameters();
  // Only rows that exist in the grid and have a record are filled; with none, the function returns
  // false before touching the grid.
  const int rows = std::min(static_cast<int>(records.size()), m_nDataRowCount);
  if (rows <= 0) return false;
  InitRowStyles(1, m_nDataRowCount);
  m_strLevelChoices = SweepLevelChoices(rows);
  ApplyLevelChoices(static_cast<ROWCOL>(rows));
  for (int i = 0; i < rows; ++i) {
    const CQXPPlotParameterData& record = records[static_cast<std::size_t>(i)];
    const ROWCOL row = static_cast<ROWCOL>(i + 1);
    // Cells are made editable for writing and made read-only again below, the same pattern
    // MergeParameters uses.
    MakeEditable(CGXRange(row, 1, row, static_cast<ROWCOL>(m_nColCount)), TRUE);
    auto set = [&](int id, const CString& text) { SetValueRange(CGXRange(row, Col(id)), text); };
    const CString text = record.GetSweepDescription();
    CString countText;
    CountSweepPoints(text, record.GetSweepType(), countText);
    set(kOnOffColumn, record.GetState() ? "1" : "0");
    set(kComponentColumn, record.GetRefDes());
    set(kParameterColumn, record.GetParamName());
    set(kLevelColumn, record.GetSweepVariable());
    set(kKindColumn, record.GetSweepTypeName());
    set(kValuesColumn, text);
    set(kStepsColumn, countText);
    // The record's notes become the row's status, shown as an error when they are not the okay
    // text.
    SetRowStatus(row, record.GetNotes(), !text.IsEmpty());
    for (int id : kReadOnlyIds) MakeReadOnly(CGXRange(row, Col(id)), TRUE, FALSE);
  }
  // The last sort is re-applied only during OnInitialUpdate's fill, while m_bFilling is set.
  if (m_bFilling) SortByColumn(GetLastSortCol(), GetLastSortOrder());
  return true;
}

void CPPlotParameterView::ReadRow(ROWCOL nRow, CQXPPlotParameterData& record) {
  // Rows outside the data rows leave the record untouched, so the caller's copy stands.
  if (nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount)) return;
  auto text = [&](int id) { return GetValueRowCol(nRow, Col(id)); };
  // Only the switch, names, level, kind and values are read back; notes and any other fields keep
  // what the record held.
  record.SetState(text(kOnOffColumn) == "1" ? 1 : 0);
  record.SetRefDes(text(kComponentColumn).GetString());
  record.SetParamName(text(kParameterColumn).GetString());
  record.SetSweepVariable(text(kLevelColumn).GetString());
  record.SetSweepTypeFromName(text(kKindColumn));
  record.ParseSweepDescription(text(kValuesColumn));
}

CString CPPlotParameterView::GetRowFullName(ROWCOL nRow) {
  return FullName(GetValueRowCol(nRow, Col(kComponentColumn)), GetValueRowCol(nRow, Col(kParameterColumn)));
}

int CPPlotParameterView::FindRow(const CString& component, const CString& parameter) {
  const ROWCOL row = FindNamedRow(component, parameter);
  // FindNamedRow's 0 for no match becomes -1, so callers test for a negative row.
  return row != 0 ? static_cast<int>(row) : -1;
}

bool CPPlotParameterView::SaveGridData() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return false;
  // The base save runs first, then the plot data's parameter list is rebuilt from the rows.
  CPPlotGridView::SaveGridData();
  CQXPPlotData& data = manager->GetPPlotData();
  std::vector<CQXPPlotParameterData> list;
  std::vector<bool> unchanged;
  list.reserve(static_cast<std::size_t>(m_nDataRowCount));
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    const int index = manager->FindPPlotParameter(GetRowFullName(row));
    // A row whose full name is already in the data starts from that record and keeps its notes; a
    // new row starts blank. unchanged is true only for a known row whose sweep SameSweep finds
    // equal.
    list.push_back(index >= 0 ? data.GetParameters()[static_cast<std::size_t>(index)] : CQXPPlotParameterData());
    const CQXPPlotParameterData before = list.back();
    ReadRow(row, list.back());
    unchanged.push_back(index >= 0 && SameSweep(before, list.back()));
  }
  // The levels of the switched-on parameters, each one of theirs at most once.
  std::vector<LevelEntry> levels;
  for (const CQXPPlotParameterData& record : list) {
    levels.push_back({record.GetState() != 0, record.GetSweepVariable().GetString()});
  }
  // CheckSweepLevels gives one status per row, in row order, so statuses, levels and list line up
  // index for index.
  const std::vector<LevelStatus> statuses = CheckSweepLevels(levels);
  const CString okay = CZWString(corvant::model::IDS_QX_OKAY);
  const CString noValues = CZWString(kNoSweepValuesText);
  for (std::size_t i = 0; i < list.size(); ++i) {
    CQXPPlotParameterData& record = list[i];
    const CString before = record.GetNotes();
    const bool hadNoValues = before.CompareNoCase(noValues) == 0;
    // The repeated-level text is built for this row's own level.
    const CString repeated = RepeatedLevelText(SweepLevelOf(levels[i].level)).c_str();
    CString status = okay;
    if (statuses[i] == kLevelNotValid) status = CatalogText(kLevelMessage);
    if (statuses[i] == kLevelRepeated) status = repeated;
    // What the last sweep said of a parameter (a value its part cannot
    // take, the sweep's failure) stands until its row changes: the grid's
    // own checks of the levels are made again.
    const bool ownNote = before.IsEmpty() || before.CompareNoCase(okay) == 0 || before.Find(noValues) == 0 ||
                         before == CatalogText(kLevelMessage) || before == repeated;
    // A note left by the last run on an unchanged row with a valid level is kept; once the row's
    // sweep changes, the note becomes the okay text.
    if (statuses[i] == kLevelOkay && unchanged[i] && !ownNote) status = before;
    // A switched-on row whose previous note was exactly the no-values text gets that text, a comma
    // and the new status, so the warning survives the save.
    record.SetNotes((record.GetState() && hadNoValues ? noValues + "," + status : status).GetString());
  }
  // The rebuilt list replaces every parameter in the data, so rows deleted from the grid drop out
  // of the data here.
  data.GetParameters() = std::move(list);
  data.OrderSweepLevels(false);
  // While closing or during an undo, the grid is not refilled from the data.
  if (!m_bClosing) {
    FitRowsToData();
    FillGrid();
  }
  // The result says whether the manager stored the settings, not whether the grid was read.
  return manager->PushPPlotSettings();
}

bool CPPlotParameterView::SameSweep(const CQXPPlotParameterData& a, const CQXPPlotParameterData& b) {
  // State, type and description must match exactly; only the level name is compared without case.
  return a.GetState() == b.GetState() && a.GetSweepType() == b.GetSweepType() &&
         a.GetSweepDescription() == b.GetSweepDescription() &&
         a.GetSweepVariable().CompareNoCase(b.GetSweepVariable()) == 0;
}

// ---- Counting ----------------------------------------------------------------------------

int CPPlotParameterView::CountSweepPoints(const CString& text, int kind, CString& countText) {
  // An empty text with a kind that is not a sweep kind counts as one point with a blank steps
  // cell.
  if (text.IsEmpty() && !IsSweepKind(kind)) {
    countText.Empty();
    return 1;
  }
  const std::size_t count = CountTextPoints(kind, text);
  countText = FormatString("%zu", count).c_str();
  // A count of 0 shows as "0" but returns 1, so it never zeroes a product of runs; counts past
  // INT_MAX return INT_MAX.
  if (count == 0) return 1;
  return count > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

int CPPlotParameterView::CountRuns(const std::vector<std::tuple<bool, int, CString>>& sweeps) {
  std::uint64_t runs = 1;
  for (const auto& [on, kind, text] : sweeps) {
    // Switched-off and empty rows are skipped, so on-rows of 3 and 4 points plus an off-row of 10
    // make 12 runs.
    if (!on || text.IsEmpty()) continue;
    runs = MultiplyRuns(runs, CountTextPoints(kind, text));
  }
  // The product is clamped to INT_MAX before it is returned as an int.
  return runs > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(runs);
}

int CPPlotParameterView::CountAndReport(const std::vector<std::tuple<bool, int, CString>>& sweeps) {
  const int count = CountRuns(sweeps);
  // Printed as an error when the count exceeds the limit and as a note otherwise, e.g. "Number of
  // parametric sweeps:12".
  corvant::app::PrintOutput(count > m_nSweepLimit ? OutputError : OutputNote,
                            FormatString("Number of parametric sweeps:%d\n", count).c_str());
  return count;
}

int CPPlotParameterView::CountSweepsFromGrid(int defaultKind) {
  RefreshLimit();
  std::vector<std::tuple<bool, int, CString>> sweeps;
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    const CString on = GetValueRowCol(row, Col(kOnOffColumn));
    const int kind = SweepKindOfName(GetValueRowCol(row, Col(kKindColumn)), defaultKind);
    // A row is on unless its On/Off cell is empty or "0"; a kind name that can't be read takes
    // defaultKind.
    sweeps.emplace_back(!on.IsEmpty() && on != "0", kind, GetValueRowCol(row, Col(kValuesColumn)));
  }
  m_nRunCount = CountAndReport(sweeps);
  return m_nRunCount;
}

std::vector<std::tuple<bool, int, CString>> CPPlotParameterView::SweepsOfData() {
  std::vector<std::tuple<bool, int, CString>> sweeps;
  if (CCorvantManager* manager = Manager()) {
    for (const CQXPPlotParameterData& record : manager->GetPPlotData().GetParameters()) {
      sweeps.emplace_back(record.GetState() != 0, record.GetSweepType(), record.GetSweepDescription());
    }
  }
  return sweeps;
}

int CPPlotParameterView::CountSweepsFromData() {
  // Without a manager the stored count is returned and nothing is printed.
  if (!Manager()) return m_nRunCount;
  RefreshLimit();
  return CountAndReport(SweepsOfData());
}

// ---- Hints ----------------------------------------------------------------------------

void CPPlotParameterView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CPPlotGridView::OnUpdate(pSender, lHint, pHint);
  RefreshLimit();
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  // Undo is off for every change a hint makes, and afterwards it is restored to its earlier
  // setting.
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  switch (static_cast<int>(lHint)) {
    case HintPPlotStarted:
      // Edits are blocked while a plot runs.
      SetReadOnly(TRUE);
      break;
    case HintPPlotComplete:
      // A paused run keeps the grid read-only; the rows are still pulled and refilled from the
      // data.
      if (!manager->IsPaused()) SetReadOnly(FALSE);
      UpdateRowCount();
      FillGrid();
      break;
    case HintPPlotParametersRefused:
      // Refills the grid from the plot data, replacing what the rows showed.
      FillGrid();
      break;
    default:
      // Any other hint goes to the shared handler, and whether it was handled is ignored.
      OnSharedHint(static_cast<int>(lHint));
      break;
  }
  GetParam()->EnableUndo(undo);
}

void CPPlotParameterView::OnDestroy() {
  // m_bClosing stays set, so the final save doesn't refill a grid that is being destroyed.
  m_bClosing = true;
  SaveGridData();
  CPPlotGridView::OnDestroy();
}
