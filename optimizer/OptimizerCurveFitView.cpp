// The curve-fit grid: its columns and styles, the rows to and from the
// records, the reference files, the viewer request and what the user does
// to the rows.

#include "optimizer/OptimizerCurveFitView.h"

#include <algorithm>
#include <filesystem>

#include "app/com/ViewerResult.h"
#include "app/manager/CorvantManager.h"
#include "app/status/ManagerMessages.h"
#include "core/cells/CellControlIds.h"
#include "core/cells/CorvGridCheckBox.h"
#include "core/cells/CorvGridGraphCheckBox.h"
#include "core/cells/ZWHotSpotEditBrowse.h"
#include "core/output/ZWStdOut.h"
#include "foundation/types/ZWString.h"
#include "foundation/types/ZWTextSplitter.h"
#include "measure/dialogs/MeasurementCheck.h"
#include "measure/dialogs/NewMeasurementDlg.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/ViewerRequest.h"
#include "platform/grid/GXControl.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/Menu.h"
#include "platform/win32/InteractionService.h"
#include "server/profile/ProfilePaths.h"
#include "server/services/SimDataFile.h"

// Lets MFC create the view from its runtime class.
IMPLEMENT_DYNCREATE(COptimizerCurveFitView, COptimizerGridView)

using namespace corvant::optimizer;

namespace {

constexpr UINT kInstructionsId = 4031;
constexpr const char* kTitle = "Curve Fit";
constexpr const char* kOnOffTip = "Click to enable/disable the optimization of this specification";
constexpr const char* kGraphTip = "Click to enable/disable this trace in the graph display";
constexpr const char* kLiveTip = "Click to enable/disable Dynamic Display in the Vistel";
constexpr const char* kFileNotFound = "%s File not found";
constexpr int kBrowseButtonWidth = 15;
constexpr UINT kPopupThenCommon = 2;
constexpr const char* kNewTolerance = "5";
// The viewer's mode for a live request of runs whose data hold more than one measurement.
constexpr int kAllMeasurementsMode = 10;

// The live file of the data file (LiveDataFilePath) in the simulation
// profile's folder given; empty for a name that is no plain file name.
std::string LiveDataPath(const std::string& directory, const std::string& dataFile) {
  // Only the file-name part of dataFile is used: "out/run.dat" is looked up as "run.dat" in
  // directory, and a failed lookup gives an empty path.
  std::string inFolder;
  if (!corvant::server::DataFilePath(directory, std::filesystem::path(dataFile).filename().string(), inFolder))
    return {};
  return corvant::server::LiveDataFilePath(inFolder);
}
// The new-measurement dialog's trace mode.
constexpr int kTraceMode = 1;

using View = COptimizerCurveFitView;
// Status and the three check columns keep a fixed width; Error is the only column the user cannot
// edit.
constexpr int kFixedWidthIds[] = {View::kStatusColumn, View::kOnOffColumn, View::kGraphColumn, View::kLiveColumn};
constexpr int kReadOnlyIds[] = {View::kErrorColumn};
constexpr COptimizerGridView::ColumnTitle kTitles[] = {
    {View::kProfileColumn, "Profile", 1.5},
    {View::kTraceColumn, "Trace Expression", 2.0},
    {View::kReferenceFileColumn, "Reference File", 2.0},
    {View::kWaveformColumn, "Ref.  Waveform", 1.25},
    {View::kToleranceColumn, "Tolerance %", 1.5},
    {View::kWeightColumn, "Weight", 0.75},
    {View::kErrorColumn, "Error", 1.25},
};

// Said when another reference file does not have the row's waveform.
constexpr const char* kWaveformGone =
    "The reference file %s has no waveform \"%s\": choose its waveform again in Ref.  Waveform.";

// The name when the waveform list (one name a line) offers it, case
// ignored; empty when it does not. A name is a whole line: one written in quotes in
// the reference file keeps its blanks and commas.
CString OfferedWaveform(const CString& list, const CString& name) {
  // Returns the row's spelling, not the list's: for the list "V(out)\nI(r1)\n" and name "v(out)",
  // the result is "v(out)". An empty name never matches.
  if (name.IsEmpty()) return CString();
  const CZWTextSplitter lines(list, "\n\r", TRUE, FALSE);
  for (int i = 0; i < lines.GetCount(); ++i) {
    if (name.CompareNoCase(lines.GetAt(i)) == 0) return name;
  }
  return CString();
}

}  // namespace

COptimizerCurveFitView::COptimizerCurveFitView()
    : COptimizerGridView(kGridName, kTitle, CZWString(kInstructionsId), kHelpId, kProfileColumn) {
  // The ids run from 0 to kColumnCount, so there are 12 ids for 11 data columns; 0 is the
  // row-header column.
  m_nColCount = kColumnCount;
  SetExtraColumn(true);
  int ids[kColumnCount + 1];
  for (int id = 0; id <= kColumnCount; ++id) ids[id] = id;
  SetColumnIds(kColumnCount + 1, ids);
  // Tolerance, weight and error sort as numbers, not as text.
  for (int id : {kToleranceColumn, kWeightColumn, kErrorColumn}) SetColumnType(id, kSortNumeric);
  SetFixedWidthColumnIds(static_cast<int>(std::size(kFixedWidthIds)), kFixedWidthIds);
  SetPrintKeyColumnId(kTraceColumn);
  SetReadOnlyColumnIds(static_cast<int>(std::size(kReadOnlyIds)), kReadOnlyIds);
  // Profile and trace together name a row, the same pair RowKey and the duplicate checks use.
  SetRowNameColumnIds(kProfileColumn, kTraceColumn);
}

// ---- Layout --------------------------------------------------------------------------

void COptimizerCurveFitView::InitLayout() {
  COptimizerGridView::InitLayout();
  // The status and check columns are laid out as the range kStatusColumn to kLiveColumn, and the
  // titled columns come from kTitles.
  LayOutColumns(kStatusColumn, kOnOffColumn, kLiveColumn, kTitles, static_cast<int>(std::size(kTitles)));
  // The graph and live check boxes and the hotspot browse cell are registered here, before
  // FinishLayout, so InitRowStyles can use their ids.
  RegisterControl(IDS_CTRL_GRAPH_ONOFF, new CCorvGridGraphCheckBox(this, TRUE, IDB_GRAPHBOX, IDB_GRAPHBOX));
  RegisterControl(IDS_CTRL_DYNAMIC_VIEW, new CCorvGridCheckBox(this, TRUE, IDB_TRACEBOX, IDB_TRACEBOX));
  RegisterControl(GX_IDS_CTRL_HOTSPOT, new CZWHotSpotEditBrowse(this, kBrowseButtonWidth, 0));
  FinishLayout();
}

void COptimizerCurveFitView::InitRowStyles(int nFirstRow, int nLastRow) {
  // Does nothing without grid parameters or for an empty range, and never styles row 0, which is
  // the header.
  if (!GetParam() || nFirstRow > nLastRow || nFirstRow < 1) return;
  BulkChange change(*this, true);
  auto column = [&](int id) { return ColumnRange(id, nFirstRow, nLastRow); };
  SetStatusCell(column(kStatusColumn), corvant::model::kStatusOk, "Okay");
  SetStyleRange(column(kOnOffColumn), CheckStyle(IDS_CTRL_USE_ONOFF, kOnOffTip));
  SetStyleRange(column(kGraphColumn), CheckStyle(IDS_CTRL_GRAPH_ONOFF, kGraphTip));
  SetStyleRange(column(kLiveColumn), CheckStyle(IDS_CTRL_DYNAMIC_VIEW, kLiveTip));
  // Both drop-down lists take whatever the members hold at this point; the waveform list is
  // usually empty, because FillGrid and SetReferenceFile empty it after each row.
  SetStyleRange(column(kProfileColumn), TextStyle(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(m_strProfileChoices));
  SetStyleRange(column(kWaveformColumn),
                TextStyle(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(m_strReferenceColumns));
  SetStyleRange(column(kTraceColumn), TextStyle(GX_IDS_CTRL_HOTSPOT));
  SetStyleRange(column(kReferenceFileColumn), TextStyle(GX_IDS_CTRL_HOTSPOT));
  // Tolerance and weight get the non-negative number style and Error the plain number style, since
  // Error holds a run's result.
  SetStyleRange(column(kToleranceColumn), NonNegativeNumberStyle(DT_RIGHT));
  SetStyleRange(column(kWeightColumn), NonNegativeNumberStyle(DT_CENTER));
  SetStyleRange(column(kErrorColumn), NumberStyle(DT_RIGHT));
}

BOOL COptimizerCurveFitView::OnValidateCell(ROWCOL nRow, ROWCOL nCol) {
  // The measurement check runs first, and the base validation runs only when the check accepts the
  // edit.
  return AcceptEditedMeasurement(*this, nCol, Col(kTraceColumn)) && COptimizerGridView::OnValidateCell(nRow, nCol);
}

BOOL COptimizerCurveFitView::IsRequiredCell(ROWCOL, ROWCOL nCol) {
  // The status, check and error columns are never required.
  for (int id : {kProfileColumn, kTraceColumn, kReferenceFileColumn, kWaveformColumn, kToleranceColumn, kWeightColumn}) {
    if (nCol == Col(id)) return TRUE;
  }
  return FALSE;
}

BOOL COptimizerCurveFitView::OnTrackColWidth(ROWCOL nCol) {
  // Without a manager the engine is -1, so the Weight column can be resized only under the LSQ or
  // modified LSQ engine.
  CCorvantManager* manager = Manager();
  const int engine = manager ? manager->GetOptimizerSettings().GetEngine() : -1;
  if (nCol == Col(kWeightColumn) && engine != QX_ENGINE_LSQ && engine != QX_ENGINE_MODIFIED_LSQ) return FALSE;
  return COptimizerGridView::OnTrackColWidth(nCol);
}

// ---- Reference files -------------------------------------------------------------------------

bool COptimizerCurveFitView::LoadReferenceColumns(const CString& path) {
  // The list is emptied first, so a missing manager or an empty path leaves no names from an
  // earlier file.
  m_strReferenceColumns.Empty();
  CCorvantManager* manager = Manager();
  if (!manager || path.IsEmpty()) return false;
  std::vector<std::string> lines;
  manager->ReadCurveFitFileLines(path, lines);
  // Each line becomes one entry: the lines "V1" and "V2" give "V1\nV2\n". The result is true even
  // when the file gives no lines.
  for (const std::string& line : lines) m_strReferenceColumns += CString(line.c_str()) + "\n";
  return true;
}

void COptimizerCurveFitView::SetReferenceFile(ROWCOL nRow, const CString& path) {
  const CString normalized = NormalizeReferencePath(path.str()).c_str();
  // The waveform is read before the file cell changes, so it can be checked against the new file.
  const CString waveform = Text(nRow, kWaveformColumn);
  SetText(nRow, kReferenceFileColumn, normalized);
  LoadReferenceColumns(normalized);
  // The waveform chosen stays while the new file has it; a Start without one
  // would only fail, so its loss is said.
  const CString kept = OfferedWaveform(m_strReferenceColumns, waveform);
  // The row gets the new file's names as its choice list, and keeps its waveform only when the new
  // file offers it; otherwise the waveform is emptied.
  SetStyleRange(CGXRange(nRow, Col(kWaveformColumn)), CGXStyle().SetChoiceList(m_strReferenceColumns).SetValue(kept));
  // Emptied so the next rows that InitRowStyles styles do not inherit this file's names.
  m_strReferenceColumns.Empty();
  // A warning is printed only when a waveform was chosen and the new file lacks it; a row without
  // a waveform changes silently.
  if (!waveform.IsEmpty() && kept.IsEmpty() && g_pStdOut)
    g_pStdOut->Print(OutputWarning, kWaveformGone, normalized.GetString(), waveform.GetString());
}

// ---- Rows and records -----------------------------------------------------------------------

CString COptimizerCurveFitView::RowKey(ROWCOL nRow) {
  // The same name FillGrid and SaveGridData build from a record, so rows and records match on it.
  return CurveFitTraceName(Text(nRow, kProfileColumn), Text(nRow, kTraceColumn));
}

bool COptimizerCurveFitView::UpdateRowCount() {
  CCorvantManager* manager = Manager();
  // The row count follows the selected run's records; without a manager it is false.
  return manager &&
         SetRecordCount(static_cast<int>(manager->GetOptimizerCurveFitSpecs(manager->GetSelectedRun()).size()));
}

bool COptimizerCurveFitView::FillGrid() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return false;
  BulkChange change(*this);
  const std::vector<CQXOptimizerCurveFitSpecs> records =
      manager->GetOptimizerCurveFitSpecs(manager->GetSelectedRun());
  // If there are fewer rows than records, the extra records are left out: 5 records and 3 rows
  // fill rows 1 to 3.
  const int rows = std::min(static_cast<int>(records.size()), m_nDataRowCount);
  for (int i = 0; i < rows; ++i) {
    CQXOptimizerCurveFitSpecs record = records[static_cast<std::size_t>(i)];
    const ROWCOL row = static_cast<ROWCOL>(i + 1);
    StyleFilledRow(row);
    SetText(row, kOnOffColumn, record.GetState() ? "1" : "0");
    SetGraphCell(row, kGraphColumn, CurveFitTraceName(record.GetProfileName(), record.GetName()),
                 record.GetGraphState());
    SetText(row, kLiveColumn, record.GetDynamic() ? "1" : "0");
    SetText(row, kTraceColumn, record.GetName());
    SetText(row, kProfileColumn, record.GetProfileName());
    SetText(row, kToleranceColumn, record.GetToleranceText());
    SetText(row, kReferenceFileColumn, NormalizeReferencePath(record.GetReferenceFile().str()).c_str());
    // Each row loads its own file's names, takes them as its waveform list, and the list is
    // emptied before the next row. The record's waveform is kept only if the file offers it.
    LoadReferenceColumns(Text(row, kReferenceFileColumn));
    const CString column = OfferedWaveform(m_strReferenceColumns, record.GetColumnName());
    SetStyleRange(CGXRange(row, Col(kWaveformColumn)), CGXStyle().SetChoiceList(m_strReferenceColumns).SetValue(column));
    m_strReferenceColumns.Empty();
    SetText(row, kWeightColumn, record.GetWeight());
    SetText(row, kErrorColumn, record.GetErrorRelText());
    SetStatusCell(CGXRange(row, Col(kStatusColumn)), record.GetSeverity(true), record.GetNotes());
  }
  // The last sort is applied again, because rows are filled in record order.
  SortByColumn(GetLastSortCol(), GetLastSortOrder());
  // False when nothing was filled, including when there are no records.
  return rows > 0;
}

void COptimizerCurveFitView::ReadRow(ROWCOL nRow, CQXOptimizerCurveFitSpecs& record) {
  // Rows outside the data rows leave the record as it was. The check cells count as on only when
  // they hold "1". The error column is never read back.
  if (nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount)) return;
  record.SetState(Text(nRow, kOnOffColumn) == "1");
  record.SetGraphState(Text(nRow, kGraphColumn) == "1");
  record.SetDynamic(Text(nRow, kLiveColumn) == "1");
  record.SetName(Text(nRow, kTraceColumn).GetString());
  record.SetProfileName(Text(nRow, kProfileColumn).GetString());
  record.SetColumnName(Text(nRow, kWaveformColumn).GetString());
  record.SetTolerance(Text(nRow, kToleranceColumn).GetString());
  record.SetReferenceFile(Text(nRow, kReferenceFileColumn).GetString());
  record.SetWeight(Text(nRow, kWeightColumn).GetString());
}

void COptimizerCurveFitView::RemoveDuplicateClipboardRows(CDWordArray& aRows) {
  DropListedClipboardRows(aRows, kProfileColumn, kTraceColumn);
}

bool COptimizerCurveFitView::SaveGridData() {
  bool result = false;
  // Without a manager, the result ManagerToSaveTo gave is returned unchanged.
  CCorvantManager* manager = ManagerToSaveTo(result);
  if (!manager) return result;
  // The latest run's records are matched to rows by profile and trace, so each record keeps the
  // fields the grid does not show, and ReadRow overwrites the ones it does.
  std::vector<CQXOptimizerCurveFitSpecs> list = RecordsOfRows(
      manager->GetOptimizerCurveFitSpecs(manager->GetLatestRun()),
      [](CQXOptimizerCurveFitSpecs record) { return CurveFitTraceName(record.GetProfileName(), record.GetName()); },
      [&](ROWCOL row, CQXOptimizerCurveFitSpecs& record) { ReadRow(row, record); });
  manager->GetOptimizerData().GetCurveFitSpecs() = std::move(list);
  // The save succeeds only if pushing the specs to the manager succeeds.
  return manager->PushOptimizerSpecs(2);
}

bool COptimizerCurveFitView::ContainsCurveFitSpecification(const CString& profile, const CString& expression) {
  CZWString a(profile);
  CZWString b(expression);
  // Blanks are removed before the lookup. A profile or expression that is empty after that is
  // never counted as listed.
  a.RemoveBlanks();
  b.RemoveBlanks();
  // FindNamedRow returns 0 when no row matches, since row 0 is the header.
  return !a.IsEmpty() && !b.IsEmpty() && FindNamedRow(a, b) != 0;
}

ROWCOL COptimizerCurveFitView::AppendCurveFit(const CString& profile, const CString& expression) {
  // One row is added and made editable, then given the defaults: on, graph on, tolerance "5",
  // weight "1".
  const ROWCOL row = static_cast<ROWCOL>(AddRows(1));
  StyleEditableRows(row, row);
  SetText(row, kOnOffColumn, "1");
  SetText(row, kProfileColumn, profile);
  SetText(row, kTraceColumn, expression);
  SetGraphCell(row, kGraphColumn, CurveFitTraceName(profile, expression), true);
  SetText(row, kToleranceColumn, kNewTolerance);
  SetText(row, kWeightColumn, "1");
  return row;
}

bool COptimizerCurveFitView::AddCurveFitSpecifications(const std::vector<CQXOptimizerCurveFitSpecs>& specifications) {
  // Refused when there is nothing to add, no grid, or the grid cannot be edited.
  if (specifications.empty() || !GetParam() || !IsEditable()) return false;
  bool added = false;
  {
    BulkChange change(*this, true);
    for (CQXOptimizerCurveFitSpecs record : specifications) {
      // Every appended row can be found by this check, so a pair listed twice in specifications is
      // added once.
      if (ContainsCurveFitSpecification(record.GetProfileName(), record.GetName())) continue;
      const ROWCOL row = AppendCurveFit(record.GetProfileName(), record.GetName());
      SetText(row, kOnOffColumn, record.GetState() ? "1" : "0");
      // AppendCurveFit turns the graph on, so it is reset only for records whose graph state is
      // off.
      if (!record.GetGraphState()) SetGraphCell(row, kGraphColumn, RowKey(row), false);
      // The file is set before the waveform, because SetReferenceFile rebuilds the waveform
      // choices and may empty the cell; the record's waveform is written afterwards.
      SetReferenceFile(row, record.GetReferenceFile());
      SetText(row, kWaveformColumn, record.GetColumnName());
      SetText(row, kToleranceColumn, record.GetToleranceText());
      // An empty weight keeps the default "1"; any other weight is rewritten through CZWDoubleEx.
      if (!record.GetWeight().IsEmpty()) {
        SetText(row, kWeightColumn, CZWDoubleEx(record.GetWeight().GetString(), 14).GetText());
      }
      added = true;
    }
  }
  // The grid is marked modified only after the bulk change has ended, and only when a row was
  // added.
  if (added) SetModified(TRUE);
  return added;
}

// ---- What the user does ---------------------------------------------------------------------

void COptimizerCurveFitView::CreateCurveFitSpecification() {
  if (!GetParam() || !IsEditable()) return;
  CNewMeasurementDlg dialog(this, CString(), CString(), kTraceMode);
  if (dialog.DoModal() != IDOK) return;
  const CString profile = dialog.GetSelectedProfileName();
  const CString expression = dialog.GetExpression();
  // Stops without adding a row when RefusesListedName refuses the profile and expression.
  if (RefusesListedName(profile, expression)) return;
  {
    BulkChange change(*this, true);
    AppendCurveFit(profile, expression);
  }
  SetModified(TRUE);
}

BOOL COptimizerCurveFitView::OnInstructionsRowClick(ROWCOL, ROWCOL) {
  // Returns FALSE on a grid that cannot be edited, so the click opens nothing.
  if (!IsEditable()) return FALSE;
  CreateCurveFitSpecification();
  return TRUE;
}

BOOL COptimizerCurveFitView::OnEndEditing(ROWCOL nRow, ROWCOL nCol) {
  CGXControl* control = GetCurrentCellControl();
  // The modify flag is read before the base class ends the edit, so it reflects this cell's
  // change; an unchanged cell gets no follow-up.
  const bool modified = control && control->GetModify();
  const BOOL result = COptimizerGridView::OnEndEditing(nRow, nCol);
  if (!modified || nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount)) return result;
  BulkChange change(*this, true);
  // A new reference file rebuilds the row's waveform choices; an edited tolerance or weight is
  // normalised as a number.
  if (nCol == Col(kReferenceFileColumn)) {
    SetReferenceFile(nRow, GetValueRowCol(nRow, nCol));
  } else if (nCol == Col(kToleranceColumn) || nCol == Col(kWeightColumn)) {
    NormalizeNumberCell(nRow, nCol);
  }
  return result;
}

BOOL COptimizerCurveFitView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint pt) {
  CMenu menu;
  // FALSE when the menu resource or its curve-fit popup cannot be loaded.
  CMenu* popup = menu.LoadMenu(kContextMenus) ? menu.GetSubMenu(kCurveFitPopup) : nullptr;
  return popup && ShowContextMenu(popup, pt.x, pt.y, kPopupThenCommon);
}

BOOL COptimizerCurveFitView::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) {
  const BOOL result = COptimizerGridView::OnClickedButtonRowCol(nRow, nCol);
  // The base handling always runs; the follow-up applies only to data rows of an editable grid.
  if (nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount) || !IsEditable()) return result;
  SetModified(TRUE);
  if (nCol == Col(kGraphColumn)) {
    ShowTraceAsChecked(nRow, kGraphColumn, RowKey(nRow));
  } else if (nCol == Col(kTraceColumn)) {
    // The dialog starts from the row's profile and trace. Cancelling or a refused pair leaves the
    // row as it was.
    CNewMeasurementDlg dialog(this, Text(nRow, kProfileColumn), Text(nRow, kTraceColumn), kTraceMode);
    if (dialog.DoModal() != IDOK) return result;
    const CString profile = dialog.GetSelectedProfileName();
    const CString expression = dialog.GetExpression();
    if (RefusesListedName(profile, expression, nRow)) return result;
    // The old key is taken before the rename, so ForgetResultsOfRenamedRow can find the results
    // stored under it.
    const CString previous = RowKey(nRow);
    {
      BulkChange change(*this, true);
      SetText(nRow, kProfileColumn, profile);
      SetText(nRow, kTraceColumn, expression);
    }
    ForgetResultsOfRenamedRow(nRow, previous);
  } else if (nCol == Col(kReferenceFileColumn)) {
    corvant::platform::FileDialogRequest request;
    request.filter = CZWString(kReferenceFilterId).str();
    request.initialPath = Text(nRow, kReferenceFileColumn).str();
    request.owner = GetSafeHwnd();
    std::string chosen;
    // The chooser opens at the row's current file; cancelling leaves the row unchanged.
    if (!corvant::platform::Interaction().ChooseFile(request, &chosen)) return result;
    BulkChange change(*this, true);
    SetReferenceFile(nRow, chosen.c_str());
  }
  return result;
}

// ---- The waveform viewer ----------------------------------------------------------------------

std::vector<ROWCOL> COptimizerCurveFitView::ViewerRows(bool bAllRows) {
  std::vector<ROWCOL> rows;
  if (!bAllRows) {
    // On command, the selected rows count only if they are enabled.
    for (ROWCOL row : SelectedDataRows()) {
      if (Text(row, kOnOffColumn) == "1") rows.push_back(row);
    }
    return rows;
  }
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    // During a run, a row must be both enabled and marked live: with row 1 on and live, row 2 on
    // and not live, and row 3 off and live, only row 1 is taken.
    if (Text(row, kOnOffColumn) == "1" && Text(row, kLiveColumn) == "1") rows.push_back(row);
  }
  return rows;
}

bool COptimizerCurveFitView::CanShowInViewer() {
  CCorvantManager* manager = Manager();
  // Needs a manager, a grid, an idle optimizer and at least one run.
  if (!manager || !GetParam() || IsOptimizerBusy(manager) || manager->GetLatestRun() == 0) return false;
  // The next run made no waveforms: its values are the best run's, or the
  // user's, while the data hold the runs made, so nothing there shows it.
  if (!manager->IsHistoricalRun(-1)) return false;
  if (!manager->UsesSingleMeasurementData()) return false;
  // When runs existed before this session's start, only runs after it can be shown: with a run at
  // start of 4, run 4 is refused and run 5 passes.
  if (manager->GetRunAtStart() > 0 && manager->GetSelectedRun() <= manager->GetRunAtStart()) return false;
  // At least one selected row must be enabled.
  return !ViewerRows(false).empty();
}

void COptimizerCurveFitView::ShowInViewer(bool bAllRows) {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  const std::vector<ROWCOL> rows = ViewerRows(bAllRows);
  // A request made on command always counts as a first display, so its mode is 1.
  if (!bAllRows) m_nFirstDisplay = 1;
  ViewerRequest request;
  for (ROWCOL row : rows) {
    ViewerRow entry;
    // Rows whose profile has no optimizer data paths are skipped; the rest still go.
    if (!manager->GetAnalysisDataPaths(Text(row, kProfileColumn), AnalysisOptimizer, entry.simulationFile,
                                       entry.dataFile)) {
      continue;
    }
    // While the run goes on, its newest run stands alone in a file of its own
    // in the folder the runs write, the working data's: the data file a read
    // takes may be the saved one, beside which an earlier session's stands.
    if (bAllRows && m_bRunGoingOn) entry.dataFile = LiveDataPath(entry.simulationFile, entry.dataFile);
    entry.expression = Text(row, kTraceColumn).str();
    // Live requests ask for section "-1". Requests on command ask for the run's data section,
    // raised to at least -1, so -3 becomes -1.
    entry.section = bAllRows ? "-1" : FormatString("%d", std::max(manager->GetRunDataSection(entry.dataFile.c_str()), -1));
    // The viewer reads the reference in its own data format, which the
    // server writes where the request names it.
    const CString reference = Text(row, kReferenceFileColumn);
    entry.referenceFile = ConvertedReferencePath(manager->GetProfilePath(), reference.str());
    if (entry.referenceFile.empty()) {
      // A reference that cannot be converted cancels the whole request, not only its row, as does
      // a failed conversion or a refused entry.
      if (g_pStdOut) g_pStdOut->Print(OutputWarning, kFileNotFound, reference.GetString());
      return;
    }
    if (!manager->ConvertCurveFitReference(reference, entry.referenceFile.c_str())) return;
    entry.waveform = Text(row, kWaveformColumn).str();
    if (!request.Add(entry)) return;
  }
  // When no row made it into the request, the viewer is not asked for anything.
  if (request.GetRowCount() == 0) return;
  int mode = m_nFirstDisplay;
  // The mode is 0 or 1, plus kAllMeasurementsMode for a live request on data with more than one
  // measurement: a first live display on such data sends 11.
  if (bAllRows && !manager->UsesSingleMeasurementData()) mode += kAllMeasurementsMode;
  const auto& texts = request.Texts();
  manager->ShowTracesInViewer(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(),
                              texts[4].c_str(), texts[5].c_str(), mode);
  if (!bAllRows) manager->ReleaseAdvancedRunClient(false);
  // After any request is sent, later live displays count as follow-ups.
  m_nFirstDisplay = 0;
}

CString COptimizerCurveFitView::FailedStartReason() {
  CCorvantManager* manager = Manager();
  if (!manager) return CString();
  const int run = manager->GetLatestRun();
  // Standard specifications are checked before curve fits. The first enabled one in error gives
  // its notes.
  for (CQXOptimizerStdSpecs spec : manager->GetOptimizerStdSpecs(run)) {
    if (spec.GetState() && spec.GetSeverity(true) == corvant::model::kStatusError) return spec.GetNotes();
  }
  for (CQXOptimizerCurveFitSpecs spec : manager->GetOptimizerCurveFitSpecs(run)) {
    if (spec.GetState() && spec.GetSeverity(true) == corvant::model::kStatusError) return spec.GetNotes();
  }
  return CString();
}

// ---- Hints ----------------------------------------------------------------------------------

void COptimizerCurveFitView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  // The base class handles the hint first; the viewer logic below runs only with a manager and a
  // grid.
  COptimizerGridView::OnUpdate(pSender, lHint, pHint);
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  // The viewer is lost while it does not hold what it was last asked to show.
  const bool viewerLost = !g_vistelDataLoaded;
  const bool suppressed = manager->IsLegacyCurveFitGear();
  switch (static_cast<int>(lHint)) {
    case HintOptimizerStarted:
      // Each start resets the viewer state, so the first run point that arrives is shown as a
      // first display.
      m_nFirstDisplay = 1;
      m_bPending = false;
      m_bRunGoingOn = true;
      m_bRunPointSeen = false;
      break;
    case HintOptimizerRunPoint:
      m_bRunPointSeen = true;
      if (suppressed) break;
      // The viewer follows the run's data by itself once it shows it; the
      // run's end shows it once more.
      if (!viewerLost && m_nFirstDisplay == 0) m_bPending = true;
      // The first run point is shown at once. After that, a viewer that still holds the data only
      // sets pending, and a viewer that lost them is sent the data again.
      if (m_nFirstDisplay == 1 || (viewerLost && m_nFirstDisplay == 0)) {
        m_bPending = false;
        ShowInViewer(true);
      }
      break;
    case HintOptimizerComplete:
      // Cleared before the final display, so the end shows the data file and not the live file.
      m_bRunGoingOn = false;
      if (!suppressed && m_bPending) {
        m_bPending = false;
        ShowInViewer(true);
      }
      // A viewer told at the start to wait for the run's data, and shown none
      // since, would wait for good.
      if (m_nFirstDisplay == 1) manager->SayRunEndedInViewer(m_bRunPointSeen ? "" : FailedStartReason().GetString());
      // The run client is released at every completion, whether or not anything was shown.
      manager->ReleaseAdvancedRunClient(false);
      break;
    default:
      break;
  }
}
