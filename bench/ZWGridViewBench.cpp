// How fast a framework grid view fills, sorts and paints a large table:
// 100,000 data rows of 10 columns added with AddRows and filled with values;
// sorted by a numeric column through the view's own sort path (SortByColumn
// over the column model's numeric type, with its exact keys), next to a
// plain std::sort of the same numbers in the same run; and the drawing of one
// screen, which must cost the same whatever the number of rows.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "bench/BenchTable.h"
#include "core/grid/ZWGridView.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/win32/Message.h"

namespace {

using corvant::bench::TheTable;

constexpr int kRows = corvant::bench::kTableRows;
constexpr int kCols = corvant::bench::kTableCols;
constexpr ROWCOL kKeyCol = corvant::bench::kKeyCol;

// A view of ten columns, the key column numeric, laid out without a window
// in a 1000 x 600 rectangle.
class BenchGridView : public CZWGridView {
 public:
  BenchGridView() : CZWGridView("Bench") {
    m_nColCount = kCols;
    std::vector<int> ids(kCols + 1);
    for (int i = 0; i <= kCols; ++i) ids[i] = i;
    SetColumnIds(kCols + 1, ids.data());
    SetColumnType(static_cast<int>(kKeyCol), kSortNumeric);
    OnInitialUpdate();
    CRect area(0, 0, 1000, 600);
    SetGridRect(TRUE, &area);
  }
  void Paint(CDC* pDC) { OnDraw(pDC); }
};

// Adds the rows and fills them the way a view loads its records.
void Fill(BenchGridView& view, int rows) {
  view.AddRows(rows);
  corvant::bench::LoadTable(view, rows);
}

void BM_GridViewFill(benchmark::State& state) {
  TheTable();
  for (auto _ : state) {
    auto view = std::make_unique<BenchGridView>();
    Fill(*view, kRows);
    benchmark::DoNotOptimize(view->GetRowCount());
    state.PauseTiming();  // the view's destruction is not filling
    view.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GridViewFill)->Unit(benchmark::kMillisecond);

void BM_GridViewSortNumericColumn(benchmark::State& state) {
  BenchGridView view;
  Fill(view, kRows);
  for (auto _ : state) {
    view.SortByColumn(static_cast<int>(kKeyCol), 0);
    state.PauseTiming();
    view.Undo();  // back to the unsorted order
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GridViewSortNumericColumn)->Unit(benchmark::kMillisecond);

void BM_StdSortSameKeys(benchmark::State& state) { corvant::bench::StdSortKeys(state); }
BENCHMARK(BM_StdSortSameKeys)->Unit(benchmark::kMillisecond);

// One screen in the middle of grids of different sizes: the times match when
// the drawing does nothing for the rows off the screen.
void BM_GridViewPaintOneScreen(benchmark::State& state) {
  static std::map<int, std::unique_ptr<BenchGridView>> views;
  const int rows = static_cast<int>(state.range(0));
  auto& view = views[rows];
  if (!view) {
    view = std::make_unique<BenchGridView>();
    Fill(*view, rows);
    view->SetTitle("Results");
    view->OnGridVScroll(SB_THUMBTRACK, static_cast<UINT>(rows / 2));
  }
  CRecordingDC dc;
  for (auto _ : state) {
    dc.ClearOps();
    view->Paint(&dc);
    benchmark::DoNotOptimize(dc.Ops().size());
  }
}
BENCHMARK(BM_GridViewPaintOneScreen)->Arg(1'000)->Arg(kRows)->Unit(benchmark::kMillisecond);

}  // namespace
