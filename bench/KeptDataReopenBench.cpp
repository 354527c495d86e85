// A profile whose saved results name a great deal of kept run data, as a
// user meets it: the whole program from its start to its exit on a copy of
// the filter example with no screen, saved after a Monte Carlo run that
// kept its data, then its frequency response's data file grown to N MB
// (0: as the run left it, 1,000: a gigabyte) with the stamp the profile
// records for it:
//   Reopen  `corvant sallen_key.qxp -Exit:NoSave`: start, open (which checks
//           that each data file the results name is the one they were saved
//           with), end.
// Goal: the check reads the files' headers alone, so the reopen takes as
// long at a gigabyte as without the data (within 1 s on the build machine).
// Each repetition runs the program once; the fastest is reported beside the
// median.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "bench/FilterMonteCarlo.h"
#include "bench/NgspiceReference.h"
#include "bench/ProgramSpawn.h"
#include "server/services/SimDataFile.h"

namespace {

namespace fs = std::filesystem;

fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path() / "corvant"; }

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// A data file of about `megabytes` MB of runs of a million points each; its stamp.
std::string WriteLargeDataFile(const fs::path& path, long megabytes, std::string& error) {
  constexpr std::size_t kPoints = std::size_t{1} << 20;
  corvant::server::WaveformSet run;
  run.kind = corvant::server::AnalysisKind::Ac;
  run.scale = {"frequency", std::vector<double>(kPoints, 1.0), {}};
  run.vectors.push_back({"v(out)", std::vector<double>(kPoints, 0.5), {}});
  const long runs = megabytes * (1 << 20) / static_cast<long>(2 * kPoints * sizeof(double));
  corvant::server::SimDataWriter writer;
  if (!writer.Begin(path.string(), error)) return {};
  for (long number = 1; number <= runs; ++number)
    if (!writer.Append(static_cast<int>(number), run, error)) return {};
  std::string stamp;
  if (!writer.Commit(error) || !corvant::server::ReadDataFileStamp(path.string(), stamp)) return {};
  return stamp;
}

// The saved project of each size, made once for every repetition; empty
// with the reason when it could not be made.
const fs::path& SavedProject(long megabytes, std::string& error) {
  static std::map<long, std::unique_ptr<corvant::bench::TempFolder>> folders;
  static std::map<long, fs::path> profiles;
  std::unique_ptr<corvant::bench::TempFolder>& folder = folders[megabytes];
  if (folder) return profiles[megabytes];
  folder = std::make_unique<corvant::bench::TempFolder>();
  const fs::path copy = folder->Path() / "sallen_key";
  const fs::path profile = copy / "sallen_key.qxp";
  fs::copy(corvant::bench::FilterFolder(), copy, fs::copy_options::recursive);
  nlohmann::json text = ReadJson(profile);
  text["monteCarlo"]["settings"]["numOfRuns"] = "3";
  std::ofstream(profile) << text.dump(2);
  corvant::bench::Usage usage;
  if (!corvant::bench::RunProgram({Program().string(), profile.string(), "-Run:MonteCarlo", "-Exit"},
                                  {"QT_QPA_PLATFORM=offscreen"}, folder->Path() / "saved.log", usage, error))
    return profiles[megabytes];
  if (megabytes > 0) {
    const std::string stamp = WriteLargeDataFile(copy / "sallen_key-data" / "response" / "mc.dat", megabytes, error);
    if (stamp.empty()) return profiles[megabytes];
    text = ReadJson(profile);
    text["dataFiles"]["response/mc.dat"] = stamp;
    std::ofstream(profile) << text.dump(2);
  }
  // A profile is reopened a while after its save, not within the second the
  // file was written: until then the open reads it again for fear of a change
  // its times cannot show.
  struct stat info {};
  while (::stat(profile.c_str(), &info) == 0 && info.st_ctim.tv_sec + 1 >= ::time(nullptr))
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return profiles[megabytes] = profile;
}

void BM_Reopen(benchmark::State& state) {
  std::string error;
  const fs::path& profile = SavedProject(state.range(0), error);
  if (profile.empty()) return state.SkipWithError(("the saved project was not made: " + error).c_str());
  corvant::bench::Usage usage;
  for (auto _ : state) {
    if (!corvant::bench::RunProgram({Program().string(), profile.string(), "-Exit:NoSave"},
                                    {"QT_QPA_PLATFORM=offscreen"}, profile.parent_path() / "reopen.log", usage, error))
      return state.SkipWithError(error.c_str());
    state.SetIterationTime(usage.wall);
  }
  state.counters["data_MB"] = static_cast<double>(state.range(0));
  state.counters["peak_MB"] = usage.peakMB;
}

BENCHMARK(BM_Reopen)->Arg(0)->Arg(1000)->Apply(corvant::bench::OneProgramPerRepetition);

}  // namespace
