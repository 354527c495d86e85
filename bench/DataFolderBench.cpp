// A profile whose data folder holds many files of the user's, as a user
// meets it: the whole program from its start to its exit on a copy of the
// filter example with no screen, its data folder `sallen_key-data/` holding
// 1,000 or 100,000 files of the user's (a tenth of them in the simulation
// profile's folder, where a save puts the runs' data):
//   Open        `corvant sallen_key.qxp -Exit:NoSave`: the open, nothing saved;
//   Save        `corvant sallen_key.qxp -Exit`: the open and a save;
//   RunAndSave  `... -Run:MonteCarlo -Exit`: three runs whose data the save
//               keeps beside the user's files;
//   KeepAside   `corvant sallen_key.qxp -Exit:NoSave` where a killed session
//               left its working copy and the data of its runs: the open
//               keeps them aside, with the saved data files the copy names
//               (here with none or 100,000 files of the user's).
// Goal: neither the open nor the save nor the keep-aside walks, copies or
// links the user's files in the data folder, so their time does not grow
// with them (the open within 1 s at 100,000 on the build machine, the
// keep-aside open as fast with 100,000 as with none). Each repetition runs
// the program once; the fastest is reported beside the median.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/document/WorkingData.h"
#include "bench/FilterMonteCarlo.h"
#include "bench/NgspiceReference.h"
#include "bench/ProgramSpawn.h"
#include "platform/win32/FileContents.h"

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

// What a session killed after its runs leaves beside the profile: its
// working copy, with results the profile does not have, and the data of its
// runs sealed with it.
bool LeaveAKilledSession(const fs::path& profile, std::string& error) {
  std::ifstream in(profile);
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json copy = nlohmann::json::parse(text.str());
  copy["monteCarlo"]["settings"]["numOfRuns"] = "5";
  const fs::path workingCopy = profile.parent_path() / "sallen_key.$xp";
  std::ofstream(workingCopy) << copy.dump(2);
  const fs::path runs = profile.parent_path() / "sallen_key.$xp-data" / "response";
  fs::create_directories(runs);
  std::ofstream(runs / "mc.dat") << std::string(std::size_t{1} << 20, 'r');
  corvant::platform::ReplaceSteps steps;
  error = corvant::app::WorkingData(profile.string(), steps)
              .Begin(workingCopy.string(), {"response.sim", "step.sim"});
  return error.empty();
}

void BM_Open(benchmark::State& state) { RunCorvant(state, {"-Exit:NoSave"}); }
void BM_Save(benchmark::State& state) { RunCorvant(state, {"-Exit"}); }
void BM_RunAndSave(benchmark::State& state) { RunCorvant(state, {"-Run:MonteCarlo", "-Exit"}); }

// One program per repetition, with 1,000 and 100,000 files of the user's.
void Repetitions(benchmark::internal::Benchmark* benchmark) {
  corvant::bench::OneProgramPerRepetition(benchmark->Arg(1000)->Arg(100000));
}

void BM_KeepAside(benchmark::State& state) {
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "corvant";
  const fs::path folder = ProjectWith(static_cast<int>(state.range(0)));
  const fs::path project = folder / "sallen_key";
  const std::vector<std::string> arguments = {program.string(), (project / "sallen_key.qxp").string(), "-Exit:NoSave"};
  for (auto _ : state) {
    std::string error;
    if (!LeaveAKilledSession(project / "sallen_key.qxp", error)) return state.SkipWithError(error.c_str());
    corvant::bench::Usage usage;
    if (!corvant::bench::RunProgram(arguments, {"QT_QPA_PLATFORM=offscreen"}, folder / "program.log", usage, error))
      return state.SkipWithError(error.c_str());
    state.SetIterationTime(usage.wall);
    if (!fs::exists(project / "sallen_key.recovered-data" / "response" / "mc.dat"))
      return state.SkipWithError("the killed session's data was not kept aside");
    fs::remove(project / "sallen_key.recovered.qxp");
    fs::remove_all(project / "sallen_key.recovered-data");
  }
  state.counters["files"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_Open)->Apply(Repetitions);
BENCHMARK(BM_Save)->Apply(Repetitions);
BENCHMARK(BM_RunAndSave)->Apply(Repetitions);
BENCHMARK(BM_KeepAside)->Arg(0)->Arg(100000)->Apply(corvant::bench::OneProgramPerRepetition);

}  // namespace
