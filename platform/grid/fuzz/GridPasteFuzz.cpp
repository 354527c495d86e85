// Arbitrary text as clipboard text pasted into a grid, as another program
// puts it there. The text must read as rows of cells that, written back in
// clipboard form, read again the same. Pasted into a grid with a read-only
// cell, at its first cell and near its far corner, it must fill exactly the
// writable cells it names that lie inside the grid, leave every other cell
// as it was, and go away again with one undo.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridClipboard.h"
#include "platform/testing/FuzzRequire.h"
#include "platform/testing/GuiApplication.h"

namespace {

using corvant::grid::TextTable;

constexpr ROWCOL kRows = 6;
constexpr ROWCOL kCols = 5;
constexpr ROWCOL kReadOnlyRow = 2;
constexpr ROWCOL kReadOnlyCol = 3;

// A grid of kRows x kCols cells with a title row and a header column, every
// cell holding its own place, one of them read-only.
class Grid : public CGXGridCore {
 public:
  Grid() {
    OnGridInitialUpdate();
    SetRowCount(kRows);
    SetColCount(kCols);
    for (ROWCOL row = 1; row <= kRows; ++row)
      for (ROWCOL col = 1; col <= kCols; ++col) SetValueRange(CGXRange(row, col), Original(row, col).c_str());
    SetStyleRange(CGXRange(kReadOnlyRow, kReadOnlyCol), CGXStyle().SetReadOnly(TRUE));
    GetParam()->EmptyUndoList();
  }

  static std::string Original(ROWCOL row, ROWCOL col) { return std::to_string(row) + "," + std::to_string(col); }
  std::string Value(ROWCOL row, ROWCOL col) { return GetValueRowCol(row, col).str(); }
};

// What each cell holds after the table is pasted with its first cell at (top, left).
std::string Expected(const TextTable& table, ROWCOL top, ROWCOL left, ROWCOL row, ROWCOL col) {
  const bool named = row >= top && col >= left && row - top < table.size() && col - left < table[row - top].size();
  if (!named || (row == kReadOnlyRow && col == kReadOnlyCol)) return Grid::Original(row, col);
  return table[row - top][col - left];
}

void CheckPaste(const std::string& text, const TextTable& table, ROWCOL top, ROWCOL left) {
  Grid grid;
  const BOOL pasted = grid.PasteTextAt(CString(text), top, left);
  for (ROWCOL row = 1; row <= kRows; ++row)
    for (ROWCOL col = 1; col <= kCols; ++col)
      CORVANT_FUZZ_REQUIRE(grid.Value(row, col) == Expected(table, top, left, row, col));
  if (!pasted) return;
  grid.Undo();
  for (ROWCOL row = 1; row <= kRows; ++row)
    for (ROWCOL col = 1; col <= kCols; ++col) CORVANT_FUZZ_REQUIRE(grid.Value(row, col) == Grid::Original(row, col));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = (corvant::testing::EnsureGuiApplication(), true);
  (void)started;
  // The clipboard hands the grid a terminated text: it ends at a zero.
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  const TextTable table = corvant::grid::ParseClipboardText(text);
  CORVANT_FUZZ_REQUIRE(corvant::grid::ParseClipboardText(corvant::grid::FormatClipboardText(table)) == table);
  CheckPaste(text, table, 1, 1);
  CheckPaste(text, table, kRows - 1, kCols - 1);
  return 0;
}
