// The parameters grid: its columns and styles, the rows to and from the
// records, the discrete-table choices and the hints. How parameters are
// added (the receiver, the property map) lives in OptimizerParametersAdd.cpp.

#include "optimizer/OptimizerParametersView.h"

#include <algorithm>

#include "app/manager/CorvantManager.h"
#include "app/status/ManagerMessages.h"
#include "core/cells/CellControlIds.h"
#include "core/cells/CustomGXCheckBox.h"
#include "core/cells/NumberCellText.h"
#include "foundation/types/ZWString.h"
#include "model/ConfiguredDiscreteTables.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/OptimizerSplitterFrame.h"
#include "platform/grid/GXControl.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/Menu.h"
#include "platform/win32/WinUser.h"

IMPLEMENT_DYNCREATE(COptimizerParametersView, COptimizerGridView)

BEGIN_MESSAGE_MAP(COptimizerParametersView, COptimizerGridView)
END_MESSAGE_MAP()

using namespace corvant::optimizer;

namespace {

constexpr UINT kParamTitleId = 3724;
// "The Min %s is above this parameter's Max %s, ..." and the Max's alike.
constexpr UINT kMinAboveMaxId = 3990;
constexpr UINT kMaxBelowMinId = 3991;
// "The design has no parameter %s of %s, ..." and "... no part %s, ...".
constexpr UINT kNoSuchParameterId = 4005;
constexpr UINT kNoSuchPartId = 4006;
constexpr const char* kInstructions = "Click here to import a parameter from the design property map...";
constexpr const char* kParamOnOffTip = "Click to enable/disable the use of this parameter";
constexpr const char* kLockTip = "Click to lock/unlock this parameter";
// ShowContextMenu: the popup followed by the grid's common items.
constexpr UINT kParamPopupThenCommon = 2;

using ParamView = COptimizerParametersView;
// The status and the two check-box columns keep their widths.
constexpr int kParamFixedWidthIds[] = {ParamView::kStatusColumn, ParamView::kOnOffColumn, ParamView::kLockColumn};
// The original value comes from the design, so its cells are never edited.
constexpr int kParamReadOnlyIds[] = {ParamView::kOriginalColumn};
// Widths are shares of the grid's default column width; the status and check-box columns are not
// listed because LayOutColumns titles them itself.
constexpr COptimizerGridView::ColumnTitle kParamTitles[] = {
    {ParamView::kComponentColumn, "Component", 1.2}, {ParamView::kParameterColumn, "Parameter", 1.2},
    {ParamView::kDiscreteTableColumn, "Discrete Table", 1.25}, {ParamView::kOriginalColumn, "Original", 1.25},
    {ParamView::kMinColumn, "Min", 0.75}, {ParamView::kMaxColumn, "Max", 0.75},
    {ParamView::kCurrentColumn, "Current", 1.25},
};

// A parameter's name: its component's and its own.
CString ParameterKey(const CString& component, const CString& parameter) { return component + "::" + parameter; }

// A kind from 0 to 4 selects its own list; anything else, e.g. -1 for an unknown kind or 7,
// selects the list of every table.
int KindIndex(int kind) { return kind >= 0 && kind < ParamView::kPartKinds ? kind : QX_PART_PARAMETER; }

}  // namespace

// The 0 means the grid has no profile column.
COptimizerParametersView::COptimizerParametersView()
    : COptimizerGridView(kGridName, CZWString(kParamTitleId), kInstructions, kHelpId, 0) {
  m_nColCount = kColumnCount;
  SetExtraColumn(true);
  // Column ids map to themselves: ids 0 to kColumnCount, 11 entries in all.
  int ids[kColumnCount + 1];
  for (int id = 0; id <= kColumnCount; ++id) ids[id] = id;
  SetColumnIds(kColumnCount + 1, ids);
  // Original, Min, Max and Current sort as numbers; the loop relies on their ids following one
  // another in the enum.
  for (int id = kOriginalColumn; id <= kCurrentColumn; ++id) SetColumnType(id, kSortNumeric);
  SetFixedWidthColumnIds(static_cast<int>(std::size(kParamFixedWidthIds)), kParamFixedWidthIds);
  SetPrintKeyColumnId(kParameterColumn);
  SetReadOnlyColumnIds(static_cast<int>(std::size(kParamReadOnlyIds)), kParamReadOnlyIds);
  SetDesignValueColumnIds(kComponentColumn, kParameterColumn);
  SetRowNameColumnIds(kComponentColumn, kParameterColumn);
}

// ---- Layout --------------------------------------------------------------------------

void COptimizerParametersView::InitLayout() {
  // The lock control is registered and the table lists are built before FinishLayout styles the
  // rows, because InitRowStyles uses both.
  COptimizerGridView::InitLayout();
  LayOutColumns(kStatusColumn, kOnOffColumn, kLockColumn, kParamTitles, static_cast<int>(std::size(kParamTitles)));
  // The lock column draws both of its states with the same bitmap.
  RegisterControl(IDS_CTRL_CUSTOM_CHECKBOX, new CCustomGXCheckBox(this, TRUE, IDB_LOCKBOX, IDB_LOCKBOX));
  BuildDiscreteTableLists();
  FinishLayout();
}

void COptimizerParametersView::InitRowStyles(int nFirstRow, int nLastRow) {
  // An empty or inverted range, or one starting above row 1 (row 0 or below), is left alone.
  if (!GetParam() || nFirstRow > nLastRow || nFirstRow < 1) return;
  BulkChange change(*this, true);
  auto column = [&](int id) { return ColumnRange(id, nFirstRow, nLastRow); };
  SetStatusCell(column(kStatusColumn), corvant::model::kStatusOk, "Okay");
  SetStyleRange(column(kOnOffColumn), CheckStyle(IDS_CTRL_USE_ONOFF, kParamOnOffTip));
  SetStyleRange(column(kLockColumn), CheckStyle(IDS_CTRL_CUSTOM_CHECKBOX, kLockTip));
  SetStyleRange(column(kComponentColumn), TextStyle(GX_IDS_CTRL_EDIT));
  SetStyleRange(column(kParameterColumn), TextStyle(GX_IDS_CTRL_EDIT));
  // A new row offers every table; the list narrowed to the part's kind comes later, from
  // WriteAddedRow, FillGrid or ApplyDiscreteTableChoices.
  SetStyleRange(column(kDiscreteTableColumn),
                TextStyle(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(m_astrTableChoices[QX_PART_PARAMETER]));
  for (int id = kOriginalColumn; id <= kCurrentColumn; ++id) SetStyleRange(column(id), NumberStyle(DT_RIGHT));
}

bool COptimizerParametersView::UpdateEngineColumns() {
  CCorvantManager* manager = Manager();
  const ROWCOL col = Col(kDiscreteTableColumn);
  // Without grid data or the column, nothing is done, and the result is true as long as a manager
  // exists.
  if (!manager || !GetParam() || !col) return manager != nullptr;
  const bool discrete = manager->GetOptimizerSettings().GetEngine() == QX_ENGINE_DISCRETE;
  // With the Discrete engine the column must show: if it is already shown, IsColHidden gives
  // false, which differs from true, so there is nothing to do; if it is hidden, both are true and
  // the column is shown below.
  if (IsColHidden(col) != discrete) return true;
  HideCols(col, col, !discrete);
  // The tables' column comes into view with room of its own.
  auto* frame = DYNAMIC_DOWNCAST(COptimizerSplitterFrame, GetParentFrame());
  // Room is made only when the column comes into view, not when it is hidden.
  if (discrete && frame) frame->MakeRoomForParameters();
  return true;
}

BOOL COptimizerParametersView::OnTrackColWidth(ROWCOL nCol) {
  CCorvantManager* manager = Manager();
  // The table column's width cannot be dragged unless the Discrete engine is chosen.
  if (nCol == Col(kDiscreteTableColumn) &&
      (!manager || manager->GetOptimizerSettings().GetEngine() != QX_ENGINE_DISCRETE)) {
    return FALSE;
  }
  return COptimizerGridView::OnTrackColWidth(nCol);
}

void COptimizerParametersView::OnFindInDesign() { FindSelectedInDesign(kComponentColumn); }

// Only these four columns must be filled in; the row does not matter.
BOOL COptimizerParametersView::IsRequiredCell(ROWCOL, ROWCOL nCol) {
  for (int id : {kComponentColumn, kParameterColumn, kMinColumn, kMaxColumn}) {
    if (nCol == Col(id)) return TRUE;
  }
  return FALSE;
}

CString COptimizerParametersView::DesignValueRefusal(const CString& component, const CString& parameter,
                                                     const CString& typed) {
  CCorvantManager* manager = Manager();
  // A blank component or parameter is not refused here.
  if (!manager || component.IsEmpty() || parameter.IsEmpty()) return {};
  const std::vector<CQXPropertyMap>& map = manager->LoadPropertyMap();
  // Without the design's values there is nothing to tell a part by.
  if (map.empty() || manager->FindPropertyMapEntry(component, parameter) >= 0) return {};
  CString part;
  CString given;
  for (const CQXPropertyMap& entry : map) {
    // Components match case-insensitively; the message uses the design's spelling and lists the
    // part's parameters comma-separated, e.g. "C, ESR".
    if (entry.GetRefDes().CompareNoCase(component) != 0) continue;
    part = entry.GetRefDes();
    given += (given.IsEmpty() ? "" : ", ") + entry.GetParamName();
  }
  CString refusal;
  // No entry for the component means the design lacks the part; otherwise the part exists but
  // lacks that parameter.
  if (given.IsEmpty()) {
    refusal.Format(CZWString(kNoSuchPartId).GetString(), component.GetString(), typed.GetString());
  } else {
    refusal.Format(CZWString(kNoSuchParameterId).GetString(), parameter.GetString(), part.GetString(),
                   typed.GetString(), part.GetString(), given.GetString());
  }
  return refusal;
}

BOOL COptimizerParametersView::OnValidateCell(ROWCOL nRow, ROWCOL nCol) {
  // The base class validates first; a cell it refuses is not checked again here.
  if (!COptimizerGridView::OnValidateCell(nRow, nCol)) return FALSE;
  const bool min = nCol == Col(kMinColumn);
  CGXControl* control = GetCurrentCellControl();
  CString typed;
  // Without a control or its text there is nothing to check, and the cell is accepted.
  if (!control || !control->GetCurrentText(typed)) return TRUE;
  typed.Trim();
  // A part's value the design does not have is refused as typed, naming
  // the part, the parameter and those the design gives the part.
  if (nCol == Col(kComponentColumn) || nCol == Col(kParameterColumn)) {
    const bool part = nCol == Col(kComponentColumn);
    // The typed text stands in for the cell being edited, and the row's other name is read
    // trimmed; e.g. typing "l" as the parameter of a row with component "C1" checks ("C1", "l").
    const CString refusal = DesignValueRefusal(part ? typed : CString(Text(nRow, kComponentColumn)).Trim(),
                                               part ? CString(Text(nRow, kParameterColumn)).Trim() : typed, typed);
    if (refusal.IsEmpty()) return TRUE;
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // Cells other than Min and Max need no further check.
  if (!min && nCol != Col(kMaxColumn)) return TRUE;
  const CString other = Text(nRow, min ? kMaxColumn : kMinColumn);
  // A text that reads as no number is the number cell's to refuse.
  double typedValue = 0;
  double otherValue = 0;
  using corvant::core::NumberCellText;
  // Equal bounds pass: a Min of 5 with a Max of 5 is accepted, while a Min of 10 with a Max of 5
  // is refused.
  if (corvant::core::ReadNumberCellText(typed, true, &typedValue) != NumberCellText::Number ||
      corvant::core::ReadNumberCellText(other, true, &otherValue) != NumberCellText::Number ||
      (min ? typedValue <= otherValue : typedValue >= otherValue)) {
    return TRUE;
  }
  CString message;
  const CString typedText = CString(typed).Trim();
  const CString otherText = CString(other).Trim();
  // The other bound's text fills the format's last two places.
  message.Format(CZWString(min ? kMinAboveMaxId : kMaxBelowMinId).GetString(), typedText.GetString(),
                 otherText.GetString(), otherText.GetString());
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}

BOOL COptimizerParametersView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint pt) {
  CMenu menu;
  // If the menu cannot be loaded, there is no popup and the click goes unhandled.
  CMenu* popup = menu.LoadMenu(kContextMenus) ? menu.GetSubMenu(kParametersPopup) : nullptr;
  return popup && ShowContextMenu(popup, pt.x, pt.y, kParamPopupThenCommon);
}

BOOL COptimizerParametersView::OnInstructionsRowClick(ROWCOL, ROWCOL) {
  // While the grid is read-only, the instructions row opens no dialog.
  if (!IsEditable()) return FALSE;
  ImportFromPropertyMap();
  return TRUE;
}

// ---- Discrete tables ------------------------------------------------------------------------

void COptimizerParametersView::BuildDiscreteTableLists() {
  // Each list starts with the blank entry, which takes a parameter's table away.
  for (CString& list : m_astrTableChoices) list = "\n";
  // Each alias is added to the list of its part kind and to the list of every table; an alias
  // without a type goes into that list alone.
  auto collect = [&](const CZWStringArray& aliases, const CZWStringArray& types) {
    for (int i = 0; i < static_cast<int>(aliases.GetSize()); ++i) {
      const CString line = aliases.GetAt(i) + "\n";
      const int kind = i < static_cast<int>(types.GetSize()) ? GetPartTypeIndex(types.GetAt(i)) : QX_PART_PARAMETER;
      if (kind != QX_PART_PARAMETER) m_astrTableChoices[static_cast<std::size_t>(kind)] += line;
      m_astrTableChoices[QX_PART_PARAMETER] += line;
    }
  };
  // The profile's tables come before the configured ones in every list.
  if (CCorvantManager* manager = Manager()) {
    const CQXOptimizerDiscreteSettings& tables = manager->GetOptimizerSettings().GetDiscreteSettings();
    collect(tables.GetTableAliases(), tables.GetPartTypes());
  }
  collect(ConfiguredDiscreteTableAliases(), ConfiguredDiscreteTableTypes());
}

const CString& COptimizerParametersView::GetDiscreteTableChoices(int kind) const {
  // KindIndex keeps the index within the array's five lists.
  return m_astrTableChoices[static_cast<std::size_t>(KindIndex(kind))];
}

void COptimizerParametersView::ApplyDiscreteTableChoices() {
  CCorvantManager* manager = Manager();
  const ROWCOL col = Col(kDiscreteTableColumn);
  if (!manager || !GetParam() || !col) return;
  // The map is loaded so that GetPropertyKind can find each row's kind.
  manager->LoadPropertyMap();
  BulkChange change(*this, true);
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    const int kind = manager->GetPropertyKind(Text(row, kComponentColumn), Text(row, kParameterColumn));
    // Only the choice list changes; the table a row shows stays as it was.
    SetStyleRange(CGXRange(row, col), CGXStyle().SetChoiceList(GetDiscreteTableChoices(kind)));
  }
}

void COptimizerParametersView::ForgetRemovedTables() {
  const ROWCOL col = Col(kDiscreteTableColumn);
  // Only the next run's rows are changed, and only when they may be edited.
  if (!GetParam() || !col || !IsEditable()) return;
  // Comparison ignores case. The list begins with "\n" and ends each alias with "\n", so
  // "\ntola\n" matches a whole alias "TolA" and never just the start of "TolAB".
  CString every = m_astrTableChoices[QX_PART_PARAMETER];
  every.MakeLower();
  bool forgotten = false;
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    CString entry = "\n" + Text(row, kDiscreteTableColumn) + "\n";
    entry.MakeLower();
    // A blank cell names no table and stays as it is.
    if (entry == "\n\n" || every.Find(entry) >= 0) continue;
    SetText(row, kDiscreteTableColumn, CString());
    forgotten = true;
  }
  // The records are rewritten only if at least one cell was cleared.
  if (forgotten) SaveGridData();
}

CString COptimizerParametersView::ConfiguredTableFile(const CString& alias) {
  const CZWStringArray& aliases = ConfiguredDiscreteTableAliases();
  const CZWStringArray& files = ConfiguredDiscreteTableFiles();
  // The search stops at the end of the shorter array; an empty alias finds no file.
  for (int i = 0; !alias.IsEmpty() && i < static_cast<int>(aliases.GetSize()) && i < static_cast<int>(files.GetSize());
       ++i) {
    if (aliases.GetAt(i).CompareNoCase(alias) == 0) return files.GetAt(i);
  }
  return CString();
}

// ---- Rows and records -----------------------------------------------------------------------

bool COptimizerParametersView::UpdateRowCount() {
  CCorvantManager* manager = Manager();
  // The rows follow the number of parameter records of the run the graph has chosen.
  return manager && SetRecordCount(static_cast<int>(manager->GetOptimizerParams(manager->GetSelectedRun()).size()));
}

bool COptimizerParametersView::FillGrid() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return false;
  BulkChange change(*this);
  const std::vector<CQXOptimizerParams> records = manager->GetOptimizerParams(manager->GetSelectedRun());
  bool mapLoaded = false;
  // No more rows are filled than there are both records and data rows.
  const int rows = std::min(static_cast<int>(records.size()), m_nDataRowCount);
  for (int i = 0; i < rows; ++i) {
    CQXOptimizerParams record = records[static_cast<std::size_t>(i)];
    const ROWCOL row = static_cast<ROWCOL>(i + 1);
    // The row is styled first, so it is read-only when a past run is shown.
    StyleFilledRow(row);
    SetText(row, kOnOffColumn, record.GetState() ? "1" : "0");
    SetText(row, kLockColumn, record.GetLocked() ? "1" : "0");
    SetText(row, kComponentColumn, record.GetRefDes());
    SetText(row, kParameterColumn, record.GetParamName());
    SetText(row, kMinColumn, record.GetMinText());
    SetText(row, kMaxColumn, record.GetMaxText());
    SetText(row, kOriginalColumn, record.GetValueText());
    SetText(row, kCurrentColumn, record.GetCurrentText());
    int kind = record.GetPropertyKind();
    // The property map is loaded at most once per fill, and only when a record does not know its
    // kind.
    if (kind < 0) {
      if (!mapLoaded) manager->LoadPropertyMap();
      mapLoaded = true;
      kind = manager->GetPropertyKind(record.GetRefDes(), record.GetParamName());
    }
    SetStyleRange(CGXRange(row, Col(kDiscreteTableColumn)),
                  CGXStyle().SetChoiceList(GetDiscreteTableChoices(kind)).SetValue(record.GetDiscreteTableAlias()));
    // The status cell shows the record's severity with its notes as the text.
    SetStatusCell(CGXRange(row, Col(kStatusColumn)), record.GetSeverity(true), record.GetNotes());
  }
  // Rows are filled in the order of the records, then sorted again the way the user last sorted
  // them.
  SortByColumn(GetLastSortCol(), GetLastSortOrder());
  // False when no row was filled.
  return rows > 0;
}

void COptimizerParametersView::ReadRow(ROWCOL nRow, CQXOptimizerParams& record) {
  // Only the text "1" counts as checked; any other text reads as off.
  record.SetState(Text(nRow, kOnOffColumn) == "1");
  record.SetLocked(Text(nRow, kLockColumn) == "1");
  record.SetRefDes(Text(nRow, kComponentColumn).GetString());
  record.SetParamName(Text(nRow, kParameterColumn).GetString());
  const CString alias = Text(nRow, kDiscreteTableColumn);
  record.SetDiscreteTableAlias(alias.GetString());
  // The server finds the profile's tables by their aliases, and a configured
  // table by the file the record names. A blank cell, or an alias no list
  // holds any more, names no file: a table taken away is no longer used.
  record.SetDiscreteTable(ConfiguredTableFile(alias).GetString());
  record.SetMin(Text(nRow, kMinColumn).GetString());
  record.SetMax(Text(nRow, kMaxColumn).GetString());
  record.SetValue(Text(nRow, kOriginalColumn).GetString());
  record.SetCurrent(Text(nRow, kCurrentColumn).GetString());
}

void COptimizerParametersView::RemoveDuplicateClipboardRows(CDWordArray& aRows) {
  DropListedClipboardRows(aRows, kComponentColumn, kParameterColumn);
}

bool COptimizerParametersView::SaveGridData() {
  bool result = false;
  CCorvantManager* manager = ManagerToSaveTo(result);
  // Without somewhere to save, the outcome comes from ManagerToSaveTo.
  if (!manager) return result;
  // The records as the server holds them for the next run: each row takes
  // its own back, whatever the order the rows were sorted or deleted into.
  std::vector<CQXOptimizerParams> list = RecordsOfRows(
      manager->GetOptimizerParams(manager->GetLatestRun()),
      [](const CQXOptimizerParams& record) { return ParameterKey(record.GetRefDes(), record.GetParamName()); },
      [&](ROWCOL row, CQXOptimizerParams& record) { ReadRow(row, record); });
  // The built list replaces all of the manager's parameter records, so the record of a deleted row
  // is dropped before the records are pushed.
  manager->GetOptimizerData().GetParams() = std::move(list);
  return manager->PushOptimizerParams();
}

CString COptimizerParametersView::RowKey(ROWCOL nRow) {
  // Both names are joined as "component::parameter", so two rows match only when both parts agree.
  return ParameterKey(Text(nRow, kComponentColumn), Text(nRow, kParameterColumn));
}

int COptimizerParametersView::FindParameterRow(const CString& component, const CString& parameter) {
  // -1 without grid data.
  if (!GetParam()) return -1;
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    // Of duplicate rows, only the first is ever found.
    if (Text(row, kComponentColumn).CompareNoCase(component) == 0 &&
        Text(row, kParameterColumn).CompareNoCase(parameter) == 0) {
      return static_cast<int>(row);
    }
  }
  return -1;
}

// ---- Hints ----------------------------------------------------------------------------------

void COptimizerParametersView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  // The base class handles the reloads and stores first; the cases below also keep the table
  // column and choices up to date.
  COptimizerGridView::OnUpdate(pSender, lHint, pHint);
  if (!Manager() || !GetParam()) return;
  switch (static_cast<int>(lHint)) {
    // The table column shows or hides to follow the engine, and each row's choices follow its part
    // kind.
    case HintOptimizerResume:
    case HintStoreGrids:
      UpdateEngineColumns();
      ApplyDiscreteTableChoices();
      break;
    // The lists are rebuilt from the new settings and given to the rows, and then any table no
    // longer offered is cleared and saved.
    case HintSettingsSheetClosed:
      BuildDiscreteTableLists();
      ApplyDiscreteTableChoices();
      ForgetRemovedTables();
      break;
    default:
      break;
  }
}
