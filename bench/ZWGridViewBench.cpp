// How fast a framework grid view fills, sorts and paints a large table:
// 100,000 data rows of 10 columns added with AddRows and filled with values;
// sorted by a numeric column through the view's own sort path (SortByColumn
// over the column model's numeric type, with its exact keys), next to a
// plain std::sort of the same numbers in the same run; and the drawing of one
// screen, which must cost the same whatever the number of rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ZWGridView.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/win32/Message.h"

namespace {

constexpr int kRows = 100'000;
constexpr int kCols = 10;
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
    for (int col = 1; col <= kCols; ++col) {
      auto& column = t.columns[col];
      column.reserve(kRows);
      for (int row = 0; row < kRows; ++row) {
        if (col == static_cast<int>(kKeyCol)) {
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

// Adds the rows and fills them the way a view loads its records: undo off,
// drawing locked.
void Fill(BenchGridView& view, int rows) {
  const Table& table = TheTable();
  view.AddRows(rows);
  BOOL undo = view.GetParam()->EnableUndo(FALSE);
  BOOL locked = view.LockUpdate(TRUE);
  for (int col = 1; col <= kCols; ++col) {
    const auto& column = table.columns[col];
    for (int row = 1; row <= rows; ++row) {
      view.SetValueRange(CGXRange(static_cast<ROWCOL>(row), static_cast<ROWCOL>(col)), column[row - 1].c_str());
    }
  }
  view.LockUpdate(locked);
  view.GetParam()->EnableUndo(undo);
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
