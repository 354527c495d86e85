// How the time and memory of a Monte Carlo profile grow with the results it
// stores: the example filter's two measurements with N results each
// (10,000 / 100,000 / 1,000,000), every value a different number.
//   open:       the analysis manager opens the profile (the server's read
//               and the pulls into the records);
//   statistics: the manager's statistics of every measurement, as the
//               window's panes show them;
//   save:       the profile is saved.
// Goal at 1,000,000 results a measurement: each step's peak within 1.5 GB,
// and time and memory linear in the count. The counters give each step's
// seconds (<step>_s) and the most memory the process held during it
// (<step>_MB).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "bench/FilterMonteCarlo.h"
#include "bench/StepFigures.h"

namespace {

namespace fs = std::filesystem;
using corvant::bench::Step;

constexpr const char* kMeasurements[][2] = {{"response.sim", "HighCutoff(V(out),3)"},
                                            {"step.sim", "Overshoot(V(out))"}};

// The filter's profile with `runs` stored results for each measurement.
void WriteStoredProfile(const std::string& path, std::size_t runs) {
  std::ofstream out(path);
  out << "{\"format\": 2, \"design\": \"" << (corvant::bench::FilterFolder() / "sallen_key.cir").string()
      << "\", \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"" << runs
      << "\", \"seed\": \"1\"}, \"specifications\": [";
  char number[32];
  for (std::size_t m = 0; m < std::size(kMeasurements); ++m) {
    out << (m ? ",\n" : "\n") << "{\"state\": true, \"severity\": 1, \"profileName\": \"" << kMeasurements[m][0]
        << "\", \"name\": \"" << kMeasurements[m][1] << "\", \"results\": [";
    for (std::size_t run = 0; run < runs; ++run) {
      std::snprintf(number, sizeof number, "%.17g", 1000.0 + 0.123456789012345 * static_cast<double>(run % 99991) +
                                                        static_cast<double>(m));
      out << (run ? "," : "") << number;
    }
    out << "]}";
  }
  out << "]}}";
}

void BM_MonteCarloStoredResults(benchmark::State& state) {
  const auto runs = static_cast<std::size_t>(state.range(0));
  corvant::bench::TempFolder folder;
  const std::string profile = (folder.Path() / "filter.qxp").string();
  const std::string saved = (folder.Path() / "saved.qxp").string();
  WriteStoredProfile(profile, runs);
  std::size_t held = 0;
  for (auto _ : state) {
    CCorvantDoc document;
    document.m_bAutoDelete = FALSE;
    CCorvantManager& manager = *document.GetManager();
    if (!Step(state, "open", [&] { return manager.OpenDesign(profile.c_str(), nullptr); })) {
      state.SkipWithError("the profile did not open");
      return;
    }
    Step(state, "statistics", [&] { return manager.RefreshMonteCarlo(); });
    if (!Step(state, "save", [&] { return manager.WriteSettings(saved.c_str()); })) {
      state.SkipWithError("the profile was not saved");
      return;
    }
    held = 0;
    for (const CQXMonteCarloData& measurement : manager.GetMonteCarloData()) held += measurement.GetResults().size();
  }
  if (held != runs * std::size(kMeasurements)) state.SkipWithError("not every result was read");
  state.counters["profile_MB"] = static_cast<double>(fs::file_size(saved)) / 1e6;
}
BENCHMARK(BM_MonteCarloStoredResults)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
