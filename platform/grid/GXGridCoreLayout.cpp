// Sizes, hidden rows and columns, and the geometry of the grid core.

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridCommands.h"
#include "platform/mfc/Wnd.h"

using corvant::grid::Axis;
using corvant::grid::AxisHit;
using corvant::grid::SizesCommand;
using corvant::grid::Span;

namespace {

// How close to a border (in pixels) the mouse grabs it.
const int kBorderTolerance = 3;

// Items 0 to last along one direction, the first frozen ones fixed and the
// others shown from first on, laid out over length pixels from origin.
Axis MakeAxis(ROWCOL last, ROWCOL frozen, ROWCOL first, int origin, int length, std::function<int(ROWCOL)> size) {
  // frozen is clamped to last: with 5 rows and 8 frozen, 5 are frozen.
  return Axis{.last = last,
              .frozen = std::min(frozen, last),
              .first = first,
              .origin = origin,
              .length = length,
              .size = std::move(size)};
}

}  // namespace

int CGXGridCore::GetRowHeight(ROWCOL nRow) {
  // Hidden and out-of-range rows measure 0, so they take no room; a negative stored height stands
  // for the default height.
  if (!m_pParam || nRow > GetRowCount() || IsRowHidden(nRow)) return 0;
  int height = m_pParam->GetData()->GetRowHeight(nRow);
  return height < 0 ? m_pParam->m_nDefaultRowHeight : height;
}

int CGXGridCore::GetColWidth(ROWCOL nCol) {
  if (!m_pParam || nCol > GetColCount() || IsColHidden(nCol)) return 0;
  int width = m_pParam->GetData()->GetColWidth(nCol);
  return width < 0 ? m_pParam->m_nDefaultColWidth : width;
}

BOOL CGXGridCore::SetRowHeight(ROWCOL nFromRow, ROWCOL nToRow, int nHeight, UINT flags) {
  // The undo command captures the old sizes before they are overwritten, and negative heights are
  // stored as 0.
  if (!m_pParam || nFromRow > nToRow || nToRow > GetRowCount()) return FALSE;
  CGXData* data = m_pParam->GetData();
  if (m_pParam->IsEnableUndo()) {
    AddCommand(SizesCommand::Capture(*data, GX_IDS_CMD_ROWHEIGHTS, true, nFromRow, nToRow));
  }
  for (ROWCOL row = nFromRow; row <= nToRow; ++row) data->StoreRowHeight(row, std::max(nHeight, 0));
  InvalidateGrid(flags);
  return TRUE;
}

BOOL CGXGridCore::SetColWidth(ROWCOL nFromCol, ROWCOL nToCol, int nWidth, UINT flags) {
  if (!m_pParam || nFromCol > nToCol || nToCol > GetColCount()) return FALSE;
  CGXData* data = m_pParam->GetData();
  if (m_pParam->IsEnableUndo()) {
    AddCommand(SizesCommand::Capture(*data, GX_IDS_CMD_COLWIDTHS, false, nFromCol, nToCol));
  }
  for (ROWCOL col = nFromCol; col <= nToCol; ++col) data->StoreColWidth(col, std::max(nWidth, 0));
  // Widths go through UpdateChangedColWidths, which here only invalidates the grid with the given
  // flags.
  UpdateChangedColWidths(nFromCol, nToCol, flags);
  return TRUE;
}

// Without parameters the defaults fall back to 20 and 80.
int CGXGridCore::GetDefaultRowHeight() const { return m_pParam ? m_pParam->m_nDefaultRowHeight : 20; }

int CGXGridCore::GetDefaultColWidth() const { return m_pParam ? m_pParam->m_nDefaultColWidth : 80; }

void CGXGridCore::SetDefaultRowHeight(int nHeight) {
  if (!m_pParam) return;
  // Default sizes are kept at 1 or more.
  m_pParam->m_nDefaultRowHeight = std::max(nHeight, 1);
  InvalidateGrid(GX_INVALIDATE);
}

void CGXGridCore::SetDefaultColWidth(int nWidth) {
  if (!m_pParam) return;
  m_pParam->m_nDefaultColWidth = std::max(nWidth, 1);
  InvalidateGrid(GX_INVALIDATE);
}

// The hidden flag is stored through its own call, apart from the height; GetRowHeight reports 0
// while the flag is set.
BOOL CGXGridCore::HideRows(ROWCOL nFromRow, ROWCOL nToRow, BOOL bHide, UINT flags) {
  if (!m_pParam || nFromRow > nToRow || nToRow > GetRowCount()) return FALSE;
  CGXData* data = m_pParam->GetData();
  if (m_pParam->IsEnableUndo()) AddCommand(SizesCommand::Capture(*data, GX_IDS_CMD_HIDEROWS, true, nFromRow, nToRow));
  for (ROWCOL row = nFromRow; row <= nToRow; ++row) data->StoreHideRow(row, bHide);
  InvalidateGrid(flags);
  return TRUE;
}

BOOL CGXGridCore::HideCols(ROWCOL nFromCol, ROWCOL nToCol, BOOL bHide, UINT flags) {
  if (!m_pParam || nFromCol > nToCol || nToCol > GetColCount()) return FALSE;
  CGXData* data = m_pParam->GetData();
  if (m_pParam->IsEnableUndo()) AddCommand(SizesCommand::Capture(*data, GX_IDS_CMD_HIDECOLS, false, nFromCol, nToCol));
  for (ROWCOL col = nFromCol; col <= nToCol; ++col) data->StoreHideCol(col, bHide);
  UpdateChangedColWidths(nFromCol, nToCol, flags);
  return TRUE;
}

BOOL CGXGridCore::IsRowHidden(ROWCOL nRow) { return m_pParam && m_pParam->GetData()->IsRowHidden(nRow); }

BOOL CGXGridCore::IsColHidden(ROWCOL nCol) { return m_pParam && m_pParam->GetData()->IsColHidden(nCol); }

BOOL CGXGridCore::OnTrackColWidth(ROWCOL nCol) {
  // Tracking needs a mode other than GX_TRACK_NONE and a column that exists and is not hidden.
  return m_pParam && m_pParam->GetTrackColWidth() != GX_TRACK_NONE && nCol <= GetColCount() && !IsColHidden(nCol);
}

BOOL CGXGridCore::OnTrackRowHeight(ROWCOL nRow) {
  return m_pParam && m_pParam->GetTrackRowHeight() != GX_TRACK_NONE && nRow <= GetRowCount() && !IsRowHidden(nRow);
}

void CGXGridCore::UpdateChangedColWidths(ROWCOL, ROWCOL, UINT flags) { InvalidateGrid(flags); }

BOOL CGXGridCore::TrackColWidth(ROWCOL nCol, int nWidth) {
  // Permission is checked again at the drop, since the drag began earlier.
  if (!OnTrackColWidth(nCol)) return FALSE;
  return SetColWidth(nCol, nCol, nWidth);
}

// ---- Geometry ---------------------------------------------------------------

CRect CGXGridCore::GetGridClientArea() {
  CRect rect(0, 0, 0, 0);
  // Returns an empty rectangle when there is no window or it has no handle yet.
  if (m_pGridWnd && m_pGridWnd->GetSafeHwnd()) m_pGridWnd->GetClientRect(&rect);
  return rect;
}

CRect CGXGridCore::GetGridRect() {
  // A set grid rectangle keeps its left and top and is cut to the client area on the right and
  // bottom. Set to (10,10,500,400) in a 300 by 600 client area, it yields (10,10,300,400). Without
  // a window it is returned as set.
  if (!m_bGridRectSet) return GetGridClientArea();
  if (!m_pGridWnd || !m_pGridWnd->GetSafeHwnd()) return m_rectGrid;
  CRect area = GetGridClientArea();
  return CRect(m_rectGrid.left, m_rectGrid.top, std::min(m_rectGrid.right, area.right),
               std::min(m_rectGrid.bottom, area.bottom));
}

void CGXGridCore::SetGridRect(BOOL bSet, LPCRECT pRect) {
  // A null pRect clears the custom rectangle even when bSet is TRUE.
  m_bGridRectSet = bSet && pRect;
  if (m_bGridRectSet) m_rectGrid = *pRect;
  InvalidateGrid(GX_INVALIDATE);
}

Axis CGXGridCore::RowAxis() {
  // Axes are rebuilt on every call from the current counts, frozen items, scroll position and grid
  // rectangle. The size callback captures this, so an axis must not outlive the grid.
  const CRect grid = GetGridRect();
  return MakeAxis(GetRowCount(), GetFrozenRows(), m_nTopRow, grid.top, grid.Height(),
                  [this](ROWCOL row) { return GetRowHeight(row); });
}

Axis CGXGridCore::ColAxis() {
  const CRect grid = GetGridRect();
  return MakeAxis(GetColCount(), GetFrozenCols(), m_nLeftCol, grid.left, grid.Width(),
                  [this](ROWCOL col) { return GetColWidth(col); });
}

BOOL CGXGridCore::SetTopRow(ROWCOL nRow, UINT flags) {
  ROWCOL first = GetFrozenRows() + 1;
  // Scrolling stays between the first row after the frozen ones and the last row: with 1 frozen
  // and 100 rows, 0 becomes 2 and 500 becomes 100. Returns FALSE when the top row is unchanged,
  // and nothing is invalidated then.
  ROWCOL top = std::clamp(nRow, first, std::max(GetRowCount(), first));
  if (top == m_nTopRow) return FALSE;
  m_nTopRow = top;
  InvalidateGrid(flags);
  return TRUE;
}

BOOL CGXGridCore::SetLeftCol(ROWCOL nCol, UINT flags) {
  ROWCOL first = GetFrozenCols() + 1;
  ROWCOL left = std::clamp(nCol, first, std::max(GetColCount(), first));
  if (left == m_nLeftCol) return FALSE;
  m_nLeftCol = left;
  InvalidateGrid(flags);
  return TRUE;
}

BOOL CGXGridCore::ScrollCellInView(ROWCOL nRow, ROWCOL nCol, UINT flags) {
  const Axis rows = RowAxis();
  const Axis cols = ColAxis();
  // A grid without an area yet (its window not laid out) shows no cell:
  // scrolled now, it would put the cell at its top whatever room it is
  // given. The cell is scrolled in view once the grid has its size.
  if (rows.length <= 0 || cols.length <= 0) {
    m_scrollDue = {nRow, nCol};
    return FALSE;
  }
  // The pending request is dropped once the grid has an area to scroll in.
  m_scrollDue.reset();
  BOOL scrolled = SetTopRow(corvant::grid::FirstToShow(rows, nRow), flags);
  // SetLeftCol runs first in the expression, so both axes are always scrolled.
  return SetLeftCol(corvant::grid::FirstToShow(cols, nCol), flags) || scrolled;
}

void CGXGridCore::OnGridSized() {
  // Replays a scroll that ScrollCellInView deferred while the grid had no area.
  if (!m_scrollDue || GetGridRect().IsRectEmpty()) return;
  const auto [row, col] = *m_scrollDue;
  ScrollCellInView(row, col, GX_INVALIDATE);
}

ROWCOL CGXGridCore::GetClientRow(ROWCOL nRow) { return corvant::grid::ClientIndex(RowAxis(), nRow); }

ROWCOL CGXGridCore::GetClientCol(ROWCOL nCol) { return corvant::grid::ClientIndex(ColAxis(), nCol); }

ROWCOL CGXGridCore::GetRow(ROWCOL nClientRow) { return corvant::grid::IndexOfClient(RowAxis(), nClientRow); }

ROWCOL CGXGridCore::GetCol(ROWCOL nClientCol) { return corvant::grid::IndexOfClient(ColAxis(), nClientCol); }

int CGXGridCore::CalcSumOfClientRowHeights(ROWCOL nFromClientRow, ROWCOL nToClientRow) {
  return corvant::grid::SumOfClientSizes(RowAxis(), nFromClientRow, nToClientRow);
}

int CGXGridCore::CalcSumOfClientColWidths(ROWCOL nFromClientCol, ROWCOL nToClientCol) {
  return corvant::grid::SumOfClientSizes(ColAxis(), nFromClientCol, nToClientCol);
}

int CGXGridCore::CalcSumOfColWidths(ROWCOL nFromCol, ROWCOL nToCol) {
  // The upper bound is cut to the column count.
  return corvant::grid::SumSizes([this](ROWCOL col) { return GetColWidth(col); }, nFromCol, std::min(nToCol, GetColCount()));
}

ROWCOL CGXGridCore::GetLastVisibleRow() {
  std::vector<Span> spans = corvant::grid::VisibleSpans(RowAxis());
  // Returns 0 when no row is visible.
  return spans.empty() ? 0 : spans.back().index;
}

CRect CGXGridCore::CalcRectFromRowCol(ROWCOL nRow, ROWCOL nCol) {
  // A covered cell reports the rectangle of its whole covering. An empty rectangle is returned
  // when SpanExtent cannot place the rows or columns among the visible spans.
  CGXRange cells(nRow, nCol);
  CGXRange covering;
  if (GetCoveredCellsRowCol(nRow, nCol, covering)) cells = covering;
  int top = 0, bottom = 0, left = 0, right = 0;
  if (!corvant::grid::SpanExtent(corvant::grid::VisibleSpans(RowAxis()), cells.top, cells.bottom, top, bottom) ||
      !corvant::grid::SpanExtent(corvant::grid::VisibleSpans(ColAxis()), cells.left, cells.right, left, right)) {
    return CRect(0, 0, 0, 0);
  }
  return CRect(left, top, right, bottom);
}

int CGXGridCore::CellAt(CPoint pt, ROWCOL& nRow, ROWCOL& nCol) {
  // Nothing is hit outside the grid rectangle. A tolerance of 0 takes the exact item under the
  // point, and a covered cell is reported as its covering's top-left cell. The hit counts as a
  // header hit when either index lies in the header rows or columns.
  if (!m_pParam || !GetGridRect().PtInRect(pt)) return GX_NOHIT;
  AxisHit rowHit = corvant::grid::HitAxis(RowAxis(), pt.y, 0);
  AxisHit colHit = corvant::grid::HitAxis(ColAxis(), pt.x, 0);
  if (rowHit.index == GX_INVALID || colHit.index == GX_INVALID) return GX_NOHIT;
  nRow = rowHit.index;
  nCol = colHit.index;
  CGXRange covering;
  if (GetCoveredCellsRowCol(nRow, nCol, covering)) {
    nRow = covering.top;
    nCol = covering.left;
  }
  return nRow <= GetHeaderRows() || nCol <= GetHeaderCols() ? GX_HEADERHIT : GX_CELLHIT;
}

int CGXGridCore::HitTest(CPoint pt, ROWCOL* pRow, ROWCOL* pCol, CRect* pRectHit) {
  ROWCOL row = 0, col = 0;
  int hit = CellAt(pt, row, col);
  if (hit == GX_NOHIT) return GX_NOHIT;
  // A border grabbed near the cell's edge wins over the cell.
  AxisHit rowHit = corvant::grid::HitAxis(RowAxis(), pt.y, kBorderTolerance);
  AxisHit colHit = corvant::grid::HitAxis(ColAxis(), pt.x, kBorderTolerance);
  bool headerRow = rowHit.index <= GetHeaderRows();
  bool headerCol = colHit.index <= GetHeaderCols();
  WORD colTrack = m_pParam->GetTrackColWidth();
  WORD rowTrack = m_pParam->GetTrackRowHeight();
  // A column border is tried before a row border, so near a corner the vertical line wins. Outside
  // the header row a border is grabbed only with GX_TRACK_EXTHITTEST, and the edge's index is
  // reported in place of the cell's.
  if (colHit.edgeIndex != GX_INVALID && colTrack != GX_TRACK_NONE && (headerRow || (colTrack & GX_TRACK_EXTHITTEST))) {
    hit = GX_VERTLINE;
    row = rowHit.index;
    col = colHit.edgeIndex;
  } else if (rowHit.edgeIndex != GX_INVALID && rowTrack != GX_TRACK_NONE &&
             (headerCol || (rowTrack & GX_TRACK_EXTHITTEST))) {
    hit = GX_HORZLINE;
    row = rowHit.edgeIndex;
    col = colHit.index;
  }
  if (pRow) *pRow = row;
  if (pCol) *pCol = col;
  if (pRectHit) *pRectHit = CalcRectFromRowCol(row, col);
  return hit;
}

ROWCOL CGXGridCore::GetScrollRowRange() {
  ROWCOL frozen = GetFrozenRows();
  // Counts the rows after the frozen ones, less one: 100 rows with 1 frozen give 98. The check
  // keeps the result from going below 0 when there are frozen + 1 rows or fewer.
  return GetRowCount() > frozen + 1 ? GetRowCount() - frozen - 1 : 0;
}

ROWCOL CGXGridCore::GetScrollColRange() {
  ROWCOL frozen = GetFrozenCols();
  return GetColCount() > frozen + 1 ? GetColCount() - frozen - 1 : 0;
}

void CGXGridCore::OnGridVScroll(UINT nSBCode, UINT nPos) {
  // SetTopRow clamps whatever ScrollTarget returns.
  SetTopRow(corvant::grid::ScrollTarget(RowAxis(), nSBCode, nPos));
}

void CGXGridCore::OnGridHScroll(UINT nSBCode, UINT nPos) {
  SetLeftCol(corvant::grid::ScrollTarget(ColAxis(), nSBCode, nPos));
}
