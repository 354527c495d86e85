// The profile template keeps one profile open; the workspace store is of
// the current version; the document's analysis windows come back as they
// were left.

#include <algorithm>
#include <filesystem>

#include "app/document/QXWorkspaceManager.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win32/Profile.h"
#include "server/datamodel/ProfileData.h"

namespace corvant::app::testing {
namespace {

using corvant::testing::ReadFile;

// The fixture adds nothing to AppTest, so each test here gets its folder m_dir, the fake server
// m_fake, the scripted answers m_interaction and the frame and template from the base.
class TemplateTest : public AppTest {};

// The open profile is known by the file, whatever path names it ("\" for
// "/", "..").
TEST_F(TemplateTest, OpeningTheOpenProfileAgainOnlyReplacesItsSimulationProfiles) {
  CCorvantDoc* document = Open(WriteFile("Prof.qxp", "saved"));
  ASSERT_NE(document, nullptr);
  document->SetModifiedFlag(TRUE);
  // The folder "sub" is made so that the path through "sub/.." leads through a real folder back to
  // Prof.qxp.
  std::filesystem::create_directory(m_dir / "sub");
  std::string other = PathOf("sub/../Prof.qxp");
  std::replace(other.begin(), other.end(), '/', '\\');
  // The same file, named by another path with backslashes, gives back the very document: the
  // server is asked to open a profile only once, nobody is asked to save, and the modified flag
  // set above survives.
  EXPECT_EQ(Open(other, "tran.sim"), document);
  EXPECT_EQ(m_fake.CallsOf("Server.OpenProfileFile").size(), 1u);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  EXPECT_TRUE(document->IsModified());
}

TEST_F(TemplateTest, OpeningAnotherProfileAsksToSaveTheOpenOneAndCancelKeepsIt) {
  CCorvantDoc* first = Open(WriteFile("a.qxp", "a"));
  first->SetModifiedFlag(TRUE);
  // Cancel at the save question for a.qxp stops the open of b.qxp, so Open answers null.
  m_interaction.QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(Open(WriteFile("b.qxp", "b")), nullptr);
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("a.qxp"), std::string::npos);
  EXPECT_EQ(OpenDocument(), first);
  // No b.$xp file is made for a profile whose open was cancelled.
  EXPECT_FALSE(std::filesystem::exists(m_dir / "b.$xp"));

  // No at the same question opens b.qxp without saving a.qxp: a.qxp keeps its text "a" and its
  // a.$xp file is gone.
  m_interaction.QueueMessageBoxAnswer(IDNO);
  CCorvantDoc* second = Open(PathOf("b.qxp"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(OpenDocument(), second);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "a.$xp"));
  EXPECT_EQ(ReadFile(m_dir / "a.qxp"), "a");
}

TEST_F(TemplateTest, AWorkspaceOfAnotherVersionIsEmptiedOnceAndOneOfThisVersionIsKept) {
  auto* workspace = dynamic_cast<CQXWorkspaceManager*>(m_pFrame->GetWorkspaceManager());
  ASSERT_NE(workspace, nullptr);
  // A store of FileVersion 20 is rewritten as 21 with its other sections emptied, so "key" falls
  // back to the default 0.
  const std::string old =
      WriteFile("old.wsp", "[CorvantWorkspace.VersionInfo]\nFileVersion=20\n[ZWWorkspace.X]\nkey=1\n");
  // The reset holds nothing up: the start's window paints at once.
  auto slept = m_interaction.SleptMilliseconds();
  workspace->OpenWorkspace(old.c_str(), FALSE);
  EXPECT_EQ(m_interaction.SleptMilliseconds(), slept);
  EXPECT_EQ(GetPrivateProfileInt("CorvantWorkspace.VersionInfo", "FileVersion", 0, old.c_str()), 21u);
  EXPECT_EQ(GetPrivateProfileInt("ZWWorkspace.X", "key", 0, old.c_str()), 0u);

  // A store already at FileVersion 21 is left alone, so "key" still reads 1.
  const std::string current =
      WriteFile("current.wsp", "[CorvantWorkspace.VersionInfo]\nFileVersion=21\n[ZWWorkspace.X]\nkey=1\n");
  slept = m_interaction.SleptMilliseconds();
  workspace->OpenWorkspace(current.c_str(), FALSE);
  EXPECT_EQ(m_interaction.SleptMilliseconds(), slept);
  EXPECT_EQ(GetPrivateProfileInt("ZWWorkspace.X", "key", 0, current.c_str()), 1u);
}

TEST_F(TemplateTest, AProfileReopensWithTheAnalysisWindowsAsItWasClosed) {
  // The transient profile is added second, and after the reopen the transient choice is expected
  // to read 1.
  AddSimulationProfile("ac.sim", CProfileData::kAc);
  AddSimulationProfile("tran.sim", CProfileData::kTransient);
  const std::string profile = WriteFile("d.qxp", "saved");
  CCorvantDoc* document = Open(profile);
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->ShowSmokeFrame(SW_SHOW));
  ASSERT_TRUE(document->ShowMonteCarloFrame(SW_SHOW));
  ASSERT_TRUE(document->IsMonteCarloFrameActive());
  // The selector is filled before the save so that its choices are among what the save keeps.
  Manager()->FillProfileSelector();
  ASSERT_TRUE(m_pTemplate->SaveAllModified());
  m_pTemplate->CloseAllDocuments(FALSE);
  // Pump lets the closing finish before the same file opens again.
  Pump();

  document = Open(profile);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->IsSmokeFrameVisible());
  EXPECT_TRUE(document->IsMonteCarloFrameVisible());
  EXPECT_TRUE(document->IsMonteCarloFrameActive());
  EXPECT_FALSE(document->IsOptimizerFrameVisible());
  EXPECT_EQ(Manager()->GetCurrentType(), AnalysisMonteCarlo);
  EXPECT_EQ(Manager()->GetSelectedTransientProfile(), 1);
  // The frame's most recent analysis selection is Monte Carlo, the frame that was active at the
  // close.
  EXPECT_EQ(m_pFrame->selectedAnalyses.back(), AnalysisMonteCarlo);
}

}  // namespace
}  // namespace corvant::app::testing
