// How fast the grid fills, sorts and paints a large table: 100,000 data rows
// of 10 columns, sorted by a numeric column, next to a plain std::sort of the
// same keys in the same run; and the drawing of one screen of the table after
// scrolling into its middle, which must not depend on the number of rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/grid/GXGridCore.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/win32/WinUser.h"

namespace {

constexpr ROWCOL kRows = 100'000;
constexpr ROWCOL kCols = 10;
constexpr ROWCOL kKeyCol = 3;

class Random {
 public:
  std::uint64_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return state_ >> 11;
  }
  double Uniform() { return static_cast<double>(Next()) / static_cast<double>(1ull << 53); }

 private:
  std::uint64_t state_ = 42;
};

// The cell texts, column by column: numbers in the key column, names elsewhere.
struct Table {
  std::vector<std::vector<std::string>> columns;
  std::vector<double> keys;
};

const Table& TheTable() {
  static const Table table = [] {
    Table t;
    Random random;
    t.columns.resize(kCols + 1);
    char buffer[64];
    for (ROWCOL col = 1; col <= kCols; ++col) {
      auto& column = t.columns[col];
      column.reserve(kRows);
      for (ROWCOL row = 0; row < kRows; ++row) {
        if (col == kKeyCol) {
          double value = (random.Uniform() - 0.5) * 1e6;
          std::snprintf(buffer, sizeof buffer, "%.17g", value);
          t.keys.push_back(value);
        } else {
          std::snprintf(buffer, sizeof buffer, "item %llu", static_cast<unsigned long long>(random.Next() % 100000));
        }
        column.emplace_back(buffer);
      }
    }
    return t;
  }();
  return table;
}

// Fills a grid the way a view loads its rows: undo off, drawing locked.
void Fill(CGXGridCore& grid) {
  const Table& table = TheTable();
  grid.GetParam()->EnableUndo(FALSE);
  BOOL locked = grid.LockUpdate(TRUE);
  grid.SetRowCount(kRows);
  grid.SetColCount(kCols);
  for (ROWCOL col = 1; col <= kCols; ++col) {
    const auto& column = table.columns[col];
    for (ROWCOL row = 1; row <= kRows; ++row) grid.SetValueRange(CGXRange(row, col), column[row - 1].c_str());
  }
  grid.LockUpdate(locked);
  grid.GetParam()->EnableUndo(TRUE);
}

void BM_GridFill(benchmark::State& state) {
  TheTable();
  for (auto _ : state) {
    auto grid = std::make_unique<CGXGridCore>();
    grid->OnGridInitialUpdate();
    Fill(*grid);
    benchmark::DoNotOptimize(grid->GetRowCount());
    state.PauseTiming();  // the grid's destruction is not filling
    grid.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GridFill)->Unit(benchmark::kMillisecond);

void BM_GridSortNumericColumn(benchmark::State& state) {
  CGXGridCore grid;
  grid.OnGridInitialUpdate();
  Fill(grid);
  CGXSortInfoArray keys;
  keys.Add(CGXSortInfo(kKeyCol, CGXSortInfo::numeric));
  for (auto _ : state) {
    grid.SortRows(CGXRange().SetTable(), keys);
    state.PauseTiming();
    grid.Undo();  // back to the unsorted order
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GridSortNumericColumn)->Unit(benchmark::kMillisecond);

void BM_StdSortSameKeys(benchmark::State& state) {
  const std::vector<double>& keys = TheTable().keys;
  std::vector<double> work;
  for (auto _ : state) {
    state.PauseTiming();
    work = keys;
    state.ResumeTiming();
    std::sort(work.begin(), work.end());
    benchmark::DoNotOptimize(work.data());
  }
}
BENCHMARK(BM_StdSortSameKeys)->Unit(benchmark::kMillisecond);

void BM_GridPaintOneScreenInTheMiddle(benchmark::State& state) {
  CGXGridCore grid;
  grid.OnGridInitialUpdate();
  Fill(grid);
  CRect area(0, 0, 1000, 600);
  grid.SetGridRect(TRUE, &area);
  grid.OnGridVScroll(SB_THUMBTRACK, kRows / 2);
  CRecordingDC dc;
  for (auto _ : state) {
    dc.ClearOps();
    grid.OnGridDraw(&dc);
    benchmark::DoNotOptimize(dc.Ops().size());
  }
}
BENCHMARK(BM_GridPaintOneScreenInTheMiddle)->Unit(benchmark::kMillisecond);

}  // namespace
