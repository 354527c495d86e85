/*
 * Shared behaviour of the optimizer's specification grids. It lays out status, check and titled
 * columns by column id, builds the cell styles, and keeps a grid read-only while a past run is
 * shown or the optimizer is running or paused. Document hints drive it: a run selection or
 * completion reloads the title, instructions, rows and lock, and a resume or store hint saves the
 * grid before the graph view changes run. Graph check cells take the graph trace's colour and
 * symbol, and editing a row's key clears its result columns. Column ids map to grid columns
 * through Col, which gives 0 for an id the grid lacks.
 */
#include "optimizer/OptimizerGridView.h"

#include "app/manager/CorvantManager.h"
#include "core/cells/CellControlIds.h"
#include "core/cells/CorvGridCheckBox.h"
#include "core/cells/NumberCellText.h"
#include "core/cells/ZWEditDoubleControl.h"
#include "optimizer/OptimizerGraphView.h"
#include "platform/grid/GXControl.h"
#include "platform/mfc/Document.h"
#include "app/status/ManagerMessages.h"
#include "foundation/types/ZWString.h"
#include "platform/grid/GXGridParam.h"

IMPLEMENT_DYNAMIC(COptimizerGridView, CQXGridView)

BEGIN_MESSAGE_MAP(COptimizerGridView, CQXGridView)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

using namespace corvant::optimizer;

namespace {
constexpr int kStatusWidth = 24;
constexpr UINT kOnOffTitleId = 3710;
}  // namespace

COptimizerGridView::COptimizerGridView(const char* pszGridName, const char* pszTitle, const CString& strInstructions,
                                       DWORD nHelpId, int nProfileId)
    : CQXGridView(pszGridName),
      m_strBaseTitle(pszTitle),
      m_strLatestInstructions(strInstructions),
      m_nHelpId(nHelpId),
      m_nProfileId(nProfileId) {}

void COptimizerGridView::OnInitialUpdate() {
  CCorvantManager* manager = Manager();
  // Without a manager both runs are 0, so the grid counts as showing the latest run.
  const int selected = manager ? manager->GetSelectedRun() : 0;
  const int latest = manager ? manager->GetLatestRun() : 0;
  UpdateTitle(selected, latest);
  UpdateInstructions(selected, latest);
  SetWindowContextHelpId(m_nHelpId);
  // When the row count cannot be set up, the base initialisation and filling are skipped.
  if (!UpdateRowCount()) return;
  CQXGridView::OnInitialUpdate();
  {
    // The bulk change ends with this block, before the read-only lock is applied.
    BulkChange change(*this, true);
    FillGrid();
  }
  SetHistoricalReadOnly(selected, latest);
}

void COptimizerGridView::InitParams() {
  CQXGridView::InitParams();
  ShowArrowRowHeader(TRUE);
}

// ---- Layout --------------------------------------------------------------------------

void COptimizerGridView::LayOutColumns(int nStatusId, int nFirstCheckId, int nLastCheckId, const ColumnTitle* pColumns,
                                       int nCount) {
  SetDiamondCell(0, Col(nStatusId));
  // The check columns share one header cell in row 0, titled with the on/off string.
  SetCoveredCellsRowCol(0, Col(nFirstCheckId), 0, Col(nLastCheckId));
  SetValueRange(CGXRange(0, Col(nFirstCheckId)), CZWString(kOnOffTitleId));
  RegisterControl(IDS_CTRL_USE_ONOFF, new CCorvGridCheckBox(this, TRUE, IDB_CHECKBOX, IDB_CHECKBOX));
  RegisterControl(kEngineeringNumberControl, new CZWEditDoubleControl(this, kEngineeringNumberControl));
  ApplyColumnWidth(nStatusId, kStatusWidth);
  // Each check column is twice a checkbox wide.
  for (int id = nFirstCheckId; id <= nLastCheckId; ++id) ApplyColumnWidth(id, 2 * CCorvGridCheckBox::kBoxSize);
  const int standard = GetDefaultColWidth();
  for (int i = 0; i < nCount; ++i) {
    SetValueRange(CGXRange(0, Col(pColumns[i].id)), pColumns[i].title);
    // Widths are factors of the default width, e.g. 1.5 × 64 gives 96.
    ApplyColumnWidth(pColumns[i].id, static_cast<int>(pColumns[i].width * standard));
  }
}

void COptimizerGridView::FinishLayout() {
  if (m_nProfileId) UpdateProfileChoiceList();
  UpdateEngineColumns();
  InitRowStyles(1, m_nDataRowCount);
  // The header row is disabled so its cells cannot be edited.
  SetStyleRange(CGXRange(0, 1, 0, static_cast<ROWCOL>(m_nColCount)), CGXStyle().SetEnabled(FALSE));
}

CGXRange COptimizerGridView::ColumnRange(int nId, int nFirstRow, int nLastRow) {
  return CGXRange(static_cast<ROWCOL>(nFirstRow), Col(nId), static_cast<ROWCOL>(nLastRow), Col(nId));
}

CGXStyle COptimizerGridView::CheckStyle(WORD nControl, const char* pszTip) {
  return CGXStyle()
      .SetControl(nControl)
      .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, pszTip)
      .SetHorizontalAlignment(DT_CENTER)
      .SetVerticalAlignment(DT_VCENTER);
}

CGXStyle COptimizerGridView::NumberStyle(UINT nAlignment) {
  return CGXStyle()
      .SetControl(kEngineeringNumberControl)
      .SetHorizontalAlignment(nAlignment)
      .SetWrapText(FALSE)
      .SetPlaces(kPlaces);
}

CGXStyle COptimizerGridView::NonNegativeNumberStyle(UINT nAlignment) {
  return NumberStyle(nAlignment).SetUserAttribute(IDS_UA_NUMBER_TERMS,
                                                  corvant::core::NumberTermsFlags({.nonNegative = true}));
}

CGXStyle COptimizerGridView::TextStyle(WORD nControl) {
  return CGXStyle().SetControl(nControl).SetHorizontalAlignment(DT_LEFT).SetWrapText(FALSE);
}

void COptimizerGridView::ApplyProfileChoices() {
  if (!m_nProfileId) return;
  UpdateProfileChoiceList();
  // Nothing is styled when the grid has no data rows or no profile column.
  if (!GetParam() || m_nDataRowCount <= 0 || !Col(m_nProfileId)) return;
  BulkChange change(*this, true);
  SetStyleRange(ColumnRange(m_nProfileId, 1, m_nDataRowCount), CGXStyle().SetChoiceList(m_strProfileChoices));
}

// Saves the grid whenever a manager and grid parameters exist, and reports that through result.
// The manager is returned only when the latest run is shown and the optimizer is idle; otherwise
// the caller gets nullptr and should not write to it.
CCorvantManager* COptimizerGridView::ManagerToSaveTo(bool& result) {
  CCorvantManager* manager = Manager();
  result = false;
  if (!manager || !GetParam()) return nullptr;
  CQXGridView::SaveGridData();
  result = true;
  return IsHistorical() || IsOptimizerBusy(manager) ? nullptr : manager;
}

bool COptimizerGridView::SetRecordCount(int nRecords) {
  // Before the grid exists, only the record count is stored.
  if (!GetParam()) return SetDataRowCount(nRecords) != FALSE;
  BulkChange change(*this, true);
  SetDataRowCount(nRecords);
  SetRowCount(static_cast<ROWCOL>(m_nRowCount));
  InitRowStyles(1, m_nDataRowCount);
  return true;
}

// Ids the grid does not contain give column 0, which Text, SetText and SetGraphCell treat as
// absent.
ROWCOL COptimizerGridView::Col(int nId) {
  const int col = FindColumn(nId);
  return col > 0 ? static_cast<ROWCOL>(col) : 0;
}

CString COptimizerGridView::Text(ROWCOL nRow, int nId) {
  const ROWCOL col = Col(nId);
  return col ? CString(GetValueRowCol(nRow, col)) : CString();
}

void COptimizerGridView::SetText(ROWCOL nRow, int nId, const CString& text) {
  if (const ROWCOL col = Col(nId)) SetValueRange(CGXRange(nRow, col), text);
}

bool COptimizerGridView::IsOptimizerBusy(CCorvantManager* manager) {
  // Only an optimizer analysis counts; other analysis types never make the grids busy.
  if (!manager || manager->GetCurrentType() != AnalysisOptimizer) return false;
  return manager->IsPaused() || manager->IsRunning();
}

bool COptimizerGridView::IsHistorical() {
  CCorvantManager* manager = Manager();
  return manager && manager->IsHistoricalRun(-1);
}

bool COptimizerGridView::IsEditable() {
  CCorvantManager* manager = Manager();
  return manager && !manager->IsHistoricalRun(-1) && !IsOptimizerBusy(manager);
}

void COptimizerGridView::UpdateTitle(int nSelectedRun, int nLatestRun) {
  SetTitle(m_strBaseTitle + RunSuffix(nSelectedRun, nLatestRun));
}

void COptimizerGridView::UpdateInstructions(int nSelectedRun, int nLatestRun) {
  SetInstructionsText(nSelectedRun == nLatestRun ? m_strLatestInstructions
                                                 : CString(CZWString(kHistoricalInstructionsId)));
}

void COptimizerGridView::SetHistoricalReadOnly(int nSelectedRun, int nLatestRun) {
  if (!GetParam()) return;
  // Past runs stay read-only, and so does the latest run while the optimizer runs or is paused.
  SetReadOnly(nSelectedRun != nLatestRun || IsOptimizerBusy(Manager()));
}

void COptimizerGridView::Reload() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  const int selected = manager->GetSelectedRun();
  const int latest = manager->GetLatestRun();
  UpdateTitle(selected, latest);
  UpdateInstructions(selected, latest);
  // The lock goes first: FillGrid styles the rows through it.
  SetReadOnly(FALSE);
  // Rows are recounted before filling, so FillGrid writes into the current number of records.
  UpdateRowCount();
  FillGrid();
  SetHistoricalReadOnly(selected, latest);
  Invalidate();
}

void COptimizerGridView::StyleEditableRows(ROWCOL nFirstRow, ROWCOL nLastRow) {
  if (nFirstRow < 1 || nFirstRow > nLastRow) return;
  // Unlocks the whole row range, then locks again the columns MakeReadOnlyColumns covers.
  MakeEditable(CGXRange(nFirstRow, 1, nLastRow, static_cast<ROWCOL>(m_nColCount)), TRUE);
  MakeReadOnlyColumns(nFirstRow, nLastRow, TRUE);
}

void COptimizerGridView::StyleFilledRow(ROWCOL nRow) {
  if (IsHistorical()) {
    MakeReadOnly(CGXRange(nRow, 1, nRow, static_cast<ROWCOL>(m_nColCount)), TRUE, FALSE);
  } else {
    StyleEditableRows(nRow, nRow);
  }
}

COptimizerGraphView* COptimizerGridView::GraphView() {
  CDocument* document = GetDocument();
  // Returns the first graph view of the document, or nullptr when the document has none.
  for (POSITION pos = document ? document->GetFirstViewPosition() : nullptr; pos;) {
    if (auto* graph = dynamic_cast<COptimizerGraphView*>(document->GetNextView(pos))) return graph;
  }
  return nullptr;
}

void COptimizerGridView::SetGraphCell(ROWCOL nRow, int nGraphId, const CString& traceName, bool bOn) {
  const ROWCOL col = Col(nGraphId);
  if (!col || nRow < 1 || traceName.IsEmpty()) return;
  CGXStyle style;
  // "1" or "0" is the checkbox value; the trace colour and symbol let the cell serve as the
  // trace's legend.
  style.SetValue(bOn ? "1" : "0");
  if (COptimizerGraphView* graph = GraphView()) {
    const int index = graph->GetTraceIndex(traceName);
    style.SetTextColor(COptimizerGraphView::GetTraceColor(index))
        .SetItemDataPtr(graph->GetTraceSymbol(index))
        .SetUserAttribute(IDS_UA_GRAPH_FGCOLOR, static_cast<long>(graph->GetTextColor()))
        .SetUserAttribute(IDS_UA_GRAPH_BKCOLOR, static_cast<long>(graph->GetBackgroundColor()));
  }
  SetStyleRange(CGXRange(nRow, col), style);
}

void COptimizerGridView::ShowTraceAsChecked(ROWCOL nRow, int nGraphId, const CString& traceName) {
  COptimizerGraphView* graph = GraphView();
  if (!graph || !IsEditable()) return;
  // Only an editable grid changes trace visibility; "1" shows the trace.
  graph->HideTrace(traceName, Text(nRow, nGraphId) == "1");
}

void COptimizerGridView::NormalizeNumberCell(ROWCOL nRow, ROWCOL nCol) {
  // A value NormalizeNonNegative rejects stays as typed.
  if (const std::optional<CString> text = NormalizeNonNegative(GetValueRowCol(nRow, nCol))) {
    SetValueRange(CGXRange(nRow, nCol), *text);
  }
}

void COptimizerGridView::ForgetResultsOfRenamedRow(ROWCOL nRow, const CString& previousKey) {
  // Rows outside the data range, or whose key still matches the one remembered at editing start,
  // keep their results.
  if (nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount) || corvant::optimizer::SameName(RowKey(nRow), previousKey)) {
    return;
  }
  BulkChange change(*this, true);
  for (int id : ResultIds()) SetText(nRow, id, CString());
}

BOOL COptimizerGridView::OnStartEditing(ROWCOL nRow, ROWCOL nCol) {
  if (!CQXGridView::OnStartEditing(nRow, nCol)) return FALSE;
  // The key is remembered only for data rows, so header edits compare against the last data row's
  // key.
  if (nRow >= 1 && nRow <= static_cast<ROWCOL>(m_nDataRowCount)) m_strEditStartKey = RowKey(nRow);
  return TRUE;
}

BOOL COptimizerGridView::OnEndEditing(ROWCOL nRow, ROWCOL nCol) {
  const BOOL result = CQXGridView::OnEndEditing(nRow, nCol);
  // Runs after the base class has committed the edit, so RowKey already reads the new text.
  ForgetResultsOfRenamedRow(nRow, m_strEditStartKey);
  return result;
}

void COptimizerGridView::DropListedClipboardRows(CDWordArray& aRows, int nProfileId, int nNameId) {
  DropListedCopiedRows(aRows, nProfileId, nNameId, [&](const CString& profile, const CString& name) {
    // A copied row is dropped when a row with the same profile and name already exists.
    return FindNamedRow(profile, name) != 0;
  });
}

void COptimizerGridView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CQXGridView::OnUpdate(pSender, lHint, pHint);
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam() || !GetDocument()) return;
  // Undo is off while a hint changes the grid, so these changes are not recorded; the previous
  // setting is restored at the end.
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  switch (static_cast<int>(lHint)) {
    case HintOptimizerStarted:
      SetReadOnly(TRUE);
      break;
    case HintOptimizerComplete:
    case HintOptimizerRefresh:
    case HintRunSelected:
    case HintRunDataChanged:
      Reload();
      break;
    case HintOptimizerResume:
    case HintStoreGrids:
      SaveGridData();
      break;
    case HintOptimizerDump:
      if (CDumpContext* output = manager->GetBatchOutput()) DumpText(output);
      break;
    case HintSettingsSheetClosed:
      UpdateEngineColumns();
      UpdateProfileChoiceList();
      break;
    case HintEngineChanged:
      UpdateEngineColumns();
      break;
    case HintProfilesReplaced:
      ApplyProfileChoices();
      break;
    default:
      break;
  }
  GetParam()->EnableUndo(undo);
}

void COptimizerGridView::OnDestroy() {
  // Saves the grid data before the window is destroyed.
  SaveGridData();
  CQXGridView::OnDestroy();
}
