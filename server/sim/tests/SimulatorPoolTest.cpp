/*
 * Runs the simulator pool against real worker processes and checks what a batch delivers. Outcomes
 * must arrive in job order whatever order the runs finish in, a failure must stay confined to its
 * own run, and time limits, cancelling, shutdown and workers that never start are each exercised.
 * Test hooks let a comment line in a deck make its worker sleep, hang, crash, stop, exit or write
 * garbage. Each deck's final voltage tells which resistor it ran with, so a result delivered to
 * the wrong run shows. After each test, every worker the pool ever had must have been reaped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <set>
#include <thread>

#include "platform/testing/Sandbox.h"
#include "server/sim/Protocol.h"
#include "server/sim/SimulatorPool.h"
#include "server/sim/WorkerLauncher.h"

namespace corvant::server {
namespace {

using namespace std::chrono_literals;

// A deck whose v(out) ends at 1 - exp(-1 ms / (R * 1 uF)), so each run's
// result tells which resistor it had; `hook` adds a test line.
SimJob RcJob(double ohms, const std::string& hook = {}) {
  // The source steps from 0 to 1 V after 1 ns and holds for 1 s, far past the 1 ms run, so out
  // charges as a plain RC step. The hook line starts with '*', a SPICE comment, so it leaves the
  // circuit unchanged.
  SimJob job;
  job.deck = "rc\n" + (hook.empty() ? "" : "*corvant-test " + hook + "\n") +
             "V1 in 0 pulse(0 1 0 1n 1n 1 2)\nR1 in out " + std::to_string(ohms) +
             "\nC1 out 0 1u\n.tran 10u 1m\n.end\n";
  job.vectors = {"v(out)"};
  job.scaleName = "time";
  return job;
}

double FinalOut(const SimOutcome& outcome) {
  const WaveformVector* out = outcome.waveforms.Find("v(out)");
  // Returning NaN when v(out) is missing or empty makes any EXPECT_NEAR against the result fail.
  return out && !out->real.empty() ? out->real.back() : NAN;
}

// With 1 uF, R = 1000 gives a 1 ms time constant and 1 - e^-1 ≈ 0.632, while R = 2000 gives 1 -
// e^-0.5 ≈ 0.393. Neighbouring resistors therefore differ by far more than the 2e-3 tolerance.
double ExpectedFinal(double ohms) { return 1 - std::exp(-1e-3 / (ohms * 1e-6)); }

// Waits for a result that must come; a test that would hang ends the
// process instead.
template <typename T>
T Await(std::future<T>& future) {
  if (future.wait_for(60s) != std::future_status::ready) {
    std::fputs("a batch did not return within a minute\n", stderr);
    std::abort();
  }
  return future.get();
}

// Signal 0 only checks the pid, and ESRCH means no such process exists. A zombie still answers, so
// this is true only once the child has been reaped.
bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

class SimulatorPoolTest : public ::testing::Test {
 protected:
  SimulatorPoolOptions Options(unsigned workers) {
    SimulatorPoolOptions options;
    options.workers = workers;
    // testHooks makes the "*corvant-test" deck lines act on the worker; the failure, hang and
    // sleep tests depend on it.
    options.testHooks = true;
    return options;
  }
  // Every worker the pool had must be gone, not even a zombie, once it is.
  void ExpectAllGone(SimulatorPool& pool) {
    // Ids are collected before Shutdown because afterwards the pool lists none. seen_ also keeps
    // workers recorded earlier in the test that have since been replaced.
    for (pid_t pid : pool.WorkerProcessIds()) seen_.insert(pid);
    pool.Shutdown();
    EXPECT_TRUE(pool.WorkerProcessIds().empty());
    for (pid_t pid : seen_) EXPECT_TRUE(ProcessGone(pid)) << pid;
  }
  std::set<pid_t> seen_;
};

TEST_F(SimulatorPoolTest, DeliversInJobOrderWhenRunsFinishOutOfOrder) {
  SimulatorPool pool(Options(3));
  std::vector<SimJob> jobs;
  // Job i runs with 500 * (i + 1) ohms. Job 0 sleeps 400 ms while the other seven finish on three
  // workers, so it completes last yet must be delivered first.
  for (int i = 0; i < 8; ++i) jobs.push_back(RcJob(500.0 * (i + 1), i == 0 ? "sleep 400" : ""));
  std::vector<std::size_t> order;
  std::size_t delivered = pool.Run(
      jobs,
      [&](std::size_t job, SimOutcome&& outcome) {
        order.push_back(job);
        ASSERT_TRUE(outcome.Ok()) << outcome.error;
        // Each outcome's voltage is checked against its own job's resistance, so a result handed
        // to the wrong job fails here.
        EXPECT_NEAR(FinalOut(outcome), ExpectedFinal(500.0 * (job + 1)), 2e-3) << "run " << job << " got another's result";
        EXPECT_EQ(outcome.waveforms.scale.name, "time");
      },
      nullptr);
  EXPECT_EQ(delivered, jobs.size());
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  ExpectAllGone(pool);
}

TEST_F(SimulatorPoolTest, AFailingWorkerFailsOnlyItsOwnRunAndIsReplaced) {
  struct Case {
    const char* hook;
    SimStatus status;
    const char* says;
  } cases[] = {
      {"crash", SimStatus::WorkerCrashed, "ended by signal 6"},
      {"selfkill", SimStatus::WorkerCrashed, "ended by signal 9"},
      // Stopped, it would never answer: it is ended, and the run says why.
      {"stop", SimStatus::WorkerStopped,
       "the simulator worker was stopped by signal 19 (Stopped (signal)) and answered no more, so it was ended"},
      {"exit", SimStatus::WorkerExited, "exited with status 3"},
      {"garbage", SimStatus::ProtocolError, "does not start as a frame"},
  };
  // With a single worker, the rest of the batch can only run if the failed worker is replaced.
  SimulatorPool pool(Options(1));
  for (const Case& c : cases) {
    // Where the failing run stands first, the runs behind it were already
    // queued on its worker: they never ran there and run on the next one.
    for (std::size_t failing : {1, 0}) {
      std::vector<SimJob> jobs = {RcJob(1000), RcJob(2000), RcJob(3000), RcJob(4000)};
      // The failing job keeps 1000 ohms; every other job i keeps (i + 1) * 1000 ohms, which the
      // checks below compare against.
      jobs[failing] = RcJob(1000, c.hook);
      std::vector<SimOutcome> outcomes = RunAll(pool, jobs);
      // Ids are gathered after every batch because each replacement worker has a new pid, and the
      // replaced ones must also be gone at the end.
      for (pid_t pid : pool.WorkerProcessIds()) seen_.insert(pid);
      ASSERT_EQ(outcomes.size(), jobs.size()) << c.hook;
      for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (i == failing) {
          EXPECT_EQ(outcomes[i].status, c.status) << c.hook << ": " << SimStatusName(outcomes[i].status);
          EXPECT_NE(outcomes[i].error.find(c.says), std::string::npos) << outcomes[i].error;
          EXPECT_TRUE(outcomes[i].waveforms.vectors.empty());
        } else {
          ASSERT_TRUE(outcomes[i].Ok()) << c.hook << " at " << failing << ", run " << i << ": " << outcomes[i].error;
          EXPECT_NEAR(FinalOut(outcomes[i]), ExpectedFinal(1000.0 * (i + 1)), 2e-3);
        }
      }
    }
  }
  ExpectAllGone(pool);
}

TEST_F(SimulatorPoolTest, ARunPastItsTimeLimitIsEndedAndReported) {
  SimulatorPool pool(Options(2));
  // The middle run must succeed between two hanging runs, so a timeout ends only its own run.
  // Limits are reported in seconds: 300 ms as "0.3 s" and 250 ms as "0.25 s".
  std::vector<SimJob> jobs = {RcJob(1000, "hang"), RcJob(1000), RcJob(1000, "hang")};
  jobs[0].timeLimit = 300ms;
  jobs[2].timeLimit = 250ms;
  std::vector<SimOutcome> outcomes = RunAll(pool, jobs);
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(outcomes[0].status, SimStatus::TimedOut);
  EXPECT_EQ(outcomes[0].error, "the simulation did not finish within 0.3 s");
  EXPECT_TRUE(outcomes[1].Ok()) << outcomes[1].error;
  EXPECT_EQ(outcomes[2].error, "the simulation did not finish within 0.25 s");
  ExpectAllGone(pool);
}

TEST_F(SimulatorPoolTest, AQueuedRunsTimeStartsWhenItsWorkerTakesItUp) {
  // One worker: the second run waits queued behind the first, which takes
  // 400 ms, longer than the second's whole limit.
  SimulatorPool pool(Options(1));
  // All four runs must succeed, even though run 1's 300 ms limit is shorter than the 400 ms it
  // waits behind run 0.
  std::vector<SimJob> jobs = {RcJob(1000, "sleep 400"), RcJob(2000), RcJob(3000), RcJob(4000)};
  jobs[1].timeLimit = 300ms;
  std::vector<SimOutcome> outcomes = RunAll(pool, jobs);
  ASSERT_EQ(outcomes.size(), jobs.size());
  for (const SimOutcome& outcome : outcomes) EXPECT_TRUE(outcome.Ok()) << outcome.error;
  ExpectAllGone(pool);
}

TEST_F(SimulatorPoolTest, AWorkerKilledFromOutsideFailsItsRun) {
  SimulatorPool pool(Options(1));
  // The first run's outcome tells that the worker is up and on the second.
  std::vector<SimJob> jobs = {RcJob(1000), RcJob(1000, "hang"), RcJob(1000)};
  std::promise<void> firstDone;
  std::vector<SimOutcome> outcomes;
  // The batch runs on its own thread so that the test can kill the worker while the batch waits on
  // the hanging second run.
  auto batch = std::async(std::launch::async, [&] {
    return pool.Run(
        jobs,
        [&](std::size_t job, SimOutcome&& outcome) {
          // Outcomes arrive in job order, so job 0's delivery means the worker has moved on. The
          // promise is set only once, because job 0 is delivered only once.
          if (job == 0) firstDone.set_value();
          outcomes.push_back(std::move(outcome));
        },
        nullptr);
  });
  auto first = firstDone.get_future();
  ASSERT_EQ(first.wait_for(60s), std::future_status::ready);
  std::vector<pid_t> pids = pool.WorkerProcessIds();
  ASSERT_EQ(pids.size(), 1u);
  seen_.insert(pids.front());
  ::kill(pids.front(), SIGKILL);
  ASSERT_EQ(Await(batch), 3u);
  EXPECT_TRUE(outcomes[0].Ok()) << outcomes[0].error;
  EXPECT_EQ(outcomes[1].status, SimStatus::WorkerCrashed);
  EXPECT_NE(outcomes[1].error.find("signal 9"), std::string::npos) << outcomes[1].error;
  EXPECT_TRUE(outcomes[2].Ok()) << outcomes[2].error;
  ExpectAllGone(pool);
}

// Workers that never come up cost no run each: after a few failed starts
// every run fails at once with the reason.
TEST_F(SimulatorPoolTest, AWorkerThatDoesNotComeUpFailsTheBatchWithTheReason) {
  corvant::testing::TempDir folder;
  struct Case {
    std::string program;  // empty: a missing program
    const char* says;
  } cases[] = {
      {"", "/nonexistent/corvant_simworker is not installed"},
      {"exit 3", "failed to start 3 times in a row; the last time: the simulator worker exited with status 3"},
      {"exec sleep 600", "started but did not answer within 0.3 s"},
  };
  for (const Case& c : cases) {
    SimulatorPoolOptions options = Options(2);
    options.startLimit = 300ms;
    options.workerProgram = "/nonexistent/corvant_simworker";
    if (!c.program.empty()) {
      // A script must be executable to be launched; owner_all gives the owner read, write and
      // execute.
      std::filesystem::path script = folder.WriteFile("worker.sh", "#!/bin/sh\n" + c.program + "\n");
      std::filesystem::permissions(script, std::filesystem::perms::owner_all);
      options.workerProgram = script.string();
    }
    SimulatorPool pool(options);
    // All twenty runs must fail as WorkerUnavailable carrying the case's reason, not with any
    // other status.
    std::vector<SimJob> jobs(20, RcJob(1000));
    // The batch runs on another thread so that Await can abort the test if starting never gives
    // up.
    auto batch = std::async(std::launch::async, [&] { return RunAll(pool, jobs); });
    std::vector<SimOutcome> outcomes = Await(batch);
    ASSERT_EQ(outcomes.size(), jobs.size()) << c.says;
    for (const SimOutcome& outcome : outcomes) {
      EXPECT_EQ(outcome.status, SimStatus::WorkerUnavailable) << c.says;
      EXPECT_NE(outcome.error.find(c.says), std::string::npos) << outcome.error;
    }
    ExpectAllGone(pool);
  }
}

TEST_F(SimulatorPoolTest, CancellingStopsTheBatchAndEndsItsRuns) {
  SimulatorPool pool(Options(2));
  // Jobs 1 and 2 hang, so on two workers the batch cannot finish by itself. The callback sets
  // cancel on the first delivery, which must stop the batch after job 0.
  std::vector<SimJob> jobs = {RcJob(1000), RcJob(1000, "hang"), RcJob(1000, "hang"), RcJob(1000)};
  std::atomic<bool> cancel{false};
  std::vector<std::size_t> delivered;
  auto batch = std::async(std::launch::async, [&] {
    return pool.Run(
        jobs,
        [&](std::size_t job, SimOutcome&&) {
          delivered.push_back(job);
          cancel = true;
        },
        &cancel);
  });
  EXPECT_EQ(Await(batch), 1u);
  EXPECT_EQ(delivered, std::vector<std::size_t>{0});
  // The hanging runs' workers were ended; the pool still runs new batches.
  std::vector<SimJob> again = {RcJob(3000)};
  // A new batch after cancelling must still compute correctly: 3000 ohms gives 1 - e^(-1/3) ≈
  // 0.283.
  std::vector<SimOutcome> outcomes = RunAll(pool, again);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_NEAR(FinalOut(outcomes[0]), ExpectedFinal(3000), 2e-3);
  ExpectAllGone(pool);
}

TEST_F(SimulatorPoolTest, ShuttingDownDuringABatchEndsItAndEveryWorker) {
  SimulatorPool pool(Options(2));
  std::vector<SimJob> jobs(4, RcJob(1000, "hang"));
  auto batch = std::async(std::launch::async, [&] { return RunAll(pool, jobs).size(); });
  // Polls for up to about 3 s, 1 ms at a time, until the pool lists two worker processes.
  for (int i = 0; i < 3000 && pool.WorkerProcessIds().size() < 2; ++i) std::this_thread::sleep_for(1ms);
  for (pid_t pid : pool.WorkerProcessIds()) seen_.insert(pid);
  ASSERT_EQ(seen_.size(), 2u);
  // Shutdown runs on its own thread and is awaited, so a shutdown blocked on the hanging runs
  // aborts the test instead of hanging it.
  auto shutdown = std::async(std::launch::async, [&] {
    pool.Shutdown();
    return true;
  });
  EXPECT_TRUE(Await(shutdown));
  // No run of the batch finished, so Run reports none delivered.
  EXPECT_EQ(Await(batch), 0u);
  ExpectAllGone(pool);
  EXPECT_TRUE(RunAll(pool, jobs).empty()) << "a pool that is shut down runs nothing";
}

TEST_F(SimulatorPoolTest, ConcurrentBatchesShareThePool) {
  SimulatorPool pool(Options(2));
  // Two batches with different resistors run at once from two threads; each outcome's final
  // voltage shows it went back to the batch that sent it.
  std::vector<SimJob> first(6, RcJob(1000)), second(6, RcJob(4000));
  auto a = std::async(std::launch::async, [&] { return RunAll(pool, first); });
  auto b = std::async(std::launch::async, [&] { return RunAll(pool, second); });
  for (const SimOutcome& outcome : Await(a)) EXPECT_NEAR(FinalOut(outcome), ExpectedFinal(1000), 2e-3);
  for (const SimOutcome& outcome : Await(b)) EXPECT_NEAR(FinalOut(outcome), ExpectedFinal(4000), 2e-3);
  ExpectAllGone(pool);
}

TEST_F(SimulatorPoolTest, ABatchStartedInsideACallbackFailsInsteadOfWaiting) {
  SimulatorPool pool(Options(1));
  std::vector<SimJob> jobs = {RcJob(1000)};
  std::vector<SimOutcome> inner;
  // The inner RunAll is called from inside the outer batch's callback. It must fail at once as
  // WorkerUnavailable rather than wait for the pool's only worker.
  pool.Run(jobs, [&](std::size_t, SimOutcome&&) { inner = RunAll(pool, jobs); }, nullptr);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0].status, SimStatus::WorkerUnavailable);
  EXPECT_NE(inner[0].error.find("inside the callback"), std::string::npos) << inner[0].error;
  EXPECT_TRUE(RunAll(pool, jobs)[0].Ok()) << "the pool goes on as before";
  ExpectAllGone(pool);
}

TEST(WorkerLauncher, AWorkerEndsWithTheThreadThatStartedIt) {
  // The launcher is held by unique_ptr so that reset can destroy it while the worker handle lives
  // on.
  auto launcher = std::make_unique<WorkerLauncher>();
  std::string error;
  auto worker = launcher->Launch(DefaultWorkerProgram(), false, {}, error);
  ASSERT_TRUE(worker) << error;
  // Its Hello shows that it has asked to die with its parent thread.
  Frame frame;
  bool greeted = false;
  // Polls for up to about 5 s. Each pass reads from the worker and asks its FrameReader for a
  // whole frame.
  for (int i = 0; i < 5000 && !greeted; ++i) {
    ASSERT_TRUE(worker->Receive());
    greeted = worker->Frames().Next(frame, error) == FrameReader::State::Ready;
    if (!greeted) std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(greeted);
  EXPECT_EQ(frame.type, FrameType::Hello);
  // Destroying the launcher ends the thread that started the worker. The worker must then die by
  // SIGKILL, which Reap reports as a crash by signal 9.
  launcher.reset();
  WorkerEnd end = worker->Reap(10s);
  EXPECT_EQ(end.status, SimStatus::WorkerCrashed);
  EXPECT_NE(end.text.find("signal 9"), std::string::npos) << end.text;
}

}  // namespace
}  // namespace corvant::server
