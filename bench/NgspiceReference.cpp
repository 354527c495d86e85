/*
 * Builds the example filter's decks and runs them one after another through one ngspice session in
 * this process. FilterJobs caches the decks per run count and profile; RunDirect starts the
 * session on first use and keeps it for the process.
 */
#include "bench/NgspiceReference.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "server/design/DeckBuilder.h"
#include "server/design/SpiceNumber.h"
#include "server/worker/NgspiceSession.h"

namespace corvant::bench {

using namespace corvant::server;

const std::vector<SimJob>& FilterJobs(std::size_t runs, const std::string& profileName) {
  static std::map<std::pair<std::size_t, std::string>, std::vector<SimJob>> made;
  // Keyed by count and profile; std::map nodes never move, so returned references stay valid as
  // entries are added.
  auto [entry, fresh] = made.try_emplace({runs, profileName});
  if (!fresh) return entry->second;
  const std::filesystem::path folder = std::filesystem::path(CORVANT_EXAMPLES_DIR) / "sallen_key";
  Design design;
  SimulationProfile profile;
  std::string error;
  if (!design.Read(folder / "sallen_key.cir", error) || !ReadSimulationProfile(folder / profileName, profile, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  std::vector<SimJob>& jobs = entry->second;
  jobs.resize(runs);
  for (std::size_t i = 0; i < runs; ++i) {
    // R1 grows 0.01% a run from 10k: run 100 gets 10e3 * 1.01 = 10,100.
    std::string r1 = FormatSpiceNumber(10e3 * (1 + 0.0001 * static_cast<double>(i)));
    if (!BuildDeck(design, profile, {{"R1", r1}}, {"v(out)"}, jobs[i], error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
  }
  return jobs;
}

void RunDirect(benchmark::State& state, const std::vector<SimJob>& jobs) {
  // ngspice keeps its state in globals: one session serves the process.
  static std::unique_ptr<NgspiceSession> session;
  std::string error;
  // Started on the first call only, so its start-up is never inside a timed loop.
  if (!session) session = NgspiceSession::Start(error);
  if (!session) return state.SkipWithError(error.c_str());
  for (auto _ : state) {
    for (const SimJob& job : jobs) {
      RunResult result = session->Run(job);
      // A failed run marks the benchmark, but the remaining decks still run.
      if (!result.ok) state.SkipWithError(result.error.c_str());
      benchmark::DoNotOptimize(result.waveforms.vectors.data());
    }
  }
}

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

}  // namespace corvant::bench
