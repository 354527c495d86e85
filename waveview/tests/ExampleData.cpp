/*
 * Builds the sallen_key example's deck from its circuit and the named .sim profile, runs that one
 * job `runs` times in a simulator pool, and writes each outcome as one run of a data file.
 * Reading, deck building, simulating and writing happen in that order, and the first step to fail
 * ends the call with its reason in error.
 */
#include "waveview/tests/ExampleData.h"

#include "platform/testing/Examples.h"
#include "server/design/DeckBuilder.h"
#include "server/design/Design.h"
#include "server/design/SimulationProfile.h"
#include "server/services/SimDataFile.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::waveview::testing {

bool WriteExampleData(const std::string& profile, int runs, const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path folder = corvant::testing::ExampleFolder("sallen_key");
  server::Design design;
  server::SimulationProfile simulation;
  server::SimJob job;
  // The || chain stops at the first step that fails, so error holds only that step's message.
  if (!design.Read(folder / "sallen_key.cir", error) ||
      !server::ReadSimulationProfile(folder / (profile + ".sim"), simulation, error) ||
      !server::BuildDeck(design, simulation, {}, {"v(in)", "v(out)"}, job, error))
    return false;
  server::SimulatorPool pool(server::SimulatorPoolOptions{2, std::chrono::minutes(1), {}, false});
  // Every job is the same deck, copied `runs` times.
  const std::vector<server::SimJob> jobs(static_cast<std::size_t>(runs), job);
  const std::vector<server::SimOutcome> outcomes = server::RunAll(pool, jobs);
  server::SimDataWriter writer;
  if (!writer.Begin(file.string(), error)) return false;
  // Runs are numbered by their position, from 0, and the first failed outcome stops the writing
  // and hands its error back.
  for (std::size_t run = 0; run < outcomes.size(); ++run) {
    if (!outcomes[run].Ok()) {
      error = outcomes[run].error;
      return false;
    }
    if (!writer.Append(static_cast<int>(run), outcomes[run].waveforms, error)) return false;
  }
  // RunAll can hand back fewer outcomes than jobs, and a short list is refused even when every
  // outcome it holds succeeded.
  if (outcomes.size() != jobs.size()) {
    error = "the simulator stopped early";
    return false;
  }
  // The file only counts as written once Commit succeeds, so its result is the function's result.
  return writer.Commit(error);
}

}  // namespace corvant::waveview::testing
