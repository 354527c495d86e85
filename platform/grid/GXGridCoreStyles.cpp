// Styles, values and covered cells of the grid core.

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridCommands.h"

using corvant::grid::CellsCommand;
using corvant::grid::CoveringsCommand;
using corvant::grid::LayerStylesCommand;

namespace {

// Base styles may name base styles; a chain longer than this is a loop.
const int kMaxBaseDepth = 16;

// Fills what style lacks from the base style id and the bases it names.
void ApplyBaseChain(CGXStyle& style, const CGXStylesMap& map, WORD id) {
  for (int depth = 0; id != 0 && depth < kMaxBaseDepth; ++depth) {
    const CGXStyle* base = map.LookupStyle(id);
    if (!base) return;
    style.ChangeStyle(*base, gxApplyNew);
    id = base->GetIncludeBaseStyle() ? base->GetBaseStyle() : 0;
  }
}

// The read-only attribute of the first style of the chain that has one.
bool FindReadOnly(const CGXStylesMap& map, WORD id, BOOL& readOnly) {
  for (int depth = 0; id != 0 && depth < kMaxBaseDepth; ++depth) {
    const CGXStyle* base = map.LookupStyle(id);
    if (!base) return false;
    if (base->GetIncludeReadOnly()) {
      readOnly = base->GetReadOnly();
      return true;
    }
    id = base->GetIncludeBaseStyle() ? base->GetBaseStyle() : 0;
  }
  return false;
}

}  // namespace

BOOL CGXGridCore::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType) {
  return m_pParam && m_pParam->GetData()->GetStyleRowCol(nRow, nCol, style, mt, nType);
}

BOOL CGXGridCore::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType) {
  return m_pParam && m_pParam->GetData()->StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
}

const CString& CGXGridCore::GetValueRowCol(ROWCOL nRow, ROWCOL nCol) {
  static const CString empty;
  return m_pParam ? m_pParam->GetData()->GetValueRowCol(nRow, nCol) : empty;
}

BOOL CGXGridCore::SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType mt, UINT flags) {
  if (!m_pParam || !range.IsValid()) return FALSE;
  BOOL done = range.IsCells()
                  ? ApplyCellStyles(range, style, mt,
                                    style.HasAttributesBesideValue() ? GX_IDS_CMD_CHANGESTYLES : GX_IDS_CMD_CHANGECELLS)
                  : ApplyLayerStyles(range, style, mt);
  if (done) {
    if (IsCurrentCell() && range.IsCellInRange(m_nCurrentRow, m_nCurrentCol) && !IsActiveCurrentCell()) {
      if (CGXControl* control = GetCurrentCellControl()) control->Init(m_nCurrentRow, m_nCurrentCol);
    }
    RedrawRowCol(range, flags);
  }
  return done;
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, const char* pszValue, GXModifyType mt, UINT flags) {
  return SetStyleRange(range, CGXStyle().SetValue(pszValue), mt, flags);
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, double value, GXModifyType mt, UINT flags) {
  return SetStyleRange(range, CGXStyle().SetValue(value), mt, flags);
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, long value, GXModifyType mt, UINT flags) {
  return SetStyleRange(range, CGXStyle().SetValue(value), mt, flags);
}

BOOL CGXGridCore::RefusesChange(ROWCOL nRow, ROWCOL nCol) {
  return m_pParam->IsLockReadOnly() && (IsReadOnly() || IsReadOnlyStyleRowCol(nRow, nCol));
}

BOOL CGXGridCore::ApplyCellStyles(const CGXRange& cells, const CGXStyle& style, GXModifyType mt, UINT nUndoName) {
  CGXRange range = cells;
  range.ExpandRange(0, 0, GetRowCount(), GetColCount());
  if (!range.IsValid()) return FALSE;
  CGXData* data = m_pParam->GetData();
  bool record = m_pParam->IsEnableUndo();
  corvant::grid::CellBlock before = record ? data->TakeCells(range) : corvant::grid::CellBlock();
  bool checkReadOnly = m_pParam->IsLockReadOnly();
  std::size_t changed = 0;
  data->BeginStyleBatch(&style, mt);
  for (ROWCOL row = range.top; row <= range.bottom; ++row) {
    for (ROWCOL col = range.left; col <= range.right; ++col) {
      if (checkReadOnly && RefusesChange(row, col)) continue;
      if (StoreStyleRowCol(row, col, &style, mt, 0)) ++changed;
    }
  }
  data->EndStyleBatch();
  if (changed == 0) return FALSE;
  if (record) AddCommand(std::make_unique<CellsCommand>(nUndoName, std::move(before)));
  return TRUE;
}

BOOL CGXGridCore::ApplyLayerStyles(const CGXRange& range, const CGXStyle& style, GXModifyType mt) {
  std::vector<std::pair<ROWCOL, ROWCOL>> targets;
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
      GetStyleRowCol(row, col, entry.style, gxCopy, -1);
      before.push_back(std::move(entry));
    }
    StoreStyleRowCol(row, col, &style, mt, -1);
  }
  if (record) AddCommand(std::make_unique<LayerStylesCommand>(GX_IDS_CMD_CHANGESTYLES, std::move(before)));
  return TRUE;
}

void CGXGridCore::ComposeStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, BOOL bApplyStandard) {
  if (!pStyle) return;
  pStyle->Free();
  if (!m_pParam) return;
  GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, 0);
  CGXData* data = m_pParam->GetData();
  bool headerRow = nRow <= GetHeaderRows();
  bool headerCol = nCol <= GetHeaderCols();
  if (!headerRow && !headerCol) {
    for (const CGXStyle* layer : {data->GetRowStylePtr(nRow), data->GetColStylePtr(nCol), data->GetTableStylePtr()}) {
      if (layer) pStyle->ChangeStyle(*layer, gxApplyNew);
    }
  }
  const CGXStylesMap& map = *m_pParam->GetStylesMap();
  if (pStyle->GetIncludeBaseStyle()) ApplyBaseChain(*pStyle, map, pStyle->GetBaseStyle());
  if (headerRow) ApplyBaseChain(*pStyle, map, map.m_wStyleColHeader);
  else if (headerCol) ApplyBaseChain(*pStyle, map, map.m_wStyleRowHeader);
  if (bApplyStandard) ApplyBaseChain(*pStyle, map, map.m_wStyleStandard);
}

const CGXStyle& CGXGridCore::LookupStyleRowCol(ROWCOL nRow, ROWCOL nCol) {
  std::uint64_t changes = m_pParam ? m_pParam->GetData()->GetChangeCount() + m_nStyleChanges : 0;
  if (m_lookup.row != nRow || m_lookup.col != nCol || m_lookup.changes != changes) {
    ComposeStyleRowCol(nRow, nCol, &m_lookup.style);
    m_lookup.row = nRow;
    m_lookup.col = nCol;
    m_lookup.changes = changes;
  }
  return m_lookup.style;
}

BOOL CGXGridCore::IsReadOnlyStyleRowCol(ROWCOL nRow, ROWCOL nCol) {
  if (!m_pParam || nRow > GetRowCount() || nCol > GetColCount()) return FALSE;
  CGXData* data = m_pParam->GetData();
  const CGXStylesMap& map = *m_pParam->GetStylesMap();
  const CGXStyle& cell = data->GetCellStyleRef(nRow, nCol);
  if (cell.GetIncludeReadOnly()) return cell.GetReadOnly();
  BOOL readOnly = FALSE;
  bool headerRow = nRow <= GetHeaderRows();
  bool headerCol = nCol <= GetHeaderCols();
  if (!headerRow && !headerCol) {
    for (const CGXStyle* layer : {data->GetRowStylePtr(nRow), data->GetColStylePtr(nCol), data->GetTableStylePtr()}) {
      if (layer && layer->GetIncludeReadOnly()) return layer->GetReadOnly();
    }
  }
  if (cell.GetIncludeBaseStyle() && FindReadOnly(map, cell.GetBaseStyle(), readOnly)) return readOnly;
  WORD header = headerRow ? map.m_wStyleColHeader : (headerCol ? map.m_wStyleRowHeader : 0);
  if (header != 0 && FindReadOnly(map, header, readOnly)) return readOnly;
  return FindReadOnly(map, map.m_wStyleStandard, readOnly) && readOnly;
}

CGXStyle& CGXGridCore::StandardStyle() { return *BaseStyleForChange(&CGXStylesMap::m_wStyleStandard); }

CGXStyle& CGXGridCore::RowHeaderStyle() { return *BaseStyleForChange(&CGXStylesMap::m_wStyleRowHeader); }

CGXStyle& CGXGridCore::ColHeaderStyle() { return *BaseStyleForChange(&CGXStylesMap::m_wStyleColHeader); }

CGXStyle* CGXGridCore::BaseStyleForChange(WORD CGXStylesMap::*which) {
  if (!m_pParam) OnGridInitialUpdate();
  ++m_nStyleChanges;
  InvalidateGrid(GX_INVALIDATE);
  CGXStylesMap* map = m_pParam->GetStylesMap();
  return map->GetStyle(map->*which);
}

CGXStylesMap* CGXGridCore::GetStylesMap() const { return m_pParam ? m_pParam->GetStylesMap() : nullptr; }

// ---- Covered cells ------------------------------------------------------------

BOOL CGXGridCore::SetCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol, UINT flags) {
  if (!m_pParam || nToRow < nRow || nToCol < nCol || nToRow > GetRowCount() || nToCol > GetColCount()) return FALSE;
  CGXRangeList* list = m_pParam->GetCoveredCellsList();
  std::vector<CGXRange> before(list->begin(), list->end());
  CGXRange wanted(nRow, nCol, nToRow, nToCol);
  std::vector<CGXRange> kept;
  for (const CGXRange& range : before) {
    CGXRange common;
    bool starts = range.top == nRow && range.left == nCol;
    if (!starts && !common.IntersectRange(range, wanted)) kept.push_back(range);
  }
  if (nToRow > nRow || nToCol > nCol) kept.push_back(wanted);
  list->RemoveAll();
  for (const CGXRange& range : kept) list->AddTail(range);
  ++m_nStyleChanges;
  AddCommand(std::make_unique<CoveringsCommand>(GX_IDS_CMD_COVERCELLS, std::move(before)));
  if (IsCurrentCell() && wanted.IsCellInRange(m_nCurrentRow, m_nCurrentCol)) {
    MoveCurrentCellBinding(nRow, nCol);
  }
  RedrawRowCol(wanted, flags);
  return TRUE;
}

CGXRange* CGXGridCore::GetCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, CGXRange& range) {
  if (!m_pParam) return nullptr;
  for (const CGXRange& covering : *m_pParam->GetCoveredCellsList()) {
    if (covering.IsCellInRange(nRow, nCol)) {
      range = covering;
      return &range;
    }
  }
  return nullptr;
}
