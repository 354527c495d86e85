// How the parametric plotter's results table keeps up with large sweeps,
// measured in the table itself over the scripted fake server:
// - 10,000 runs of 10 columns (3 swept parameters, 7 measurements) fill the
//   table (the goal: under a second);
// - with two columns locked, a double-click on a third sorts the runs by
//   the three (goal: under 0.3 s).

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "pplot/PPlotResultsView.h"
#include "pplot/tests/PPlotTestData.h"

namespace {

using corvant::pplot::testing::PlotResultsFixture;
using corvant::pplot::testing::SweptItem;

std::vector<SweptItem> Sweep(std::size_t runs) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::vector<SweptItem> items;
  for (int p = 0; p < 3; ++p) {
    SweptItem& item = items.emplace_back();
    item.group = "R" + std::to_string(p + 1);
    item.name = "R";
    item.level = p == 0 ? "Outer" : "Inner" + std::to_string(p);
    for (std::size_t run = 0; run < runs; ++run) item.values.push_back(1000.0 * static_cast<double>(1 + run % (10 + p)));
  }
  for (int m = 0; m < 7; ++m) {
    SweptItem& item = items.emplace_back();
    item.group = "tran.sim";
    item.name = "max(v(n" + std::to_string(m) + "))";
    for (std::size_t run = 0; run < runs; ++run) item.values.push_back(uniform(random));
  }
  return items;
}

class Window : public PlotResultsFixture {
 public:
  explicit Window(std::size_t runs) {
    SetItems(Sweep(runs));
    view = dynamic_cast<CPPlotResultsView*>(OpenWindow(RUNTIME_CLASS(CPPlotResultsView)));
    if (view) view->GetParentFrame()->MoveWindow(0, 0, 1600, 1000);
  }
  void TestBody() override {}
  CPPlotResultsView* view = nullptr;
};

void BM_ResultsFill10000Runs10Columns(benchmark::State& state) {
  Window window(10000);
  for (auto _ : state) {
    window.view->BuildColumns();
    window.view->FillValues();
    benchmark::DoNotOptimize(window.view->GetRowCount());
  }
}
BENCHMARK(BM_ResultsFill10000Runs10Columns)->Unit(benchmark::kMillisecond);

void BM_ResultsSortTwoLockedAndOneClicked(benchmark::State& state) {
  Window window(10000);
  window.view->OnLButtonClickedRowCol(CPPlotResultsView::kLockRow, 2, 0, CPoint());
  window.view->OnLButtonClickedRowCol(CPPlotResultsView::kLockRow, 3, 0, CPoint());
  for (auto _ : state) {
    window.view->OnLButtonDblClkRowCol(0, 5, 0, CPoint());
    benchmark::DoNotOptimize(window.view->GetValueRowCol(2, 5));
  }
}
BENCHMARK(BM_ResultsSortTwoLockedAndOneClicked)->Unit(benchmark::kMillisecond);

}  // namespace
