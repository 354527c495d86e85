// How the sensitivity analysis's time grows with its measurements, from the
// engine's results to the window's grids and the saved profile: the example
// filter's frequency response measured N times (different expressions, so
// that none is evaluated once for all), analysed through the server on the
// simulator pool and written into the profile; then the analysis manager
// opens that profile (the server's read and the pulls into the records,
// each measurement's results fetched), the window's two panes fill, the
// end of a run refreshes them, and the profile is saved.
// Goal: 100,000 measurements in under 30 s, and the time per measurement
// (s_per_measurement) flat across 1,000, 10,000 and 100,000. The counters
// give each step's seconds and the memory the process holds after it
// (MB_analysed: the analysing server's results; MB_opened: with the
// manager's server and records; MB_filled: with the grids; MB_saved).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "app/status/ManagerMessages.h"
#include "bench/FilterMonteCarlo.h"
#include "bench/SensitivityPanes.h"
#include "server/core/ServerOptions.h"

namespace {

using namespace corvant::server;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The memory the process holds now, in MB.
double ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// The profile of the filter with N sensitivity measurements, analysed by a
// server of its own and written with the results.
class AnalysedProfile {
 public:
  explicit AnalysedProfile(std::size_t measurements) {
    const fs::path design = corvant::bench::FilterFolder() / "sallen_key.cir";
    std::ofstream(Path()) << "{\"format\": 2, \"design\": \"" << design.string()
                          << "\", \"sensitivity\": {\"settings\": {\"sensVar\": \"1\"}}}";
    server_ = CreateServer(DefaultServerOptions());
    IQXSensitivityController& controller = *server_->GetSensitivityController();
    controller.SetProgressCallback(&corvant::bench::AnalysisEnd::OnProgress, &end_);
    std::vector<CSensSpecification> specifications(measurements);
    std::vector<CSensSpecification*> list;
    for (std::size_t i = 0; i < measurements; ++i) {
      specifications[i].setState(true);
      specifications[i].setProfileName("response.sim");
      specifications[i].setName(("Max(V(out))+" + std::to_string(i)).c_str());
      list.push_back(&specifications[i]);
    }
    opened_ = server_->OpenProfileFile(Path()) == 0 && controller.SetSpecifications(list) == 0;
  }

  bool Opened() const { return opened_; }
  std::string Path() const { return (folder_.Path() / "filter.qxp").string(); }
  std::string SavedPath() const { return (folder_.Path() / "saved.qxp").string(); }

  // Runs the analysis and writes its results into the profile.
  bool Analyse() {
    end_.Reset();
    if (server_->GetSensitivityController()->Start(1, 0) != 0) return false;
    end_.Wait();
    return server_->WriteProfile(Path().c_str()) == 0;
  }

 private:
  corvant::bench::TempFolder folder_;
  std::unique_ptr<IQXServer> server_;
  bool opened_ = false;
  corvant::bench::AnalysisEnd end_;
};

void BM_SensitivityWithManyMeasurements(benchmark::State& state) {
  const auto measurements = static_cast<std::size_t>(state.range(0));
  AnalysedProfile profile(measurements);
  if (!profile.Opened()) {
    state.SkipWithError("the example filter did not open");
    return;
  }
  double analyse = 0, open = 0, fill = 0, complete = 0, save = 0;
  std::size_t withResults = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    if (!profile.Analyse()) {
      state.SkipWithError("the analysis did not run to its end");
      return;
    }
    analyse += SecondsSince(start);
    state.counters["MB_analysed"] = ResidentMegabytes();

    CCorvantDoc document;
    // The window owns its document: its last view going must not delete it.
    document.m_bAutoDelete = FALSE;
    CCorvantManager& manager = *document.GetManager();
    start = Clock::now();
    if (!manager.OpenDesign(profile.Path().c_str(), nullptr)) {
      state.SkipWithError("the analysed profile did not open");
      return;
    }
    open += SecondsSince(start);
    state.counters["MB_opened"] = ResidentMegabytes();

    corvant::bench::SensitivityPanes window(document);
    start = Clock::now();
    window.specifications->OnInitialUpdate();
    window.parameters->OnInitialUpdate();
    fill += SecondsSince(start);
    state.counters["MB_filled"] = ResidentMegabytes();

    start = Clock::now();
    document.UpdateAllViewsHint(HintSensitivityComplete);
    complete += SecondsSince(start);

    start = Clock::now();
    if (!manager.WriteSettings(profile.SavedPath().c_str())) {
      state.SkipWithError("the profile was not saved");
      return;
    }
    save += SecondsSince(start);

    withResults = 0;
    for (const CQXSensitivitySpecs& specification : manager.GetSensitivitySpecs())
      withResults += specification.GetHasResults() ? 1 : 0;
    state.counters["MB_saved"] = ResidentMegabytes();
  }
  if (withResults != measurements) state.SkipWithError("not every measurement has its results");
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["analyse_s"] = analyse / iterations;
  state.counters["open_s"] = open / iterations;
  state.counters["fill_s"] = fill / iterations;
  state.counters["complete_s"] = complete / iterations;
  state.counters["save_s"] = save / iterations;
  state.counters["s_per_measurement"] =
      benchmark::Counter(static_cast<double>(measurements) * iterations,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SensitivityWithManyMeasurements)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
