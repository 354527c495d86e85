#pragma once
// The grid's cells: values and styles of every cell, the row, column and
// table styles, row heights, column widths and hidden rows and columns.
//
// Rows are kept in storage slots and the grid's row order is a list of slot
// numbers, so sorting and moving rows permute numbers instead of cells.
// Each column keeps its cells in vectors indexed by slot; a cell's style is
// a number in a shared style pool and its value a text of its own.
//
// Removed rows and columns can be kept detached (for undo) and put back
// later; a detached block is freed when its holder goes.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/grid/GXRange.h"
#include "platform/grid/StylePool.h"
#include "platform/mfc/Object.h"

namespace corvant::grid {
class DetachedRows;
class DetachedCols;
class CellBlock;

// One column's cells, by slot, with the column's own settings.
struct ColumnStore {
  std::vector<CString> values;
  std::vector<StyleId> styles;
  std::vector<std::uint8_t> hasValue;
  CGXStyle colStyle;
  int width = -1;
  bool hidden = false;
};
}  // namespace corvant::grid

class CGXData : public CObject {
 public:
  CGXData();
  ~CGXData() override;
  CGXData(const CGXData&) = delete;
  CGXData& operator=(const CGXData&) = delete;

  // The last row and column (row 0 and column 0 are the headers).
  ROWCOL GetRowCount() const { return static_cast<ROWCOL>(rowOrder_.size() - 1); }
  ROWCOL GetColCount() const { return static_cast<ROWCOL>(columns_.size() - 1); }
  BOOL StoreRowCount(ROWCOL nRows);
  BOOL StoreColCount(ROWCOL nCols);

  // Blank rows (columns) inserted before nRow (nCol); nRow may be one past
  // the last row.
  BOOL StoreInsertRows(ROWCOL nRow, ROWCOL nCount);
  BOOL StoreInsertCols(ROWCOL nCol, ROWCOL nCount);
  BOOL StoreRemoveRows(ROWCOL nFromRow, ROWCOL nToRow);
  BOOL StoreRemoveCols(ROWCOL nFromCol, ROWCOL nToCol);
  // Moves the block nFrom..nTo so that it begins at nDest of the new order.
  BOOL StoreMoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow);
  BOOL StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol);
  // Row nFirst + i takes what was row nFirst + order[i] (a permutation of
  // 0..n-1); likewise for columns.
  BOOL StoreMoveDataRows(ROWCOL nFirstRow, const CRowColArray& order);
  BOOL StoreMoveDataCols(ROWCOL nFirstCol, const CRowColArray& order);

  // Cell styles (nType 0) or, with nType -1, the row style (column 0), the
  // column style (row 0) or the table style (row and column 0). Get merges
  // the stored style into style with mt and reports whether anything is stored.
  BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt = gxCopy, int nType = 0) const;
  BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt = gxOverride,
                        int nType = 0);
  // The cell's own value; empty when it has none.
  const CString& GetValueRowCol(ROWCOL nRow, ROWCOL nCol) const;
  BOOL GetIncludeValueRowCol(ROWCOL nRow, ROWCOL nCol) const;
  // The attribute layers of a cell's style: its own stored style (without
  // the value), and its row's, column's and the table's, each null when empty.
  const CGXStyle& GetCellStyleRef(ROWCOL nRow, ROWCOL nCol) const;
  const CGXStyle* GetRowStylePtr(ROWCOL nRow) const;
  const CGXStyle* GetColStylePtr(ROWCOL nCol) const;
  const CGXStyle* GetTableStylePtr() const { return tableStyle_.IsEmpty() ? nullptr : &tableStyle_; }

  // Applying one style to many cells: between Begin and End, cells that had
  // equal styles get equal results without the style being merged again.
  void BeginStyleBatch(const CGXStyle* pStyle, GXModifyType mt);
  void EndStyleBatch();

  // Sizes: -1 means the grid's default.
  int GetRowHeight(ROWCOL nRow) const;
  void StoreRowHeight(ROWCOL nRow, int nHeight);
  int GetColWidth(ROWCOL nCol) const;
  void StoreColWidth(ROWCOL nCol, int nWidth);
  BOOL IsRowHidden(ROWCOL nRow) const;
  void StoreHideRow(ROWCOL nRow, BOOL bHide);
  BOOL IsColHidden(ROWCOL nCol) const;
  void StoreHideCol(ROWCOL nCol, BOOL bHide);

  // Counts every change, so that cached compositions know when to go stale.
  std::uint64_t GetChangeCount() const { return changes_; }

  // Undo support: snapshots of cells and detached rows and columns.
  corvant::grid::CellBlock TakeCells(const CGXRange& cells);
  void RestoreCells(const corvant::grid::CellBlock& block);
  std::unique_ptr<corvant::grid::DetachedRows> DetachRows(ROWCOL nFromRow, ROWCOL nToRow);
  void AttachRows(ROWCOL nBeforeRow, corvant::grid::DetachedRows& rows);
  std::unique_ptr<corvant::grid::DetachedCols> DetachCols(ROWCOL nFromCol, ROWCOL nToCol);
  void AttachCols(ROWCOL nBeforeCol, corvant::grid::DetachedCols& cols);

  corvant::grid::StylePool& Pool() { return pool_; }
  const corvant::grid::StylePool& Pool() const { return pool_; }

  // Rows whose cells are written later, in their order: `writer(from, to)`
  // writes rows from..to. A read or write of such a row has every deferred
  // row up to it written first, and a change of the rows' or columns' order
  // or number has them all written first: nothing reads, keeps or moves what
  // a row held before. Rows deferred earlier are dropped.
  using RowWriter = std::function<void(ROWCOL from, ROWCOL to)>;
  void DeferRows(ROWCOL nFirstRow, ROWCOL nLastRow, RowWriter writer);
  // Writes the next nCount deferred rows; whether any remain.
  bool WriteDeferredRows(ROWCOL nCount);
  bool HasDeferredRows() const { return static_cast<bool>(deferred_.writer); }
  // Forgets the rows still deferred: what they show is written anew, or
  // their writer is going.
  void DropDeferredRows() { deferred_ = Deferred(); }

 private:
  friend class corvant::grid::DetachedRows;
  friend class corvant::grid::DetachedCols;
  using StyleId = corvant::grid::StyleId;
  using Slot = std::uint32_t;

  using Column = corvant::grid::ColumnStore;

  std::size_t SlotCount() const { return rowHeights_.size(); }
  Slot SlotOf(ROWCOL nRow) const { return rowOrder_[nRow]; }
  // A fresh blank slot, reused from the free list when there is one.
  Slot AllocSlot();
  void BlankCell(Column& column, Slot slot);
  // Empties a slot's cells, row style and sizes and puts it on the free list.
  void FreeSlot(Slot slot);
  void ResizeColumn(Column& column) const;
  Column MakeColumn() const;
  // Drops the column's style references.
  void ReleaseColumn(const Column& column);
  // The style that results from changing the style old by change with mt,
  // with one reference for the caller.
  StyleId ChangedStyleId(StyleId old, const CGXStyle& change, GXModifyType mt);
  BOOL StoreLayerStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt);
  void Touch() { ++changes_; }
  // Writes the deferred rows up to nRow, and some after it, before nRow is
  // read or changed (all of them with the last row).
  void Settle(ROWCOL nRow) const;
  // Writes the deferred rows up to nRow.
  void WriteThrough(ROWCOL nRow) const;
  void SettleAll() const { Settle(GetRowCount()); }

  corvant::grid::StylePool pool_;
  std::vector<Slot> rowOrder_;  // logical row -> slot
  std::vector<Column> columns_;
  std::vector<int> rowHeights_;  // by slot; its size is the number of slots
  std::vector<std::uint8_t> rowHidden_;
  std::size_t hiddenRowCount_ = 0;
  std::vector<Slot> freeSlots_;
  std::unordered_map<Slot, CGXStyle> rowStyles_;
  // Columns held for undo; a freed slot is blanked in them too, so that a
  // column put back never shows a former row's cells in a new row.
  std::vector<corvant::grid::DetachedCols*> detachedCols_;
  CGXStyle tableStyle_;
  std::uint64_t changes_ = 0;

  struct Batch {
    const CGXStyle* style = nullptr;
    GXModifyType mt = gxOverride;
    std::unordered_map<StyleId, StyleId> memo;
  };
  Batch batch_;

  // Rows next..last wait for writer; writing is set while it writes, when
  // its own stores must not settle again. Reads settle too, hence mutable.
  struct Deferred {
    ROWCOL next = 0;
    ROWCOL last = 0;
    RowWriter writer;
    bool writing = false;
  };
  mutable Deferred deferred_;
};

namespace corvant::grid {

// A copy of a rectangle of cells (values and styles) to write back later.
class CellBlock {
 public:
  CellBlock() = default;
  CellBlock(CellBlock&& other) noexcept;
  CellBlock& operator=(CellBlock&& other) noexcept;
  ~CellBlock();

  const CGXRange& Range() const { return range_; }

 private:
  friend class ::CGXData;
  struct Cell {
    StyleId style = 0;
    CString value;
    bool hasValue = false;
  };
  void Reset();

  StylePool* pool_ = nullptr;
  CGXRange range_;
  std::vector<Cell> cells_;  // row by row
};

// Rows taken out of the grid's order; their slots stay reserved until the
// holder goes, so that putting them back restores them exactly.
class DetachedRows {
 public:
  DetachedRows(CGXData& data, std::vector<std::uint32_t> taken) : data_(data), slots_(std::move(taken)) {}
  ~DetachedRows();
  DetachedRows(const DetachedRows&) = delete;
  DetachedRows& operator=(const DetachedRows&) = delete;
  ROWCOL Count() const { return static_cast<ROWCOL>(slots_.size()); }

 private:
  friend class ::CGXData;
  CGXData& data_;
  std::vector<std::uint32_t> slots_;  // empty once attached again
};

// Columns taken out of the grid with their cells and settings.
class DetachedCols {
 public:
  DetachedCols(CGXData& data, std::vector<ColumnStore> cols);
  ~DetachedCols();
  DetachedCols(const DetachedCols&) = delete;
  DetachedCols& operator=(const DetachedCols&) = delete;
  ROWCOL Count() const { return static_cast<ROWCOL>(cols_.size()); }

 private:
  friend class ::CGXData;
  CGXData& data_;
  std::vector<ColumnStore> cols_;
};

}  // namespace corvant::grid
