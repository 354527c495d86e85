// The analysis grid view base: construction, the fixed-width and read-only
// columns, status tips, Tab, Find in Design, the profile choices and the
// commands. Printing lives in QXGridViewPrint.cpp, the row clipboard and
// Send To in QXGridViewClipboard.cpp, the rows a grid names once in
// QXGridViewListedRows.cpp.

#include "core/grid/QXGridView.h"

#include <algorithm>

#include "core/document/QXDocumentServices.h"
#include "core/document/QXManagerServices.h"
#include "core/grid/QXAnalysisFrameServices.h"
#include "core/grid/QXApplicationServices.h"
#include "core/output/ZWStdOut.h"
#include "foundation/types/ZWString.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/WinApp.h"

IMPLEMENT_DYNCREATE(CQXGridView, CZWGridView)

BEGIN_MESSAGE_MAP(CQXGridView, CZWGridView)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditClear)
  ON_COMMAND_RANGE(CQXGridView::kSendToMonteCarlo, CQXGridView::kSendToOptimizer, OnSendTo)
  ON_COMMAND_RANGE(CQXGridView::kSendToPPlot, CQXGridView::kSendToPPlot, OnSendTo)
  ON_UPDATE_COMMAND_UI_RANGE(CQXGridView::kSendToMonteCarlo, CQXGridView::kSendToOptimizer, OnUpdateSendTo)
  ON_UPDATE_COMMAND_UI(CQXGridView::kSendToPPlot, OnUpdateSendTo)
END_MESSAGE_MAP()

namespace {

// The analysis windows whose panes Tab cycles, in the order they are asked
// whether they are active.
constexpr AnalysisType kTabWindows[] = {AnalysisOptimizer, AnalysisSensitivity, AnalysisMonteCarlo, AnalysisPPlot};

}  // namespace

// Starts with zero data rows and fills m_astrCopyableTitles from kCopyableTitleIds, in that order.
CQXGridView::CQXGridView(const char* pszGridName) : CZWGridView(pszGridName) {
  SetDataRowCount(0);
  for (UINT id : kCopyableTitleIds) m_astrCopyableTitles.Add(CZWString(id));
}

CQXDocumentServices* CQXGridView::GetDocumentServices() const { return CQXDocumentServices::Of(GetDocument()); }

// Null when the view has no document services or the document gives no manager;
// UpdateProfileChoiceList, FindSelectedInDesign and OnUpdateEditClear all test for that.
CQXManagerServices* CQXGridView::GetManager() {
  CQXDocumentServices* document = GetDocumentServices();
  return document ? document->GetManager() : nullptr;
}

void CQXGridView::OnFindInDesign() {}

void CQXGridView::RemoveDuplicateClipboardRows(CDWordArray&) {}

bool CQXGridView::SupportsFindInDesign() { return false; }

bool CQXGridView::UpdateEngineColumns() { return false; }

// Returns an empty list without a grid parameter object. Rows that are header rows or lie past
// m_nDataRowCount are dropped, and the rest are sorted so callers get them ascending.
std::vector<ROWCOL> CQXGridView::SelectedDataRows(BOOL bWholeRowsOnly) {
  std::vector<ROWCOL> rows;
  if (!GetParam()) return rows;
  for (ROWCOL row : GetSelectedRowList(bWholeRowsOnly, !bWholeRowsOnly)) {
    if (row > GetHeaderRows() && row <= static_cast<ROWCOL>(m_nDataRowCount)) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// ---- Columns ---------------------------------------------------------------------------

void CQXGridView::SetIdList(CUIntArray& list, int nCount, const int* pIds) {
  // A null id array empties the list and adds no extra-column id either; otherwise, when
  // m_bExtraColumn is set, id m_nColCount + 1 is appended, e.g. 7 when m_nColCount is 6.
  list.RemoveAll();
  if (!pIds) return;
  for (int i = 0; i < nCount; ++i) list.Add(static_cast<UINT>(pIds[i]));
  if (m_bExtraColumn) list.Add(static_cast<UINT>(m_nColCount + 1));
}

void CQXGridView::SetFixedWidthColumnIds(int nCount, const int* pIds) {
  SetIdList(m_awFixedWidthColumnIds, nCount, pIds);
}

void CQXGridView::SetReadOnlyColumnIds(int nCount, const int* pIds) { SetIdList(m_awReadOnlyColumnIds, nCount, pIds); }

// Returns -1 for a negative index or one at or past the list's size, which callers use to end
// their loops.
int CQXGridView::IdAt(const CUIntArray& list, int nIndex) {
  return nIndex >= 0 && nIndex < list.GetSize() ? static_cast<int>(list[nIndex]) : -1;
}

int CQXGridView::GetFixedWidthColumnId(int nIndex) const { return IdAt(m_awFixedWidthColumnIds, nIndex); }

int CQXGridView::GetReadOnlyColumnId(int nIndex) const { return IdAt(m_awReadOnlyColumnIds, nIndex); }

// False when the id maps to no column, as FindColumn then gives a negative value.
bool CQXGridView::IsColumnOf(UINT nId, ROWCOL nCol) {
  const int col = FindColumn(static_cast<int>(nId));
  return col >= 0 && static_cast<ROWCOL>(col) == nCol;
}

void CQXGridView::ApplyColumnWidth(int nId, int nDefaultWidth) {
  const int col = FindColumn(nId);
  if (col < 0 || !GetParam()) return;
  const int width = GetColumnWidth(col);
  // A negative remembered width means none is stored, so nDefaultWidth is used; without a grid
  // parameter object nothing is sized.
  SetColWidth(static_cast<ROWCOL>(col), static_cast<ROWCOL>(col), width < 0 ? nDefaultWidth : width);
}

void CQXGridView::MakeReadOnlyColumns(ROWCOL nFirstRow, ROWCOL nLastRow, BOOL bShaded) {
  // The loop ends at the first id below 1: past the list's end, where IdAt gives -1, or at any id
  // of 0 or less stored in the list. Ids whose column is absent are skipped.
  for (int i = 0; GetReadOnlyColumnId(i) >= 1; ++i) {
    const int col = FindColumn(GetReadOnlyColumnId(i));
    if (col < 0) continue;
    MakeReadOnly(CGXRange(nFirstRow, static_cast<ROWCOL>(col), nLastRow, static_cast<ROWCOL>(col)), bShaded, FALSE);
  }
}

BOOL CQXGridView::OnTrackColWidth(ROWCOL nCol) {
  for (INT_PTR i = 0; i < m_awFixedWidthColumnIds.GetSize(); ++i) {
    if (IsColumnOf(m_awFixedWidthColumnIds[i], nCol)) return FALSE;
  }
  return CZWGridView::OnTrackColWidth(nCol);
}

BOOL CQXGridView::OnSelDragStart(ROWCOL nRow, ROWCOL nCol) {
  CRowColArray starts, ends;
  // Only drags started in header row 0, with fixed-width ids and a column selection, are checked;
  // every other drag goes straight to the base class.
  if (nRow != 0 || m_awFixedWidthColumnIds.IsEmpty() || !GetParam() || GetSelectedCols(starts, ends, TRUE, TRUE) == 0) {
    return CZWGridView::OnSelDragStart(nRow, nCol);
  }
  // Finds the span from the leftmost selection start to the rightmost end and the total of
  // selected columns; e.g. selections 2-3 and 5-5 give span 2..5 and 3 selected.
  ROWCOL first = starts[0], last = ends[0], selected = 0;
  for (INT_PTR i = 0; i < starts.GetSize(); ++i) {
    first = std::min(first, starts[i]);
    last = std::max(last, ends[i]);
    selected += ends[i] - starts[i] + 1;
  }
  ROWCOL fixed = 0;
  // Counts the fixed-width columns that lie anywhere inside that span, including gaps between
  // selections, so a fixed column in a gap still counts and makes the totals differ.
  for (INT_PTR i = 0; i < m_awFixedWidthColumnIds.GetSize(); ++i) {
    const int col = FindColumn(static_cast<int>(m_awFixedWidthColumnIds[i]));
    if (col >= 0 && static_cast<ROWCOL>(col) >= first && static_cast<ROWCOL>(col) <= last) ++fixed;
  }
  // With fixed columns 3 and 4, selecting exactly 3-4 allows the drag, while selecting 2-4 or only
  // 3 refuses it because the counts differ.
  if (fixed == 0) return CZWGridView::OnSelDragStart(nRow, nCol);
  // The fixed-width columns move only all together and alone, so that they
  // stay one block.
  return fixed == selected && fixed == static_cast<ROWCOL>(m_awFixedWidthColumnIds.GetSize());
}

BOOL CQXGridView::OnSelDragMove(ROWCOL nFirstRow, ROWCOL nFirstCol, ROWCOL nDragRow, ROWCOL nDragCol) {
  // The block may be dropped onto its first column only.
  for (INT_PTR i = 1; i < m_awFixedWidthColumnIds.GetSize(); ++i) {
    // The loop starts at index 1 because entry 0 is the block's first column.
    if (IsColumnOf(m_awFixedWidthColumnIds[i], nDragCol)) return FALSE;
  }
  return CZWGridView::OnSelDragMove(nFirstRow, nFirstCol, nDragRow, nDragCol);
}

// ---- Status tips ----------------------------------------------------------------------

BOOL CQXGridView::ShowCellToolTip(ROWCOL nRow, ROWCOL nCol) {
  CGXToolTip* tooltip = GetTooltip();
  if (!GetParam() || !tooltip) return FALSE;
  // While m_bCellTipShown is set, the call returns TRUE without touching the tip, so repeated
  // calls do not restart its timers.
  if (!m_bCellTipShown) {
    const CString text = LookupStyleRowCol(nRow, nCol).GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT);
    // Pop dismisses any tip already showing before the short initial delay, the long visible time
    // and the cell's text are set under kStatusTipToolId.
    tooltip->Activate(TRUE);
    tooltip->Pop();
    tooltip->SetDelayTime(TTDT_INITIAL, kStatusTipInitialDelay);
    tooltip->SetDelayTime(TTDT_AUTOPOP, kStatusTipVisibleTime);
    tooltip->UpdateTipText(text, this, kStatusTipToolId);
    if (GetSafeHwnd()) UpdateWindow();
    m_bCellTipShown = true;
  }
  return TRUE;
}

BOOL CQXGridView::DoMouseMove(UINT flags, CPoint point) {
  // The first mouse move after a status tip restores the default delays (TTDT_AUTOMATIC with -1)
  // and dismisses the tip; clearing the flag lets the next ShowCellToolTip set it up afresh.
  if (m_bCellTipShown) {
    if (CGXToolTip* tooltip = GetTooltip()) {
      tooltip->SetDelayTime(TTDT_AUTOMATIC, -1);
      tooltip->Activate(TRUE);
      tooltip->Pop();
    }
    m_bCellTipShown = false;
  }
  return CZWGridView::DoMouseMove(flags, point);
}

// ---- Tab ---------------------------------------------------------------------------------

BOOL CQXGridView::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar != VK_TAB) return CZWGridView::OnGridKeyDown(nChar, nRepCnt, nFlags);
  // Tab belongs to the analysis window: it never moves the current cell.
  if (CQXDocumentServices* document = GetDocumentServices()) {
    // Only the first active window in kTabWindows order is cycled; the loop breaks there even when
    // GetAnalysisFrame gives null, so no later window is tried.
    for (AnalysisType type : kTabWindows) {
      if (!document->IsAnalysisFrameActive(type)) continue;
      if (CQXAnalysisFrameServices* frame = document->GetAnalysisFrame(type)) frame->CycleActivePane();
      break;
    }
    if (GetSafeHwnd()) UpdateWindow();
  }
  // TRUE even without document services, so Tab is always consumed here.
  return TRUE;
}

// ---- Find in Design -----------------------------------------------------------------------

bool CQXGridView::CanFindInDesign() {
  // The grid parameter is checked before GetSelectedRowList, whose (FALSE, TRUE) arguments also
  // count the current cell's row when nothing is selected.
  return SupportsFindInDesign() && GetParam() && !GetSelectedRowList(FALSE, TRUE).empty();
}

void CQXGridView::FindSelectedInDesign(int nComponentColumnId) {
  CQXManagerServices* manager = GetManager();
  const int col = FindColumn(nComponentColumnId);
  // Nothing happens without a manager or when the component column id maps to no column.
  if (!manager || col < 0) return;
  CStringList names;
  for (ROWCOL row : SelectedDataRows()) {
    const CString name = GetValueRowCol(row, static_cast<ROWCOL>(col));
    CString alias;
    // Each name is replaced by its design alias; a name without one is only reported as a warning
    // (when standard output exists) and left out of the list.
    if (manager->GetDesignAlias(name, alias)) names.AddTail(alias);
    else if (g_pStdOut) g_pStdOut->PrintResource(OutputWarning, kCannotFindComponentId, name);
  }
  // Nothing is sent when no name resolved, nor when the application object lacks the services
  // interface.
  if (names.IsEmpty()) return;
  if (CQXApplicationServices* application = CQXApplicationServices::Of(AfxGetApp())) {
    application->FindInDesign(names, TRUE);
  }
}

// ---- Profile choices -------------------------------------------------------------------------

void CQXGridView::UpdateProfileChoiceList() {
  // Emptied first, so without a manager the choices stay empty. Each profile name is lowercased
  // and ended with a newline; e.g. Step and AC give "step\nac\n".
  m_strProfileChoices.Empty();
  CQXManagerServices* manager = GetManager();
  if (!manager) return;
  CStringArray names;
  manager->GetSimulationProfileNames(names);
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    CString name = names[i];
    m_strProfileChoices += name.MakeLower();
    m_strProfileChoices += "\n";
  }
}

// ---- Commands ----------------------------------------------------------------------------------

void CQXGridView::OnFilePrint() { m_printForwarder.Forward(ID_FILE_PRINT); }

// Neither print command prints in this view; both are handed to m_printForwarder, and OnCmdMsg
// works with it.
void CQXGridView::OnFilePrintPreview() { m_printForwarder.Forward(ID_FILE_PRINT_PREVIEW); }

BOOL CQXGridView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // Reporting a returning print command as unhandled keeps the message map from calling
  // OnFilePrint or OnFilePrintPreview again, which would forward the command once more.
  if (m_printForwarder.IsComingBack(nID)) return FALSE;
  return CZWGridView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CQXGridView::OnUpdateEditClear(CCmdUI* pCmdUI) {
  CQXManagerServices* manager = GetManager();
  // A manager that is not idle disables Clear; without a manager, or while it is idle, the base
  // class decides.
  if (manager && !manager->IsIdle()) {
    pCmdUI->Enable(FALSE);
    return;
  }
  CZWGridView::OnUpdateEditClear(pCmdUI);
}
