#pragma once
// The grid's undoable commands. Each one runs its change on the grid and
// returns the command that takes it back, under the same name.

#include <memory>
#include <vector>

#include "platform/grid/GXCommand.h"
#include "platform/grid/GXData.h"

namespace corvant::grid {

// Writes back a block of cells.
class CellsCommand : public CGXCommand {
 public:
  CellsCommand(UINT nNameId, CellBlock block);
  std::unique_ptr<CGXCommand> Execute(CGXGridCore& grid) override;

 private:
  CellBlock block_;
};

// Writes back row, column or table styles (nType -1 styles).
class LayerStylesCommand : public CGXCommand {
 public:
  struct Entry {
    ROWCOL row;
    ROWCOL col;
    CGXStyle style;
  };
  LayerStylesCommand(UINT nNameId, std::vector<Entry> entries);
  std::unique_ptr<CGXCommand> Execute(CGXGridCore& grid) override;

 private:
  std::vector<Entry> entries_;
};

// Takes rows (columns) first..last out of the grid, keeping them.
class DetachCommand : public CGXCommand {
 public:
  DetachCommand(UINT nNameId, bool rows, ROWCOL first, ROWCOL last);
  std::unique_ptr<CGXCommand> Execute(CGXGridCore& grid) override;

 private:
  bool rows_;
  ROWCOL first_;
  ROWCOL last_;
};

// Puts kept rows (columns) back before `at`.
class AttachCommand : public CGXCommand {
 public:
  AttachCommand(UINT nNameId, ROWCOL at, std::unique_ptr<DetachedRows> rows);
  AttachCommand(UINT nNameId, ROWCOL at, std::unique_ptr<DetachedCols> cols);
  std::unique_ptr<CGXCommand> Execute(CGXGridCore& grid) override;

 private:
  ROWCOL at_;
  std::unique_ptr<DetachedRows> rows_;
  std::unique_ptr<DetachedCols> cols_;
};

// Moves rows (columns) from..to so that they begin at dest.
class MoveCommand : public CGXCommand {
 public:
  MoveCommand(UINT nNameId, bool rows, ROWCOL from, ROWCOL to, ROWCOL dest);
  std::unique_ptr<CGXCommand> Execute(CGXGridCore& grid) override;

 private:
  bool rows_;
  ROWCOL from_;
  ROWCOL to_;
  ROWCOL dest_;
};

// The order that takes a reordering back: inverse[order[i]] = i.
CRowColArray InverseOrder(const CRowColArray& order);

// Reorders the rows (columns) of a range: place i takes what was at order[i].
class ReorderCommand : public CGXCommand {
 public:
  ReorderCommand(UINT nNameId, bool rows, const CGXRange& range, CRowColArray order);
  std::unique_ptr<CGXCommand> Execute(CGXGridCore& grid) override;

 private:
  bool rows_;
  CGXRange range_;
  CRowColArray order_;
};

// Puts back a list of coverings.
class CoveringsCommand : public CGXCommand {
 public:
  CoveringsCommand(UINT nNameId, std::vector<CGXRange> coverings);
  std::unique_ptr<CGXCommand> Execute(CGXGridCore& grid) override;

 private:
  std::vector<CGXRange> coverings_;
};

// Puts back the sizes and hidden states of rows (columns) first.. .
class SizesCommand : public CGXCommand {
 public:
  SizesCommand(UINT nNameId, bool rows, ROWCOL first, std::vector<int> sizes, std::vector<bool> hidden);
  // The current sizes of first..last.
  static std::unique_ptr<SizesCommand> Capture(CGXData& data, UINT nNameId, bool rows, ROWCOL first, ROWCOL last);
  std::unique_ptr<CGXCommand> Execute(CGXGridCore& grid) override;

 private:
  bool rows_;
  ROWCOL first_;
  std::vector<int> sizes_;
  std::vector<bool> hidden_;
};

// Several commands run as one, the last first.
class CompositeCommand : public CGXCommand {
 public:
  explicit CompositeCommand(UINT nNameId) : CGXCommand(nNameId) {}
  void Add(std::unique_ptr<CGXCommand> command) { parts_.push_back(std::move(command)); }
  bool Empty() const { return parts_.empty(); }
  std::unique_ptr<CGXCommand> Execute(CGXGridCore& grid) override;

 private:
  std::vector<std::unique_ptr<CGXCommand>> parts_;
};

}  // namespace corvant::grid
