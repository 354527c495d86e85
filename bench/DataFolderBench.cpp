// A profile whose data folder holds many files of the user's, as a user
// meets it: the whole program from its start to its exit on a copy of the
// filter example with no screen, its data folder `sallen_key-data/` holding
// 1,000 or 100,000 files of the user's (a tenth of them in the simulation
// profile's folder, where a save puts the runs' data):
//   Open        `corvant sallen_key.qxp -Exit:NoSave`: the open, nothing saved;
//   Save        `corvant sallen_key.qxp -Exit`: the open and a save;
//   RunAndSave  `... -Run:MonteCarlo -Exit`: three runs whose data the save
//               keeps beside the user's files.
// Goal: neither the open nor the save walks or copies the data folder, so
// their time does not grow with its files (the open within 1 s at 100,000
// on the build machine). Each repetition runs the program once; the fastest
// is reported beside the median.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "bench/FilterMonteCarlo.h"
#include "bench/NgspiceReference.h"
#include "bench/ProgramSpawn.h"

namespace {

namespace fs = std::filesystem;

// The filter example with the user's files in its data folder, made once
// for each count and kept for every repetition.
const fs::path& ProjectWith(int files) {
  static std::map<int, std::unique_ptr<corvant::bench::TempFolder>> folders;
  std::unique_ptr<corvant::bench::TempFolder>& folder = folders[files];
  if (folder) return folder->Path();
  folder = std::make_unique<corvant::bench::TempFolder>();
  const fs::path copy = folder->Path() / "sallen_key";
  fs::copy(corvant::bench::FilterFolder(), copy, fs::copy_options::recursive);
  std::ifstream in(copy / "sallen_key.qxp");
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json profile = nlohmann::json::parse(text.str());
  profile["monteCarlo"]["settings"]["numOfRuns"] = "3";
  std::ofstream(copy / "sallen_key.qxp") << profile.dump(2);
  fs::create_directories(copy / "sallen_key-data" / "user");
  fs::create_directories(copy / "sallen_key-data" / "response");
  for (int file = 0; file < files; ++file) {
    const fs::path place = copy / "sallen_key-data" / (file % 10 == 0 ? "response" : "user");
    std::ofstream(place / ("note" + std::to_string(file) + ".txt")) << "the user's note " << file << '\n';
  }
  return folder->Path();
}

void RunCorvant(benchmark::State& state, const std::vector<std::string>& switches) {
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "corvant";
  const fs::path folder = ProjectWith(static_cast<int>(state.range(0)));
  std::vector<std::string> arguments = {program.string(), (folder / "sallen_key" / "sallen_key.qxp").string()};
  arguments.insert(arguments.end(), switches.begin(), switches.end());
  for (auto _ : state) {
    corvant::bench::Usage usage;
    std::string error;
    if (!corvant::bench::RunProgram(arguments, {"QT_QPA_PLATFORM=offscreen"}, folder / "program.log", usage, error))
      return state.SkipWithError(error.c_str());
    state.SetIterationTime(usage.wall);
  }
  state.counters["files"] = static_cast<double>(state.range(0));
}

void BM_Open(benchmark::State& state) { RunCorvant(state, {"-Exit:NoSave"}); }
void BM_Save(benchmark::State& state) { RunCorvant(state, {"-Exit"}); }
void BM_RunAndSave(benchmark::State& state) { RunCorvant(state, {"-Run:MonteCarlo", "-Exit"}); }

// One program per repetition, with 1,000 and 100,000 files of the user's.
void Repetitions(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1000)
      ->Arg(100000)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(5)
      ->ComputeStatistics("min", corvant::bench::Fastest)
      ->ReportAggregatesOnly();
}

BENCHMARK(BM_Open)->Apply(Repetitions);
BENCHMARK(BM_Save)->Apply(Repetitions);
BENCHMARK(BM_RunAndSave)->Apply(Repetitions);

}  // namespace
