// Opening and saving a profile that holds a long optimizer run history: the
// 100,000 runs of a Random optimisation of the filter example, one goal and
// two resistors each, as the engine keeps them. Opening is the document's
// way (the profile checked, its working copy made, the copy opened, the
// history pulled into the records); saving writes the working copy and
// checks the profile that it replaces. The library's own reader of the same
// text is the reference the document reader is judged by.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "server/profile/JsonDocument.h"
#include "server/profile/ProfileFile.h"
#include "server/profile/QxpFormat.h"

namespace {

namespace fs = std::filesystem;
using corvant::server::ProfileContents;

constexpr int kRuns = 100'000;

template <class T>
T& Add(corvant::server::ObjectList<T>& list) {
  return list.Add(std::make_unique<T>());
}

std::string Engineering(double value) { return std::to_string(value / 1e3) + "k"; }

void FillRun(corvant::server::OptimizerRun& run, double r1, double r2, double corner) {
  run.engine = 1;
  COptSpecification& goal = Add(run.specifications);
  goal.setState(true);
  goal.setGraphState(true);
  goal.setIsGoal(true);
  goal.setProfileName("response.sim");
  goal.setName("HighCutoff(V(out),3)");
  goal.setSpecification("1500");
  goal.setSpecification2("1500");
  goal.setNominal("1.1234533468048k");
  goal.setCurrent(Engineering(corner).c_str());
  goal.setError(Engineering(corner - 1500).c_str());
  goal.setErrorRel(std::to_string((corner - 1500) / 15).c_str());
  goal.setWeight("1");
  goal.setNotes("Specification goal/constraint not achieved");
  goal.setSeverity(2);
  for (const auto& [name, value] : {std::pair{"R1", r1}, std::pair{"R2", r2}}) {
    COptParameter& resistor = Add(run.parameters);
    resistor.setState(true);
    resistor.setRefDes(name);
    resistor.setParamName("r");
    resistor.setMin("1k");
    resistor.setMax("100k");
    resistor.setParamVal("10k");
    resistor.setCurrent(Engineering(value).c_str());
    resistor.setDiscreteTableAlias("");
    resistor.setDiscreteTable("");
    resistor.setNotes("Okay");
    resistor.setSeverity(1);
  }
}

// The profile file beside a copy of the example design, its working copy and
// the file a save writes.
class HistoryProfile {
 public:
  HistoryProfile() : folder_(fs::temp_directory_path() / ("corvant-history-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
    for (const char* file : {"sallen_key.cir", "response.sim", "response.vtl", "step.sim", "step.vtl"})
      fs::copy_file(fs::path(CORVANT_EXAMPLES_DIR) / "sallen_key" / file, folder_ / file);
    ProfileContents contents;
    contents.designPath = (folder_ / "sallen_key.cir").string();
    contents.simulationProfiles = {"step.sim", "response.sim"};
    contents.optimizer.engine = 1;
    contents.optimizer.runs.resize(kRuns + 1);
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> decades(3, 5);
    std::vector<double> errors;
    for (int r = 0; r < kRuns; ++r) {
      const double r1 = std::pow(10, decades(random));
      const double r2 = std::pow(10, decades(random));
      const double corner = 1125.4 * 1e4 / std::sqrt(r1 * r2);
      FillRun(contents.optimizer.runs[r], r1, r2, corner);
      errors.push_back(std::abs(corner - 1500) / 15);
    }
    FillRun(contents.optimizer.runs[kRuns], 11e3, 3.5e3, 1500);
    COptErrors& curve = Add(contents.optimizer.errors);
    curve.setProfName("response.sim");
    curve.setName("HighCutoff(V(out),3)");
    errors.push_back(DBL_MAX);
    curve.setErrors(std::move(errors));
    text_ = corvant::server::FormatProfile(contents, folder_.string());
    contents_ = std::move(contents);
    Write(Path());
  }
  ~HistoryProfile() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string Path() const { return (folder_ / "history.qxp").string(); }
  std::string WorkingCopy() const { return (folder_ / "history.$xp").string(); }
  const std::string& Text() const { return text_; }
  const ProfileContents& Contents() const { return contents_; }
  std::string Folder() const { return folder_.string(); }
  void Write(const std::string& path) const {
    std::string error;
    corvant::platform::ReplaceSteps steps;
    if (!corvant::server::WriteProfileText(path, text_, steps, error)) throw std::runtime_error(error);
  }

 private:
  fs::path folder_;
  std::string text_;
  ProfileContents contents_;
};

const HistoryProfile& Profile() {
  static const HistoryProfile profile;
  return profile;
}

// The reference: the JSON library's own reader of the same text.
void BM_LibraryReaderOfTheText(benchmark::State& state) {
  const std::string& text = Profile().Text();
  for (auto _ : state) benchmark::DoNotOptimize(corvant::server::Json::parse(text, nullptr, false));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LibraryReaderOfTheText)->Unit(benchmark::kMillisecond);

void BM_DocumentReaderOfTheText(benchmark::State& state) {
  const std::string& text = Profile().Text();
  for (auto _ : state) benchmark::DoNotOptimize(corvant::server::ParseJsonDocument(text));
}
BENCHMARK(BM_DocumentReaderOfTheText)->Unit(benchmark::kMillisecond);

// The text a save writes, from the contents in memory.
void BM_FormatTheHistory(benchmark::State& state) {
  const HistoryProfile& profile = Profile();
  for (auto _ : state) benchmark::DoNotOptimize(corvant::server::FormatProfile(profile.Contents(), profile.Folder()));
}
BENCHMARK(BM_FormatTheHistory)->Unit(benchmark::kMillisecond);

// The profile checked, its working copy made, the copy opened and the
// history pulled, as the document opens a profile.
void BM_OpenTheHistory(benchmark::State& state) {
  const HistoryProfile& profile = Profile();
  for (auto _ : state) {
    auto document = std::make_unique<CCorvantDoc>();
    CCorvantManager& manager = *document->GetManager();
    std::string reason;
    if (!manager.CheckProfileFile(profile.Path().c_str(), reason)) state.SkipWithError(reason.c_str());
    profile.Write(profile.WorkingCopy());
    if (!manager.OpenDesign(profile.WorkingCopy().c_str(), nullptr) || !manager.RefreshRunHistory() ||
        !manager.RefreshOptimizerData()) {
      state.SkipWithError("the profile did not open");
    }
    state.PauseTiming();
    document.reset();
    state.ResumeTiming();
  }
  state.counters["runs"] = kRuns;
}
BENCHMARK(BM_OpenTheHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The working copy written, then the profile it replaces checked.
void BM_SaveTheHistory(benchmark::State& state) {
  const HistoryProfile& profile = Profile();
  CCorvantDoc document;
  CCorvantManager& manager = *document.GetManager();
  std::string reason;
  profile.Write(profile.WorkingCopy());
  if (!manager.OpenDesign(profile.WorkingCopy().c_str(), nullptr)) state.SkipWithError("the profile did not open");
  for (auto _ : state) {
    if (!manager.WriteSettings(profile.WorkingCopy().c_str())) state.SkipWithError("the profile was not written");
    if (!manager.CheckProfileFile(profile.WorkingCopy().c_str(), reason)) state.SkipWithError(reason.c_str());
  }
}
BENCHMARK(BM_SaveTheHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
