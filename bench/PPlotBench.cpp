// How quickly the parametric plotter counts and fills:
// - counting the runs of 10 nested sweeps of 1,000 values each and checking
//   them against the limit, as every change of a sweep does (goal: under
//   1 ms);
// - the parameter grid filling 500 swept parameters over the scripted fake
//   server (goal: under 0.2 s).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "pplot/PPlotShared.h"
#include "pplot/sweep/SweepChecks.h"
#include "pplot/sweep/SweepCount.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace {

using corvant::pplot::testing::Parameter;
using corvant::pplot::testing::PPlotWindowTest;

void BM_CountTenNestedSweeps(benchmark::State& state) {
  std::vector<std::string> texts;
  for (int i = 0; i < 10; ++i) texts.push_back("Start:" + std::to_string(i) + ",End:" + std::to_string(i + 999) + ",Step:1");
  for (auto _ : state) {
    std::uint64_t runs = 1;
    for (const std::string& text : texts) {
      runs = corvant::pplot::MultiplyRuns(runs, corvant::pplot::CountTextPoints(corvant::pplot::kLinearSweep, text.c_str()));
    }
    const bool refused = runs > 1000;
    benchmark::DoNotOptimize(refused);
  }
}
BENCHMARK(BM_CountTenNestedSweeps)->Unit(benchmark::kMicrosecond);

class Window : public PPlotWindowTest {
 public:
  explicit Window(int parameters) {
    std::vector<Parameter> list;
    for (int i = 0; i < parameters; ++i) {
      list.push_back({"r" + std::to_string(i), "r", 0, "1,2", i == 0 ? "outer" : "inner" + std::to_string(i)});
    }
    SetParameters(list);
    OpenWindow();
  }
  void TestBody() override {}
  using PPlotWindowTest::Parameters;
};

void BM_FillFiveHundredParameters(benchmark::State& state) {
  Window window(500);
  for (auto _ : state) {
    window.Parameters().UpdateRowCount();
    window.Parameters().FillGrid();
  }
}
BENCHMARK(BM_FillFiveHundredParameters)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
