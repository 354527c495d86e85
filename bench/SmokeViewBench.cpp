// How fast the Smoke grid shows the results of a large design: 10,000
// rated parts with all three value types (30,000 rows) counted and filled
// from the manager's results (goal: under a second), and filtered again by
// component, which counts and fills anew (goal: under 0.2 s).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "smoke/view/SmokeView.h"

namespace {

constexpr int kParts = 10'000;

std::vector<CQXSmokeResults> MakeResults() {
  static const char* const kKeywords[] = {"PDM", "IC", "VCE", "CV", "TJ"};
  std::vector<CQXSmokeResults> results;
  results.reserve(kParts);
  for (int i = 0; i < kParts; ++i) {
    CQXSmokeResults row;
    row.SetRefDes((i % 2 ? "R" : "Q") + std::to_string(i + 1));
    row.SetKeyword(kKeywords[i % 5]);
    row.SetDescription("a rating");
    row.SetStatusText(i % 97 == 0 ? "Warning: above the derated maximum" : "");
    row.SetValueMask(i % 7 + 1);
    const double percent = (i * 37) % 120;
    row.RatedMax() = CZWDoubleEx(1.0 + i % 10, 14);
    for (CZWDoubleEx* max : {&row.RmsDeratedMax(), &row.AverageDeratedMax(), &row.PeakDeratedMax()}) {
      *max = CZWDoubleEx(0.8 * (1.0 + i % 10), 14);
    }
    for (CZWDoubleEx* value : {&row.RmsValue(), &row.AverageValue(), &row.PeakValue()}) {
      *value = CZWDoubleEx(0.008 * (1.0 + i % 10) * percent, 14);
    }
    for (CZWDoubleEx* share : {&row.RmsPercent(), &row.AveragePercent(), &row.PeakPercent()}) {
      *share = CZWDoubleEx(percent, 14);
    }
    for (CZWDoubleEx* derating :
         {&row.RmsDeratingPercent(), &row.AverageDeratingPercent(), &row.PeakDeratingPercent()}) {
      *derating = CZWDoubleEx(80, 14);
    }
    results.push_back(row);
  }
  return results;
}

// A profile document whose manager holds the results, and a Smoke grid of
// it laid out without a window.
class SmokeGrid {
 public:
  SmokeGrid() {
    // The document lives here, not through its views.
    document_.m_bAutoDelete = FALSE;
    CCorvantManager& manager = *document_.GetManager();
    manager.GetSmokeResults() = MakeResults();
    document_.AddView(&view_);
    view_.OnInitialUpdate();
    CRect area(0, 0, 1200, 800);
    view_.SetGridRect(TRUE, &area);
  }
  ~SmokeGrid() { document_.RemoveView(&view_); }
  CSmokeView& View() { return view_; }

 private:
  CCorvantDoc document_;
  CSmokeView view_;
};

void BM_SmokeViewFill(benchmark::State& state) {
  SmokeGrid grid;
  for (auto _ : state) {
    grid.View().UpdateRowCount();
    grid.View().FillGrid();
    benchmark::DoNotOptimize(grid.View().GetDataRowCount());
  }
  state.counters["rows"] = grid.View().GetDataRowCount();
}
BENCHMARK(BM_SmokeViewFill)->Unit(benchmark::kMillisecond);

void BM_SmokeViewRefilter(benchmark::State& state) {
  SmokeGrid grid;
  grid.View().UpdateRowCount();
  grid.View().FillGrid();
  bool narrow = false;
  for (auto _ : state) {
    narrow = !narrow;
    grid.View().SetComponentFilter(narrow ? "R*" : "*");
    benchmark::DoNotOptimize(grid.View().GetDataRowCount());
  }
}
BENCHMARK(BM_SmokeViewRefilter)->Unit(benchmark::kMillisecond);

}  // namespace
