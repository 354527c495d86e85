// The working data of an open profile removed by a user or a cleaner, met as
// a person meets it in the window: Ctrl+R runs, the folder goes, Ctrl+S
// saves the run's results without their data and says so, with no other
// save's file under them; Ctrl+R makes the folder again and keeps its run's
// data, Ctrl+S saves it, and the profile opens again with its data. A stop
// signal keeps what can be written, and where nothing can (a full disk), says
// on standard error what was not kept.

#include <QTest>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/document/CorvantDoc.h"
#include "app/start/CorvantApp.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramRuns.h"
#include "app/tests/RunDataSupport.h"
#include "app/tests/TestMounts.h"
#include "core/frame/ZWMainFrame.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

constexpr auto kRunLimit = std::chrono::minutes(5);
constexpr const char* kRuns = "response/mc.dat";

// The filter example with a short Monte Carlo analysis that keeps its data.
fs::path ShortMonteCarloExample(const fs::path& folder) {
  corvant::testing::CopyExample("sallen_key", folder);
  const fs::path profile = folder / "sallen_key.qxp";
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(corvant::testing::ReadFile(profile));
  json["monteCarlo"]["settings"]["numOfRuns"] = "4";
  corvant::testing::WriteFile(profile, json.dump(2));
  return profile;
}

class WorkingDataGoneTest : public AppTest {
 protected:
  WorkingDataGoneTest() : m_profile(ShortMonteCarloExample(m_dir / "sallen_key")) { m_fake.Uninstall(); }

  fs::path Folder() const { return m_profile.parent_path(); }
  fs::path Working() const { return Folder() / "sallen_key.$xp-data"; }
  fs::path Saved() const { return Folder() / "sallen_key-data"; }
  QWidget* Window() const { return m_pFrame->GetWidget(); }

  // Ctrl+R in the Monte Carlo window, served until the run has ended.
  bool RunMonteCarlo() {
    if (!OpenDocument()->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW)) return false;
    corvant::testing::ProcessPending();
    const int finished = Manager()->GetFinishedRunCount();
    QTest::keyClick(Window(), Qt::Key_R, Qt::ControlModifier);
    return corvant::testing::ProcessUntil(
        [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, kRunLimit);
  }
  void PressSave() {
    QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier);
    corvant::testing::ProcessPending();
  }
  bool Said(const std::string& part, int kind) const {
    for (const OutputLine& line : Output())
      if (line.kind == kind && line.text.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path m_profile;
};

TEST_F(WorkingDataGoneTest, RemovedWorkingDataIsSavedWithoutItAndTheNextRunKeepsItsDataAgain) {
  CCorvantDoc* document = Open(m_profile.string());
  ASSERT_NE(document, nullptr);
  const std::string older = StampOf(Saved() / kRuns);
  ASSERT_TRUE(RunMonteCarlo()) << ::testing::PrintToString(Output());
  const std::string run = StampOf(Working() / kRuns);
  ASSERT_NE(run, "");
  ASSERT_NE(run, older);

  fs::remove_all(Working());
  ClearOutput();
  PressSave();
  EXPECT_FALSE(document->IsModified()) << ::testing::PrintToString(Output());
  EXPECT_TRUE(m_interaction.MessageBoxes().empty()) << "the save goes ahead";
  EXPECT_TRUE(Said("The results of the simulation profile response.sim are without their data", 3));
  EXPECT_TRUE(Said("They are saved without it", 3));
  EXPECT_EQ(RecordedStamp(m_profile, kRuns), run) << "the results name the run's file, and no other";
  EXPECT_FALSE(fs::exists(Saved() / kRuns)) << "the older save's file no longer stands under the results";
  EXPECT_NE(Manager()->RunDataProblem("response.sim", "mc.dat"), "") << "the rows are flagged";
  EXPECT_TRUE(fs::is_directory(Working())) << "made again";

  ASSERT_TRUE(RunMonteCarlo()) << ::testing::PrintToString(Output());
  const std::string again = StampOf(Working() / kRuns);
  ASSERT_NE(again, "");
  PressSave();
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(RecordedStamp(m_profile, kRuns), again);
  EXPECT_EQ(StampOf(Saved() / kRuns), again);

  ClearOutput();
  document = SaveAndReopen(document);
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(Said("without their data", 2)) << ::testing::PrintToString(Output());
  EXPECT_EQ(Manager()->RunDataProblem("response.sim", "mc.dat"), "");
}

// A stop signal in the window whose profile's text cannot be written beside
// it (its file system full): nothing is kept, standard error says so and
// why, and the profile and its data stay as they were saved.
TEST(WorkingDataSignal, ASignalOnAFullDiskSaysWhatWasNotKept) {
  corvant::testing::TempDir dir;
  const fs::path profile = ShortMonteCarloExample(dir / "project");
  const std::unique_ptr<Mount> mount = Mount::Tmpfs(profile.parent_path(), "8m");
  if (!mount) GTEST_SKIP() << "no file system can be mounted here (that needs root)";
  const std::string saved = corvant::testing::ReadFile(profile);
  corvant::testing::ScriptedInteraction interaction;
  ::testing::internal::CaptureStderr();
  const int code = RunInProcess([&](CWnd&) {
    auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(profile.c_str()));
    ASSERT_NE(document, nullptr);
    RunInTheWindow(*document, AnalysisMonteCarlo);
    Fill(profile.parent_path());
    std::raise(SIGTERM);
    corvant::testing::ProcessUntil([&] { return !fs::exists(profile.string() + ".lock"); }, std::chrono::minutes(1));
  });
  const std::string errors = ::testing::internal::GetCapturedStderr();
  fs::remove(profile.parent_path() / "filler.bin");
  EXPECT_EQ(code, CCorvantApp::kExitOnSignal + SIGTERM) << errors;
  EXPECT_NE(errors.find("The changes not saved to " + profile.string() +
                        " were not kept: the profile could not be written beside it"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("disk is full"), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(profile.parent_path() / "sallen_key.unsaved.qxp"));
  EXPECT_EQ(corvant::testing::ReadFile(profile), saved);
}

}  // namespace
}  // namespace corvant::app::testing
