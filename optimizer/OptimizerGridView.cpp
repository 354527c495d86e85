#include "optimizer/OptimizerGridView.h"

#include "app/manager/CorvantManager.h"
#include "core/cells/CellControlIds.h"
#include "core/grid/QXClipboardData.h"
#include "optimizer/OptimizerGraphView.h"
#include "platform/grid/GXControl.h"
#include "platform/mfc/Document.h"
#include "app/status/ManagerMessages.h"
#include "foundation/types/ZWString.h"
#include "optimizer/OptimizerShared.h"
#include "platform/grid/GXGridParam.h"

IMPLEMENT_DYNAMIC(COptimizerGridView, CQXGridView)

BEGIN_MESSAGE_MAP(COptimizerGridView, CQXGridView)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

using namespace corvant::optimizer;

COptimizerGridView::COptimizerGridView(const char* pszGridName, const char* pszTitle, const CString& strInstructions)
    : CQXGridView(pszGridName), m_strBaseTitle(pszTitle), m_strLatestInstructions(strInstructions) {}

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
  UpdateRowCount();
  FillGrid();
  SetHistoricalReadOnly(selected, latest);
  Invalidate();
}

void COptimizerGridView::StyleEditableRows(ROWCOL nFirstRow, ROWCOL nLastRow) {
  if (nFirstRow < 1 || nFirstRow > nLastRow) return;
  MakeEditable(CGXRange(nFirstRow, 1, nLastRow, static_cast<ROWCOL>(m_nColCount)), TRUE);
  for (int i = 0; GetReadOnlyColumnId(i) >= 0; ++i) {
    if (const ROWCOL col = Col(GetReadOnlyColumnId(i))) MakeReadOnly(CGXRange(nFirstRow, col, nLastRow, col), TRUE, FALSE);
  }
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
  for (POSITION pos = document ? document->GetFirstViewPosition() : nullptr; pos;) {
    if (auto* graph = dynamic_cast<COptimizerGraphView*>(document->GetNextView(pos))) return graph;
  }
  return nullptr;
}

void COptimizerGridView::SetGraphCell(ROWCOL nRow, int nGraphId, const CString& traceName, bool bOn) {
  const ROWCOL col = Col(nGraphId);
  if (!col || nRow < 1 || traceName.IsEmpty()) return;
  CGXStyle style;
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
  graph->HideTrace(traceName, Text(nRow, nGraphId) == "1");
}

bool COptimizerGridView::ContainsPair(int nFirstId, int nSecondId, const CString& first, const CString& second,
                                      ROWCOL nSkipRow) {
  CZWString a(first);
  CZWString b(second);
  a.RemoveBlanks();
  b.RemoveBlanks();
  if (a.IsEmpty() && b.IsEmpty()) return false;
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    if (row != nSkipRow && SameName(Text(row, nFirstId), a) && SameName(Text(row, nSecondId), b)) return true;
  }
  return false;
}

void COptimizerGridView::NormalizeNumberCell(ROWCOL nRow, ROWCOL nCol) {
  if (const std::optional<CString> text = NormalizeNonNegative(GetValueRowCol(nRow, nCol))) {
    SetValueRange(CGXRange(nRow, nCol), *text);
  }
}

void COptimizerGridView::DropListedClipboardRows(CDWordArray& aRows, int nProfileId, int nNameId) {
  CQXClipboardData& clipboard = CQXClipboardData::Instance();
  const CString profileTitle = CZWString(kCopyableTitleIds[1]);
  const CString nameTitle = CZWString(kCopyableTitleIds[2]);
  for (int i = clipboard.GetCopiedRowCount() - 1; i >= 0; --i) {
    const UINT row = static_cast<UINT>(i);
    const CString profile = clipboard.GetValue(row, profileTitle);
    const CString name = clipboard.GetValue(row, nameTitle);
    if (!ContainsPair(nProfileId, nNameId, profile, name)) continue;
    if (clipboard.RemoveRow(i) && aRows.GetSize() > 0) aRows.RemoveAt(aRows.GetSize() - 1);
  }
}

void COptimizerGridView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CQXGridView::OnUpdate(pSender, lHint, pHint);
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam() || !GetDocument()) return;
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  switch (static_cast<int>(lHint)) {
    case HintOptimizerStarted:
      SetReadOnly(TRUE);
      break;
    case HintOptimizerComplete:
    case HintOptimizerRefresh:
    case HintRunSelected:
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
  SaveGridData();
  CQXGridView::OnDestroy();
}
