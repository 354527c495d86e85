/*
 * Drives RunControl through start, stop, pause, resume, pausing by ending, refusal and deletion,
 * recording every progress code and text with a CallbackRecorder. Jobs are lambdas that run on the
 * controller's own thread. Tests hold them at Gates so the main thread can Pause, Stop or Resume
 * at an exact moment and then WaitFor a code. Expected code lists fix the order of the run's own
 * codes around the job's, and the recorder notes whether IsRunning was true at each callback. A
 * final table test checks FillPlaceholders, which fills %s in order and never treats argument text
 * as a format.
 */
#include "server/control/RunControl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

#include "server/control/MessageText.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {
namespace {

using testing::CallbackRecorder;
using testing::FinishesInTime;
using testing::Gate;

// Each test gets a RunControl named "Monte Carlo", a name that appears in the start banner and in
// failure texts, with both callbacks sent to one recorder.
class RunControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recorder asks the run for IsRunning at each callback, so every recorded code notes the
    // state the program would have seen at that moment.
    recorder.isRunning = [this] { return run->IsRunning(); };
    run->SetProgressCallback(&CallbackRecorder::OnProgress, &recorder);
    run->SetTextCallback(&CallbackRecorder::OnText, &recorder);
  }

  CallbackRecorder recorder;
  // Held by pointer so a test can destroy it in the middle of a run. Declared after recorder, so
  // it is destroyed first and cannot call into a destroyed recorder.
  std::unique_ptr<RunControl> run = std::make_unique<RunControl>("Monte Carlo");
};

TEST_F(RunControlTest, ARunReportsItsCodesInOrderWithTheCompletionLastAndNoLongerRunning) {
  std::atomic<bool> runningInJob{false};
  ASSERT_EQ(run->Start([&] {
    runningInJob = run->IsRunning();
    run->Progress(10609, 1);
    run->Progress(10609, 2);
    return 0;
  }),
            0);
  // Start returns at once while the job runs elsewhere, so the test waits for completion before
  // reading.
  ASSERT_TRUE(recorder.WaitFor(status::kComplete));
  // The run's own opening and closing codes wrap the job's two.
  EXPECT_EQ(recorder.CodeList(), (std::vector<int>{10103, 10609, 10609, 10119}));
  EXPECT_TRUE(runningInJob);
  // The recorder's vectors are written from the controller's thread, so they are read under its
  // mutex.
  std::lock_guard lock(recorder.mutex);
  EXPECT_TRUE(recorder.codes[1].running);
  EXPECT_FALSE(recorder.codes.back().running) << "IsRunning is false before 10119 arrives";
  EXPECT_NE(recorder.codes.back().thread, std::this_thread::get_id()) << "codes come from the controller's thread";
  EXPECT_EQ(recorder.texts.front(), "1 -------------------- Starting Monte Carlo --------------------");
  EXPECT_EQ(recorder.texts.back(), "1 Analysis complete");
}

TEST_F(RunControlTest, AStoppedRunEndsWithStoppedThenComplete) {
  Gate never;
  ASSERT_EQ(run->Start([&] {
    // The gate is never opened, so only CheckPoint turning false after the Stop ends the wait.
    never.Await([&] { return !run->CheckPoint(); });
    // What a stopped engine may return does not make its stop a failure.
    return status::kSimulationFailed;
  }),
            0);
  ASSERT_TRUE(recorder.WaitFor(status::kStarting));
  EXPECT_EQ(run->Stop(), 0);
  ASSERT_TRUE(recorder.WaitFor(status::kComplete));
  // Stop adds exactly one code between the opening and closing codes.
  EXPECT_EQ(recorder.CodeList(), (std::vector<int>{10103, 10104, 10119}));
  EXPECT_FALSE(run->IsRunning());
  std::lock_guard lock(recorder.mutex);
  EXPECT_EQ(recorder.texts.back(), "1 Analysis stopped by the user");
}

// A Stop that meets the very end of a run: the run has one ending, the one
// its job took. The stop comes from another thread at the moment each case
// names, as a user's Stop would.
TEST_F(RunControlTest, AStopAtTheVeryEndGivesTheRunOneEnding) {
  struct Case {
    const char* when;
    bool stopBeforeClaim;
    std::vector<int> codes;
    std::vector<std::string> lastLines;
  };
  const Case cases[] = {
      {"after the job claimed its completion", false, {10103, 10119},
       {"1 The work is done.", "1 Analysis complete"}},
      {"before the job claimed its completion", true, {10103, 10104, 10119},
       {"1 -------------------- Starting Monte Carlo --------------------", "1 Analysis stopped by the user"}},
  };
  // Each case sends the callbacks to a fresh recorder but reuses the same run, which has fully
  // ended before the next Start.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    CallbackRecorder fresh;
    run->SetProgressCallback(&CallbackRecorder::OnProgress, &fresh);
    run->SetTextCallback(&CallbackRecorder::OnText, &fresh);
    // The Stop is made on a new thread and joined, so it has returned before the job goes on.
    auto stopFromElsewhere = [&] { std::thread([&] { run->Stop(); }).join(); };
    ASSERT_EQ(run->Start([&] {
      if (c.stopBeforeClaim) stopFromElsewhere();
      // ClaimCompletion fails once a Stop came first, and the job then returns quietly. After a
      // successful claim, a later Stop adds no stop code and no stopped text.
      if (!run->ClaimCompletion()) return 0;
      run->Text(status::kInformation, "The work is done.");
      stopFromElsewhere();
      return 0;
    }),
              0);
    ASSERT_TRUE(fresh.WaitFor(status::kComplete));
    EXPECT_EQ(fresh.CodeList(), c.codes);
    std::lock_guard lock(fresh.mutex);
    ASSERT_GE(fresh.texts.size(), 2u);
    // Only the last two texts are compared, because the banner and the job's own line come before
    // them.
    EXPECT_EQ(std::vector<std::string>(fresh.texts.end() - 2, fresh.texts.end()), c.lastLines);
  }
}

TEST_F(RunControlTest, TheLastLineOfAFailedRunSaysWhy) {
  struct Case {
    const char* what;
    std::function<int(RunControl&)> job;
    const char* lastLine;
  };
  const Case cases[] = {
      {"the engine's last error",
       [](RunControl& control) {
         // The failure line quotes the text sent with level 4, the last error one, and skips the
         // warning and information lines around it.
         control.Text(status::kError, "A first error");
         control.Text(status::kWarning, "a warning after it");
         control.Text(4, "Can not find discrete value of any parameter");
         control.Text(status::kInformation, "a line after it");
         return status::kGeneralError;
       },
       "3 Analysis failed: Can not find discrete value of any parameter"},
      {"no error said", [](RunControl&) { return status::kGeneralError; }, "3 Analysis failed (status 10333)"},
      {"an error said, yet the run succeeded",
       [](RunControl& control) {
         // An error text does not turn a job that returned 0 into a failure.
         control.Text(status::kError, "one measurement failed");
         return 0;
       },
       "1 Analysis complete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallbackRecorder fresh;
    run->SetProgressCallback(&CallbackRecorder::OnProgress, &fresh);
    run->SetTextCallback(&CallbackRecorder::OnText, &fresh);
    ASSERT_EQ(run->Start([&] { return c.job(*run); }), 0);
    ASSERT_TRUE(fresh.WaitFor(status::kComplete));
    std::lock_guard lock(fresh.mutex);
    EXPECT_EQ(fresh.texts.back(), c.lastLine);
  }
}

TEST_F(RunControlTest, APausedRunWaitsAtItsNextCheckPointUntilResumed) {
  Gate proceed;
  Gate finish;
  std::atomic<int> passed{0};
  ASSERT_EQ(run->Start([&] {
    // Held until the test has asked for the pause, so the pause is already pending when the job
    // reaches its check point.
    proceed.Await([] { return false; });
    // CheckPoint blocks while paused and returns true after Resume, so passed counts only once the
    // run has been resumed.
    if (run->CheckPoint()) ++passed;
    run->Progress(10609, 1);
    finish.Await([] { return false; });
    return 0;
  }),
            0);
  ASSERT_TRUE(recorder.WaitFor(status::kStarting));
  EXPECT_EQ(run->Pause(), 0);
  proceed.Open();
  ASSERT_TRUE(recorder.WaitFor(status::kPaused));
  EXPECT_EQ(passed, 0) << "the job waits while paused";
  {
    std::lock_guard lock(recorder.mutex);
    EXPECT_FALSE(recorder.codes.back().running) << "a run that waits paused is not running when it says so";
  }
  EXPECT_FALSE(run->IsRunning()) << "so that the program offers to resume it";
  EXPECT_EQ(run->Start([] { return 0; }), status::kAlreadyRunning) << "its thread is still taken";
  EXPECT_EQ(run->Resume(), 0);
  EXPECT_TRUE(run->IsRunning()) << "running again as soon as the resume returns";
  finish.Open();
  ASSERT_TRUE(recorder.WaitFor(status::kComplete));
  EXPECT_EQ(passed, 1);
  // The pause and the resume each add one code between the opening code and the job's own.
  EXPECT_EQ(recorder.CodeList(), (std::vector<int>{10103, 10106, 10105, 10609, 10119}));
  // Once the run has ended, Pause and Resume are refused with the stopped status.
  EXPECT_EQ(run->Pause(), status::kStopped) << "nothing runs to pause";
  EXPECT_EQ(run->Resume(), status::kStopped);
}

// Resume then Pause at once, before the parked job has woken: the resume is
// not lost (the job would wait on while counted as running, with no way to
// resume it), the run goes on and parks again at its next check point.
TEST_F(RunControlTest, APauseRightAfterAResumeParksTheRunAtItsNextCheckPoint) {
  Gate proceed, next;
  ASSERT_EQ(run->Start([&] {
    proceed.Await([] { return false; });
    // The first check point parks the job, because the pause was requested earlier.
    const bool first = run->CheckPoint();
    // Held between its check points, the run cannot end before the second pause.
    next.Await([] { return false; });
    // Returns 0 only if both check points let the run go on. A lost resume would leave the job
    // waiting at the first one.
    return first && run->CheckPoint() ? 0 : 1;
  }),
            0);
  ASSERT_TRUE(recorder.WaitFor(status::kStarting));
  run->Pause();
  proceed.Open();
  ASSERT_TRUE(recorder.WaitFor(status::kPaused));
  EXPECT_EQ(run->Resume(), 0);
  // Pause is asked for straight after Resume, before the parked job has woken.
  EXPECT_EQ(run->Pause(), 0);
  next.Open();
  // Waits for the second paused code, not the first.
  ASSERT_TRUE(recorder.WaitFor(status::kPaused, 2));
  EXPECT_FALSE(run->IsRunning()) << "parked again, so the program offers to resume it";
  EXPECT_EQ(run->Resume(), 0);
  ASSERT_TRUE(recorder.WaitFor(status::kComplete));
  EXPECT_EQ(recorder.CodeList(), (std::vector<int>{10103, 10106, 10105, 10106, 10105, 10119}));
}

TEST_F(RunControlTest, StopEndsAPausedRun) {
  Gate proceed;
  ASSERT_EQ(run->Start([&] {
    proceed.Await([] { return false; });
    // The job parks here, and the Stop below makes this check point return false.
    return run->CheckPoint() ? 0 : 1;
  }),
            0);
  run->Pause();
  proceed.Open();
  ASSERT_TRUE(recorder.WaitFor(status::kPaused));
  EXPECT_FALSE(run->IsRunning());
  run->Stop();
  ASSERT_TRUE(recorder.WaitFor(status::kComplete));
  // Stopping a paused run adds the stop code after the pause code, with no resume code between
  // them.
  EXPECT_EQ(recorder.CodeList(), (std::vector<int>{10103, 10106, 10104, 10119}));
}

// A run that pauses by ending (the optimizer's pause): what it reports, and
// whether the place its job keeps reaches the next run, which then says that
// it resumes, by what the program does while it ends and after.
TEST_F(RunControlTest, ARunEndedForAPauseLeavesItsPlaceToTheNextRunUnlessAStopCame) {
  struct Case {
    const char* what;
    bool stopWhileEnding;
    bool stopAfterTheEnd;
    std::vector<int> codes;
    const char* lastLine;
    bool placeHandedOn;
  };
  const Case cases[] = {
      {"a pause alone", false, false, {10103, 10106, 10119}, "1 -------------------- Starting Monte Carlo --------------------",
       true},
      {"a stop while the run ends for its pause", true, false, {10103, 10104, 10119}, "1 Analysis stopped by the user",
       false},
      {"a stop once the paused run has ended", false, true, {10103, 10106, 10119},
       "1 -------------------- Starting Monte Carlo --------------------", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallbackRecorder fresh;
    run->SetProgressCallback(&CallbackRecorder::OnProgress, &fresh);
    run->SetTextCallback(&CallbackRecorder::OnText, &fresh);
    Gate paused, ending;
    ASSERT_EQ(run->Start([&] {
      paused.Await([&] { return false; });
      // EndForPause makes CheckPoint answer false, so the job goes on to record where it was.
      if (run->CheckPoint()) return 1;
      ending.Await([&] { return false; });
      // The place is a JSON object that the next Start can take.
      run->KeepPlace({{"left", 7}});
      return 0;
    }),
              0);
    ASSERT_TRUE(fresh.WaitFor(status::kStarting));
    // Asked for while the job is held, so its check point sees the request.
    EXPECT_EQ(run->EndForPause(), 0);
    paused.Open();
    if (c.stopWhileEnding) run->Stop();
    ending.Open();
    ASSERT_TRUE(fresh.WaitFor(status::kComplete));
    // This Stop comes only after completion, yet it still keeps the place from the next run.
    if (c.stopAfterTheEnd) run->Stop();
    EXPECT_EQ(fresh.CodeList(), c.codes);
    {
      std::lock_guard lock(fresh.mutex);
      EXPECT_EQ(fresh.texts.back(), c.lastLine) << "the program, not the run, says that it paused";
    }
    // The next run: one that goes on from the place says that it resumes.
    CallbackRecorder next;
    run->SetProgressCallback(&CallbackRecorder::OnProgress, &next);
    run->SetTextCallback(&CallbackRecorder::OnText, &next);
    Json taken;
    ASSERT_EQ(run->Start([&] {
      taken = run->TakePlace();
      return 0;
    }),
              0);
    ASSERT_TRUE(next.WaitFor(status::kComplete));
    {
      std::lock_guard lock(next.mutex);
      ASSERT_FALSE(next.texts.empty());
      EXPECT_EQ(next.texts.front(), c.placeHandedOn ? "1 Analysis resumed"
                                                    : "1 -------------------- Starting Monte Carlo --------------------");
    }
    // Only a pause with no stop hands the place on. A stop during the ending or after it discards
    // the place.
    EXPECT_EQ(taken.is_object(), c.placeHandedOn);
    if (c.placeHandedOn) {
      EXPECT_EQ(taken.value("left", 0), 7);
    }
    EXPECT_TRUE(run->TakePlace().is_null()) << "the place is handed over once";
  }
  // With nothing running, EndForPause is refused.
  EXPECT_EQ(run->EndForPause(), status::kStopped) << "nothing runs to pause";
}

TEST_F(RunControlTest, ARunEndedByAStopKeepsNoPlace) {
  ASSERT_EQ(run->Start([&] {
    while (run->CheckPoint()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A place kept after a Stop is dropped, so the next TakePlace finds nothing.
    run->KeepPlace({{"left", 7}});
    return 0;
  }),
            0);
  ASSERT_TRUE(recorder.WaitFor(status::kStarting));
  run->Stop();
  ASSERT_TRUE(recorder.WaitFor(status::kComplete));
  EXPECT_TRUE(run->TakePlace().is_null());
}

TEST_F(RunControlTest, ASecondStartWhileRunningIsRefusedAndLeavesTheRunAlone) {
  Gate release;
  ASSERT_EQ(run->Start([&] {
    // Ends when the gate opens or a stop is requested, which keeps the job alive through the
    // refused starts below.
    release.Await([&] { return run->StopRequested(); });
    return 0;
  }),
            0);
  EXPECT_EQ(run->Start([] { return 0; }), status::kAlreadyRunning);
  // RunAndWait is refused as well, rather than blocking behind the running job.
  EXPECT_EQ(run->RunAndWait([] { return 0; }), status::kAlreadyRunning);
  release.Open();
  ASSERT_TRUE(recorder.WaitFor(status::kComplete));
  EXPECT_EQ(recorder.CodeList(), (std::vector<int>{10103, 10119}));
  EXPECT_EQ(run->Start([] { return 0; }), 0) << "a finished run makes room for the next";
}

TEST_F(RunControlTest, NoCallbackArrivesOnceItWasCleared) {
  Gate cleared;
  ASSERT_EQ(run->Start([&] {
    // The job keeps reporting while the program clears the callback, and after.
    long n = 0;
    // Reports on every wait step, so progress calls race with the clearing below.
    cleared.Await([&] {
      run->Progress(10609, ++n);
      return run->StopRequested();
    });
    for (int i = 0; i < 100; ++i) run->Progress(10609, ++n);
    return 0;
  }),
            0);
  ASSERT_TRUE(recorder.WaitFor(10609));
  // Cleared from the test thread. Once this returns, no further progress may reach the recorder.
  run->SetProgressCallback(nullptr, nullptr);
  std::size_t seen = recorder.CodeCount();
  cleared.Open();
  ASSERT_TRUE(FinishesInTime([&] {
    while (run->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }));
  // The count taken right after clearing is still the count at the end, even though the job kept
  // reporting.
  EXPECT_EQ(recorder.CodeCount(), seen);
}

TEST_F(RunControlTest, ACallbackMayClearItselfFromTheControllersThread) {
  struct Clearing {
    RunControl* run;
    std::atomic<int> calls{0};
    static void OnProgress(int, long, void* context) {
      auto& self = *static_cast<Clearing*>(context);
      ++self.calls;
      // Clears the callback from inside itself on the controller's thread without deadlocking. The
      // second Progress then finds no callback.
      self.run->SetProgressCallback(nullptr, nullptr);
    }
  } clearing{run.get()};
  run->SetProgressCallback(&Clearing::OnProgress, &clearing);
  ASSERT_EQ(run->RunAndWait([&] {
    run->Progress(10609, 1);
    run->Progress(10609, 2);
    return 0;
  }),
            0);
  EXPECT_EQ(clearing.calls, 1);
}

TEST_F(RunControlTest, AWaitedJobHasNoRunCodesAndAnswersItsStatus) {
  std::thread::id jobThread;
  // RunAndWait runs the job on the controller's thread, blocks, and returns the job's own status.
  // It adds no opening or closing codes.
  EXPECT_EQ(run->RunAndWait([&] {
    jobThread = std::this_thread::get_id();
    run->Progress(10609, 5);
    return 10510;
  }),
            10510);
  EXPECT_EQ(recorder.CodeList(), (std::vector<int>{10609}));
  EXPECT_NE(jobThread, std::this_thread::get_id());
  EXPECT_FALSE(run->IsRunning());
}

TEST_F(RunControlTest, AJobThatThrowsFailsWithATextAndStillCompletes) {
  // The exception is caught, and the run reports a failure text naming the analysis and the
  // message before it still completes.
  ASSERT_EQ(run->Start([]() -> int { throw std::runtime_error("out of memory"); }), 0);
  ASSERT_TRUE(recorder.WaitFor(status::kComplete));
  std::lock_guard lock(recorder.mutex);
  EXPECT_NE(std::find(recorder.texts.begin(), recorder.texts.end(),
                      "3 The Monte Carlo analysis failed: out of memory"),
            recorder.texts.end());
}

TEST_F(RunControlTest, DeletingDuringARunStopsItAndCallsNothingAfterwards) {
  std::atomic<int> afterStop{0};
  RunControl* control = run.get();
  // Uses a raw pointer because reset() sets the unique_ptr to null before deleting, while the job
  // still calls into the run.
  recorder.isRunning = [control] { return control->IsRunning(); };
  ASSERT_EQ(run->Start([&] {
    while (control->CheckPoint()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A job that reports on its way out must not reach the program.
    control->Progress(10609, 1);
    control->Text(1, "late");
    ++afterStop;
    return 0;
  }),
            0);
  ASSERT_TRUE(recorder.WaitFor(status::kStarting));
  std::size_t seen = recorder.CodeCount();
  // Destroying the run stops it and waits for the job, so afterStop is already 1 when reset
  // returns.
  EXPECT_TRUE(FinishesInTime([&] { run.reset(); }));
  EXPECT_EQ(afterStop, 1);
  // The job's late progress and text never reached the recorder.
  EXPECT_EQ(recorder.CodeCount(), seen);
}

TEST_F(RunControlTest, ARefusalSaysWhyOnTheCallersThread) {
  // Refuse returns the code it was given and emits its text at once on the calling thread, at
  // level 4.
  EXPECT_EQ(run->Refuse(10405, "no engine"), 10405);
  std::lock_guard lock(recorder.mutex);
  ASSERT_EQ(recorder.texts.size(), 1u);
  EXPECT_EQ(recorder.texts[0], "4 no engine");
}

TEST(MessageText, PlaceholdersAreFilledInOrderAndDetailsNeverActAsAFormat) {
  struct Case {
    const char* text;
    std::vector<std::string> arguments;
    const char* filled;
  };
  // The cases cover these rules. Placeholders are filled in order. An argument containing %s, %n
  // or %d is copied literally. A missing argument leaves nothing. %% and %d stay as written. A
  // lone trailing % stays. %%s is not a placeholder.
  const Case cases[] = {
      {"Failed to find specification with simulation profile %s and measurement expression %s",
       {"tran.sim", "max(v(out))"},
       "Failed to find specification with simulation profile tran.sim and measurement expression max(v(out))"},
      {"Simulation error: %s", {"%s%n%d"}, "Simulation error: %s%n%d"},
      {"%s and %s", {"one"}, "one and "},
      {"100%% of %s, %d runs", {"x"}, "100%% of x, %d runs"},
      {"ends with %", {}, "ends with %"},
      {"%%s stays", {"unused"}, "%%s stays"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillPlaceholders(c.text, c.arguments), c.filled) << c.text;
}

}  // namespace
}  // namespace corvant::server
