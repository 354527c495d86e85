// The sensitivity specifications view: its columns, the rows from the
// manager's specification list and back, the statuses a run reports, the
// selection handed to the parameters pane, and the view-update hints. Adding
// and editing measurements lives in SensitivitySpecificationsEdit.cpp.

#include "sensitivity/SensitivitySpecificationsView.h"

#include "app/document/CorvantDoc.h"
#include "app/status/ManagerMessages.h"
#include "core/cells/CellControlIds.h"
#include "core/cells/CorvGridCheckBox.h"
#include "core/cells/ZWEditDoubleControl.h"
#include "core/cells/ZWHotSpotEditBrowse.h"
#include "foundation/types/ZWString.h"
#include "sensitivity/SensitivityColumns.h"
#include "sensitivity/SensitivityParametersView.h"

#include <memory>
#include <string>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CSensitivitySpecificationsView, CQXGridView)

namespace {

constexpr int kSpecColumnCount = 7;
constexpr int kSpecColumnIds[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int kFixedWidthIds[] = {CSensitivitySpecificationsView::kStatusColumn,
                                  CSensitivitySpecificationsView::kOnOffColumn};
constexpr int kSpecReadOnlyIds[] = {CSensitivitySpecificationsView::kOriginalColumn,
                                CSensitivitySpecificationsView::kMinColumn, CSensitivitySpecificationsView::kMaxColumn};
constexpr UINT kSpecGridTitleId = 3723;
constexpr UINT kInstructionsId = 3742;
constexpr DWORD kSpecHelpContext = 402;
constexpr int kBrowseButtonWidth = 15;
constexpr int kStatusWidth = 24;
constexpr double kExtraColumnShare = 0.1;
constexpr const char* kOnOffTip = "Click to enable/disable the optimization of this goal";
constexpr const char* kOkayTip = "Okay";

// The columns after the status and the On/Off box.
constexpr SensitivityColumn kSpecColumns[] = {
    {CSensitivitySpecificationsView::kProfileColumn, 3711, GX_IDS_CTRL_CBS_DROPDOWNLIST, DT_LEFT, 1.5, false},
    {CSensitivitySpecificationsView::kMeasurementColumn, 3712, GX_IDS_CTRL_HOTSPOT, DT_LEFT, 1.75, false},
    {CSensitivitySpecificationsView::kOriginalColumn, 3725, kSensitivityNumberControl, DT_RIGHT, 1.05, true},
    {CSensitivitySpecificationsView::kMinColumn, 3721, kSensitivityNumberControl, DT_RIGHT, 1.05, true},
    {CSensitivitySpecificationsView::kMaxColumn, 3722, kSensitivityNumberControl, DT_RIGHT, 1.05, true},
};
constexpr UINT kOnOffTitleId = 3710;

// A measurement's profile and name as the rows compare them: case aside.
std::string MeasurementKey(const CString& profile, const CString& measurement) {
  CString key = profile + "\n" + measurement;
  key.MakeLower();
  return key.str();
}

}  // namespace

CSensitivitySpecificationsView::CSensitivitySpecificationsView() : CQXGridView(kSection) {
  m_nColCount = kSpecColumnCount;
  SetExtraColumn(true);
  SetColumnIds(static_cast<int>(std::size(kSpecColumnIds)), kSpecColumnIds);
  DeclareColumnTypes(*this, kSpecColumns);
  SetFixedWidthColumnIds(static_cast<int>(std::size(kFixedWidthIds)), kFixedWidthIds);
  SetPrintKeyColumnId(kMeasurementColumn);
  SetReadOnlyColumnIds(static_cast<int>(std::size(kSpecReadOnlyIds)), kSpecReadOnlyIds);
  SetRowNameColumnIds(kProfileColumn, kMeasurementColumn);
}

CSensitivitySpecificationsView::~CSensitivitySpecificationsView() {
  m_bDestroying = true;
  SaveRowsToRecords();
  DropRowsToWrite();
}

CCorvantDoc* CSensitivitySpecificationsView::Document() { return dynamic_cast<CCorvantDoc*>(GetDocument()); }

CCorvantManager* CSensitivitySpecificationsView::Manager() {
  CCorvantDoc* document = Document();
  return document ? document->GetManager() : nullptr;
}

CSensitivityParametersView* CSensitivitySpecificationsView::ParametersView() {
  CCorvantDoc* document = Document();
  return document ? dynamic_cast<CSensitivityParametersView*>(
                        document->FindViewOfClass(RUNTIME_CLASS(CSensitivityParametersView)))
                  : nullptr;
}

ROWCOL CSensitivitySpecificationsView::Col(int nId) {
  const int col = FindColumn(nId);
  return col < 0 ? 0 : static_cast<ROWCOL>(col);
}

CString CSensitivitySpecificationsView::TextOf(ROWCOL nRow, int nColumnId) {
  const ROWCOL col = Col(nColumnId);
  return col != 0 && GetParam() ? GetValueRowCol(nRow, col) : CString();
}

// ---- Layout ---------------------------------------------------------------------------

void CSensitivitySpecificationsView::InitLayout() {
  CQXGridView::InitLayout();
  ShowArrowRowHeader(TRUE);
  BulkChange change(*this, true);
  RegisterControl(IDS_CTRL_USE_ONOFF, new CCorvGridCheckBox(this, TRUE, IDB_CHECKBOX, IDB_CHECKBOX));
  RegisterControl(GX_IDS_CTRL_HOTSPOT, new CZWHotSpotEditBrowse(this, kBrowseButtonWidth, GX_IDS_CTRL_HOTSPOT));
  RegisterControl(kSensitivityNumberControl, new CZWEditDoubleControl(this, kSensitivityNumberControl));
  if (const ROWCOL status = Col(kStatusColumn)) SetDiamondCell(0, status);
  ApplyColumnWidth(kStatusColumn, kStatusWidth);
  SetColumnTitle(*this, kOnOffColumn, kOnOffTitleId);
  ApplyColumnWidth(kOnOffColumn, 3 * CCorvGridCheckBox::kBoxSize);
  LayOutColumns(*this, kSpecColumns, [](const SensitivityColumn& column) { return column.titleId; });
  const int extra = kSpecColumnCount + 1;
  if (const ROWCOL col = Col(extra)) SetValueRange(CGXRange(0, col), "");
  ApplyColumnWidth(extra, static_cast<int>(kExtraColumnShare * GetDefaultColWidth()));
  RebuildProfileChoices();
  InitRowStyles(1, m_nDataRowCount);
  SetStyleRange(CGXRange(0, 0, 0, GetColCount()), CGXStyle().SetEnabled(FALSE));
}

void CSensitivitySpecificationsView::InitRowStyles(int nFirstRow, int nLastRow) {
  if (nFirstRow < 1 || nLastRow < nFirstRow || !GetParam()) return;
  BulkChange change(*this, true);
  const auto first = static_cast<ROWCOL>(nFirstRow);
  const auto last = static_cast<ROWCOL>(nLastRow);
  if (const ROWCOL status = Col(kStatusColumn))
    SetStatusCell(CGXRange(first, status, last, status), corvant::model::kStatusOk, kOkayTip);
  if (const ROWCOL onOff = Col(kOnOffColumn)) {
    SetStyleRange(CGXRange(first, onOff, last, onOff),
                  CGXStyle()
                      .SetControl(IDS_CTRL_USE_ONOFF)
                      .SetHorizontalAlignment(DT_CENTER)
                      .SetVerticalAlignment(DT_VCENTER)
                      .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, kOnOffTip));
  }
  StyleColumnCells(*this, kSpecColumns, first, last);
  if (const ROWCOL profile = Col(kProfileColumn))
    SetStyleRange(CGXRange(first, profile, last, profile), CGXStyle().SetChoiceList(m_strProfileChoices));
}

void CSensitivitySpecificationsView::RebuildProfileChoices() { UpdateProfileChoiceList(); }

void CSensitivitySpecificationsView::RestyleDataRows() {
  if (m_nDataRowCount <= 0) return;
  const auto last = static_cast<ROWCOL>(m_nDataRowCount);
  MakeEditable(CGXRange(1, GetHeaderCols() + 1, last, GetColCount()), TRUE);
  MakeReadOnlyColumns(1, last, TRUE);
}

// ---- Rows and records -----------------------------------------------------------------------

void CSensitivitySpecificationsView::OnInitialUpdate() {
  SetInstructionsText(CZWString(kInstructionsId));
  SetTitle(CZWString(kSpecGridTitleId));
  SetWindowContextHelpId(kSpecHelpContext);
  if (!UpdateRowCount()) return;
  CQXGridView::OnInitialUpdate();
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  if (FillGrid()) GetParam()->EnableUndo(undo);
}

bool CSensitivitySpecificationsView::UpdateRowCount() {
  CCorvantManager* manager = Manager();
  if (!manager || !manager->RefreshSensitivity()) return false;
  SetDataRowCount(static_cast<int>(manager->GetSensitivitySpecs().size()));
  return true;
}

bool CSensitivitySpecificationsView::FillGrid() { return FillRows(true); }

BOOL CSensitivitySpecificationsView::FillRows(bool bSort) {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return FALSE;
  // Every row is written anew: what waits from an earlier fill is not wanted.
  DropRowsToWrite();
  // Rows left for later slices are written from a copy of the records, which
  // may be refreshed from the server before the last slice; those written
  // now (all of them without a window) from the records themselves.
  std::vector<CQXSensitivitySpecs>& current = manager->GetSensitivitySpecs();
  auto copy = std::make_shared<std::vector<CQXSensitivitySpecs>>();
  const auto last = static_cast<ROWCOL>(current.size());
  // The rows a slice at a time: the window answers while a run's hundred
  // thousand results are put on show.
  WriteRowsInSlices(1, last, [this, &current, copy](ROWCOL from, ROWCOL to) {
    std::vector<CQXSensitivitySpecs>& records = copy->empty() ? current : *copy;
    BulkChange change(*this, true);
    // The slice's styles first, each a single change of the grid: a grid of
    // 100,000 measurements was restyled row by row.
    MakeEditable(CGXRange(from, GetHeaderCols() + 1, to, GetColCount()), TRUE);
    MakeReadOnlyColumns(from, to, TRUE);
    const ROWCOL onOff = Col(kOnOffColumn), profile = Col(kProfileColumn), measurement = Col(kMeasurementColumn),
                 status = Col(kStatusColumn), original = Col(kOriginalColumn), maximum = Col(kMaxColumn),
                 minimum = Col(kMinColumn);
    for (ROWCOL row = from; row <= to; ++row) {
      CQXSensitivitySpecs& record = records[row - 1];
      if (onOff) SetValueRange(CGXRange(row, onOff), record.GetState() ? "1" : "0");
      if (profile) SetValueRange(CGXRange(row, profile), record.GetProfileName());
      if (measurement) SetValueRange(CGXRange(row, measurement), record.GetName());
      if (status) SetStatusCell(CGXRange(row, status), record.GetSeverity(true), record.GetNotes());
      if (original) SetValueRange(CGXRange(row, original), record.GetNominalText());
      if (maximum) SetValueRange(CGXRange(row, maximum), record.GetMaxText());
      if (minimum) SetValueRange(CGXRange(row, minimum), record.GetMinText());
    }
  });
  if (HasRowsToWrite()) *copy = current;
  if (bSort) SortByColumn(GetLastSortCol(), GetLastSortOrder());
  return TRUE;
}

bool CSensitivitySpecificationsView::RowsListRecords(const std::vector<CQXSensitivitySpecs>& records) {
  if (static_cast<std::size_t>(m_nDataRowCount) != records.size()) return false;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto row = static_cast<ROWCOL>(i + 1);
    const CQXSensitivitySpecs& record = records[i];
    if ((TextOf(row, kOnOffColumn) == "1") != (record.GetState() != 0) ||
        // A record keeps its profile's name in lower case, as it was set.
        TextOf(row, kProfileColumn).CompareNoCase(record.GetProfileName()) != 0 ||
        TextOf(row, kMeasurementColumn) != record.GetName())
      return false;
  }
  return true;
}

BOOL CSensitivitySpecificationsView::SaveRowsToRecords() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return FALSE;
  std::vector<CQXSensitivitySpecs>& records = manager->GetSensitivitySpecs();
  // Rows that list the records as they are, in their order, have nothing to
  // hand on while the server holds the records as a push would send them.
  // Every save and every start of a run pushed and pulled a hundred
  // thousand measurements again, seconds in which the window did not answer.
  if (RowsListRecords(records) && manager->ServerHoldsSensitivitySpecs()) return TRUE;
  {
    // The rows' old records, with the results of every measurement, go
    // before the refresh brings the results back: never two copies at once.
    const std::vector<CQXSensitivitySpecs> held = std::move(records);
    records.clear();
    std::unordered_map<std::string, const CQXSensitivitySpecs*> heldByMeasurement;
    heldByMeasurement.reserve(held.size());
    for (const CQXSensitivitySpecs& old : held)
      heldByMeasurement.emplace(MeasurementKey(old.GetProfileName(), old.GetName()), &old);
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
      CQXSensitivitySpecs& record = records.emplace_back();
      record.SetState(TextOf(row, kOnOffColumn) == "1" ? 1 : 0);
      record.SetProfileName(TextOf(row, kProfileColumn));
      record.SetName(TextOf(row, kMeasurementColumn));
      // A measurement keeps the status its last run gave it (the server keeps
      // what the program sends): "Okay" is for one that has not failed.
      const auto old = heldByMeasurement.find(MeasurementKey(record.GetProfileName(), record.GetName()));
      if (old != heldByMeasurement.end()) {
        record.SetSeverity(old->second->GetSeverity(true));
        record.SetNotes(old->second->GetNotes());
      }
    }
  }
  const bool pushed = manager->SyncSensitivitySpecs();
  if (m_bDestroying) return pushed;
  // The server's statuses and values come back with the refresh.
  return manager->RefreshSensitivity();
}

bool CSensitivitySpecificationsView::SaveGridData() {
  CQXGridView::SaveGridData();
  SaveRowsToRecords();
  return true;
}

void CSensitivitySpecificationsView::UpdateSpecStatus(const std::vector<CQXSensitivitySpecs>& records) {
  if (!GetParam()) return;
  SetReadOnly(FALSE);
  {
    BulkChange change(*this, true);
    const ROWCOL status = Col(kStatusColumn);
    std::unordered_map<std::string, ROWCOL> rows;
    for (ROWCOL row = 1; status != 0 && row <= static_cast<ROWCOL>(m_nDataRowCount); ++row)
      rows.emplace(MeasurementKey(TextOf(row, kProfileColumn), TextOf(row, kMeasurementColumn)), row);
    for (const CQXSensitivitySpecs& record : records) {
      const auto row = rows.find(MeasurementKey(record.GetProfileName(), record.GetName()));
      if (row != rows.end()) SetStatusCell(CGXRange(row->second, status), record.GetSeverity(true), record.GetNotes());
    }
  }
  SetReadOnly(TRUE);
}

// ---- Selection -----------------------------------------------------------------------------

void CSensitivitySpecificationsView::SendSelection(bool bClear) {
  CSensitivityParametersView* parameters = ParametersView();
  if (!parameters) return;
  const std::vector<ROWCOL> rows = GetParam() ? GetSelectedRowList(FALSE, TRUE) : std::vector<ROWCOL>();
  const bool one = !bClear && rows.size() == 1 && rows[0] > GetHeaderRows() &&
                   rows[0] <= static_cast<ROWCOL>(m_nDataRowCount);
  parameters->SetSelection(one ? SensitivityRowSelectionInfo(TextOf(rows[0], kProfileColumn),
                                                             TextOf(rows[0], kMeasurementColumn))
                               : SensitivityRowSelectionInfo());
}

void CSensitivitySpecificationsView::OnChangedSelection(const CGXRange* pChangedRect, BOOL, BOOL) {
  if (pChangedRect) SendSelection(pChangedRect->bottom > pChangedRect->top);
}

void CSensitivitySpecificationsView::OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) {
  CQXGridView::OnMovedCurrentCell(nRow, nCol);
  // A click on a cell clears the selection before the current cell moves,
  // which reports no range; a selected row reports itself through
  // OnChangedSelection once it is selected.
  if (GetParam() && GetSelectedRowList(FALSE, FALSE).empty()) SendSelection(false);
}

BOOL CSensitivitySpecificationsView::RemoveRows(ROWCOL nFromRow, ROWCOL nToRow, UINT flags) {
  if (CSensitivityParametersView* parameters = ParametersView()) parameters->SetSelection({});
  return CQXGridView::RemoveRows(nFromRow, nToRow, flags);
}

void CSensitivitySpecificationsView::SelectFirstEnabledRow() {
  if (!GetParam()) return;
  if (!GetSelectedRowList(FALSE, TRUE).empty()) {
    SendSelection(false);
    return;
  }
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    if (TextOf(row, kOnOffColumn) != "1") continue;
    // The selection reports itself back through OnChangedSelection.
    SelectRange(CGXRange(row, 1, row, kSpecColumnCount), TRUE);
    return;
  }
}

bool CSensitivitySpecificationsView::GetSelectedSpecs(std::vector<CQXSensitivitySpecs>& list) {
  list.clear();
  if (!GetParam()) return false;
  const std::vector<ROWCOL> rows = GetSelectedRowList(FALSE, TRUE);
  if (rows.empty()) return false;
  for (ROWCOL row : rows) {
    if (row <= GetHeaderRows() || row > static_cast<ROWCOL>(m_nDataRowCount)) continue;
    CQXSensitivitySpecs& record = list.emplace_back();
    record.SetProfileName(TextOf(row, kProfileColumn));
    record.SetName(TextOf(row, kMeasurementColumn));
  }
  return true;
}

// ---- Hints -------------------------------------------------------------------------------

void CSensitivitySpecificationsView::ReloadAfterRun(bool bDropSurplusRows) {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  if (!manager->IsPaused()) SetReadOnly(FALSE);
  // The records as the run left them first, so that the rows the server
  // no longer lists go.
  const int rows = m_nDataRowCount;
  // The rows are all written anew below: those still waiting from the last
  // fill need not be written before the surplus goes.
  DropRowsToWrite();
  UpdateRowCount();
  BulkChange change(*this, true);
  if (bDropSurplusRows && rows > m_nDataRowCount) {
    CQXGridView::RemoveRows(static_cast<ROWCOL>(m_nDataRowCount + 1), static_cast<ROWCOL>(rows));
  }
  SetRowCount(static_cast<ROWCOL>(m_nRowCount));
  FillRows(false);
  SelectFirstEnabledRow();
}

void CSensitivitySpecificationsView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CQXGridView::OnUpdate(pSender, lHint, pHint);
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  switch (lHint) {
    case HintSensitivityComplete:
      ReloadAfterRun(true);
      break;
    case kHintSensitivityReload:
      ReloadAfterRun(false);
      break;
    case HintSensitivityStarted:
      SetReadOnly(TRUE);
      break;
    case HintSensitivityDump:
      if (CDumpContext* output = manager->GetBatchOutput()) DumpText(output);
      break;
    case HintStoreGrids:
      SaveGridData();
      break;
    case HintProfilesReplaced: {
      RebuildProfileChoices();
      if (const ROWCOL col = Col(kProfileColumn); col != 0 && m_nDataRowCount > 0) {
        BulkChange change(*this, true);
        SetStyleRange(CGXRange(1, col, static_cast<ROWCOL>(m_nDataRowCount), col),
                      CGXStyle().SetChoiceList(m_strProfileChoices));
      }
      break;
    }
    default:
      break;
  }
  GetParam()->EnableUndo(undo);
}
