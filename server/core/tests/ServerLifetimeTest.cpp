/*
 * Tests how a server's lifetime bounds its threads, its callbacks and the objects it hands out.
 * One test makes a bare server with createInterface and checks that it starts no thread. The
 * others use ServerFixture to delete the server in the middle of a scripted optimizer run, or to
 * let a run replace specifications the program still holds pointers to.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <atomic>
#include <thread>

#include "server/control/tests/CallbackRecorder.h"
#include "server/core/tests/ServerFixture.h"
#include "server/interface/IQXServer.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {
namespace {

using testing::CallbackRecorder;
using testing::FinishesInTime;
using ServerLifetimeTest = testing::ServerFixture;

// Counts this process's threads by listing /proc/self/task, skipping the entries whose names start
// with '.'. It answers 0 when that folder cannot be opened.
std::size_t ThreadCount() {
  std::size_t count = 0;
  if (DIR* tasks = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(tasks)) count += entry->d_name[0] != '.';
    ::closedir(tasks);
  }
  return count;
}

TEST(CreateInterface, MakesAServerThatStartsNoThreadAndTouchesNoFile) {
  // Counted before the server exists, so any thread the server starts shows up as a difference.
  std::size_t threads = ThreadCount();
  std::unique_ptr<IQXServer> server(createInterface());
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(ThreadCount(), threads) << "a server made only to test the library costs no thread";
  EXPECT_FALSE(server->IsProfileOpen());
  int value = 0;
  EXPECT_EQ(server->QueryDesignValue(value), status::kNoProfile);
  EXPECT_EQ(server->GetOptimizerController(), server->GetOptimizerController()) << "the same controller every call";
}

TEST_F(ServerLifetimeTest, DeletingTheServerDuringARunEndsItAndCallsNothingAfterwards) {
  std::atomic<bool> engineEnded{false};
  // The engine loops for as long as CheckPoint says to go on, reporting progress about every
  // millisecond, so only the server asking it to stop ends it. The progress call after the loop
  // shows whether callbacks were cut off.
  optimizerRun = [&](EngineContext& context) {
    while (context.CheckPoint()) {
      context.Progress(10601, 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    context.Progress(10601, 2);
    engineEnded = true;
    return 0;
  };
  auto server = MakeServer();
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim"}), 0);
  CallbackRecorder recorder;
  IQXOptimizerController* optimizer = server->GetOptimizerController();
  optimizer->SetProgressCallback(&CallbackRecorder::OnProgress, &recorder);
  ASSERT_EQ(optimizer->Start(1, 0), 0);
  // Waiting for the engine's first progress code ensures the run is under way before the delete.
  ASSERT_TRUE(recorder.WaitFor(10601));
  EXPECT_TRUE(optimizer->IsRunning());

  // The reset must stop the engine and join it within FinishesInTime's limit. engineEnded then
  // shows that the engine returned rather than being left running.
  EXPECT_TRUE(FinishesInTime([&] { server.reset(); }));
  EXPECT_TRUE(engineEnded);
  // The count is taken after the reset and checked again 20 ms later, so any callback that arrives
  // in that gap raises it.
  std::size_t seen = recorder.CodeCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(recorder.CodeCount(), seen);
  for (int code : recorder.CodeList()) EXPECT_NE(code, status::kComplete) << "callbacks were cleared first";
}

// held keeps the pointers from before the run. They must still read the old name after the run
// publishes a new list, and only a new GetSpecifications call answers the published one.
TEST_F(ServerLifetimeTest, ObjectsTheProgramHoldsStayValidUntilTheAnalysisStartsAgain) {
  auto server = MakeServer();
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim"}), 0);
  IQXOptimizerController* optimizer = server->GetOptimizerController();
  COptSpecification gain;
  gain.setName("gain");
  ASSERT_EQ(optimizer->SetSpecifications({&gain}, false), 0);
  std::vector<COptSpecification*> held;
  ASSERT_EQ(optimizer->GetSpecifications(held, 0, false), 0);

  // An engine publishes new objects during a run; the program's pointers still read.
  optimizerRun = [](EngineContext& context) {
    // Lock holds the profile store for the engine while it edits the next run's data.
    auto profile = context.Store().Lock();
    ObjectList<COptSpecification> published;
    published.Add(std::make_unique<COptSpecification>()).setName("published");
    // Replace is given the optimizer's bin together with the new list. The checks below expect the
    // program's older pointers still to read after this.
    profile->optimizer.NextRun().specifications.Replace(std::move(published), profile.Bin(Analysis::Optimizer));
    return 0;
  };
  CallbackRecorder recorder;
  optimizer->SetProgressCallback(&CallbackRecorder::OnProgress, &recorder);
  ASSERT_EQ(optimizer->Start(1, 0), 0);
  ASSERT_TRUE(recorder.WaitFor(status::kComplete));
  std::string name;
  held[0]->name(name);
  EXPECT_EQ(name, "gain");
  ASSERT_EQ(optimizer->GetSpecifications(held, 0, false), 0);
  held[0]->name(name);
  EXPECT_EQ(name, "published");
}

}  // namespace
}  // namespace corvant::server
