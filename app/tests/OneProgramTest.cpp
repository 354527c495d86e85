// One program per profile, between processes: a batch run keeps no later
// start from its window, a program busy on its user-interface thread still
// answers a second start at once, and a second program on an open profile
// is told who holds it and changes nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/document/CorvantDoc.h"
#include "app/document/ProfileLock.h"
#include "app/frame/MainFrame.h"
#include "app/manager/CorvantManager.h"
#include "app/start/CorvantApp.h"
#include "app/tests/ProgramRuns.h"
#include "core/document/AnalysisType.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"
#include "server/fake/FakeServer.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

CCorvantDoc* OpenInThisProgram(const std::string& path) {
  return dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(path.c_str()));
}

TEST(OneProgram, AnInteractiveStartGetsItsWindowWhileALongBatchRuns) {
  corvant::testing::ScriptedInteraction interaction;
  ExampleProfile example(ExampleProfile::kLongMonteCarlo);
  QProcess batch;
  StartProgram(batch, {QString::fromStdString(example.Path()), "-Run:MonteCarlo", "-Exit:NoSave"});
  std::string said;
  ASSERT_TRUE(corvant::testing::ProcessUntil(
      [&] {
        said += batch.readAllStandardError().toStdString();
        return said.find("Starting Monte Carlo") != std::string::npos || batch.state() == QProcess::NotRunning;
      },
      std::chrono::minutes(2)))
      << said;
  ASSERT_EQ(batch.state(), QProcess::Running) << said;

  bool shown = false;
  const int code = RunInProcess([&](CWnd&) {
    shown = true;
  });
  EXPECT_TRUE(shown) << "the batch run took the start over";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(batch.state(), QProcess::Running) << "the batch ended before the start was tried";
  batch.kill();
  batch.waitForFinished();
}

// A second program starts while the first one's smoke run is under way (the
// fake check waits for it); the second start is answered at once and ends,
// and the first program's profile and working copy are as the run left them.
TEST(OneProgram, ASecondStartWhileASmokeRunIsUnderWayIsAnsweredAtOnce) {
  corvant::testing::ScriptedInteraction interaction;
  corvant::server::fake::FakeServer fake;
  fake.Install();
  {
    auto lock = fake.Lock();
    auto transient = std::make_unique<CProfileData>();
    transient->setName("tran.sim");
    transient->setProfileName("tran.sim");
    transient->setKind(CProfileData::kTransient);
    fake.Data().simulationProfiles.Add(std::move(transient));
  }
  corvant::testing::TempDir dir;
  const std::string profile = dir.WriteFile("d.qxp", "saved").string();
  ProgramRun second;
  bool ranDuringSmoke = false;
  fake.OnCall("Smoke.Run", [&] {
    ranDuringSmoke = true;
    second = RunProgramBlocking({}, 60000);
  });
  bool shown = false;
  RunInProcess([&](CWnd&) {
    shown = true;
    CCorvantDoc* document = OpenInThisProgram(profile);
    ASSERT_NE(document, nullptr);
    CCorvantManager* manager = document->GetManager();
    manager->SetCurrentType(AnalysisSmoke);
    EXPECT_TRUE(manager->StartRun());
    EXPECT_TRUE(fs::exists(dir / "d.$xp"));
    EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return !manager->IsSmokeRunning(); }, std::chrono::minutes(2)));
  });
  fake.OnCall("Smoke.Run", nullptr);
  EXPECT_TRUE(shown);
  ASSERT_TRUE(ranDuringSmoke);
  EXPECT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_NE(second.errors.find("Corvant is already running"), std::string::npos) << second.errors;
  EXPECT_EQ(corvant::testing::ReadFile(profile), "saved");
}

// The second program (a batch, which nobody can ask) does not open the
// profile; the first one's profile, working copy and lock are untouched.
TEST(OneProgram, ASecondProgramOnAnOpenProfileIsToldWhoHoldsItAndChangesNothing) {
  corvant::testing::ScriptedInteraction interaction;
  ExampleProfile example;
  const LockHolder self = ProfileLock::ThisProcess();
  bool shown = false;
  RunInProcess([&](CWnd&) {
    shown = true;
    ASSERT_NE(OpenInThisProgram(example.Path()), nullptr);
    const std::string workingCopy = corvant::testing::ReadFile(example / "filter.$xp");
    const std::string lock = corvant::testing::ReadFile(example.Path() + ".lock");
    const ProgramRun second =
        RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Exit"});
    EXPECT_EQ(second.exitCode, CCorvantApp::kExitFailed) << second.errors;
    EXPECT_NE(second.errors.find("The profile " + example.Path() + " is open in another program: " + self.user +
                                 " on host " + self.host + ", process " + std::to_string(::getpid())),
              std::string::npos)
        << second.errors;
    EXPECT_EQ(second.errors.find("Starting Sensitivity"), std::string::npos) << second.errors;
    EXPECT_EQ(corvant::testing::ReadFile(example / "filter.$xp"), workingCopy);
    EXPECT_EQ(corvant::testing::ReadFile(example.Path() + ".lock"), lock);
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
  EXPECT_FALSE(fs::exists(example.Path() + ".lock"));
  EXPECT_FALSE(fs::exists(example / "filter.$xp"));
}

}  // namespace
}  // namespace corvant::app::testing
