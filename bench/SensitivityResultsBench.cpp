// How the sensitivity analysis's time and memory grow with its measurements,
// from the engine's results to the window's grids and the saved profile:
// the example filter's frequency response measured N times (different
// expressions, so that none is evaluated once for all).
//   run:      a server of its own runs the analysis on the simulator pool
//             and writes the profile with its results, then goes;
//   open:     the analysis manager opens that profile (the server's read
//             and the pulls into the records);
//   fill:     the window's two panes fill;
//   complete: the end of a run refreshes them;
//   save:     the profile is saved.
// Goals at 100,000 measurements: run and save within 20 s, the open within
// 10 s, each step's peak within 1.5 GB, and time and memory linear in the
// count (1,000 / 10,000 / 100,000). The counters give each step's seconds
// (<step>_s) and the most memory the process held during it (<step>_MB).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "app/status/ManagerMessages.h"
#include "bench/AnalysedProfile.h"
#include "bench/FilterMonteCarlo.h"
#include "bench/SensitivityPanes.h"
#include "bench/StepFigures.h"

namespace {

namespace fs = std::filesystem;
using corvant::bench::Step;

void BM_SensitivityWithManyMeasurements(benchmark::State& state) {
  const auto measurements = static_cast<std::size_t>(state.range(0));
  corvant::bench::TempFolder folder;
  const std::string profile = (folder.Path() / "filter.qxp").string();
  const std::string saved = (folder.Path() / "saved.qxp").string();
  std::size_t withResults = 0;
  for (auto _ : state) {
    if (!Step(state, "run", [&] { return corvant::bench::WriteAnalysedProfile(profile, measurements); })) {
      state.SkipWithError("the analysis did not run to its end");
      return;
    }
    CCorvantDoc document;
    // The window owns its document: its last view going must not delete it.
    document.m_bAutoDelete = FALSE;
    CCorvantManager& manager = *document.GetManager();
    if (!Step(state, "open", [&] { return manager.OpenDesign(profile.c_str(), nullptr); })) {
      state.SkipWithError("the analysed profile did not open");
      return;
    }
    corvant::bench::SensitivityPanes window(document);
    Step(state, "fill", [&] {
      window.specifications->OnInitialUpdate();
      window.parameters->OnInitialUpdate();
      return true;
    });
    Step(state, "complete", [&] {
      document.UpdateAllViewsHint(HintSensitivityComplete);
      return true;
    });
    if (!Step(state, "save", [&] { return manager.WriteSettings(saved.c_str()); })) {
      state.SkipWithError("the profile was not saved");
      return;
    }
    withResults = 0;
    for (const CQXSensitivitySpecs& specification : manager.GetSensitivitySpecs())
      withResults += specification.GetHasResults() ? 1 : 0;
  }
  if (withResults != measurements) state.SkipWithError("not every measurement has its results");
  state.counters["profile_MB"] = static_cast<double>(fs::file_size(saved)) / 1e6;
}
BENCHMARK(BM_SensitivityWithManyMeasurements)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
