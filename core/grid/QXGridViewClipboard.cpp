// The analysis grids' side of the grid row clipboard: copying rows into it,
// pasting them by column title, appending them as new rows, and the Send To
// commands that hand the selected rows to another analysis's grid.

#include <string>
#include <utility>
#include <vector>

#include "core/document/QXDocumentServices.h"
#include "core/grid/QXAnalysisFrameServices.h"
#include "core/grid/QXClipboardData.h"
#include "core/grid/QXGridView.h"
#include "foundation/types/ZWString.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Document.h"
#include "platform/win32/WinUser.h"

namespace {

// "Rows that are in that grid already were not sent: %s."
constexpr UINT kListedRowsNotSentMessage = 3994;
// "Rows without a cell a row of that grid needs were not sent: %s."
constexpr UINT kLackingRowsNotSentMessage = 3996;

// The analysis that a Send To command hands its rows to.
AnalysisType SendToTarget(UINT nID) {
  switch (nID) {
    case CQXGridView::kSendToMonteCarlo: return AnalysisMonteCarlo;
    case CQXGridView::kSendToSensitivity: return AnalysisSensitivity;
    case CQXGridView::kSendToOptimizer: return AnalysisOptimizer;
    case CQXGridView::kSendToPPlot: return AnalysisPPlot;
    default: return AnalysisNone;
  }
}

}  // namespace

CString CQXGridView::ColumnTitle(ROWCOL nCol) { return GetValueRowCol(GetHeaderRows(), nCol); }

bool CQXGridView::CopyRowsToClipboardData(const CDWordArray& aRows) {
  CQXClipboardData& clipboard = CQXClipboardData::Instance();
  clipboard.Clear();
  if (GetParam()) {
    for (INT_PTR i = 0; i < aRows.GetSize(); ++i) {
      for (ROWCOL col = GetHeaderCols() + 1; col <= GetColCount(); ++col) {
        const CString title = ColumnTitle(col);
        if (m_astrCopyableTitles.Find(title, 0, true, false) < 0) continue;
        clipboard.Add(static_cast<UINT>(i), title, GetValueRowCol(aRows[i], col));
      }
    }
  }
  // A row without copyable cells still counts: it arrives as an empty row.
  clipboard.SetCopiedRowCount(static_cast<int>(aRows.GetSize()));
  return true;
}

void CQXGridView::DropListedCopiedRows(CDWordArray& aRows, int nFirstId, int nSecondId,
                                       const std::function<bool(const CString&, const CString&)>& listed) {
  CQXClipboardData& clipboard = CQXClipboardData::Instance();
  const int firstCol = FindColumn(nFirstId);
  const int secondCol = FindColumn(nSecondId);
  if (firstCol < 0 || secondCol < 0) return;
  // The copied cells under this grid's own titles of the two columns.
  const CString firstTitle = ColumnTitle(static_cast<ROWCOL>(firstCol));
  const CString secondTitle = ColumnTitle(static_cast<ROWCOL>(secondCol));
  for (int i = clipboard.GetCopiedRowCount() - 1; i >= 0; --i) {
    const UINT row = static_cast<UINT>(i);
    const CString first = clipboard.GetValue(row, firstTitle);
    const CString second = clipboard.GetValue(row, secondTitle);
    if (!listed(first, second)) continue;
    const std::string place = clipboard.GetValue(row, kSourceRowTitle).str();
    if (clipboard.RemoveRow(i) && aRows.GetSize() > 0) aRows.RemoveAt(aRows.GetSize() - 1);
    m_droppedRowNames[place] = (CString(first).Trim() + " " + CString(second).Trim()).Trim().str();
  }
}

bool CQXGridView::GetPasteTargetRows(CDWordArray& aRows) {
  const int copied = CQXClipboardData::Instance().GetCopiedRowCount();
  if (copied <= 0) return false;
  aRows.RemoveAll();
  for (int i = 1; i <= copied; ++i) aRows.Add(static_cast<DWORD>(m_nDataRowCount + i));
  return true;
}

bool CQXGridView::PasteClipboardData(const CDWordArray& aRows) {
  const CQXClipboardData& clipboard = CQXClipboardData::Instance();
  if (clipboard.GetCopiedRowCount() <= 0) return false;
  if (!GetParam()) return true;
  for (INT_PTR i = 0; i < aRows.GetSize(); ++i) {
    for (ROWCOL col = GetHeaderCols() + 1; col <= GetColCount(); ++col) {
      const CString title = ColumnTitle(col);
      if (title.IsEmpty()) continue;
      const CString text = clipboard.GetValue(static_cast<UINT>(i), title);
      if (!text.IsEmpty()) SetValueRange(CGXRange(aRows[i], col), text.GetString());
    }
  }
  return true;
}

bool CQXGridView::PasteRowsAtEnd(const CDWordArray& aRows) {
  const int copied = CQXClipboardData::Instance().GetCopiedRowCount();
  if (copied <= 0 || !GetParam()) return false;
  BulkChange change(*this, true);
  const int first = AddRows(copied);
  SetModified(TRUE);
  PasteClipboardData(aRows);
  const ROWCOL lastRow = static_cast<ROWCOL>(first + copied - 1);
  const ROWCOL firstCol = GetHeaderCols() + 1;
  if (firstCol <= GetColCount()) MakeEditable(CGXRange(1, firstCol, lastRow, GetColCount()), TRUE);
  MakeReadOnlyColumns(1, lastRow, TRUE);
  return true;
}

void CQXGridView::OnSendTo(UINT nID) {
  CQXDocumentServices* document = GetDocumentServices();
  if (!document) return;
  // Only data rows travel: a selected column also reports the instructions
  // row and the spare rows.
  const std::vector<ROWCOL> selected = SelectedDataRows();
  if (selected.empty()) return;
  const AnalysisType target = SendToTarget(nID);
  document->ShowAnalysisFrame(target, SW_SHOW);
  CQXAnalysisFrameServices* frame = document->GetAnalysisFrame(target);
  CQXGridView* receiver = frame ? frame->GetSendToTargetGrid() : nullptr;
  if (!receiver) return;
  CDWordArray rows;
  for (ROWCOL row : selected) rows.Add(static_cast<DWORD>(row));
  if (!CopyRowsToClipboardData(rows)) return;
  // Each row's place, so that the rows the receiving grid drops can be told.
  CQXClipboardData& clipboard = CQXClipboardData::Instance();
  for (int i = 0; i < clipboard.GetCopiedRowCount(); ++i) {
    clipboard.Add(static_cast<UINT>(i), kSourceRowTitle, CString(std::to_string(i)));
  }
  receiver->GetPasteTargetRows(rows);
  // The rows the receiving grid lists already are not sent again, and
  // those it could not hold for want of a cell go again; both are named,
  // as a paste names those it does not paste.
  std::string listed;
  std::string lacking;
  const std::vector<std::size_t> sources = receiver->KeepUnlistedCopiedRows(rows, listed);
  const ROWCOL first = static_cast<ROWCOL>(receiver->m_nDataRowCount) + 1;
  const BOOL wasModified = receiver->GetDocument() && receiver->GetDocument()->IsModified();
  if (!sources.empty() && receiver->PasteRowsAtEnd(rows)) {
    receiver->DropRowsLackingCells(first, sources, {}, lacking);
    const ROWCOL last = static_cast<ROWCOL>(receiver->m_nDataRowCount);
    if (last >= first) {
      receiver->AfterRowsPasted(first, last);
    } else {
      receiver->SetModified(wasModified);
    }
  }
  for (const auto& [names, id] : {std::pair(&lacking, kLackingRowsNotSentMessage),
                                  std::pair(&listed, kListedRowsNotSentMessage)}) {
    if (names->empty()) continue;
    CString message;
    message.Format(CZWString(id).GetString(), names->c_str());
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  }
}

void CQXGridView::OnUpdateSendTo(CCmdUI* pCmdUI) {
  // Offered for the rows it sends: rows picked by their headers too, which
  // leave no current cell.
  pCmdUI->Enable(GetParam() && !SelectedDataRows().empty());
}
