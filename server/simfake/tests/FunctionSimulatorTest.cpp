/*
 * Checks that FunctionSimulator delivers in job order and stops on cancel, and that DeckValues
 * reads a deck's parts back without its run lines.
 */
#include "server/simfake/FunctionSimulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/simfake/DeckValues.h"

namespace corvant::server {
namespace {

SimJob JobWithDeck(std::string deck) {
  SimJob job;
  job.deck = std::move(deck);
  return job;
}

// A run whose single value is the job's index, computed slower for the early
// jobs so that they finish last.
SimOutcome SlowEarlyRun(const SimJob& job) {
  // The deck holds only the job's index. Job 0 sleeps 16 ms and job 7 sleeps 2 ms, so with several
  // threads the later jobs finish first.
  const int index = std::stoi(job.deck);
  std::this_thread::sleep_for(std::chrono::milliseconds(2 * (8 - index)));
  SimOutcome outcome;
  outcome.waveforms.vectors.push_back({"v(out)", {double(index)}, {}});
  return outcome;
}

TEST(FunctionSimulator, DeliversInJobOrderWhateverOrderTheRunsFinishIn) {
  FunctionSimulator simulator(SlowEarlyRun, 4);
  std::vector<SimJob> jobs;
  for (int i = 0; i < 8; ++i) jobs.push_back(JobWithDeck(std::to_string(i)));
  std::vector<double> seen;
  std::size_t delivered = simulator.Run(jobs, [&](std::size_t index, SimOutcome&& outcome) {
    // Each index must equal the number of outcomes already delivered, so delivery is strictly in
    // order.
    EXPECT_EQ(index, seen.size());
    seen.push_back(outcome.waveforms.vectors[0].real[0]);
  }, nullptr);
  EXPECT_EQ(delivered, 8u);
  EXPECT_EQ(seen, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(simulator.RunCount(), 8u);
}

TEST(FunctionSimulator, ACancelEndsTheBatchAfterAPrefix) {
  std::atomic<bool> cancel{false};
  FunctionSimulator simulator(SlowEarlyRun, 2);
  std::vector<SimJob> jobs;
  for (int i = 0; i < 8; ++i) jobs.push_back(JobWithDeck(std::to_string(i)));
  std::size_t delivered = simulator.Run(jobs, [&](std::size_t index, SimOutcome&&) {
    // Cancel is set during index 2's callback, and Run checks the flag before delivering index 3,
    // so jobs 0, 1 and 2 are delivered.
    if (index == 2) cancel = true;
  }, &cancel);
  EXPECT_EQ(delivered, 3u);
}

TEST(DeckValues, ReadsThePartsAndParametersOfADeckWithoutItsRunLines) {
  SimJob job = JobWithDeck(
      "divider\n.param rtop=2k\nV1 in 0 10\nR1 in out {rtop}\nR2 out 0 3k\n.save v(out)\n"
      ".options reltol=1e-4\n.tran 1u 1m\n.end\n");
  Design design;
  std::string error;
  ASSERT_TRUE(ReadDeckDesign(job, design, error)) << error;
  // R1's value comes through the parameter rtop = 2k. The .save, .options, .tran and .end lines
  // are dropped before reading, and the lower-case "r2" is expected to find R2.
  EXPECT_DOUBLE_EQ(design.NominalValue("R1").value_or(0), 2000.0);
  EXPECT_DOUBLE_EQ(design.NominalValue("r2").value_or(0), 3000.0);
}

}  // namespace
}  // namespace corvant::server
