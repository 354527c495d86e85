// The filter's Monte Carlo run, saved twice, opened again without the data
// its results name (the data folder gone, a data file of the earlier save
// in its place): the open says so in the output pane, naming the
// simulation profile and the file, and Troubleshoot, offered on a row picked
// by its header, says why it cannot run instead of sending
// the viewer to another save's runs or to nothing; with the data as saved it
// sends the viewer to the saved runs.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/tests/FakeAdvancedRun.h"
#include "app/tests/DataMarkSupport.h"
#include "app/tests/GridRowDeletion.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/tests/MonteCarloExampleTest.h"
#include "platform/com/apartment/Apartment.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"

namespace corvant::montecarlo::testing {
namespace {

namespace fs = std::filesystem;

class MonteCarloRunDataTest : public MonteCarloExampleTest {
 protected:
  // The fake viewer is served from a registry of the test's own.
  MonteCarloRunDataTest() {
    platform::SetEnv("CORVANT_REGISTRY_DIR", (m_registry / "registry").string());
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
  }
  ~MonteCarloRunDataTest() override { CoUninitialize(); }

  fs::path Project() const { return m_dir / "sallen_key"; }
  fs::path SavedRuns() const { return Project() / "sallen_key-data" / "response" / "mc.dat"; }

  void RunAgainAndSave() {
    Manager()->SetCurrentType(AnalysisMonteCarlo);
    ASSERT_TRUE(Manager()->StartRun());
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning() && !Statistics().IsReadOnly(); },
                                               std::chrono::minutes(5)));
    Pump();
    ASSERT_NO_FATAL_FAILURE(SaveByKeys());
  }

  void Close() {
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }

  // Troubleshoot, as its menu item and toolbar button send it, on the row
  // picked by its header; false when it is not offered there.
  bool Troubleshoot(ROWCOL row) {
    if (!corvant::app::testing::SelectRowByItsHeader(Statistics(), row) || !Statistics().CanTroubleshoot())
      return false;
    Frame()->SendMessage(WM_COMMAND, kTroubleshootCommand);
    Pump();
    return true;
  }

  corvant::testing::TempDir m_registry;
};

TEST_F(MonteCarloRunDataTest, WithoutItsDataTheReopenSaysSoAndTroubleshootSaysWhy) {
  ASSERT_NO_FATAL_FAILURE(OpenAndRun());
  ASSERT_NO_FATAL_FAILURE(SaveByKeys());
  const fs::path earlier = m_dir / "earlier-mc.dat";
  fs::copy_file(SavedRuns(), earlier);
  ASSERT_NO_FATAL_FAILURE(RunAgainAndSave());
  Close();
  const fs::path saved = m_dir / "saved";
  fs::copy(Project(), saved, fs::copy_options::recursive);

  struct Case {
    const char* what;
    std::function<void()> act;
    // Said at the open, and why Troubleshoot cannot run; null when the data is there.
    const char* said;
    const char* why;
  };
  const std::string file = SavedRuns().string();
  const Case cases[] = {
      {"as saved", [] {}, nullptr, nullptr},
      {"the data folder removed", [&] { fs::remove_all(Project() / "sallen_key-data"); },
       "The saved results of the simulation profiles response.sim (mc.dat), step.sim (mc.dat) are without their data: "
       "the data folder ",
       "The results of the simulation profile response.sim are without their data: the data file "},
      {"a data file of the earlier save in its place",
       [&] { fs::copy_file(earlier, SavedRuns(), fs::copy_options::overwrite_existing); },
       "response/mc.dat was written by another save than the profile's",
       "response/mc.dat was written by another save than the profile's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Project());
    fs::copy(saved, Project(), fs::copy_options::recursive);
    c.act();
    ClearOutput();
    ASSERT_NO_FATAL_FAILURE(Reopen());
    std::vector<std::string> warnings;
    for (const corvant::app::testing::OutputLine& line : Output())
      if (line.kind == 2) warnings.push_back(line.text);
    if (c.said) {
      ASSERT_FALSE(warnings.empty()) << ::testing::PrintToString(Output());
      EXPECT_NE(warnings[0].find(c.said), std::string::npos) << warnings[0];
    } else {
      EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
    }

    corvant::app::testing::FakeAdvancedRunServer viewer;
    m_interaction.ClearShown();
    if (c.said) m_interaction.QueueMessageBoxAnswer(IDOK);
    ASSERT_EQ(Cell(1, CMonteCarloStatisticsView::kProfileColumn), "response.sim");
    EXPECT_TRUE(Troubleshoot(1)) << "Troubleshoot is offered on a row whatever its data";
    if (c.said) {
      ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
      const std::string& text = m_interaction.MessageBoxes()[0].text;
      EXPECT_EQ(text.rfind(std::string("Troubleshoot cannot show ") + kCorner + " of response.sim. ", 0), 0u) << text;
      EXPECT_NE(text.find(c.why), std::string::npos) << text;
      EXPECT_TRUE(viewer.calls.empty()) << ::testing::PrintToString(viewer.calls);
      EXPECT_TRUE(HasLine(text, 3)) << ::testing::PrintToString(Output());
    } else {
      EXPECT_TRUE(m_interaction.MessageBoxes().empty());
      ASSERT_EQ(viewer.calls.size(), 1u) << ::testing::PrintToString(viewer.calls);
      EXPECT_NE(viewer.calls[0].find(", " + file + ", " + kCorner + ")"), std::string::npos) << viewer.calls[0];
    }
    Close();
  }
}

// The run's data files removed beside the open profile after the run (the
// working data folder, by a user or a cleaner): Ctrl+S saves the results
// without their data and flags their rows at once, with the reason in the
// tip, and Troubleshoot says why it cannot show the runs, where it showed
// the rows green and sent the viewer to the earlier save's runs.
TEST_F(MonteCarloRunDataTest, RunDataRemovedBesideTheWindowFlagsItsRowsAtTheSave) {
  ASSERT_NO_FATAL_FAILURE(OpenAndRun());
  ASSERT_NO_FATAL_FAILURE(SaveByKeys());
  Manager()->SetCurrentType(AnalysisMonteCarlo);
  ASSERT_TRUE(Manager()->StartRun());
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning() && !Statistics().IsReadOnly(); },
                                             std::chrono::minutes(5)));
  Pump();
  ASSERT_EQ(corvant::app::testing::RowStatus(Statistics(), CMonteCarloStatisticsView::kProfileColumn,
                                             CMonteCarloStatisticsView::kStatusColumn, "response.sim")
                .first,
            corvant::app::testing::kOkayFlag);
  fs::remove_all(Project() / "sallen_key.$xp-data");
  ASSERT_NO_FATAL_FAILURE(SaveByKeys());
  EXPECT_FALSE(fs::exists(SavedRuns())) << "no earlier save's runs stand under the results";
  const auto [flag, tip] = corvant::app::testing::RowStatus(Statistics(), CMonteCarloStatisticsView::kProfileColumn,
                                                            CMonteCarloStatisticsView::kStatusColumn, "response.sim");
  EXPECT_EQ(flag, corvant::app::testing::kWarningFlag);
  EXPECT_NE(tip.find("that their run wrote is gone"), std::string::npos) << tip;

  corvant::app::testing::FakeAdvancedRunServer viewer;
  m_interaction.ClearShown();
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_TRUE(Troubleshoot(1));
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("that their run wrote is gone"), std::string::npos)
      << m_interaction.MessageBoxes()[0].text;
  EXPECT_TRUE(viewer.calls.empty()) << ::testing::PrintToString(viewer.calls);
}

}  // namespace
}  // namespace corvant::montecarlo::testing
