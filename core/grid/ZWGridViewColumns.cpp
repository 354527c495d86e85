// The framework grid view's column model: stable column ids with remembered
// widths and sort types, kept in step with column moves; the numeric sort
// keys; sorting restricted to the data rows; and the layout and the last
// sort kept in the workspace store under the grid's name.

#include "core/grid/ZWGridView.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>

#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "foundation/types/ZWDoubleEx.h"
#include "foundation/types/ZWTextSplitter.h"
#include "platform/grid/SortKeys.h"

namespace {

const char kColumnInfoKey[] = "ColumnInfo";
const char kLastSortColKey[] = "LastSortCol";
const char kLastSortOrderKey[] = "LastSortOrder";
// Every entry of the saved layout is an id, a width and a type.
const int kFieldsPerEntry = 3;
const int kNumberPrecision = 14;

bool StartsLikeNumber(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

}  // namespace

// ---- The model ----------------------------------------------------------------------

void CZWGridView::SetColumnIds(int nCount, const int* pIds) {
  m_aColumnInfo.RemoveAll();
  for (int i = 0; pIds && i < nCount; ++i) m_aColumnInfo.Add(_czwColumnInfo{pIds[i], -1, kSortAutomatic});
  if (m_bExtraColumn) m_aColumnInfo.Add(_czwColumnInfo{m_nColCount + 1, -1, kSortAutomatic});
}

int CZWGridView::GetColumnId(int nIndex) {
  return nIndex >= 0 && nIndex < m_aColumnInfo.GetSize() ? m_aColumnInfo[nIndex].nId : -1;
}

int CZWGridView::FindColumn(int nId) {
  for (INT_PTR i = 0; i < m_aColumnInfo.GetSize(); ++i) {
    if (m_aColumnInfo[i].nId == nId) return static_cast<int>(i);
  }
  return -1;
}

void CZWGridView::SetColumnType(int nIndex, int nType) {
  if (nIndex >= 0 && nIndex < m_aColumnInfo.GetSize()) m_aColumnInfo[nIndex].nType = nType;
}

int CZWGridView::GetColumnWidth(int nIndex) {
  if (nIndex < 0 || nIndex >= m_aColumnInfo.GetSize()) return -1;
  int width = m_aColumnInfo[nIndex].nWidth;
  // The last column was saved stretched to the window's edge; it must not
  // come back that wide.
  if (nIndex == m_aColumnInfo.GetUpperBound() && width != -1) width = std::min(width, GetDefaultColWidth());
  return width;
}

// ---- Sorting ------------------------------------------------------------------------------

BOOL CZWGridView::GetNumericValue(ROWCOL nRow, ROWCOL nCol, double* pValue) {
  const CString& text = GetValueRowCol(nRow, nCol);
  double value = 0;
  if (text.IsEmpty()) value = -FLT_MAX;
  else if (!StartsLikeNumber(text[0])) value = FLT_MAX;
  else value = CZWDoubleEx(text, kNumberPrecision).GetValue();
  if (pValue) *pValue = value;
  return TRUE;
}

void CZWGridView::GetSortKey(ROWCOL nRow, ROWCOL nCol, const CGXSortInfo& sortInfo, const CGXStyle& style,
                             CString& sKey) {
  double value = 0;
  if (nCol >= static_cast<ROWCOL>(m_aColumnInfo.GetSize()) || m_aColumnInfo[nCol].nType != kSortNumeric ||
      !GetNumericValue(nRow, nCol, &value)) {
    CGXGridView::GetSortKey(nRow, nCol, sortInfo, style, sKey);
    return;
  }
  // The key is the value itself, for empty cells (-FLT_MAX) and texts
  // (FLT_MAX) too: the cell's own text would let the library read " 5" as 5
  // and a blank as an empty cell. The value goes over exactly, so that no
  // two distinct values (1e-300 and 2e-300) tie.
  corvant::grid::SetExactNumberKey(sKey.str(), value);
}

void CZWGridView::SortRows(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) {
  // Only the data rows move: the titles, the instructions row and the
  // spare rows stay where they are.
  if (m_nDataRowCount <= 0) return;
  sortRange.SetRows(GetHeaderRows() + 1, static_cast<ROWCOL>(m_nDataRowCount));
  if (!sortInfo.IsEmpty()) m_nLastSortOrder = sortInfo[0].sortOrder;
  CGXGridView::SortRows(sortRange, sortInfo, flags);
}

int CZWGridView::SortByColumn(int nCol, int nOrder) {
  if (nCol < 0 || m_nDataRowCount <= 0) return FALSE;
  CGXSortInfoArray keys;
  keys.Add(CGXSortInfo(static_cast<ROWCOL>(nCol), CGXSortInfo::autodetect,
                       nOrder == 1 ? CGXSortInfo::descending : CGXSortInfo::ascending));
  SortRows(CGXRange().SetTable(), keys);
  return TRUE;
}

// ---- Column moves ------------------------------------------------------------------------

BOOL CZWGridView::StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol, BOOL bProcessed) {
  if (!CGXGridView::StoreMoveCols(nFromCol, nToCol, nDestCol, bProcessed)) return FALSE;
  const INT_PTR size = m_aColumnInfo.GetSize();
  const INT_PTR from = nFromCol;
  const INT_PTR dest = nDestCol;
  if (dest == from || (from >= size && dest >= size)) return TRUE;
  // The block moves as the columns did: placeholders where it goes, the
  // block copied into them, then the block's former entries removed.
  const INT_PTR count = static_cast<INT_PTR>(nToCol) - from + 1;
  const INT_PTR insertAt = dest < from ? dest : dest + count;
  m_aColumnInfo.InsertAt(insertAt, _czwColumnInfo{}, count);
  const INT_PTR source = dest < from ? from + count : from;
  const INT_PTR inModel = std::min(count, size - from);
  for (INT_PTR i = 0; i < inModel; ++i) m_aColumnInfo[insertAt + i] = m_aColumnInfo[source + i];
  m_aColumnInfo.RemoveAt(source, inModel);
  return TRUE;
}

BOOL CZWGridView::StoreMoveDataCols(const CGXRange& sortRange, const CRowColArray& awColIndex) {
  if (!CGXGridView::StoreMoveDataCols(sortRange, awColIndex)) return FALSE;
  const INT_PTR first = sortRange.left;
  if (first + awColIndex.GetSize() > m_aColumnInfo.GetSize()) return TRUE;
  CArray<_czwColumnInfo, const _czwColumnInfo&> before;
  before.Copy(m_aColumnInfo);
  for (INT_PTR i = 0; i < awColIndex.GetSize(); ++i) m_aColumnInfo[first + i] = before[first + awColIndex[i]];
  return TRUE;
}

// ---- Persistence -----------------------------------------------------------------------------

void CZWGridView::SaveColumnInfo() {
  CZWWorkspaceManager* store = CZWMainFrame::GetMainWindowWorkspace();
  if (!GetParam() || !store || m_strGridName.IsEmpty()) return;
  CString text;
  text.Format("%d", static_cast<int>(m_aColumnInfo.GetSize()));
  for (INT_PTR i = 0; i < m_aColumnInfo.GetSize(); ++i) {
    const ROWCOL col = static_cast<ROWCOL>(i);
    // A hidden column keeps its width: it is shown again to measure it.
    if (col <= GetColCount() && IsColHidden(col)) HideCols(col, col, FALSE);
    text.AppendFormat(",%d,%d,%d", m_aColumnInfo[i].nId, GetColWidth(col), m_aColumnInfo[i].nType);
  }
  store->WriteProfileString(m_strGridName, kColumnInfoKey, text);
  store->WriteProfileInt(m_strGridName, kLastSortColKey, m_nLastSortCol);
  store->WriteProfileInt(m_strGridName, kLastSortOrderKey, m_nLastSortOrder);
}

void CZWGridView::LoadColumnInfo() {
  CZWWorkspaceManager* store = CZWMainFrame::GetMainWindowWorkspace();
  if (!store || m_strGridName.IsEmpty()) return;
  CString text;
  if (store->GetProfileString(m_strGridName, kColumnInfoKey, text, "0")) {
    CZWTextSplitter fields(text, ",", TRUE);
    const long long count = std::atoll(fields.GetAt(0) ? fields.GetAt(0) : "0");
    // A text that is cut or malformed does not have exactly its entries' fields.
    if (count > 0 && fields.GetCount() == kFieldsPerEntry * count + 1 && !m_aColumnInfo.IsEmpty()) {
      auto read = [&fields](int index, int& field) {
        if (const char* value = fields.GetAt(index)) field = std::atoi(value);
      };
      for (INT_PTR i = 0; i < m_aColumnInfo.GetSize(); ++i) {
        const int base = 1 + kFieldsPerEntry * static_cast<int>(i);
        read(base, m_aColumnInfo[i].nId);
        read(base + 1, m_aColumnInfo[i].nWidth);
        read(base + 2, m_aColumnInfo[i].nType);
      }
    }
  }
  int value = -1;
  if (store->GetProfileInt(m_strGridName, kLastSortColKey, &value, -1) && value != -1) m_nLastSortCol = value;
  value = -1;
  if (store->GetProfileInt(m_strGridName, kLastSortOrderKey, &value, -1) && value != -1) m_nLastSortOrder = value;
}
