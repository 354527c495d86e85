// Reading a derate file of many derate types, up to the largest the reader
// takes (its size limit, some twenty thousand types): the time per type must
// stay flat as the file grows, the reading linear in the file's length. The
// complexity fit below says so (it reads "N" when linear).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "server/engines/smoke/DerateFile.h"

namespace {

// A derate file of `types` types in the installed file's layout, each of the
// resistor category with two factors, as a user's file that derates every
// part of a large design by a type of its own would be.
std::string DerateText(int types) {
  std::string text = "(\"FILE_TYPE\"\t\"Derate File\"\r\n\t(\"Comment\"\t\"many types\")\r\n";
  for (int i = 0; i < types; ++i) {
    text += "\t(\"Part" + std::to_string(i) + "\"\r\n\t\t(\"Category\"\t\"RES\")\r\n";
    text += "\t\t(\"PDM\"\t\"0.5\")\r\n\t\t(\"RV\"\t\".9\")\r\n\t)\r\n";
  }
  return text + ")\r\n";
}

void ReadLargeDerateFile(benchmark::State& state) {
  const int types = static_cast<int>(state.range(0));
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("corvant-bench-" + std::to_string(types) + ".drt");
  const std::string text = DerateText(types);
  if (text.size() > corvant::server::kMaxDerateFileSize) {
    state.SkipWithError("the file would pass the reader's limit");
    return;
  }
  std::ofstream(file, std::ios::binary) << text;
  for (auto _ : state) {
    corvant::server::DerateTable table;
    std::string error;
    if (!corvant::server::ReadDerateFile(file.string(), table, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(table.types.data());
  }
  std::filesystem::remove(file);
  state.SetComplexityN(types);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(ReadLargeDerateFile)
    ->RangeMultiplier(2)
    ->Range(1250, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
