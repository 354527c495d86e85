// How the Monte Carlo window keeps up with large runs, measured in the
// window itself over the scripted fake server:
// - the raw values of 10,000 runs of 20 measurements fill the "Raw Meas"
//   grid (the goal: under a second), and one screen of it draws in the same
//   time wherever it is scrolled to (only the cells shown are drawn);
// - the graph of a measurement of 1,000,000 runs redraws (goal: under
//   100 ms);
// - moving a cursor over a measurement of 100,000 runs recomputes its yield
//   in the grid (goal: under 20 ms).

#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>
#include <random>

#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/tests/MonteCarloWindowTest.h"
#include "platform/chart/SRGDisplayBase.h"
#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/PainterDC.h"

namespace {

using corvant::montecarlo::testing::Measurement;
using corvant::montecarlo::testing::MonteCarloWindowTest;

std::vector<double> Normal(std::size_t runs, unsigned seed) {
  std::mt19937_64 random(seed);
  std::normal_distribution<double> normal(1125.0, 19.0);
  std::vector<double> values(runs);
  for (double& value : values) value = normal(random);
  return values;
}

// The window of a profile with the measurements, as a user has it open.
class Window : public MonteCarloWindowTest {
 public:
  explicit Window(const std::vector<Measurement>& measurements) {
    SetMeasurements(measurements);
    OpenWindow();
    Frame()->MoveWindow(0, 0, 1600, 1000);
  }
  void TestBody() override {}
  using MonteCarloWindowTest::DrawGraph;
  using MonteCarloWindowTest::Frame;
  using MonteCarloWindowTest::Graphs;
  using MonteCarloWindowTest::Manager;
  using MonteCarloWindowTest::Raw;
  using MonteCarloWindowTest::Statistics;
};

std::vector<Measurement> Measurements(int count, std::size_t runs) {
  std::vector<Measurement> list;
  for (int i = 0; i < count; ++i) {
    list.emplace_back("ac", "m" + std::to_string(i), Normal(runs, static_cast<unsigned>(i + 1)));
  }
  return list;
}

void BM_RawMeasFill10000Runs20Measurements(benchmark::State& state) {
  Window window(Measurements(20, 10000));
  window.Frame()->ActivateTab(corvant::montecarlo::kRawMeasTab);
  for (auto _ : state) {
    window.Raw().UpdateRowCount();
    window.Raw().RebuildRunColumns();
    window.Raw().FillGrid();
    benchmark::DoNotOptimize(window.Raw().GetColCount());
  }
}
BENCHMARK(BM_RawMeasFill10000Runs20Measurements)->Unit(benchmark::kMillisecond);

// One screen at the first runs and at the last: the same time when only the
// cells shown are drawn.
void BM_RawMeasDrawOneScreen(benchmark::State& state) {
  Window window(Measurements(20, 10000));
  window.Frame()->ActivateTab(corvant::montecarlo::kRawMeasTab);
  window.Raw().SetLeftCol(static_cast<ROWCOL>(state.range(0)));
  QImage image(1600, 500, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    CPainterDC dc(&image, corvant::mfc::ScreenCaps());
    window.Raw().OnGridDraw(&dc);
  }
}
BENCHMARK(BM_RawMeasDrawOneScreen)->Arg(3)->Arg(9990)->Unit(benchmark::kMillisecond);

void BM_GraphRedrawOneMillionRuns(benchmark::State& state) {
  Window window({Measurement("ac", "corner", Normal(1'000'000, 7))});
  QImage image(1200, 500, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    CPainterDC dc(&image, corvant::mfc::ScreenCaps());
    window.DrawGraph(&dc);
  }
  state.counters["samples"] = window.Graphs().GetHistogram().GetSampleCount();
}
BENCHMARK(BM_GraphRedrawOneMillionRuns)->Unit(benchmark::kMillisecond);

// A cursor moved with the arrow key, back and forth: the cursors are
// published and the grid recomputes the yield over every run.
void BM_CursorMoveYield100000Runs(benchmark::State& state) {
  Window window({Measurement("ac", "corner", Normal(100'000, 9))});
  window.DrawGraph();
  window.Frame()->SetActiveView(window.Frame()->GetGraphsView());
  window.Graphs().SetActiveCursor(2);
  window.Graphs().SetCursor(2, 1125.0);
  bool right = true;
  for (auto _ : state) {
    window.Graphs().StepActiveCursor(right);
    right = !right;
  }
  state.counters["yield"] =
      CZWDoubleEx(window.Statistics().GetValueRowCol(1, window.Statistics().Col(CMonteCarloStatisticsView::kYieldColumn)),
                  14)
          .GetValue();
}
BENCHMARK(BM_CursorMoveYield100000Runs)->Unit(benchmark::kMillisecond);

}  // namespace
