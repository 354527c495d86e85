// How fast the grid fills, sorts and paints a large table: 100,000 data rows
// of 10 columns, sorted by a numeric column, next to a plain std::sort of the
// same keys in the same run; and the drawing of one screen of the table after
// scrolling into its middle, which must not depend on the number of rows.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchTable.h"
#include "platform/grid/GXGridCore.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/win32/WinUser.h"

namespace {

using corvant::bench::TheTable;

constexpr ROWCOL kRows = corvant::bench::kTableRows;
constexpr ROWCOL kCols = corvant::bench::kTableCols;
constexpr ROWCOL kKeyCol = corvant::bench::kKeyCol;

// A grid as large as the table, filled the way a view loads its rows.
void Fill(CGXGridCore& grid) {
  grid.SetRowCount(kRows);
  grid.SetColCount(kCols);
  corvant::bench::LoadTable(grid, static_cast<int>(kRows));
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

void BM_StdSortSameKeys(benchmark::State& state) { corvant::bench::StdSortKeys(state); }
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
