// The profile document over the fake server: the working copy made at
// open, recovery of one left behind, the read-only refusal, the close, and
// the legacy-import flag.

#include <filesystem>

#include "app/document/ProfileFiles.h"
#include "app/tests/AppTestSupport.h"
#include "platform/mfc/RecentFileList.h"

namespace corvant::app::testing {
namespace {

using corvant::testing::ReadFile;
namespace fs = std::filesystem;

class DocumentTest : public AppTest {
 protected:
  bool Exists(const std::string& name) const { return fs::exists(m_dir / name); }
  std::string Read(const std::string& name) const { return ReadFile(m_dir / name); }
  std::vector<corvant::server::fake::Call> Opens() { return m_fake.CallsOf("Server.OpenProfileFile"); }
  // The question of the open, the text of the box.
  std::string LastBox() const {
    return m_interaction.MessageBoxes().empty() ? std::string() : m_interaction.MessageBoxes().back().text;
  }
};

TEST_F(DocumentTest, OpeningMakesTheWorkingCopyBesideTheProfileAndHandsItToTheServer) {
  const std::string profile = WriteFile("d.qxp", "saved");
  CCorvantDoc* document = Open(profile);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(Read("d.$xp"), "saved");
  ASSERT_EQ(Opens().size(), 1u);
  EXPECT_EQ(Opens()[0].arguments[0], PathOf("d.$xp"));
  EXPECT_EQ(Manager()->GetProfilePath(), PathOf("d.$xp"));
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(m_pFrame->titles.back(), "d");
  // No simulation manager is installed: nothing to say, runs go on without it.
  EXPECT_FALSE(
      HasLine("Failed to connect to simulation manager.  Preemptive simulation will not function correctly.", 3));
}

TEST_F(DocumentTest, ClosingLeavesNoWorkingCopy) {
  Open(WriteFile("d.qxp", "saved"));
  m_pTemplate->CloseAllDocuments(FALSE);
  EXPECT_FALSE(Exists("d.$xp"));
  EXPECT_EQ(Read("d.qxp"), "saved");
  EXPECT_EQ(OpenDocument(), nullptr);
}

TEST_F(DocumentTest, AWorkingCopyOfTheSameContentsIsDeletedWithoutAsking) {
  WriteFile("d.$xp", "saved");
  ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  EXPECT_EQ(Read("d.qxp"), "saved");
}

TEST_F(DocumentTest, RecoveringADifferentWorkingCopyMakesItTheProfileAndTheOldProfileTheBackup) {
  LeaveWorkingCopy(PathOf("d.qxp"), "newer");
  m_interaction.QueueMessageBoxAnswer(IDYES);
  ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_NE(LastBox().find("A modified version of your profile was found."), std::string::npos);
  EXPECT_EQ(Read("d.qxp"), "newer");
  EXPECT_EQ(Read("d.qxp.bak"), "saved");
  // The working copy the open made is of the recovered profile.
  EXPECT_EQ(Read("d.$xp"), "newer");
}

TEST_F(DocumentTest, DecliningTheRecoveryDiscardsTheWorkingCopy) {
  LeaveWorkingCopy(PathOf("d.qxp"), "newer");
  m_interaction.QueueMessageBoxAnswer(IDNO);
  ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
  EXPECT_EQ(Read("d.qxp"), "saved");
  EXPECT_EQ(Read("d.$xp"), "saved");
  EXPECT_FALSE(Exists("d.qxp.bak"));
}

// No deletes the modified version: Cancel, which Escape answers, opens
// nothing and keeps it, to be offered again at the next open.
TEST_F(DocumentTest, CancellingTheRecoveryOpensNothingAndKeepsTheWorkingCopyForTheNextOpen) {
  LeaveWorkingCopy(PathOf("d.qxp"), "newer");
  m_interaction.QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(Open(WriteFile("d.qxp", "saved")), nullptr);
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_interaction.MessageBoxes()[0].style & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
  EXPECT_EQ(Read("d.qxp"), "saved");
  EXPECT_EQ(Read("d.$xp"), "newer");
  m_interaction.QueueMessageBoxAnswer(IDYES);
  ASSERT_NE(Open(PathOf("d.qxp")), nullptr);
  EXPECT_EQ(m_interaction.MessageBoxes().size(), 2u) << "asked again";
  EXPECT_EQ(Read("d.qxp"), "newer");
}

TEST_F(DocumentTest, AMissingProfileWithoutAListIsAnErrorAndLeavesNothingBehind) {
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(Open(PathOf("none.qxp")), nullptr);
  EXPECT_EQ(LastBox(), "Error Opening Corvant Profile - " + PathOf("none.qxp"));
  EXPECT_EQ(OpenDocument(), nullptr);
  EXPECT_TRUE(Opens().empty());
  EXPECT_FALSE(Exists("none.$xp"));
}

TEST_F(DocumentTest, AProfileTheServerRefusesIsAnErrorAndItsWorkingCopyGoes) {
  m_fake.SetResult("Server.OpenProfileFile", 10339);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(Open(WriteFile("d.qxp", "garbage")), nullptr);
  EXPECT_EQ(LastBox(), "Error Opening Corvant Profile - " + PathOf("d.qxp"));
  EXPECT_TRUE(HasLine("Error reading Corvant profile.  File may be corrupt.", 3));
  EXPECT_FALSE(Exists("d.$xp"));
  EXPECT_EQ(OpenDocument(), nullptr);
}

TEST_F(DocumentTest, ANewProfileBesideALegacyOptimizerFileIsMarkedForImport) {
  WriteFile("d.opt", "@specs\n");
  CCorvantDoc* document = Open(PathOf("d.qxp"), "tran.sim|ac.sim");
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->IsLegacyImportPending());
  // Found to be one the server can make (a design for it), then opened
  // through its working copy.
  const auto opens = m_fake.CallsOf("Server.OpenProfileWithList");
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens[0].arguments, (std::vector<std::string>{PathOf("d.qxp"), "tran.sim", "ac.sim"}));
  EXPECT_EQ(opens[1].arguments, (std::vector<std::string>{PathOf("d.$xp"), "tran.sim", "ac.sim"}));
  // A profile the server has not written yet is no recent file.
  EXPECT_EQ(m_pApp->m_pRecentFileList ? m_pApp->m_pRecentFileList->GetSize() : 0, 0);
}

TEST_F(DocumentTest, ANewProfileWithoutALegacyFileIsNotMarked) {
  CCorvantDoc* document = Open(PathOf("d.qxp"), "tran.sim");
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(document->IsLegacyImportPending());
}

TEST_F(DocumentTest, ClosingAnAnalysisWindowNeverAsks) {
  CCorvantDoc* document = Open(WriteFile("d.qxp", "saved"));
  document->SetModifiedFlag(TRUE);
  ASSERT_TRUE(document->ShowMonteCarloFrame(SW_SHOW));
  ASSERT_NE(document->GetMonteCarloFrame(), nullptr);
  document->ShowMonteCarloFrame(0);
  Pump();
  EXPECT_EQ(document->GetMonteCarloFrame(), nullptr);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  EXPECT_EQ(OpenDocument(), document);
}

}  // namespace
}  // namespace corvant::app::testing
