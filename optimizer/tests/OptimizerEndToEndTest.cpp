// The filter example on the real analysis server, as a user works its
// optimizer settings: engines' options edited on the Optimizer page (one
// refused on the way), a discrete table added, the profile saved and opened
// again; and a new profile made beside a legacy optimizer file.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "optimizer/settings/OptimizerDiscreteDlg.h"
#include "optimizer/settings/OptimizerLSQModifiedDlg.h"
#include "optimizer/settings/OptimizerRandomDlg.h"
#include "optimizer/tests/OptimizerSettingsFixture.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/toolkit/SECListBoxFileEditor.h"
#include "platform/win32/Environment.h"

namespace corvant::optimizer::testing {
namespace {

class OptimizerEndToEndTest : public OptimizerSettingsTest {
 protected:
  OptimizerEndToEndTest() {
    // Points the install root at the source tree's install folder, so the real server finds its
    // files.
    corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    // Removes the fake server, so these tests talk to the real analysis server.
    m_fake.Uninstall();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }

  // Paths inside the copy of the example in the test's own folder, not in the source tree.
  std::string Example(const char* name) const { return (m_dir / "sallen_key" / name).string(); }
  // The saved profile's option set of the engine.
  static nlohmann::json EngineOf(const nlohmann::json& profile, const char* name) {
    for (const nlohmann::json& engine : profile["optimizer"]["engines"]) {
      if (engine["name"] == name) return engine;
    }
    ADD_FAILURE() << "no engine " << name;
    return {};
  }
  static nlohmann::json Read(const std::string& path) {
    // Parses without exceptions: unreadable text gives a discarded value, which the callers check
    // with is_discarded before they index into it.
    return nlohmann::json::parse(corvant::testing::ReadFile(path), nullptr, false);
  }

  corvant::testing::ScopedEnvironment m_environment;
};

TEST_F(OptimizerEndToEndTest, TheFilterExampleKeepsItsOptimizerSettingsInTheSavedProfile) {
  CCorvantDoc* document = Open(Example("sallen_key.qxp"));
  ASSERT_NE(document, nullptr);
  const std::string table = m_dir.WriteFile("tables/e12.table", "1.0 1.2 1.5 1.8 2.2 2.7 3.3 3.9 4.7 5.6 6.8 8.2\n");
  // The answers are queued before the page opens: the OK for the message box that refuses zero
  // runs, then the table's path for the file dialog the Browse button opens.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_interaction.QueueFileAnswer(table);
  WithOptimizerPage(IDOK, [&](COptimizerPage& page, CCorvSheet&) {
    EXPECT_EQ(Picked(page, COptimizerPage::kEngineCombo), "Modified LSQ") << "the example's engine is LSQ";
    Type(*page.GetShownChild(), COptimizerLSQModifiedDlg::kDeltaEdit, "2%");
    Pick(page, COptimizerPage::kEngineCombo, "Random");
    // Zero runs is entered so that the next engine switch is refused.
    Type(*page.GetShownChild(), COptimizerRandomDlg::kRunsEdit, "0");
    Pick(page, COptimizerPage::kEngineCombo, "Discrete");
    // The refused value keeps the Random page shown and the combo on Random, so a valid count is
    // typed before the switch is tried again.
    EXPECT_EQ(Picked(page, COptimizerPage::kEngineCombo), "Random") << "the server allows one run at least";
    Type(*page.GetShownChild(), COptimizerRandomDlg::kRunsEdit, "25");
    Type(*page.GetShownChild(), COptimizerRandomDlg::kSeedEdit, "7");
    Pick(page, COptimizerPage::kEngineCombo, "Discrete");
    auto& discrete = dynamic_cast<COptimizerDiscreteDlg&>(*page.GetShownChild());
    // Clicking Browse uses the queued table path, and the alias edit then reads E12.
    discrete.GetEditor().GetDlgItem(SECListBoxFileEditor::kBrowseButtonId)->SendMessage(BM_CLICK);
    EXPECT_EQ(TextOf(discrete, COptimizerDiscreteDlg::kAliasEdit), "E12");
  });
  ASSERT_TRUE(document->DoFileSave());

  const nlohmann::json saved = Read(Example("sallen_key.qxp"));
  ASSERT_FALSE(saved.is_discarded());
  EXPECT_EQ(saved["optimizer"]["engine"], 3) << "the server's code of the Discrete engine";
  // The Modified LSQ page's options are saved under the engine named "Hybrid"; the legacy test's
  // maxiters check relies on the same name.
  EXPECT_EQ(EngineOf(saved, "Hybrid")["options"]["delta"], "2%");
  EXPECT_EQ(EngineOf(saved, "Random")["options"]["NumRuns"], "25");
  EXPECT_EQ(EngineOf(saved, "Random")["options"]["RandomSeed"], "7");
  const nlohmann::json tables = EngineOf(saved, "Discrete")["discreteTables"];
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]["aliasName"], "E12");
  EXPECT_EQ(tables[0]["discreteFile"], table);

  // Every document is closed without saving and the queue pumped, so the reopened profile is read
  // back from the file just saved.
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  ASSERT_NE(Open(Example("sallen_key.qxp")), nullptr);
  // Cancel, so these checks leave the reopened profile unchanged.
  WithOptimizerPage(IDCANCEL, [&](COptimizerPage& page, CCorvSheet&) {
    EXPECT_EQ(Picked(page, COptimizerPage::kEngineCombo), "Discrete");
    EXPECT_EQ(TextOf(*page.GetShownChild(), COptimizerDiscreteDlg::kAliasEdit), "E12");
    Pick(page, COptimizerPage::kEngineCombo, "Random");
    EXPECT_EQ(TextOf(*page.GetShownChild(), COptimizerRandomDlg::kRunsEdit), "25");
    Pick(page, COptimizerPage::kEngineCombo, "Modified LSQ");
    EXPECT_EQ(TextOf(*page.GetShownChild(), COptimizerLSQModifiedDlg::kDeltaEdit), "2%");
  });
}

TEST_F(OptimizerEndToEndTest, ANewProfileBesideALegacyFileSavesWhatItImported) {
  // A legacy optimizer file beside a profile that does not exist yet: one specification on
  // response.sim, the parameter R1, and maxiters 40.
  m_dir.WriteFile("sallen_key/tuned.opt",
                  "@specs\n"
                  "spec corner 1 1\nsim \"response.sim\" 0 0 \"HighCutoff(V(out),3)\" 0\n"
                  "isint 1\nisconstr 0\nint 0 1.5k 100\next \"none\" e3 \"none\" 0\n"
                  "@params\nparam R1 1\nval 10k 10k 1k 100k 0\n"
                  "@controls\nmaxiters 40\n");
  CCorvantDoc* document = Open(Example("tuned.qxp"), "response.sim|step.sim");
  ASSERT_NE(document, nullptr);
  // Importing the legacy file is an unsaved change, so the new document is already modified.
  EXPECT_TRUE(document->IsModified());
  ASSERT_TRUE(document->DoFileSave());
  const nlohmann::json saved = Read(Example("tuned.qxp"));
  ASSERT_FALSE(saved.is_discarded());
  // The last entry of "runs" is the next run, which holds what was imported.
  const nlohmann::json next = saved["optimizer"]["runs"].back();
  ASSERT_EQ(next["specifications"].size(), 1u);
  EXPECT_EQ(next["specifications"][0]["name"], "HighCutoff(V(out),3)");
  EXPECT_EQ(next["specifications"][0]["profileName"], "response.sim");
  ASSERT_EQ(next["parameters"].size(), 1u);
  EXPECT_EQ(next["parameters"][0]["paramName"], "R1");
  EXPECT_EQ(EngineOf(saved, "Hybrid")["options"]["maxiters"], "40");
}

}  // namespace
}  // namespace corvant::optimizer::testing
