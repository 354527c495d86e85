// Styles, values and covered cells of the grid core.

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridCommands.h"

using corvant::grid::CellsCommand;
using corvant::grid::CoveringsCommand;
using corvant::grid::LayerStylesCommand;

namespace {

// Base styles may name base styles; a chain longer than this is a loop.
const int kMaxBaseDepth = 16;

// Calls visit with the base style id and each base it names, in order;
// true when visit stopped the walk.
template <class Visit>
bool VisitBaseChain(const CGXStylesMap& map, WORD id, Visit& visit) {
  // A base chain that names itself in a loop, such as A naming B and B naming A, is visited
  // sixteen times (A, B, A, …) and then ends with false. The walk also ends on id 0 or on an id
  // the map does not hold.
  for (int depth = 0; id != 0 && depth < kMaxBaseDepth; ++depth) {
    const CGXStyle* base = map.LookupStyle(id);
    if (!base) return false;
    if (visit(*base)) return true;
    // A style that does not include its base style ends the chain here, whatever base id it
    // stores.
    id = base->GetIncludeBaseStyle() ? base->GetBaseStyle() : 0;
  }
  return false;
}

// Calls visit with the layers that fill a cell's style after the cell's own,
// in the order they fill it: the row, column and table styles (data cells
// only), the base style named by the first of the cell and those layers
// that names one, the header style (header cells) and the standard style.
// visit returns true to stop the walk; it may change the cell's style, which
// is read before the first layer.
template <class Visit>
void VisitStyleLayers(const CGXData& data, const CGXStylesMap& map, ROWCOL nRow, ROWCOL nCol, bool headerRow,
                      bool headerCol, const CGXStyle& cell, bool standard, Visit&& visit) {
  // named records whether the base is already fixed: the first style in fill order that includes a
  // base decides it, and any later layer's base is ignored.
  bool named = cell.GetIncludeBaseStyle();
  WORD base = named ? cell.GetBaseStyle() : 0;
  // Header cells skip the row, column and table layers, so they never take attributes from them.
  if (!headerRow && !headerCol) {
    for (const CGXStyle* layer : {data.GetRowStylePtr(nRow), data.GetColStylePtr(nCol), data.GetTableStylePtr()}) {
      if (!layer) continue;
      if (!named && layer->GetIncludeBaseStyle()) {
        named = true;
        base = layer->GetBaseStyle();
      }
      if (visit(*layer)) return;
    }
  }
  // With no base named anywhere, base is 0 and nothing is visited.
  if (VisitBaseChain(map, base, visit)) return;
  // A corner cell, which lies in both a header row and a header column, gets the column-header
  // style because headerRow is tested first.
  WORD header = headerRow ? map.m_wStyleColHeader : (headerCol ? map.m_wStyleRowHeader : 0);
  if (VisitBaseChain(map, header, visit)) return;
  if (standard) VisitBaseChain(map, map.m_wStyleStandard, visit);
}

}  // namespace

// With no param object this returns FALSE and leaves style untouched.
BOOL CGXGridCore::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType) {
  return m_pParam && m_pParam->GetData()->GetStyleRowCol(nRow, nCol, style, mt, nType);
}

BOOL CGXGridCore::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType) {
  return m_pParam && m_pParam->GetData()->StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
}

const CString& CGXGridCore::GetValueRowCol(ROWCOL nRow, ROWCOL nCol) {
  // The static gives the returned reference something to point to when there is no param object.
  static const CString empty;
  return m_pParam ? m_pParam->GetData()->GetValueRowCol(nRow, nCol) : empty;
}

BOOL CGXGridCore::SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType mt, UINT flags) {
  if (!m_pParam || !range.IsValid()) return FALSE;
  // Cell ranges are stored cell by cell, with an undo name that depends on whether the style
  // carries more than a value. Row, column and table ranges change the layer styles instead.
  BOOL done = range.IsCells()
                  ? ApplyCellStyles(range, style, mt,
                                    style.HasAttributesBesideValue() ? GX_IDS_CMD_CHANGESTYLES : GX_IDS_CMD_CHANGECELLS)
                  : ApplyLayerStyles(range, style, mt);
  if (done) {
    // An inactive current cell inside the range has its control reinitialised, so it shows the new
    // style. An active cell is left as it is.
    if (IsCurrentCell() && range.IsCellInRange(m_nCurrentRow, m_nCurrentCol) && !IsActiveCurrentCell()) {
      if (CGXControl* control = GetCurrentCellControl()) control->Init(m_nCurrentRow, m_nCurrentCol);
    }
    RedrawRowCol(range, flags);
  }
  return done;
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, const char* pszValue, GXModifyType mt, UINT flags) {
  // Each value overload wraps the value in an otherwise empty style, so the undo name becomes
  // GX_IDS_CMD_CHANGECELLS.
  return SetStyleRange(range, CGXStyle().SetValue(pszValue), mt, flags);
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, double value, GXModifyType mt, UINT flags) {
  return SetStyleRange(range, CGXStyle().SetValue(value), mt, flags);
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, long value, GXModifyType mt, UINT flags) {
  return SetStyleRange(range, CGXStyle().SetValue(value), mt, flags);
}

BOOL CGXGridCore::RefusesChange(ROWCOL nRow, ROWCOL nCol) {
  // This dereferences m_pParam, so callers must hold one. A change is refused only while the
  // read-only lock is on, and then only if the grid or the cell is read only.
  return m_pParam->IsLockReadOnly() && (IsReadOnly() || IsReadOnlyStyleRowCol(nRow, nCol));
}

BOOL CGXGridCore::ApplyCellStyles(const CGXRange& cells, const CGXStyle& style, GXModifyType mt, UINT nUndoName) {
  CGXRange range = cells;
  range.ExpandRange(0, 0, GetRowCount(), GetColCount());
  if (!range.IsValid()) return FALSE;
  CGXData* data = m_pParam->GetData();
  bool record = m_pParam->IsEnableUndo();
  // The old cells are copied before any store, and only when undo is enabled.
  corvant::grid::CellBlock before = record ? data->TakeCells(range) : corvant::grid::CellBlock();
  bool checkReadOnly = m_pParam->IsLockReadOnly();
  std::size_t changed = 0;
  // The batch is opened before the first store and closed before any return.
  data->BeginStyleBatch(&style, mt);
  for (ROWCOL row = range.top; row <= range.bottom; ++row) {
    for (ROWCOL col = range.left; col <= range.right; ++col) {
      // Refused cells are skipped rather than failing the call, so a range that is partly read
      // only still counts as done.
      if (checkReadOnly && RefusesChange(row, col)) continue;
      if (StoreStyleRowCol(row, col, &style, mt, 0)) ++changed;
    }
  }
  data->EndStyleBatch();
  // If no cell was stored, no undo command is added and FALSE is returned, so SetStyleRange
  // redraws nothing.
  if (changed == 0) return FALSE;
  if (record) AddCommand(std::make_unique<CellsCommand>(nUndoName, std::move(before)));
  return TRUE;
}

BOOL CGXGridCore::ApplyLayerStyles(const CGXRange& range, const CGXStyle& style, GXModifyType mt) {
  std::vector<std::pair<ROWCOL, ROWCOL>> targets;
  // Targets follow one encoding: the table is (0,0), a row r is (r,0) and a column c is (0,c).
  // Indices are clipped to 1..count, so rows 0..5 in a grid of 3 rows give rows 1, 2 and 3.
  if (range.IsTable()) {
    targets.emplace_back(0, 0);
  } else if (range.IsRows()) {
    for (ROWCOL row = std::max<ROWCOL>(range.top, 1); row <= std::min(range.bottom, GetRowCount()); ++row) {
      targets.emplace_back(row, 0);
    }
  } else {
    for (ROWCOL col = std::max<ROWCOL>(range.left, 1); col <= std::min(range.right, GetColCount()); ++col) {
      targets.emplace_back(0, col);
    }
  }
  if (targets.empty()) return FALSE;
  std::vector<LayerStylesCommand::Entry> before;
  bool record = m_pParam->IsEnableUndo();
  for (const auto& [row, col] : targets) {
    if (record) {
      LayerStylesCommand::Entry entry{row, col, CGXStyle()};
      // Each old layer style is copied with the same nType as the store below, before that store,
      // so undo can put it back.
      GetStyleRowCol(row, col, entry.style, gxCopy, -1);
      before.push_back(std::move(entry));
    }
    StoreStyleRowCol(row, col, &style, mt, -1);
  }
  if (record) AddCommand(std::make_unique<LayerStylesCommand>(GX_IDS_CMD_CHANGESTYLES, std::move(before)));
  // Once any target exists this returns TRUE, whatever StoreStyleRowCol reported.
  return TRUE;
}

void CGXGridCore::ComposeStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, BOOL bApplyStandard) {
  if (!pStyle) return;
  // The style is freed first, so it comes back empty when there is no param object.
  pStyle->Free();
  if (!m_pParam) return;
  // The cell's own style goes in first. Each layer then fills in after it, in the order
  // VisitStyleLayers gives, and the lambda returns false so no layer is skipped.
  GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, 0);
  VisitStyleLayers(*m_pParam->GetData(), *m_pParam->GetStylesMap(), nRow, nCol, nRow <= GetHeaderRows(),
                   nCol <= GetHeaderCols(), *pStyle, bApplyStandard != FALSE, [pStyle](const CGXStyle& layer) {
                     pStyle->ChangeStyle(layer, gxApplyNew);
                     return false;
                   });
}

const CGXStyle& CGXGridCore::LookupStyleRowCol(ROWCOL nRow, ROWCOL nCol) {
  // The cache key adds the data's change count to m_nStyleChanges, so a data edit or a base-style
  // fetch makes the next lookup recompose the style.
  std::uint64_t changes = m_pParam ? m_pParam->GetData()->GetChangeCount() + m_nStyleChanges : 0;
  if (m_lookup.row != nRow || m_lookup.col != nCol || m_lookup.changes != changes) {
    ComposeStyleRowCol(nRow, nCol, &m_lookup.style);
    m_lookup.row = nRow;
    m_lookup.col = nCol;
    m_lookup.changes = changes;
  }
  // The reference points into m_lookup and is overwritten when another cell is looked up.
  return m_lookup.style;
}

BOOL CGXGridCore::IsReadOnlyStyleRowCol(ROWCOL nRow, ROWCOL nCol) {
  // Cells outside the grid count as not read only.
  if (!m_pParam || nRow > GetRowCount() || nCol > GetColCount()) return FALSE;
  const CGXData& data = *m_pParam->GetData();
  const CGXStyle& cell = data.GetCellStyleRef(nRow, nCol);
  // The cell's own read-only attribute decides when it is set. Otherwise the first layer that sets
  // one decides and the walk stops there; if no layer sets one, the result is FALSE.
  if (cell.GetIncludeReadOnly()) return cell.GetReadOnly();
  BOOL readOnly = FALSE;
  VisitStyleLayers(data, *m_pParam->GetStylesMap(), nRow, nCol, nRow <= GetHeaderRows(), nCol <= GetHeaderCols(), cell,
                   true, [&readOnly](const CGXStyle& layer) {
                     if (!layer.GetIncludeReadOnly()) return false;
                     readOnly = layer.GetReadOnly();
                     return true;
                   });
  return readOnly;
}

CGXStyle& CGXGridCore::StandardStyle() { return *BaseStyleForChange(&CGXStylesMap::m_wStyleStandard); }

CGXStyle& CGXGridCore::RowHeaderStyle() { return *BaseStyleForChange(&CGXStylesMap::m_wStyleRowHeader); }

CGXStyle& CGXGridCore::ColHeaderStyle() { return *BaseStyleForChange(&CGXStylesMap::m_wStyleColHeader); }

CGXStyle* CGXGridCore::BaseStyleForChange(WORD CGXStylesMap::*which) {
  // Callers get a mutable base style, so the lookup cache is invalidated and the whole grid
  // repainted before the style is handed out.
  if (!m_pParam) OnGridInitialUpdate();
  ++m_nStyleChanges;
  InvalidateGrid(GX_INVALIDATE);
  CGXStylesMap* map = m_pParam->GetStylesMap();
  // The pointer-to-member selects which of the map's three style ids to fetch.
  return map->GetStyle(map->*which);
}

CGXStylesMap* CGXGridCore::GetStylesMap() const { return m_pParam ? m_pParam->GetStylesMap() : nullptr; }

// ---- Covered cells ------------------------------------------------------------

BOOL CGXGridCore::SetCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol, UINT flags) {
  // Reversed corners and ends beyond the row or column count are rejected before the list is
  // touched.
  if (!m_pParam || nToRow < nRow || nToCol < nCol || nToRow > GetRowCount() || nToCol > GetColCount()) return FALSE;
  CGXRangeList* list = m_pParam->GetCoveredCellsList();
  std::vector<CGXRange> before(list->begin(), list->end());
  CGXRange wanted(nRow, nCol, nToRow, nToCol);
  std::vector<CGXRange> kept;
  for (const CGXRange& range : before) {
    CGXRange common;
    bool starts = range.top == nRow && range.left == nCol;
    // An existing covering is dropped if it starts at the same cell or overlaps the new one. For
    // example, (2,2)-(3,3) is dropped by a new (3,3)-(4,4).
    if (!starts && !common.IntersectRange(range, wanted)) kept.push_back(range);
  }
  // A one-cell request adds nothing, so it only uncovers what started at or overlapped that cell.
  if (nToRow > nRow || nToCol > nCol) kept.push_back(wanted);
  list->RemoveAll();
  for (const CGXRange& range : kept) list->AddTail(range);
  AddCommand(std::make_unique<CoveringsCommand>(GX_IDS_CMD_COVERCELLS, std::move(before)));
  if (IsCurrentCell() && wanted.IsCellInRange(m_nCurrentRow, m_nCurrentCol)) {
    // A current cell that is now covered moves to the covering's top-left cell.
    MoveCurrentCellBinding(nRow, nCol);
  }
  RedrawRowCol(wanted, flags);
  return TRUE;
}

CGXRange* CGXGridCore::GetCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, CGXRange& range) {
  if (!m_pParam) return nullptr;
  // This returns the first covering in list order that holds the cell, copied into the caller's
  // range, and the pointer refers to that range.
  for (const CGXRange& covering : *m_pParam->GetCoveredCellsList()) {
    if (covering.IsCellInRange(nRow, nCol)) {
      range = covering;
      return &range;
    }
  }
  return nullptr;
}
