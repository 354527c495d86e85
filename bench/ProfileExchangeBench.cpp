// Opening and saving a large profile through the real server and the
// analysis manager: 20 Monte Carlo measurements of 10,000 runs each and an
// optimizer history of 500 runs. Each of opening (the server's read and
// the pulls into the records) and saving (the pushes and the server's
// write) must stay under a second, and the pulls into the records within
// three times the server's own read of the same file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cfloat>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "server/core/ServerOptions.h"
#include "server/profile/ProfileFile.h"
#include "server/profile/QxpFormat.h"

namespace {

namespace fs = std::filesystem;
using corvant::server::ProfileContents;

// The profile holds 20 × 10,000 = 200,000 Monte Carlo results, and 501 optimizer runs (the history
// plus one), each with 4 specifications and 6 parameters.
constexpr int kMeasurements = 20;
constexpr int kRuns = 10'000;
constexpr int kHistoryRuns = 500;
constexpr int kOptimizerSpecs = 4;
constexpr int kOptimizerParams = 6;

// The list takes ownership of the new default T and returns a reference to it, so the caller fills
// the object in place.
template <class T>
T& Add(corvant::server::ObjectList<T>& list) {
  return list.Add(std::make_unique<T>());
}

void FillMonteCarlo(corvant::server::MonteCarloSection& monteCarlo) {
  // The fixed seed makes every benchmark process write the same values.
  std::mt19937_64 random(7);
  std::normal_distribution<double> normal(5.0, 0.5);
  monteCarlo.settings.setNumOfRuns(std::to_string(kRuns).c_str());
  for (int m = 0; m < kMeasurements; ++m) {
    CMonteSpecification& spec = Add(monteCarlo.specifications);
    spec.setState(true);
    spec.setProfileName("step.sim");
    spec.setName(("max(v(out" + std::to_string(m) + "))").c_str());
    std::vector<double> runs(kRuns);
    // Every 997th run (r = 0, 997, …, 9970, so 11 runs per measurement) holds FLT_MIN instead of a
    // normal draw.
    for (int r = 0; r < kRuns; ++r) runs[r] = r % 997 == 0 ? FLT_MIN : normal(random);
    spec.setResults(std::move(runs));
  }
}

void FillOptimizerRun(corvant::server::OptimizerRun& run, int index) {
  for (int s = 0; s < kOptimizerSpecs; ++s) {
    COptSpecification& spec = Add(run.specifications);
    spec.setState(true);
    // Only the last specification (s = 3) is a curve fit.
    spec.setIsCurveFit(s == kOptimizerSpecs - 1);
    spec.setProfileName("response.sim");
    spec.setName(("gain" + std::to_string(s)).c_str());
    spec.setSpecification("1");
    spec.setSpecification2("2");
    // Values vary with the run: run 2 gives current "1.002000", and its error is 1/3, written as
    // "0.333333" by std::to_string.
    spec.setCurrent(std::to_string(1.0 + index * 0.001).c_str());
    spec.setError(std::to_string(1.0 / (index + 1)).c_str());
  }
  for (int p = 0; p < kOptimizerParams; ++p) {
    COptParameter& param = Add(run.parameters);
    param.setState(true);
    param.setRefDes(("R" + std::to_string(p + 1)).c_str());
    param.setParamName("r");
    param.setMin("1k");
    param.setMax("100k");
    param.setParamVal("10k");
    param.setCurrent(std::to_string(10000 + index).c_str());
  }
}

void FillOptimizer(corvant::server::OptimizerSection& optimizer) {
  // There are 501 runs and 501 values per error curve, so the two stay the same length; run r has
  // error 1/(r + 1).
  optimizer.runs.resize(kHistoryRuns + 1);
  for (int r = 0; r <= kHistoryRuns; ++r) FillOptimizerRun(optimizer.runs[r], r);
  for (int s = 0; s < kOptimizerSpecs; ++s) {
    COptErrors& curve = Add(optimizer.errors);
    curve.setProfName("response.sim");
    curve.setName(("gain" + std::to_string(s)).c_str());
    std::vector<double> errors(kHistoryRuns + 1);
    for (int r = 0; r <= kHistoryRuns; ++r) errors[r] = 1.0 / (r + 1);
    curve.setErrors(std::move(errors));
  }
}

// The profile file, written once beside the example design, and its working
// copy for the saves.
class LargeProfile {
 public:
  // The folder is named by process id, so two benchmark processes running at once write to
  // different folders.
  LargeProfile() : folder_(fs::temp_directory_path() / ("corvant-bench-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
    ProfileContents contents;
    contents.designPath = CORVANT_EXAMPLES_DIR "/sallen_key/sallen_key.cir";
    contents.simulationProfiles = {"step.sim", "response.sim"};
    FillMonteCarlo(contents.monteCarlo);
    FillOptimizer(contents.optimizer);
    const std::string text = corvant::server::FormatProfile(contents, folder_.string());
    std::string error;
    corvant::platform::ReplaceSteps steps;
    // A failed write throws out of the constructor; because Profile() holds the object as a
    // function-local static, the next call to Profile() tries to build it again.
    if (!corvant::server::WriteProfileText(Path(), text, steps, error)) throw std::runtime_error(error);
    // bytes_ is the size of the formatted text, reported as the MB counter.
    bytes_ = text.size();
  }
  // For the static in Profile() this runs at program exit and removes both the large profile and
  // the saved copy.
  ~LargeProfile() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string Path() const { return (folder_ / "large.qxp").string(); }
  std::string SavedPath() const { return (folder_ / "saved.qxp").string(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  fs::path folder_;
  std::size_t bytes_ = 0;
};

// The file is built on the first call only, and every benchmark reads that same file.
const LargeProfile& Profile() {
  static const LargeProfile profile;
  return profile;
}

// The pulls that opening a profile makes after the server read it.
bool PullIntoRecords(CCorvantManager& manager) {
  // Every refresh runs even when the load fails; only the load's result decides what is returned.
  const bool loaded = manager.LoadFromServer();
  manager.RefreshRunHistory();
  manager.RefreshOptimizerData();
  manager.RefreshSensitivity();
  manager.RefreshMonteCarlo();
  manager.PullPPlotData();
  return loaded;
}

void BM_ServerReadsTheProfile(benchmark::State& state) {
  const LargeProfile& profile = Profile();
  std::unique_ptr<IQXServer> server = corvant::server::CreateServer(corvant::server::DefaultServerOptions());
  for (auto _ : state) {
    if (server->OpenProfileFile(profile.Path()) != 0) state.SkipWithError("the server could not read the profile");
  }
  // MB is decimal: bytes divided by 1,000,000.
  state.counters["MB"] = static_cast<double>(profile.Bytes()) / 1e6;
}
BENCHMARK(BM_ServerReadsTheProfile)->Unit(benchmark::kMillisecond);

// The server's own write of the same profile, beside which the save is judged.
void BM_ServerWritesTheProfile(benchmark::State& state) {
  const LargeProfile& profile = Profile();
  std::unique_ptr<IQXServer> server = corvant::server::CreateServer(corvant::server::DefaultServerOptions());
  // Opening happens outside the loop, so each timed iteration is only a write, always to
  // saved.qxp, leaving large.qxp unchanged as the source for the other benchmarks.
  if (server->OpenProfileFile(profile.Path()) != 0) state.SkipWithError("the server could not read the profile");
  for (auto _ : state) {
    if (server->WriteProfile(profile.SavedPath().c_str()) != 0) state.SkipWithError("the profile was not written");
  }
}
BENCHMARK(BM_ServerWritesTheProfile)->Unit(benchmark::kMillisecond);

void BM_OpenProfile(benchmark::State& state) {
  // Called before the loop so that building and writing the file is not timed.
  Profile();
  for (auto _ : state) {
    auto document = std::make_unique<CCorvantDoc>();
    if (!document->GetManager()->OpenDesign(Profile().Path().c_str(), nullptr)) {
      state.SkipWithError("the profile did not open");
    }
    // Destroying the document is left out of the timing, so only opening is measured.
    state.PauseTiming();
    document.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenProfile)->Unit(benchmark::kMillisecond);

void BM_PullIntoRecords(benchmark::State& state) {
  CCorvantDoc document;
  CCorvantManager& manager = *document.GetManager();
  if (!manager.OpenDesign(Profile().Path().c_str(), nullptr)) state.SkipWithError("the profile did not open");
  for (auto _ : state) {
    if (!PullIntoRecords(manager)) state.SkipWithError("the pulls failed");
  }
  // Number of Monte Carlo records loaded times 10,000, for example 20 × 10,000 = 200,000 when all
  // of them load.
  state.counters["runs"] = static_cast<double>(manager.GetMonteCarloData().size() * kRuns);
}
BENCHMARK(BM_PullIntoRecords)->Unit(benchmark::kMillisecond);

void BM_SaveProfile(benchmark::State& state) {
  CCorvantDoc document;
  CCorvantManager& manager = *document.GetManager();
  if (!manager.OpenDesign(Profile().Path().c_str(), nullptr)) state.SkipWithError("the profile did not open");
  for (auto _ : state) {
    // Each save overwrites saved.qxp; the source large.qxp is never written.
    if (!manager.WriteSettings(Profile().SavedPath().c_str())) state.SkipWithError("the profile was not written");
  }
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMillisecond);

}  // namespace
