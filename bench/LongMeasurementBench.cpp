// A profile whose Monte Carlo measurement is megabytes long, as a damaged or
// forged file may have it, refused as it is read: the time per megabyte
// stays the same from one megabyte to sixteen, where such a name once held
// a Monte Carlo run for minutes.

#include <benchmark/benchmark.h>

#include <string>

#include "server/profile/ProfileContents.h"
#include "server/profile/QxpFormat.h"

namespace {

std::string ProfileWithMeasurementOf(std::size_t megabytes) {
  return R"j({"format": 2, "monteCarlo": {"specifications": [{"profileName": "response.sim", "name": "Max(V(out)))j" +
         std::string(megabytes << 20, '+') + R"j("}]}})j";
}

void BM_RefuseALongMeasurement(benchmark::State& state) {
  const std::string text = ProfileWithMeasurementOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    corvant::server::ProfileContents contents;
    std::string error;
    if (corvant::server::ParseProfile(text, "/profiles", contents, error)) state.SkipWithError("the profile was read");
    benchmark::DoNotOptimize(error);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RefuseALongMeasurement)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
