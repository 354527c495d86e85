/*
 * Tests of the fake server. Each test starts with the fake installed, a server made through
 * createInterface, a CallbackRecorder on the Monte Carlo controller's progress and text callbacks,
 * and a five-step Monte Carlo script. They check that the create functions make fakes only while
 * installed, that pulls hand out the Data's own objects while pushes store copies, that scripts
 * play at once or step by step on the worker, that cleared callbacks and deleted servers get no
 * steps, that call actions run on the caller's thread, and that the data answers message,
 * optimizer, alias and simulation-data calls.
 */
#include "server/fake/FakeServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "server/control/tests/CallbackRecorder.h"
#include "server/datamodel/MonteCarloData.h"
#include "server/datamodel/OptimizerData.h"
#include "server/interface/IQXAlias.h"
#include "server/interface/IQXMdpHeader.h"
#include "server/interface/IQXServer.h"
#include "server/interface/IQXSimData.h"
#include "server/interface/QXStatus.h"

namespace corvant::server::fake {
namespace {

using testing::CallbackRecorder;

class FakeServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.Install();
    server.reset(createInterface());
    // Lets the recorder note, at each progress code, whether the controller said it was running
    // then.
    recorder.isRunning = [this] { return server->GetMonteCarloController()->IsRunning(); };
    IQXMonteCarloController* monteCarlo = server->GetMonteCarloController();
    monteCarlo->SetProgressCallback(&CallbackRecorder::OnProgress, &recorder);
    monteCarlo->SetTextCallback(&CallbackRecorder::OnText, &recorder);
    // Four progress codes and one text; the text reaches the recorder as severity then text, "1
    // run 1".
    fake.Script(FakeController::MonteCarlo, {Step::Code(10103), Step::Line(1, "run 1"), Step::Code(10609, 1),
                                             Step::Code(10120, 1), Step::Code(10119)});
  }

  FakeServer fake;
  std::unique_ptr<IQXServer> server;
  CallbackRecorder recorder;
  // Taken on the test thread when the fixture is built, so an action can tell whether it ran on
  // the calling thread.
  const std::thread::id caller = std::this_thread::get_id();
};

TEST_F(FakeServerTest, TheCreateFunctionsMakeFakesWhileInstalled) {
  EXPECT_EQ(fake.ServersMade(), 1);
  EXPECT_EQ(fake.ServersAlive(), 1);
  std::unique_ptr<IQXMdpHeader> curveFit(getCurveFitObj());
  fake.Data().curveFitLines["ref.csv"] = {"V(out)"};
  std::vector<std::string> lines;
  EXPECT_EQ(curveFit->ReadFileLines("ref.csv", lines), 0);
  EXPECT_EQ(lines, std::vector<std::string>{"V(out)"});
  server.reset();
  EXPECT_EQ(fake.ServersAlive(), 0);
  fake.Uninstall();
  std::unique_ptr<IQXServer> real(createInterface());
  // Still 1: a server made after Uninstall is the real one and is not counted by the fake.
  EXPECT_EQ(fake.ServersMade(), 1) << "uninstalled, the real server is made";
}

TEST_F(FakeServerTest, PullsAnswerWithTheDatasObjectsAndPushesReplaceThemWithCopies) {
  auto& specifications = fake.Data().profile.monteCarlo.specifications;
  specifications.Add(std::make_unique<CMonteSpecification>()).setName("given");
  std::vector<CMonteSpecification*> list;
  ASSERT_EQ(server->GetMonteCarloController()->GetSpecifications(list), 0);
  ASSERT_EQ(list.size(), 1u);
  // The same address shows the pull handed out the Data's object, not a copy.
  EXPECT_EQ(list[0], &specifications[0]);

  CMonteSpecification pushed;
  pushed.setName("pushed");
  ASSERT_EQ(server->GetMonteCarloController()->SetSpecifications({&pushed}), 0);
  // Renaming after the push leaves the stored name alone, so the Data holds a copy.
  pushed.setName("changed after the push");
  std::string name;
  fake.Data().profile.monteCarlo.specifications[0].name(name);
  EXPECT_EQ(name, "pushed");

  fake.SetResult("MonteCarlo.SetSpecifications", status::kSpecificationNotFound);
  EXPECT_EQ(server->GetMonteCarloController()->SetSpecifications({}), status::kSpecificationNotFound);
  EXPECT_EQ(fake.Data().profile.monteCarlo.specifications.size(), 1u) << "a refused push changes nothing";
  auto calls = fake.CallsOf("MonteCarlo.SetSpecifications");
  ASSERT_EQ(calls.size(), 2u);
  // The first push recorded its list's length, "1", as its argument.
  EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"1"});
}

TEST_F(FakeServerTest, ASynchronousScriptIsDeliveredBeforeStartReturns) {
  ASSERT_EQ(server->GetMonteCarloController()->Start(1, 0), 0);
  EXPECT_EQ(recorder.CodeList(), (std::vector<int>{10103, 10609, 10120, 10119}));
  EXPECT_EQ(recorder.texts, std::vector<std::string>{"1 run 1"});
  // codes[2] is 10120, delivered while running; codes[3] is 10119.
  EXPECT_TRUE(recorder.codes[2].running);
  EXPECT_FALSE(recorder.codes[3].running) << "not running when 10119 arrives";
  EXPECT_EQ(fake.CallsOf("MonteCarlo.Start")[0].arguments, (std::vector<std::string>{"1", "0"}));
}

TEST_F(FakeServerTest, AWorkerDeliversOneStepWheneverTheTestFiresAndStopEndsTheRun) {
  fake.SetDelivery(Delivery::Worker);
  IQXMonteCarloController* monteCarlo = server->GetMonteCarloController();
  ASSERT_EQ(monteCarlo->Start(1, 0), 0);
  EXPECT_EQ(recorder.CodeCount(), 0u);
  EXPECT_TRUE(monteCarlo->IsRunning());
  // With worker delivery Start delivered nothing; these two fires deliver 10103 and the text "run
  // 1", so only one code is listed.
  ASSERT_TRUE(fake.FireNext());
  ASSERT_TRUE(fake.FireNext());
  EXPECT_EQ(recorder.CodeList(), std::vector<int>{10103});
  EXPECT_NE(recorder.codes[0].thread, std::this_thread::get_id());

  // Stop replaces the waiting 10609, 10120 and 10119 with the default stop steps 10104 and 10119.
  ASSERT_EQ(monteCarlo->Stop(), 0);
  fake.FireAll();
  EXPECT_EQ(recorder.CodeList(), (std::vector<int>{10103, 10104, 10119}));
  EXPECT_FALSE(monteCarlo->IsRunning());
  EXPECT_FALSE(fake.FireNext()) << "nothing waits";
}

TEST_F(FakeServerTest, NoStepReachesACallbackThatWasClearedOrAServerThatWasDeleted) {
  fake.SetDelivery(Delivery::Worker);
  ASSERT_EQ(server->GetMonteCarloController()->Start(1, 0), 0);
  ASSERT_TRUE(fake.FireNext());
  // The text and 10609 still wait; cleared here, the progress callback never sees 10609.
  server->GetMonteCarloController()->SetProgressCallback(nullptr, nullptr);
  ASSERT_TRUE(fake.FireNext());
  ASSERT_TRUE(fake.FireNext());
  EXPECT_EQ(recorder.CodeList(), std::vector<int>{10103});
  server.reset();
  // The 10120 and 10119 still waiting go with the deleted server.
  EXPECT_EQ(fake.StepsWaiting(), 0u) << "the deleted server's steps are dropped";
}

// A test can act while the program is inside a call: the action runs on the
// caller's thread before the call answers, and can be taken back.
TEST_F(FakeServerTest, AnActionRunsInsideItsCallUntilItIsTakenBack) {
  std::vector<std::string> seen;
  fake.OnCall("Server.CheckProfileFile", [&] {
    seen.push_back(fake.Calls().back().arguments[0] + (std::this_thread::get_id() == caller ? " here" : " elsewhere"));
  });
  fake.SetResult("Server.CheckProfileFile", 10339);
  EXPECT_EQ(server->CheckProfileFile("/p/d.qxp"), 10339);
  // A null action removes the old one; the status set for the call stays.
  fake.OnCall("Server.CheckProfileFile", nullptr);
  EXPECT_EQ(server->CheckProfileFile("/p/e.qxp"), 10339);
  EXPECT_EQ(seen, std::vector<std::string>{"/p/d.qxp here"});
}

TEST_F(FakeServerTest, StatusTextsAreCompletedFromTheData) {
  fake.Data().messageArguments = {"tran.sim", "gain"};
  std::string text = "Failed to find specification with simulation profile %s and measurement expression %s";
  ASSERT_EQ(server->GetSensitivityController()->CompleteMessageText(text), 0);
  // Each "%s" takes the next of the messageArguments, in order.
  EXPECT_EQ(text, "Failed to find specification with simulation profile tran.sim and measurement expression gain");
}

TEST_F(FakeServerTest, TheOptimizerAnswersEachKindOfSpecificationByRun) {
  auto& runs = fake.Data().profile.optimizer.runs;
  runs.resize(2);
  runs[0].specifications.Add(std::make_unique<COptSpecification>()).setName("old");
  runs[1].specifications.Add(std::make_unique<COptSpecification>()).setIsCurveFit(true);
  runs[1].engine = 3;
  std::vector<COptSpecification*> list;
  IQXOptimizerController* optimizer = server->GetOptimizerController();
  ASSERT_EQ(optimizer->GetSpecifications(list, 0, false), 0);
  EXPECT_EQ(list.size(), 1u);
  // Run 5 lies past the history, so it answers from runs[1], which holds one curve-fit and no
  // standard specification.
  ASSERT_EQ(optimizer->GetSpecifications(list, 5, false), 0);
  EXPECT_TRUE(list.empty());
  ASSERT_EQ(optimizer->GetSpecifications(list, 5, true), 0);
  EXPECT_EQ(list.size(), 1u);
  int engine = -1;
  ASSERT_EQ(server->GetRunEngine(1, engine), 0);
  EXPECT_EQ(engine, 3);
}

TEST_F(FakeServerTest, TheAliasAndSimulationDataFakesAnswerFromTheData) {
  fake.Data().design = {{}, {{"Q1", {"c", "b", "e"}, {"1", "2", "0"}}}, {"out", "3"}};
  fake.Data().aliases["V(OUT)"] = "Out";
  fake.Data().runSections[2] = 3;
  std::unique_ptr<IQXAlias> alias(createAliasInterface());
  ASSERT_EQ(alias->Open("/d/filter.cir", "r"), 0);
  // Looked up as "q1" but found as "Q1": device names match in any case.
  const QXAliasDevice* device = alias->GetDevice("q1", 0);
  ASSERT_NE(device, nullptr);
  QXAliasList* names = nullptr;
  ASSERT_EQ(alias->GetNames(IQXAlias::kNamedNodes, names), 0);
  EXPECT_EQ(*names, std::vector<std::string>{"out"});
  alias->FreeList(names);
  char* text = nullptr;
  ASSERT_EQ(alias->GetAlias("V(OUT)", text), 0);
  EXPECT_STREQ(text, "Out");
  alias->FreeString(text);
  alias->Close(1);

  std::unique_ptr<IQXSimData> data(createSimData());
  int section = 0;
  ASSERT_EQ(data->GetRunSection(2, section), 0);
  EXPECT_EQ(section, 3);
  EXPECT_TRUE(fake.WasCalled("Alias.Close"));
}

}  // namespace
}  // namespace corvant::server::fake
