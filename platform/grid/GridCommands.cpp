/*
 * Undoable grid commands. Each Execute applies its change to the grid's data and returns a command
 * that reverses it, built from the state read just before the change. Running the returned command
 * gives back yet another command, so undo and redo alternate. A null return means nothing changed
 * and there is nothing to undo. m_nRow and m_nCol carry the first row and column a command
 * touches.
 */
#include "platform/grid/GridCommands.h"

#include "platform/grid/GXGridCore.h"

namespace corvant::grid {

namespace {

// Precondition: the grid's parameter object and its data exist.
CGXData& DataOf(CGXGridCore& grid) { return *grid.GetParam()->GetData(); }

template <class Command, class... Args>
std::unique_ptr<CGXCommand> MakeAt(ROWCOL row, ROWCOL col, Args&&... args) {
  auto command = std::make_unique<Command>(std::forward<Args>(args)...);
  command->m_nRow = row;
  command->m_nCol = col;
  return command;
}

}  // namespace

CellsCommand::CellsCommand(UINT nNameId, CellBlock block) : CGXCommand(nNameId), block_(std::move(block)) {
  m_nRow = block_.Range().top;
  m_nCol = block_.Range().left;
}

std::unique_ptr<CGXCommand> CellsCommand::Execute(CGXGridCore& grid) {
  // The current cells are taken before the stored ones go back, so the returned command holds
  // exactly what this one replaced.
  CellBlock current = DataOf(grid).TakeCells(block_.Range());
  DataOf(grid).RestoreCells(block_);
  return std::make_unique<CellsCommand>(GetNameId(), std::move(current));
}

LayerStylesCommand::LayerStylesCommand(UINT nNameId, std::vector<Entry> entries)
    : CGXCommand(nNameId), entries_(std::move(entries)) {
  if (!entries_.empty()) {
    m_nRow = entries_.front().row;
    m_nCol = entries_.front().col;
  }
}

std::unique_ptr<CGXCommand> LayerStylesCommand::Execute(CGXGridCore& grid) {
  std::vector<Entry> current;
  current.reserve(entries_.size());
  for (const Entry& entry : entries_) {
    Entry now{entry.row, entry.col, CGXStyle()};
    // Each entry's current style is read before its new one is stored, and the inverse stores
    // those old styles back with gxCopy.
    DataOf(grid).GetStyleRowCol(entry.row, entry.col, now.style, gxCopy, -1);
    current.push_back(std::move(now));
    DataOf(grid).StoreStyleRowCol(entry.row, entry.col, &entry.style, gxCopy, -1);
  }
  return std::make_unique<LayerStylesCommand>(GetNameId(), std::move(current));
}

DetachCommand::DetachCommand(UINT nNameId, bool rows, ROWCOL first, ROWCOL last)
    : CGXCommand(nNameId), rows_(rows), first_(first), last_(last) {
  m_nRow = rows ? first : 0;
  m_nCol = rows ? 0 : first;
}

std::unique_ptr<CGXCommand> DetachCommand::Execute(CGXGridCore& grid) {
  if (rows_) {
    auto rows = DataOf(grid).DetachRows(first_, last_);
    // If the data does not detach the rows, nothing changed and no inverse is returned.
    if (!rows) return nullptr;
    // The grid is told of the removal only after the data has changed.
    grid.OnRowsRemoved(first_, last_);
    return MakeAt<AttachCommand>(first_, 0, GetNameId(), first_, std::move(rows));
  }
  auto cols = DataOf(grid).DetachCols(first_, last_);
  if (!cols) return nullptr;
  grid.OnColsRemoved(first_, last_);
  return MakeAt<AttachCommand>(0, first_, GetNameId(), first_, std::move(cols));
}

AttachCommand::AttachCommand(UINT nNameId, ROWCOL at, std::unique_ptr<DetachedRows> rows)
    : CGXCommand(nNameId), at_(at), rows_(std::move(rows)) {}

AttachCommand::AttachCommand(UINT nNameId, ROWCOL at, std::unique_ptr<DetachedCols> cols)
    : CGXCommand(nNameId), at_(at), cols_(std::move(cols)) {}

std::unique_ptr<CGXCommand> AttachCommand::Execute(CGXGridCore& grid) {
  if (rows_) {
    ROWCOL count = rows_->Count();
    DataOf(grid).AttachRows(at_, *rows_);
    grid.OnRowsInserted(at_, count);
    // Attaching 3 rows at 5 makes the inverse detach rows 5 to 7.
    return MakeAt<DetachCommand>(at_, 0, GetNameId(), true, at_, at_ + count - 1);
  }
  ROWCOL count = cols_->Count();
  DataOf(grid).AttachCols(at_, *cols_);
  grid.OnColsInserted(at_, count);
  return MakeAt<DetachCommand>(0, at_, GetNameId(), false, at_, at_ + count - 1);
}

MoveCommand::MoveCommand(UINT nNameId, bool rows, ROWCOL from, ROWCOL to, ROWCOL dest)
    : CGXCommand(nNameId), rows_(rows), from_(from), to_(to), dest_(dest) {}

std::unique_ptr<CGXCommand> MoveCommand::Execute(CGXGridCore& grid) {
  BOOL done = rows_ ? grid.StoreMoveRows(from_, to_, dest_) : grid.StoreMoveCols(from_, to_, dest_);
  if (!done) return nullptr;
  // Moving rows 2 to 4 to 10 gives count 3, and the inverse moves rows 10 to 12 to 2.
  ROWCOL count = to_ - from_ + 1;
  // The inverse puts the block back at from_, where it shows once undone.
  return MakeAt<MoveCommand>(rows_ ? from_ : 0, rows_ ? 0 : from_, GetNameId(), rows_, dest_, dest_ + count - 1,
                             from_);
}

CRowColArray InverseOrder(const CRowColArray& order) {
  CRowColArray inverse;
  inverse.SetSize(order.GetSize());
  // order must be a permutation of 0 to n-1, since each value indexes inverse. order[i] = j
  // becomes inverse[j] = i, so {2, 0, 1} gives {1, 2, 0}.
  for (INT_PTR i = 0; i < order.GetSize(); ++i) inverse[order[i]] = static_cast<ROWCOL>(i);
  return inverse;
}

ReorderCommand::ReorderCommand(UINT nNameId, bool rows, const CGXRange& range, CRowColArray order)
    : CGXCommand(nNameId), rows_(rows), range_(range), order_(std::move(order)) {}

std::unique_ptr<CGXCommand> ReorderCommand::Execute(CGXGridCore& grid) {
  BOOL done = rows_ ? grid.StoreMoveDataRows(range_, order_) : grid.StoreMoveDataCols(range_, order_);
  if (!done) return nullptr;
  // The inverse keeps the same range and uses the inverse permutation.
  return std::make_unique<ReorderCommand>(GetNameId(), rows_, range_, InverseOrder(order_));
}

CoveringsCommand::CoveringsCommand(UINT nNameId, std::vector<CGXRange> coverings)
    : CGXCommand(nNameId), coverings_(std::move(coverings)) {}

std::unique_ptr<CGXCommand> CoveringsCommand::Execute(CGXGridCore& grid) {
  CGXRangeList* list = grid.GetParam()->GetCoveredCellsList();
  // The whole covered-cells list is swapped: the current coverings are saved, then replaced by the
  // stored ones.
  std::vector<CGXRange> current(list->begin(), list->end());
  list->RemoveAll();
  for (const CGXRange& range : coverings_) list->AddTail(range);
  return std::make_unique<CoveringsCommand>(GetNameId(), std::move(current));
}

SizesCommand::SizesCommand(UINT nNameId, bool rows, ROWCOL first, std::vector<int> sizes, std::vector<bool> hidden)
    : CGXCommand(nNameId), rows_(rows), first_(first), sizes_(std::move(sizes)), hidden_(std::move(hidden)) {
  m_nRow = rows ? first : 0;
  m_nCol = rows ? 0 : first;
}

std::unique_ptr<SizesCommand> SizesCommand::Capture(CGXData& data, UINT nNameId, bool rows, ROWCOL first,
                                                    ROWCOL last) {
  std::vector<int> sizes;
  std::vector<bool> hidden;
  // Each row or column from first to last adds one size and one hidden flag, in order, so Execute
  // maps entry i to first + i.
  for (ROWCOL i = first; i <= last; ++i) {
    sizes.push_back(rows ? data.GetRowHeight(i) : data.GetColWidth(i));
    hidden.push_back(rows ? data.IsRowHidden(i) : data.IsColHidden(i));
  }
  return std::make_unique<SizesCommand>(nNameId, rows, first, std::move(sizes), std::move(hidden));
}

std::unique_ptr<CGXCommand> SizesCommand::Execute(CGXGridCore& grid) {
  CGXData& data = DataOf(grid);
  ROWCOL last = first_ + static_cast<ROWCOL>(sizes_.size()) - 1;
  // The present sizes are captured before any store, and that capture is the inverse.
  auto current = Capture(data, GetNameId(), rows_, first_, last);
  for (std::size_t i = 0; i < sizes_.size(); ++i) {
    ROWCOL index = first_ + static_cast<ROWCOL>(i);
    if (rows_) {
      data.StoreRowHeight(index, sizes_[i]);
      data.StoreHideRow(index, hidden_[i]);
    } else {
      data.StoreColWidth(index, sizes_[i]);
      data.StoreHideCol(index, hidden_[i]);
    }
  }
  return current;
}

std::unique_ptr<CGXCommand> CompositeCommand::Execute(CGXGridCore& grid) {
  auto inverse = std::make_unique<CompositeCommand>(GetNameId());
  // Parts run in reverse: parts A, B, C run as C, B, A and leave an inverse holding C', B', A'.
  // Executing that inverse runs A', B', C', undoing them in the opposite order.
  for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
    // A part that returns null adds nothing to the inverse.
    if (auto undone = (*it)->Execute(grid)) {
      // The inverse ends up with the position of the last part that returned an inverse.
      inverse->m_nRow = undone->m_nRow;
      inverse->m_nCol = undone->m_nCol;
      inverse->Add(std::move(undone));
    }
  }
  return inverse;
}

}  // namespace corvant::grid
