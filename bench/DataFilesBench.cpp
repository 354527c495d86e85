// What a profile's data files cost beside its results:
//   RecordedStamps  the read of a profile whose "dataFiles" records N places
//                   (all of simulation profiles it does not list) and the
//                   open's look at them; goal: linear in N, 50,000 well
//                   within a second (each entry was looked up among all
//                   the others before: 50 s);
//   CopyApart       the copy of a data file of N MiB that a save to another
//                   name or a copy kept aside makes its own (a clone of its
//                   blocks where the file system makes one, else a copy);
//                   the figure a user waits per GiB of run data.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/FileContents.h"
#include "platform/win32/OwnFile.h"
#include "server/profile/ProfileContents.h"
#include "server/profile/QxpFormat.h"
#include "server/profile/RunDataFolders.h"
#include "server/services/RunDataReads.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("corvant-bench-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void BM_RecordedStamps(benchmark::State& state) {
  const auto places = static_cast<int>(state.range(0));
  std::string text = R"({"format": 2, "simulationProfiles": ["response.sim"], "dataFiles": {)";
  for (int i = 0; i < places; ++i)
    text += (i ? ", \"" : "\"") + ("unlisted" + std::to_string(i)) + "/mc.dat\": \"00112233445566778899aabbccddeeff\"";
  text += "}}";
  const fs::path folder = BenchFolder("stamps");
  for (auto _ : state) {
    corvant::server::ProfileContents contents;
    std::string error;
    if (!corvant::server::ParseProfile(text, folder.string(), contents, error)) state.SkipWithError(error.c_str());
    corvant::server::RunDataFolders folders = corvant::server::RunDataFoldersOf((folder / "p.$xp").string());
    folders.stamps = corvant::server::DataFileStampsOf(contents.dataFiles);
    benchmark::DoNotOptimize(corvant::server::RunDataProblems(folders, contents.simulationProfiles));
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_RecordedStamps)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

void BM_CopyApart(benchmark::State& state) {
  const fs::path folder = BenchFolder("copy");
  const fs::path file = folder / "mc.dat";
  {
    const std::string block(std::size_t{1} << 20, 'r');
    std::ofstream out(file, std::ios::binary);
    for (int mib = 0; mib < state.range(0); ++mib) out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  corvant::platform::ReplaceSteps steps;
  for (auto _ : state) {
    const fs::path copy = folder / "copy.dat";
    fs::remove(copy);
    if (corvant::platform::CopyOwnFile(file.string(), copy.string(), steps) != 0) state.SkipWithError("no copy");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * (std::int64_t{1} << 20));
  fs::remove_all(folder);
}
BENCHMARK(BM_CopyApart)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
