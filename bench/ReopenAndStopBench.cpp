// A profile of many sensitivity measurements as a user meets it: the whole
// program, without a screen, on the example filter with N measurements
// analysed and saved with their results (N = 1,000 / 10,000 / 100,000; the
// last a 202 MB profile):
//   Reopen  `corvant filter.qxp -Exit:NoSave`: start, open, end;
//   Stop    `corvant filter.qxp -Run:Sensitivity -Exit:NoSave`, stopped by
//           SIGINT at a point of the run the output names: as the run
//           starts (it plans its measurements), once its nominal run is
//           done, at its first run above, and once its runs are done (it
//           works out and stores the results); on a quiet machine, and on
//           one loaded as a shared build machine is (load 0, or 2 busy
//           processes a processor: a load of 16 on eight processors).
// Reopen gives the program's seconds (reopen_s) and its peak memory
// (peak_MB); Stop the seconds from the signal to the program's end (stop_s),
// the peak, and whether the run's last line says it finished (finished 1)
// or was stopped (0). Goals: the reopen at 100,000 within 10 s and 1.5 GB,
// at 10,000 within 1 s; a stop within 1 s at any point, at any load.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "bench/AnalysedProfile.h"
#include "bench/FilterMonteCarlo.h"
#include "bench/MachineLoad.h"
#include "bench/ProgramSpawn.h"

namespace {

namespace fs = std::filesystem;

// The analysed profile of each count, made once for every repetition.
const fs::path& AnalysedProfile(std::size_t measurements) {
  static std::map<std::size_t, std::unique_ptr<corvant::bench::TempFolder>> folders;
  std::unique_ptr<corvant::bench::TempFolder>& folder = folders[measurements];
  static std::map<std::size_t, fs::path> profiles;
  if (folder) return profiles[measurements];
  folder = std::make_unique<corvant::bench::TempFolder>();
  profiles[measurements] = folder->Path() / "filter.qxp";
  if (!corvant::bench::WriteAnalysedProfile(profiles[measurements].string(), measurements)) profiles[measurements].clear();
  // A profile is reopened a while after its save, not within the second the
  // file was written: until then the open reads it again for fear of a change
  // its times cannot show.
  struct stat info {};
  while (::stat(profiles[measurements].c_str(), &info) == 0 && info.st_ctim.tv_sec + 1 >= ::time(nullptr))
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return profiles[measurements];
}

fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path() / "corvant"; }

std::string TextOf(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_Reopen(benchmark::State& state) {
  const fs::path& profile = AnalysedProfile(static_cast<std::size_t>(state.range(0)));
  if (profile.empty()) return state.SkipWithError("the analysed profile was not written");
  corvant::bench::Usage usage;
  for (auto _ : state) {
    std::string error;
    if (!corvant::bench::RunProgram({Program().string(), profile.string(), "-Exit:NoSave"},
                                    {"QT_QPA_PLATFORM=offscreen"}, profile.parent_path() / "reopen.log", usage, error))
      return state.SkipWithError(error.c_str());
    state.SetIterationTime(usage.wall);
  }
  state.counters["reopen_s"] = usage.wall;
  state.counters["peak_MB"] = usage.peakMB;
}

// The points of the run a stop is tried at: the output line after which the
// signal goes.
constexpr const char* kStopPoints[] = {"Starting Sensitivity", "Nominal run completed", "Maximum run: 1 of",
                                       "Sensitivity runs completed"};

void BM_Stop(benchmark::State& state) {
  const fs::path& profile = AnalysedProfile(static_cast<std::size_t>(state.range(0)));
  if (profile.empty()) return state.SkipWithError("the analysed profile was not written");
  const std::string point = kStopPoints[state.range(1)];
  const corvant::bench::MachineLoad load(static_cast<unsigned>(state.range(2)));
  const fs::path output = profile.parent_path() / "stop.log";
  corvant::bench::Usage usage;
  double stop = 0;
  bool finished = false;
  for (auto _ : state) {
    corvant::bench::StartedProgram program;
    std::string error;
    if (!program.Start({Program().string(), profile.string(), "-Run:Sensitivity", "-Exit:NoSave"},
                       {"QT_QPA_PLATFORM=offscreen"}, output, error))
      return state.SkipWithError(error.c_str());
    // The output is the program's standard error, written as it goes.
    while (TextOf(output).find(point) == std::string::npos && program.SecondsSinceStart() < 600)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const double signalled = program.SecondsSinceStart();
    program.Signal(SIGINT);
    program.Wait(usage);
    stop = usage.wall - signalled;
    state.SetIterationTime(stop);
    const std::string said = TextOf(output);
    finished = said.find("Analysis complete") != std::string::npos;
    if (!finished && said.find("stopped") == std::string::npos)
      return state.SkipWithError(("the run's end said neither: see " + output.string()).c_str());
  }
  state.counters["stop_s"] = stop;
  state.counters["peak_MB"] = usage.peakMB;
  state.counters["finished"] = finished ? 1 : 0;
  state.SetLabel(point + (state.range(2) > 0 ? ", loaded" : ""));
}

BENCHMARK(BM_Reopen)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_Stop)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2, 3}, {0, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
