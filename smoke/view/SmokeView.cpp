// The Smoke grid: layout, filling, the filters' commands and the hints of
// the manager. The dump lives in SmokeDump.cpp.

#include "smoke/view/SmokeView.h"

#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/RunDataMarks.h"
#include "app/status/ManagerMessages.h"
#include "core/cells/CellControlIds.h"
#include "core/cells/CustomGXProgressCtrl.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "foundation/types/ZWDoubleEx.h"
#include "foundation/types/ZWString.h"
#include "platform/grid/GridTheme.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "smoke/SmokeCommands.h"
#include "smoke/records/SmokeCtl.h"
#include "smoke/frame/SmokeFilter.h"
#include "smoke/view/SmokeTitle.h"

using namespace corvant::smoke;

IMPLEMENT_DYNCREATE(CSmokeView, CQXGridView)

BEGIN_MESSAGE_MAP(CSmokeView, CQXGridView)
  ON_COMMAND(ID_SMOKE_AVERAGE, OnAverage)
  ON_COMMAND(ID_SMOKE_PEAK, OnPeak)
  ON_COMMAND(ID_SMOKE_RMS, OnRms)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_AVERAGE, OnUpdateAverage)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_PEAK, OnUpdatePeak)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_RMS, OnUpdateRms)
  ON_COMMAND_RANGE(ID_SMOKE_BAR_MAX, ID_SMOKE_BAR_ABSOLUTE, OnBarMode)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SMOKE_BAR_MAX, ID_SMOKE_BAR_ABSOLUTE, OnUpdateBarMode)
  ON_COMMAND_RANGE(ID_SMOKE_ALL_PARAMS, ID_SMOKE_VOLTAGE_PARAMS, OnCategory)
  ON_COMMAND_RANGE(ID_SMOKE_TEMPERATURE_PARAMS, ID_SMOKE_TEMPERATURE_PARAMS, OnCategory)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SMOKE_ALL_PARAMS, ID_SMOKE_VOLTAGE_PARAMS, OnUpdateCategory)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_TEMPERATURE_PARAMS, OnUpdateCategory)
  ON_COMMAND(ID_SMOKE_DESCRIPTIONS, OnDescriptions)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_DESCRIPTIONS, OnUpdateDescriptions)
  ON_COMMAND(ID_SMOKE_HIDE_INVALID, OnHideInvalid)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_HIDE_INVALID, OnUpdateHideInvalid)
  ON_COMMAND(ID_SMOKE_COMPONENT_FILTER, OnComponentFilter)
  ON_COMMAND(ID_SMOKE_FIND_IN_DESIGN, OnFindInDesignCommand)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_FIND_IN_DESIGN, OnUpdateFindInDesign)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_DELETE, OnUpdateDelete)
  ON_COMMAND(ID_SMOKE_DUMP, OnSmokeDump)
END_MESSAGE_MAP()

namespace {

// Nine data columns; with id 0 for the row headers, the ids run 0 through 9, one more than this
// count.
constexpr int kColumnCount = 9;
// Digits passed to CZWDoubleEx for every numeric cell, through Number.
constexpr int kDigits = 4;
// Fixed width of the status column, kept apart from the share-based widths that InitLayout gives
// the other columns.
constexpr int kStatusWidth = 24;
// Light interior for the derating, derated maximum and bar cells of each row.
constexpr COLORREF kShaded = RGB(250, 250, 250);
// The analysis menus' context popups (menu 260), the Smoke view's first.
constexpr UINT kContextMenus = 260;
constexpr UINT kSmokePopup = 0;
constexpr DWORD kViewHelpId = 202;
constexpr UINT kViewTitleId = 403;
constexpr UINT kOkayTipId = 2300;
// The status pictures by output level.
constexpr int kStatusOk = 1024;
constexpr int kStatusWarning = 4096;
constexpr int kStatusError = 8192;

// One data column's placement: its id, its header string id, its width as a multiple of the
// default column width, its alignment, and whether it sorts as a number; the bar column's title
// comes from BarTitleId instead.
struct ColumnLayout {
  int id;
  UINT titleId;  // 0: set apart
  double widthShare;
  DWORD alignment;
  bool numeric;
};
// The columns after the status column.
constexpr ColumnLayout kColumnLayouts[] = {
    {CSmokeView::kComponentColumn, 3719, 1.1, DT_LEFT, false},
    {CSmokeView::kParameterColumn, 3720, 1.1, DT_LEFT, false},
    {CSmokeView::kTypeColumn, 3874, 0.8, DT_LEFT, false},
    {CSmokeView::kRatedColumn, 40047, 1.5, DT_RIGHT, true},
    {CSmokeView::kDeratingColumn, 3731, 1.1, DT_RIGHT, true},
    {CSmokeView::kDeratedMaxColumn, 3732, 1.5, DT_RIGHT, true},
    {CSmokeView::kMeasuredColumn, 3885, 1.5, DT_RIGHT, true},
    {CSmokeView::kBarColumn, 0, 1.1, DT_CENTER, false},
};

// "% Max", "% Delta", "Absolute" by bar mode.
UINT BarTitleId(int barMode) {
  // Any mode other than 2 or 3, including the stored fallback 1, takes the first title.
  switch (barMode) {
    case 2:
      return 3739;
    case 3:
      return 3740;
    default:
      return 3734;
  }
}

CString Number(double value) { return CZWDoubleEx(value, kDigits).FormatText(); }

}  // namespace

// Column ids map one to one onto grid columns at first (id i in grid column i). Numeric columns
// sort as numbers, the status column keeps its width, and every column except status and bar is
// read-only. The grid starts sorted on the bar column.
CSmokeView::CSmokeView() : CQXGridView(kSection) {
  m_nColCount = kColumnCount;
  int ids[kColumnCount + 1];
  for (int id = 0; id <= kColumnCount; ++id) ids[id] = id;
  SetColumnIds(kColumnCount + 1, ids);
  for (const ColumnLayout& column : kColumnLayouts) {
    if (column.numeric) SetColumnType(column.id, kSortNumeric);
  }
  const int fixed[] = {kStatusColumn};
  SetFixedWidthColumnIds(1, fixed);
  SetPrintKeyColumnId(kParameterColumn);
  const int readOnly[] = {kComponentColumn, kParameterColumn, kTypeColumn,    kRatedColumn,
                          kDeratingColumn,  kDeratedMaxColumn, kMeasuredColumn};
  SetReadOnlyColumnIds(static_cast<int>(std::size(readOnly)), readOnly);
  SetSpareRowCount(kSpareRows);
  m_nLastSortCol = kBarColumn;
  m_nLastSortOrder = 1;
}

CCorvantManager* CSmokeView::SmokeManager() { return dynamic_cast<CCorvantManager*>(GetManager()); }

// ---- Layout ---------------------------------------------------------------------

void CSmokeView::OnInitialUpdate() {
  RWSetThemeAppProperties(0);
  m_strTitle.LoadString(kViewTitleId);
  // Rows are counted first; the fill waits until after the base's initial update, since FillGrid
  // does nothing while the grid has no parameter object.
  UpdateRowCount();
  CQXGridView::OnInitialUpdate();
  // Undo is turned off for the fill and then set back to its previous state, so filling leaves
  // nothing to undo.
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  FillGrid();
  GetParam()->EnableUndo(undo);
  SetWindowContextHelpId(kViewHelpId);
}

void CSmokeView::InitLayout() {
  CQXGridView::InitLayout();
  // The progress control registered here is the one InitRowStyles puts on the bar column.
  RegisterControl(IDS_CTRL_CUSTOM_PROGRESS, new CCustomGXProgressCtrl(this));
  SetColumnTitles();
  SetDiamondCell(0, GridColumn(kStatusColumn));
  SetStyleRange(CGXRange().SetRows(0), CGXStyle().SetHorizontalAlignment(DT_CENTER).SetWrapText(FALSE));
  const int width = GetDefaultColWidth();
  ApplyColumnWidth(kStatusColumn, kStatusWidth);
  for (const ColumnLayout& column : kColumnLayouts) {
    // Width example: a default width of 80 and a share of 1.5 give 120.
    ApplyColumnWidth(column.id, static_cast<int>(width * column.widthShare));
  }
  // Styles every counted data row; rows start at 1 because row 0 is the header.
  InitRowStyles(1, m_nDataRowCount);
}

void CSmokeView::SetColumnTitles() {
  for (const ColumnLayout& column : kColumnLayouts) {
    // The bar column has no fixed title. It follows the shared bar mode, so Refresh calls this
    // again after a mode change.
    const UINT id = column.titleId ? column.titleId : BarTitleId(SmokeViewSettings::Shared().barMode);
    // Each title goes to header row 0 at the column's current grid column, found by id, so moved
    // columns keep their titles.
    SetValueRange(CGXRange(0, GridColumn(static_cast<ColumnId>(column.id))), CZWString(id));
  }
}

void CSmokeView::InitParams() {
  CQXGridView::InitParams();
  GetParam()->SetSortRowsOnDblClk(TRUE);
  SetReadOnly(TRUE);
}

void CSmokeView::InitRowStyles(int nFirstRow, int nLastRow) {
  // Returns at once for an empty range (e.g. first 1, last 0 when no rows are counted) or while
  // the grid has no parameter object.
  if (nLastRow < nFirstRow || !GetParam()) return;
  BulkChange change(*this, true);
  const ROWCOL first = static_cast<ROWCOL>(nFirstRow);
  const ROWCOL last = static_cast<ROWCOL>(nLastRow);
  // Clears read-only on every data cell of the range; AddResultRow sets it again on the read-only
  // columns of each row it fills.
  SetStyleRange(CGXRange(first, 1, last, static_cast<ROWCOL>(m_nColCount)), CGXStyle().SetReadOnly(FALSE));
  // Every row starts with the okay picture and tip; AddResultRow replaces them with the record's
  // status.
  SetStatusCell(CGXRange(first, GridColumn(kStatusColumn), last, GridColumn(kStatusColumn)), kStatusOk,
                CZWString(kOkayTipId));
  for (const ColumnLayout& column : kColumnLayouts) {
    const ROWCOL col = GridColumn(static_cast<ColumnId>(column.id));
    CGXStyle style;
    style.SetWrapText(FALSE).SetHorizontalAlignment(column.alignment);
    // Only the bar column shows a progress control, with its minimum at 0; each row's maximum is
    // set in AddResultRow.
    if (column.id == kBarColumn) {
      style.SetControl(IDS_CTRL_CUSTOM_PROGRESS).SetUserAttribute(GX_IDS_UA_PROGRESS_MIN, "0");
    } else {
      style.SetControl(GX_IDS_CTRL_STATIC);
    }
    SetStyleRange(CGXRange(first, col, last, col), style);
  }
}

// ---- Workspace --------------------------------------------------------------------

namespace {

// A shared setting kept in the workspace: its key, the member of SmokeViewSettings it is read
// into, and its value when the key is absent.
struct StoredSetting {
  const char* key;
  int SmokeViewSettings::*member;
  int fallback;
};
// Save and load both walk this table, so a setting added here is saved and loaded alike.
constexpr StoredSetting kStored[] = {
    {"TypeDisplayMask", &SmokeViewSettings::typeMask, 7},
    {"BarDisplay", &SmokeViewSettings::barMode, 1},
    {"AllParams", &SmokeViewSettings::allParams, 1},
    {"CurrentParamsOnly", &SmokeViewSettings::currentOnly, 0},
    {"PowerParamsOnly", &SmokeViewSettings::powerOnly, 0},
    {"TempParamsOnly", &SmokeViewSettings::temperatureOnly, 0},
    {"VoltageParamsOnly", &SmokeViewSettings::voltageOnly, 0},
    {"ParamDescription", &SmokeViewSettings::descriptions, 0},
};

}  // namespace

void CSmokeView::SaveColumnInfo() {
  // The base's column layout is saved first; without a workspace, nothing else is saved.
  CQXGridView::SaveColumnInfo();
  CZWWorkspaceManager* store = CZWMainFrame::GetMainWindowWorkspace();
  if (!store) return;
  for (const StoredSetting& setting : kStored) {
    store->WriteProfileInt(kSection, setting.key, SmokeViewSettings::Shared().*setting.member);
  }
}

void CSmokeView::LoadColumnInfo() {
  CQXGridView::LoadColumnInfo();
  CZWWorkspaceManager* store = CZWMainFrame::GetMainWindowWorkspace();
  if (!store) return;
  for (const StoredSetting& setting : kStored) {
    // Starts at the fallback, so a missing key still gives that value.
    int value = setting.fallback;
    store->GetProfileInt(kSection, setting.key, &value, setting.fallback);
    SmokeViewSettings::Shared().*setting.member = value;
  }
}

// ---- Rows -----------------------------------------------------------------------------

bool CSmokeView::UpdateRowCount() {
  CCorvantManager* manager = SmokeManager();
  // False only when there is no manager; every other path reports true.
  if (!manager) return false;
  corvant::app::WaitCursor wait(*this);
  const int old = m_nDataRowCount;
  ClearInstructionsRow(FALSE);
  const std::vector<CQXSmokeResults>& results = manager->GetSmokeResults();
  const SmokeViewSettings& settings = SmokeViewSettings::Shared();
  // Counts the rows that the shared filters and the component filter let through, over every
  // result and value type.
  const int count = CountVisibleRows(settings, m_strComponentFilter, results);
  SetDataRowCount(count);
  // A nonzero string id gives the instructions row its text; zero clears it.
  const UINT instructions = InstructionsId(settings, m_strComponentFilter, results, count);
  SetInstructionsText(instructions ? CString(CZWString(instructions)) : CString());
  // Rows are reset and restyled when the count falls to zero, changes, or instructions are shown.
  // An unchanged nonzero count without instructions leaves the rows as they are.
  if (GetParam() && (count == 0 || count != old || instructions != 0)) {
    SetRowCount(static_cast<ROWCOL>(m_nRowCount));
    InitRowStyles(1, m_nDataRowCount);
  }
  return true;
}

bool CSmokeView::FillGrid() {
  CCorvantManager* manager = SmokeManager();
  if (!manager || !GetParam()) return false;
  corvant::app::WaitCursor wait(*this);
  BulkChange change(*this);
  CString title;
  CString profile;
  // A negative profile index means no results are loaded, and the plain stored title is used.
  if (manager->GetSmokeResultsProfile() >= 0) {
    manager->CheckSmokeResultsData();
    profile = manager->GetSimulationProfileName(manager->GetSmokeResultsProfile());
    title = SmokeTitle(profile,
                       manager->GetSmokeDataKind() == QX_SMOKE_DATA_OUTDATED, manager->GetDeratingDescription(),
                       m_strComponentFilter, false);
  } else {
    title.LoadString(kViewTitleId);
  }
  SetTitle(title);
  ROWCOL row = GetHeaderRows() + 1;
  corvant::app::RunDataMarks marks(*manager, AnalysisSmoke);
  // One problem text for the profile is marked on every row's status.
  const std::string dataProblem = marks.Problem(profile);
  for (CQXSmokeResults& record : manager->GetSmokeResults()) {
    for (SmokeValueType type : kRowOrder) {
      // Stops adding once the counted rows are full, so nothing is written past m_nDataRowCount.
      if (static_cast<int>(row) > m_nDataRowCount) break;
      // The row index moves on only for rows that were added, so hidden types leave no gaps.
      if (AddResultRow(type, record, row, dataProblem)) ++row;
    }
  }
  SetReadOnly(TRUE);
  // With rows present, scrolls to the first one and sorts again on the last sort column and order,
  // because the values were written in result order.
  if (m_nDataRowCount > 0) {
    ScrollCellInView(GetHeaderRows() + 1, 1);
    SortByColumn(GetLastSortCol(), GetLastSortOrder());
  }
  return true;
}

bool CSmokeView::AddResultRow(SmokeValueType type, CQXSmokeResults& record, ROWCOL nRow,
                              const std::string& dataProblem) {
  const SmokeViewSettings& settings = SmokeViewSettings::Shared();
  // Rows the filters hide are rejected before any cell is written.
  if (!IsRowVisible(settings, m_strComponentFilter, record, type)) return false;
  const bool valid = IsValidRow(record, type);
  corvant::app::RowStatus status;
  // Warning and fatal records show their own status text. Any other record shows okay when the
  // type's row is valid, else a warning with the type's explanation.
  switch (record.GetSeverity()) {
    case QX_SMOKE_WARNING:
      status = {kStatusWarning, record.GetStatusText().GetString()};
      break;
    case QX_SMOKE_FATAL:
      status = {kStatusError, record.GetStatusText().GetString()};
      break;
    default:
      status = {valid ? kStatusOk : kStatusWarning, CZWString(valid ? kOkayTipId : ExplanationId(type)).GetString()};
      break;
  }
  // A run-data problem, when there is one, is marked on top of the chosen status.
  status = corvant::app::MarkedStatus(status, dataProblem);
  SetStatusCell(CGXRange(nRow, GridColumn(kStatusColumn)), status.flag, status.tip.c_str());
  SetValueRange(CGXRange(nRow, GridColumn(kComponentColumn)), record.GetRefDes());
  // With descriptions on, the cell shows the description and its tooltip shows the keyword; with
  // them off, the two are swapped.
  const bool descriptions = settings.descriptions != 0;
  SetStyleRange(CGXRange(nRow, GridColumn(kParameterColumn)),
                CGXStyle()
                    .SetValue(descriptions ? record.GetDescription() : record.GetKeyword())
                    .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT,
                                      descriptions ? record.GetKeyword() : record.GetDescription()));
  SetValueRange(CGXRange(nRow, GridColumn(kTypeColumn)), CZWString(TitleId(type)));
  const SmokeRowValues values = RowValues(record, type);
  SetValueRange(CGXRange(nRow, GridColumn(kRatedColumn)), Number(values.rated));
  SetStyleRange(CGXRange(nRow, GridColumn(kDeratingColumn)),
                CGXStyle().SetValue(Number(values.deratingPercent)).SetInterior(kShaded));
  SetStyleRange(CGXRange(nRow, GridColumn(kDeratedMaxColumn)),
                CGXStyle().SetValue(Number(values.deratedMax)).SetInterior(kShaded));
  SetValueRange(CGXRange(nRow, GridColumn(kMeasuredColumn)), Number(values.value));
  // The bar's value, caption, maximum and color come from the row's percent and validity.
  const SmokeBar bar = MakeBar(values.percent, valid);
  SetStyleRange(CGXRange(nRow, GridColumn(kBarColumn)),
                CGXStyle()
                    .SetValue(bar.value)
                    .SetUserAttribute(GX_IDS_UA_PROGRESS_CAPTIONMASK, bar.caption)
                    .SetUserAttribute(GX_IDS_UA_PROGRESS_MAX, CString(FormatString("%ld", bar.maximum)))
                    .SetTextColor(bar.color)
                    .SetInterior(kShaded));
  // Walks the read-only column ids until -1, finding each one's current grid column, so moved
  // columns stay read-only.
  for (int i = 0; GetReadOnlyColumnId(i) != -1; ++i) {
    const ROWCOL col = static_cast<ROWCOL>(FindColumn(GetReadOnlyColumnId(i)));
    SetStyleRange(CGXRange(nRow, col), CGXStyle().SetReadOnly(TRUE));
  }
  return true;
}

// ---- Hints ------------------------------------------------------------------------------

void CSmokeView::OnUpdate(CView*, LPARAM lHint, CObject*) {
  CCorvantManager* manager = SmokeManager();
  if (!manager || !GetParam()) return;
  // Undo is off while a hint is handled, and the previous state is restored after every hint,
  // whether it was handled or not.
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  switch (static_cast<int>(lHint)) {
    case HintSmokeStarted:
      // A type mask of 0, with no type checked, is set back to 7, the stored fallback, when a run
      // starts.
      if (SmokeViewSettings::Shared().typeMask == 0) SmokeViewSettings::Shared().typeMask = 7;
      // An empty grid has its instructions row cleared and its row count reset, and is then
      // redrawn.
      if (m_nDataRowCount == 0) {
        ClearInstructionsRow(TRUE);
        SetRowCount(static_cast<ROWCOL>(m_nRowCount));
        Redraw();
      }
      break;
    case HintSmokeEnded:
      // A finished run can change how many rows pass the filters, so they are counted before the
      // fill.
      UpdateRowCount();
      FillGrid();
      break;
    case HintRunDataChanged:
      // Changed run data only refills the grid; the row count is kept.
      FillGrid();
      break;
    case HintSmokeFinished:
      // Passes the manager's batch output to DumpText.
      DumpText(manager->GetBatchOutput());
      break;
    default:
      break;
  }
  GetParam()->EnableUndo(undo);
}

void CSmokeView::OnDraw(CDC* pDC) { CQXGridView::OnDraw(pDC); }

BOOL CSmokeView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint pt) {
  CMenu menus;
  // The popup is loaded on every right click; the clicked cell is not used. The result is FALSE
  // when the menu or its first popup cannot be loaded.
  if (!menus.LoadMenu(kContextMenus)) return FALSE;
  CMenu* popup = menus.GetSubMenu(kSmokePopup);
  return popup && ShowContextMenu(popup, pt.x, pt.y, 2);
}

// ---- Commands -------------------------------------------------------------------------------

void CSmokeView::Refresh() {
  if (!GetParam()) return;
  {
    // The bulk change ends with this block, before the single Redraw.
    BulkChange change(*this, true);
    SetColumnTitles();
    UpdateRowCount();
    FillGrid();
  }
  Redraw();
}

void CSmokeView::ToggleTypeBit(int bit) {
  // XOR flips one type bit each time: e.g. a mask of 7 and a bit of 2 give 5, and flipping again
  // gives 7.
  SmokeViewSettings::Shared().typeMask ^= bit;
  Refresh();
}

void CSmokeView::OnAverage() { ToggleTypeBit(CQXSmokeResults::kAverageMask); }
void CSmokeView::OnPeak() { ToggleTypeBit(CQXSmokeResults::kPeakMask); }
void CSmokeView::OnRms() { ToggleTypeBit(CQXSmokeResults::kRmsMask); }

void CSmokeView::OnUpdateAverage(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck((SmokeViewSettings::Shared().typeMask & CQXSmokeResults::kAverageMask) != 0);
}
void CSmokeView::OnUpdatePeak(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck((SmokeViewSettings::Shared().typeMask & CQXSmokeResults::kPeakMask) != 0);
}
void CSmokeView::OnUpdateRms(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck((SmokeViewSettings::Shared().typeMask & CQXSmokeResults::kRmsMask) != 0);
}

void CSmokeView::OnBarMode(UINT nID) {
  // The mode is the command's offset in its range plus one: ID_SMOKE_BAR_MAX gives 1, the next id
  // gives 2.
  SmokeViewSettings::Shared().barMode = static_cast<int>(nID - ID_SMOKE_BAR_MAX) + 1;
  Refresh();
}

void CSmokeView::OnUpdateBarMode(CCmdUI* pCmdUI) {
  // Checks the item whose mode, worked out as in OnBarMode, is the current one.
  pCmdUI->SetCheck(SmokeViewSettings::Shared().barMode == static_cast<int>(pCmdUI->m_nID - ID_SMOKE_BAR_MAX) + 1);
}

namespace {

// Returns a pointer into the shared settings for a category command, and null for any other id.
int* CategoryFlag(UINT id) {
  SmokeViewSettings& settings = SmokeViewSettings::Shared();
  switch (id) {
    case ID_SMOKE_ALL_PARAMS:
      return &settings.allParams;
    case ID_SMOKE_CURRENT_PARAMS:
      return &settings.currentOnly;
    case ID_SMOKE_POWER_PARAMS:
      return &settings.powerOnly;
    case ID_SMOKE_TEMPERATURE_PARAMS:
      return &settings.temperatureOnly;
    case ID_SMOKE_VOLTAGE_PARAMS:
      return &settings.voltageOnly;
    default:
      return nullptr;
  }
}

}  // namespace

void CSmokeView::OnCategory(UINT nID) {
  int* flag = CategoryFlag(nID);
  if (!flag) return;
  *flag = *flag ? 0 : 1;
  Refresh();
}

void CSmokeView::OnUpdateCategory(CCmdUI* pCmdUI) {
  const int* flag = CategoryFlag(pCmdUI->m_nID);
  // An unknown id is never checked.
  pCmdUI->SetCheck(flag && *flag);
  // The single categories are disabled while all parameters are shown; the all item always stays
  // enabled.
  pCmdUI->Enable(pCmdUI->m_nID == ID_SMOKE_ALL_PARAMS || !SmokeViewSettings::Shared().allParams);
}

void CSmokeView::OnDescriptions() {
  // XOR with 1 flips the lowest bit; rows test the setting only for being nonzero.
  SmokeViewSettings::Shared().descriptions ^= 1;
  Refresh();
}

void CSmokeView::OnUpdateDescriptions(CCmdUI* pCmdUI) { pCmdUI->SetCheck(SmokeViewSettings::Shared().descriptions); }

void CSmokeView::OnHideInvalid() {
  SmokeViewSettings::Shared().showInvalid ^= 1;
  Refresh();
}

// The item is checked while invalid rows are hidden, that is, while showInvalid is 0.
void CSmokeView::OnUpdateHideInvalid(CCmdUI* pCmdUI) { pCmdUI->SetCheck(!SmokeViewSettings::Shared().showInvalid); }

void CSmokeView::SetComponentFilter(const CString& filter) {
  m_strComponentFilter = filter;
  // Trimmed, so spaces around the pattern typed in the dialog do not count.
  m_strComponentFilter.Trim();
  Refresh();
}

void CSmokeView::OnComponentFilter() {
  CSmokeFilter dialog(this);
  // The dialog starts from the current filter, and the filter changes only when the dialog ends
  // with OK.
  dialog.m_strFilter = m_strComponentFilter;
  if (dialog.DoModal() == IDOK) SetComponentFilter(dialog.m_strFilter);
}

// Finds the selected rows' components by the component column.
void CSmokeView::OnFindInDesignCommand() { FindSelectedInDesign(kComponentColumn); }

void CSmokeView::OnUpdateFindInDesign(CCmdUI* pCmdUI) { pCmdUI->Enable(CanFindInDesign()); }

// Nothing in the grid can be deleted, so the item is always disabled.
void CSmokeView::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
