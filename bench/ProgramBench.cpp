// A Monte Carlo batch as a user meets it: the whole program from its start to
// its exit, `corvant <copy of the filter example>/sallen_key.qxp
// -Run:MonteCarlo -Exit:NoSave` with no screen (QT_QPA_PLATFORM=offscreen),
// its profile set to a case of bench/FilterMonteCarlo.h (the example's save
// mode kept), beside ngspice's own control-language loop making the same runs
// in one process (`ngspice -b` on the case's loop deck; the Debian package
// ngspice). Each repetition runs the loop and then the program, so that both
// meet the same load on a shared machine.
//
// Goals, with a worker per processor: the program at least 0.85 x processors
// times faster than the loop (6x on 8 processors; 8 loops side by side reach
// 7x), and its processor time per run, its workers' included, at most 1.2x
// the loop's.
//
// The time reported is the program's; the counters: speedup (the loop's time
// over the program's), loop_s, cpu_ms_per_run and sys_ms_per_run (the
// program and its workers, user and system time, and system time alone), the
// loop's loop_cpu_ms_per_run and loop_sys_ms_per_run, cpu_ratio (the
// program's processor time over the loop's), load (the machine's one-minute
// load average as the repetition began) and processors.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/FilterMonteCarlo.h"
#include "bench/NgspiceReference.h"
#include "bench/ProgramSpawn.h"

namespace {

namespace fs = std::filesystem;
using corvant::bench::FilterCase;

std::string ReadAll(const fs::path& file) {
  std::ifstream stream(file);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

// The corners the loop measured: one per run that worked. ngspice's progress
// report on its error stream ends in a carriage return, not a new line, so a
// result may follow it on the same line of the log.
std::size_t MeasuredCorners(const std::string& output) {
  static const std::regex corner(R"(corner\s+=\s)");
  return static_cast<std::size_t>(
      std::distance(std::sregex_iterator(output.begin(), output.end(), corner), std::sregex_iterator()));
}

// The example's folder copied to `folder`, its Monte Carlo analysis set to
// the case's runs and measurements.
fs::path FilterCopy(const FilterCase& measured, const fs::path& folder) {
  const fs::path copy = folder / "sallen_key";
  fs::remove_all(copy);
  fs::copy(corvant::bench::FilterFolder(), copy, fs::copy_options::recursive);
  const fs::path profile = copy / "sallen_key.qxp";
  nlohmann::json document = nlohmann::json::parse(ReadAll(profile));
  nlohmann::json& monteCarlo = document["monteCarlo"];
  monteCarlo["settings"]["numOfRuns"] = std::to_string(measured.runs);
  monteCarlo["specifications"] = nlohmann::json::array();
  for (const corvant::bench::FilterMeasurement& measurement : measured.measurements) {
    monteCarlo["specifications"].push_back({{"state", true},
                                            {"severity", 1},
                                            {"profileName", measurement.profile},
                                            {"name", measurement.name},
                                            {"results", nlohmann::json::array()}});
  }
  std::ofstream(profile) << document.dump(2);
  return profile;
}

void BM_ProgramBesideLoop(benchmark::State& state) {
  const FilterCase& measured = corvant::bench::FilterCaseOf(state.range(0));
  const auto runs = static_cast<double>(measured.runs);
  corvant::bench::TempFolder folder;
  const fs::path deck = folder.Path() / "loop.cir";
  std::ofstream(deck) << corvant::bench::ControlLoopDeck(measured, true);
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "corvant";
  corvant::bench::Usage loop, batch;
  double load = 0;
  for (auto _ : state) {
    std::string error;
    ::getloadavg(&load, 1);
    if (!corvant::bench::RunProgram({"ngspice", "-b", deck.string()}, {}, folder.Path() / "loop.log", loop, error))
      return state.SkipWithError((error + " (is the package ngspice installed?)").c_str());
    if (MeasuredCorners(ReadAll(folder.Path() / "loop.log")) != measured.runs)
      return state.SkipWithError("the loop did not measure every run");
    const fs::path profile = FilterCopy(measured, folder.Path());
    if (!corvant::bench::RunProgram({program.string(), profile.string(), "-Run:MonteCarlo", "-Exit:NoSave"}, {"QT_QPA_PLATFORM=offscreen"},
             folder.Path() / "program.log", batch, error))
      return state.SkipWithError(error.c_str());
    if (ReadAll(folder.Path() / "program.log").find("Monte Carlo analysis completed.") == std::string::npos)
      return state.SkipWithError("the program's analysis did not complete");
    state.SetIterationTime(batch.wall);
  }
  state.counters["speedup"] = loop.wall / batch.wall;
  state.counters["loop_s"] = loop.wall;
  state.counters["cpu_ms_per_run"] = batch.Cpu() * 1e3 / runs;
  state.counters["sys_ms_per_run"] = batch.system * 1e3 / runs;
  state.counters["loop_cpu_ms_per_run"] = loop.Cpu() * 1e3 / runs;
  state.counters["loop_sys_ms_per_run"] = loop.system * 1e3 / runs;
  state.counters["cpu_ratio"] = batch.Cpu() / loop.Cpu();
  state.counters["load"] = load;
  state.counters["processors"] = std::thread::hardware_concurrency();
}

// One loop and one program per repetition; the fastest program is reported
// beside the median.
BENCHMARK(BM_ProgramBesideLoop)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", corvant::bench::Fastest)
    ->ReportAggregatesOnly();

}  // namespace
