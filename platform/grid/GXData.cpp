/*
 * Stores the grid's cells by column: each column keeps per-slot vectors of pooled style ids,
 * values and value flags, and rowOrder_ maps each row number to its slot, so row inserts, moves
 * and sorts shuffle slot numbers instead of cells. Styles are interned in a reference-counted
 * pool; values live beside them, so a value-only change never touches the pool. Removing rows or
 * columns detaches them into objects that free slots or release styles when destroyed unless
 * attached back first. A deferred writer may fill a range of rows lazily, and every reader settles
 * the rows it touches before looking.
 */
#include "platform/grid/GXData.h"

#include <algorithm>

using corvant::grid::CellBlock;
using corvant::grid::DetachedCols;
using corvant::grid::DetachedRows;

// Index 0 is the header row and column, so a new store holds one column and one slot for row 0.
CGXData::CGXData() {
  columns_.push_back(MakeColumn());
  rowOrder_.push_back(AllocSlot());
}

CGXData::~CGXData() { EndStyleBatch(); }

// A recycled slot was already blanked by FreeSlot; a new one grows every attached column and
// per-slot vector by one. Detached columns are not grown here; AttachCols sizes them.
CGXData::Slot CGXData::AllocSlot() {
  if (!freeSlots_.empty()) {
    Slot slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  Slot slot = static_cast<Slot>(SlotCount());
  rowHeights_.push_back(-1);
  for (Column& column : columns_) ResizeColumn(column);
  rowHidden_.push_back(0);
  return slot;
}

// A detached column made before this slot existed has no entry to blank.
void CGXData::BlankCell(Column& column, Slot slot) {
  if (slot >= column.styles.size()) return;
  pool_.Release(column.styles[slot]);
  column.styles[slot] = 0;
  column.values[slot].Empty();
  column.hasValue[slot] = 0;
}

// Blanking detached columns too means a reused slot starts empty even if those columns come back;
// the hidden count drops when a hidden row's slot is freed.
void CGXData::FreeSlot(Slot slot) {
  for (Column& column : columns_) BlankCell(column, slot);
  for (DetachedCols* detached : detachedCols_) {
    for (Column& column : detached->cols_) BlankCell(column, slot);
  }
  rowStyles_.erase(slot);
  rowHeights_[slot] = -1;
  if (rowHidden_[slot]) --hiddenRowCount_;
  rowHidden_[slot] = 0;
  freeSlots_.push_back(slot);
}

// Pads new entries with an empty value, style id 0 and no value flag; existing entries stay.
void CGXData::ResizeColumn(Column& column) const {
  column.values.resize(SlotCount());
  column.styles.resize(SlotCount(), 0);
  column.hasValue.resize(SlotCount(), 0);
}

CGXData::Column CGXData::MakeColumn() const {
  Column column;
  ResizeColumn(column);
  return column;
}

// Drops the pool reference held by each cell of a column no longer in the grid.
void CGXData::ReleaseColumn(const Column& column) {
  for (StyleId id : column.styles) pool_.Release(id);
}

// Shrinking removes the tail: with 10 rows and nRows 7, rows 8 to 10 go.
BOOL CGXData::StoreRowCount(ROWCOL nRows) {
  ROWCOL current = GetRowCount();
  if (nRows > current) return StoreInsertRows(current + 1, nRows - current);
  if (nRows < current) return StoreRemoveRows(nRows + 1, current);
  return TRUE;
}

BOOL CGXData::StoreColCount(ROWCOL nCols) {
  ROWCOL current = GetColCount();
  if (nCols > current) return StoreInsertCols(current + 1, nCols - current);
  if (nCols < current) return StoreRemoveCols(nCols + 1, current);
  return TRUE;
}

// nRow may be one past the last row to append; row 0 is refused. Reserving first avoids regrowing
// every column once per allocated slot.
BOOL CGXData::StoreInsertRows(ROWCOL nRow, ROWCOL nCount) {
  SettleAll();
  if (nRow == 0 || nRow > GetRowCount() + 1) return FALSE;
  std::vector<Slot> fresh(nCount);
  std::size_t reserve = SlotCount() + nCount;
  for (Column& column : columns_) {
    column.values.reserve(reserve);
    column.styles.reserve(reserve);
    column.hasValue.reserve(reserve);
  }
  for (Slot& slot : fresh) slot = AllocSlot();
  rowOrder_.insert(rowOrder_.begin() + nRow, fresh.begin(), fresh.end());
  Touch();
  return TRUE;
}

BOOL CGXData::StoreRemoveRows(ROWCOL nFromRow, ROWCOL nToRow) {
  // The detached rows die at the end of this statement, freeing their slots, so nothing can be
  // reattached.
  auto rows = DetachRows(nFromRow, nToRow);
  return rows != nullptr;  // the detached rows are freed as they go
}

BOOL CGXData::StoreInsertCols(ROWCOL nCol, ROWCOL nCount) {
  SettleAll();
  if (nCol == 0 || nCol > GetColCount() + 1) return FALSE;
  std::vector<Column> fresh;
  fresh.reserve(nCount);
  for (ROWCOL i = 0; i < nCount; ++i) fresh.push_back(MakeColumn());
  columns_.insert(columns_.begin() + nCol, std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
  Touch();
  return TRUE;
}

// As with rows, the detached columns release their styles at once.
BOOL CGXData::StoreRemoveCols(ROWCOL nFromCol, ROWCOL nToCol) {
  auto cols = DetachCols(nFromCol, nToCol);
  return cols != nullptr;
}

namespace {

// Moves items[from..to] so that the block starts at dest of the result.
template <class T>
bool MoveBlock(std::vector<T>& items, std::size_t from, std::size_t to, std::size_t dest) {
  std::size_t count = to - from + 1;
  // Example: items x a b c d e (indices 0 to 5), from 2, to 3, dest 4 gives x a d e b c, with the
  // block starting at index 4.
  if (from > to || to >= items.size() || dest + count > items.size()) return false;
  if (dest < from) {
    std::rotate(items.begin() + dest, items.begin() + from, items.begin() + to + 1);
  } else if (dest > from) {
    std::rotate(items.begin() + from, items.begin() + to + 1, items.begin() + dest + count);
  }
  return true;
}

// items[first + i] = former items[first + order[i]]; order must be a permutation.
template <class T>
bool Permute(std::vector<T>& items, std::size_t first, const CRowColArray& order) {
  std::size_t n = static_cast<std::size_t>(order.GetSize());
  // The order is checked as a permutation before anything moves, so a bad order leaves items
  // unchanged. With first 3 and order {2,0,1}, items 3, 4, 5 become former 5, 3, 4.
  if (first + n > items.size()) return false;
  std::vector<bool> seen(n, false);
  for (ROWCOL index : order) {
    if (index >= n || seen[index]) return false;
    seen[index] = true;
  }
  std::vector<T> block;
  block.reserve(n);
  for (ROWCOL index : order) block.push_back(std::move(items[first + index]));
  std::move(block.begin(), block.end(), items.begin() + static_cast<std::ptrdiff_t>(first));
  return true;
}

}  // namespace

// Only slot numbers move; every cell stays in its slot.
BOOL CGXData::StoreMoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow) {
  SettleAll();
  if (nFromRow == 0 || nDestRow == 0 || !MoveBlock(rowOrder_, nFromRow, nToRow, nDestRow)) return FALSE;
  Touch();
  return TRUE;
}

// Whole columns move, with their width, hidden flag and column style.
BOOL CGXData::StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol) {
  SettleAll();
  if (nFromCol == 0 || nDestCol == 0 || !MoveBlock(columns_, nFromCol, nToCol, nDestCol)) return FALSE;
  Touch();
  return TRUE;
}

BOOL CGXData::StoreMoveDataRows(ROWCOL nFirstRow, const CRowColArray& order) {
  SettleAll();
  if (!Permute(rowOrder_, nFirstRow, order)) return FALSE;
  Touch();
  return TRUE;
}

BOOL CGXData::StoreMoveDataCols(ROWCOL nFirstCol, const CRowColArray& order) {
  SettleAll();
  if (!Permute(columns_, nFirstCol, order)) return FALSE;
  Touch();
  return TRUE;
}

// nType -1 reads a layer style: the table's at (0,0), the column's in row 0, otherwise the row's.
// With nothing stored it returns FALSE, clearing the target first for gxCopy.
BOOL CGXData::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType) const {
  if (nRow > GetRowCount() || nCol > GetColCount()) return FALSE;
  Settle(nRow);
  const CGXStyle* stored = nullptr;
  bool hasValue = false;
  if (nType == -1) {
    stored = nRow == 0 ? (nCol == 0 ? GetTableStylePtr() : GetColStylePtr(nCol)) : GetRowStylePtr(nRow);
  } else {
    stored = &GetCellStyleRef(nRow, nCol);
    hasValue = GetIncludeValueRowCol(nRow, nCol);
    if (stored->IsEmpty() && !hasValue) stored = nullptr;
  }
  if (!stored) {
    if (mt == gxCopy) style.Free();
    return FALSE;
  }
  style.ChangeStyle(*stored, mt);
  // The value, kept apart from the pooled style, merges as one more attribute.
  if (hasValue && mt == gxExclude) style.SetIncludeValue(FALSE);
  else if (hasValue && (mt != gxApplyNew || !style.GetIncludeValue())) style.SetValue(GetValueRowCol(nRow, nCol));
  return TRUE;
}

const CGXStyle& CGXData::GetCellStyleRef(ROWCOL nRow, ROWCOL nCol) const {
  Settle(nRow);
  return pool_.Get(columns_[nCol].styles[SlotOf(nRow)]);
}

const CGXStyle* CGXData::GetRowStylePtr(ROWCOL nRow) const {
  // Most grids have no row styles, so the map lookup and settling are skipped.
  if (rowStyles_.empty() || nRow > GetRowCount()) return nullptr;
  Settle(nRow);
  auto it = rowStyles_.find(SlotOf(nRow));
  return it == rowStyles_.end() ? nullptr : &it->second;
}

const CGXStyle* CGXData::GetColStylePtr(ROWCOL nCol) const {
  if (nCol > GetColCount() || columns_[nCol].colStyle.IsEmpty()) return nullptr;
  return &columns_[nCol].colStyle;
}

const CString& CGXData::GetValueRowCol(ROWCOL nRow, ROWCOL nCol) const {
  static const CString empty;
  // Out-of-range cells read a shared empty string.
  if (nRow > GetRowCount() || nCol > GetColCount()) return empty;
  Settle(nRow);
  return columns_[nCol].values[SlotOf(nRow)];
}

BOOL CGXData::GetIncludeValueRowCol(ROWCOL nRow, ROWCOL nCol) const {
  if (nRow > GetRowCount() || nCol > GetColCount()) return FALSE;
  Settle(nRow);
  return columns_[nCol].hasValue[SlotOf(nRow)] != 0;
}

BOOL CGXData::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType) {
  if (!pStyle || nRow > GetRowCount() || nCol > GetColCount()) return FALSE;
  Settle(nRow);
  // Row, column and table styles live outside the pool.
  if (nType == -1) return StoreLayerStyle(nRow, nCol, pStyle, mt);
  Column& column = columns_[nCol];
  Slot slot = SlotOf(nRow);
  bool has = column.hasValue[slot] != 0;
  if (pStyle->GetIncludeValue()) {
    if (mt == gxExclude) {
      column.values[slot].Empty();
      column.hasValue[slot] = 0;
    } else if (mt != gxApplyNew || !has) {
      column.values[slot] = pStyle->GetValue();
      column.hasValue[slot] = 1;
    }
  } else if (mt == gxCopy) {
    column.values[slot].Empty();
    column.hasValue[slot] = 0;
  }
  // The style id changes only for a copy or when there is more than a value; the old id is
  // released after the new one is taken, so a merge giving the same id never drops to zero in
  // between.
  if (mt == gxCopy || pStyle->HasAttributesBesideValue()) {
    StyleId old = column.styles[slot];
    column.styles[slot] = ChangedStyleId(old, *pStyle, mt);
    pool_.Release(old);
  }
  Touch();
  return TRUE;
}

BOOL CGXData::StoreLayerStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt) {
  if (nRow == 0 && nCol == 0) {
    tableStyle_.ChangeStyle(*pStyle, mt);
  } else if (nRow == 0) {
    columns_[nCol].colStyle.ChangeStyle(*pStyle, mt);
  } else {
    CGXStyle& row = rowStyles_[SlotOf(nRow)];
    row.ChangeStyle(*pStyle, mt);
    // Emptied row styles are erased to keep the map sparse for the lookup's fast path.
    if (row.IsEmpty()) rowStyles_.erase(SlotOf(nRow));
  }
  Touch();
  return TRUE;
}

CGXData::StyleId CGXData::ChangedStyleId(StyleId old, const CGXStyle& change, GXModifyType mt) {
  // Inside a batch for this same style object and mode, each distinct old id is merged once: 1000
  // cells sharing one id intern one merged style and the rest take it from the memo. The returned
  // id always carries a reference for the caller.
  bool batched = batch_.style == &change && batch_.mt == mt;
  if (batched) {
    auto it = batch_.memo.find(old);
    if (it != batch_.memo.end()) {
      pool_.AddRef(it->second);
      return it->second;
    }
  }
  CGXStyle merged = pool_.Get(old);
  merged.ChangeStyle(change, mt);
  // The value is kept in the column, never in the pooled style.
  merged.SetIncludeValue(FALSE);
  StyleId id = pool_.Intern(merged);
  if (batched) {
    pool_.AddRef(id);  // the memo's own reference, dropped at the end of the batch
    batch_.memo.emplace(old, id);
  }
  return id;
}

void CGXData::BeginStyleBatch(const CGXStyle* pStyle, GXModifyType mt) {
  // One batch at a time. The memo is keyed by the style's address, so the style must not change
  // until the batch ends.
  EndStyleBatch();
  batch_.style = pStyle;
  batch_.mt = mt;
}

void CGXData::EndStyleBatch() {
  // Returns the memo's own references to the pool.
  for (const auto& [old, id] : batch_.memo) pool_.Release(id);
  batch_ = Batch();
}

// -1 means no height stored, the default for new slots, and is also the answer for rows past the
// end.
int CGXData::GetRowHeight(ROWCOL nRow) const { return nRow <= GetRowCount() ? rowHeights_[SlotOf(nRow)] : -1; }

void CGXData::StoreRowHeight(ROWCOL nRow, int nHeight) {
  if (nRow > GetRowCount()) return;
  rowHeights_[SlotOf(nRow)] = nHeight;
  Touch();
}

int CGXData::GetColWidth(ROWCOL nCol) const { return nCol <= GetColCount() ? columns_[nCol].width : -1; }

void CGXData::StoreColWidth(ROWCOL nCol, int nWidth) {
  if (nCol > GetColCount()) return;
  columns_[nCol].width = nWidth;
  Touch();
}

BOOL CGXData::IsRowHidden(ROWCOL nRow) const {
  // The counter skips the lookup while no row is hidden.
  return hiddenRowCount_ > 0 && nRow <= GetRowCount() && rowHidden_[SlotOf(nRow)] != 0;
}

void CGXData::StoreHideRow(ROWCOL nRow, BOOL bHide) {
  if (nRow > GetRowCount()) return;
  std::uint8_t& flag = rowHidden_[SlotOf(nRow)];
  // The counter moves only when the flag flips, so hiding a row twice counts once.
  if (flag != (bHide ? 1 : 0)) hiddenRowCount_ += bHide ? 1 : -1;
  flag = bHide ? 1 : 0;
  Touch();
}

BOOL CGXData::IsColHidden(ROWCOL nCol) const { return nCol <= GetColCount() && columns_[nCol].hidden; }

void CGXData::StoreHideCol(ROWCOL nCol, BOOL bHide) {
  if (nCol > GetColCount()) return;
  columns_[nCol].hidden = bHide != FALSE;
  Touch();
}

void CGXData::DeferRows(ROWCOL nFirstRow, ROWCOL nLastRow, RowWriter writer) {
  // Replaces any earlier deferral and clamps to the last row; an empty range or null writer defers
  // nothing.
  DropDeferredRows();
  nLastRow = std::min(nLastRow, GetRowCount());
  if (nFirstRow == 0 || nFirstRow > nLastRow || !writer) return;
  deferred_.next = nFirstRow;
  deferred_.last = nLastRow;
  deferred_.writer = std::move(writer);
}

bool CGXData::WriteDeferredRows(ROWCOL nCount) {
  // Writes up to nCount more rows: with next 50, last 60 and nCount 20 it writes 50 to 60. Returns
  // whether rows remain.
  if (HasDeferredRows() && nCount > 0) WriteThrough(deferred_.next + std::min(nCount - 1, deferred_.last - deferred_.next));
  return HasDeferredRows();
}

void CGXData::Settle(ROWCOL nRow) const {
  // A reader of one row is mostly a reader of the rows after it (a sort, a
  // copy, a save): those are written with it, in one call of the writer.
  constexpr ROWCOL kRowsAhead = 1024;
  // Reading row 5 with row 1 next writes rows 1 to 1024 at once, clamped to the last deferred row.
  if (HasDeferredRows() && !deferred_.writing && nRow >= deferred_.next)
    WriteThrough(std::max(nRow, deferred_.next + kRowsAhead - 1));
}

void CGXData::WriteThrough(ROWCOL nRow) const {
  // The writing flag stops re-entry: reads the writer makes of rows not yet written do not call it
  // again.
  if (!deferred_.writer || deferred_.writing || nRow < deferred_.next) return;
  const ROWCOL from = deferred_.next;
  const ROWCOL to = std::min(nRow, deferred_.last);
  // The writer is held here: what it writes may drop the deferral meanwhile.
  const RowWriter writer = deferred_.writer;
  // next advances before the call, so rows in this span count as written while the writer fills
  // them; the guard clears the flag however the call ends.
  deferred_.next = to + 1;
  if (deferred_.next > deferred_.last) deferred_.writer = nullptr;
  deferred_.writing = true;
  struct Written {
    Deferred& deferred;
    ~Written() { deferred.writing = false; }
  } written{deferred_};
  writer(from, to);
}

CellBlock CGXData::TakeCells(const CGXRange& cells) {
  CellBlock block;
  CGXRange range = cells;
  // The range is clamped to the grid; each taken style id gets a reference so the block keeps it
  // alive after the cells change.
  range.ExpandRange(0, 0, GetRowCount(), GetColCount());
  if (!range.IsValid()) return block;
  Settle(range.bottom);
  block.pool_ = &pool_;
  block.range_ = range;
  block.cells_.reserve(static_cast<std::size_t>(range.GetHeight()) * range.GetWidth());
  for (ROWCOL row = range.top; row <= range.bottom; ++row) {
    Slot slot = SlotOf(row);
    for (ROWCOL col = range.left; col <= range.right; ++col) {
      const Column& column = columns_[col];
      block.pool_->AddRef(column.styles[slot]);
      block.cells_.push_back({column.styles[slot], column.values[slot], column.hasValue[slot] != 0});
    }
  }
  return block;
}

void CGXData::RestoreCells(const CellBlock& block) {
  const CGXRange& range = block.range_;
  Settle(range.bottom);
  // A block that no longer fits, as after rows were removed, is not restored.
  if (!range.IsValid() || range.bottom > GetRowCount() || range.right > GetColCount()) return;
  std::size_t index = 0;
  for (ROWCOL row = range.top; row <= range.bottom; ++row) {
    Slot slot = SlotOf(row);
    for (ROWCOL col = range.left; col <= range.right; ++col, ++index) {
      const CellBlock::Cell& cell = block.cells_[index];
      Column& column = columns_[col];
      // Taking the new reference before releasing the old keeps a shared id alive.
      pool_.AddRef(cell.style);
      pool_.Release(column.styles[slot]);
      column.styles[slot] = cell.style;
      column.values[slot] = cell.value;
      column.hasValue[slot] = cell.hasValue ? 1 : 0;
    }
  }
  Touch();
}

std::unique_ptr<DetachedRows> CGXData::DetachRows(ROWCOL nFromRow, ROWCOL nToRow) {
  SettleAll();
  if (nFromRow == 0 || nFromRow > nToRow || nToRow > GetRowCount()) return nullptr;
  // The slots leave the row order but are not freed; DetachedRows frees them on destruction unless
  // AttachRows takes them back.
  std::vector<Slot> taken(rowOrder_.begin() + nFromRow, rowOrder_.begin() + nToRow + 1);
  rowOrder_.erase(rowOrder_.begin() + nFromRow, rowOrder_.begin() + nToRow + 1);
  Touch();
  return std::make_unique<DetachedRows>(*this, std::move(taken));
}

void CGXData::AttachRows(ROWCOL nBeforeRow, DetachedRows& rows) {
  SettleAll();
  // The position is clamped into 1 to one past the last row; clearing slots_ leaves the destructor
  // nothing to free.
  nBeforeRow = std::clamp<ROWCOL>(nBeforeRow, 1, GetRowCount() + 1);
  rowOrder_.insert(rowOrder_.begin() + nBeforeRow, rows.slots_.begin(), rows.slots_.end());
  rows.slots_.clear();
  Touch();
}

std::unique_ptr<DetachedCols> CGXData::DetachCols(ROWCOL nFromCol, ROWCOL nToCol) {
  SettleAll();
  if (nFromCol == 0 || nFromCol > nToCol || nToCol > GetColCount()) return nullptr;
  // Columns move out whole; the DetachedCols constructor registers them so FreeSlot blanks their
  // cells too.
  std::vector<Column> cols(std::make_move_iterator(columns_.begin() + nFromCol),
                           std::make_move_iterator(columns_.begin() + nToCol + 1));
  columns_.erase(columns_.begin() + nFromCol, columns_.begin() + nToCol + 1);
  Touch();
  return std::make_unique<DetachedCols>(*this, std::move(cols));
}

void CGXData::AttachCols(ROWCOL nBeforeCol, DetachedCols& cols) {
  SettleAll();
  nBeforeCol = std::clamp<ROWCOL>(nBeforeCol, 1, GetColCount() + 1);
  // Slots allocated while these were detached grew only the attached columns.
  for (Column& column : cols.cols_) ResizeColumn(column);  // rows may have come meanwhile
  columns_.insert(columns_.begin() + nBeforeCol, std::make_move_iterator(cols.cols_.begin()),
                  std::make_move_iterator(cols.cols_.end()));
  cols.cols_.clear();
  Touch();
}

namespace corvant::grid {

CellBlock::CellBlock(CellBlock&& other) noexcept
    : pool_(other.pool_), range_(other.range_), cells_(std::move(other.cells_)) {
  // The moved-from block releases nothing when it dies.
  other.pool_ = nullptr;
  other.cells_.clear();
}

CellBlock& CellBlock::operator=(CellBlock&& other) noexcept {
  if (this != &other) {
    Reset();
    pool_ = other.pool_;
    range_ = other.range_;
    cells_ = std::move(other.cells_);
    other.pool_ = nullptr;
    other.cells_.clear();
  }
  return *this;
}

CellBlock::~CellBlock() { Reset(); }

void CellBlock::Reset() {
  if (pool_) {
    for (const Cell& cell : cells_) pool_->Release(cell.style);
  }
  cells_.clear();
  pool_ = nullptr;
}

DetachedRows::~DetachedRows() {
  // Slots never reattached are blanked and queued for reuse.
  for (std::uint32_t slot : slots_) data_.FreeSlot(slot);
}

DetachedCols::DetachedCols(CGXData& data, std::vector<ColumnStore> cols) : data_(data), cols_(std::move(cols)) {
  // Registered so FreeSlot also blanks this object's columns.
  data_.detachedCols_.push_back(this);
}

DetachedCols::~DetachedCols() {
  // Unregisters before releasing, so FreeSlot no longer reaches these columns.
  std::erase(data_.detachedCols_, this);
  for (const ColumnStore& column : cols_) data_.ReleaseColumn(column);
}

}  // namespace corvant::grid
