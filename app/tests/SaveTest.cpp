// Saving: the server writes the working copy, which then takes the
// profile's place; a read-only profile is never written; a failed write or
// a failed step of the exchange fails the save, says why in its box and
// loses nothing, and so does a profile that its open would refuse; a folder
// that cannot be synced once the profile was replaced leaves the save done.

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "app/document/ProfileFiles.h"
#include "app/document/WorkingData.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/FailingFileSteps.h"
#include "platform/testing/Examples.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/LastError.h"

namespace corvant::app::testing {
namespace {

using corvant::testing::ReadFile;
namespace fs = std::filesystem;

class SaveTest : public AppTest {
 protected:
  bool Exists(const std::string& name) const { return fs::exists(m_dir / name); }
  std::string Read(const std::string& name) const { return ReadFile(m_dir / name); }
  // The design of the example, copied into the test's folder, for the real server.
  void CopyExampleDesign() {
    corvant::testing::CopyExample("sallen_key", m_dir.Path());
  }
};

TEST_F(SaveTest, TheRealServerWritesTheWorkingCopyAndTwoSavesKeepOneBackupOfTheFirst) {
  m_fake.Uninstall();
  CopyExampleDesign();
  CCorvantDoc* document = Open(PathOf("d.qxp"), "step.sim");
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(Exists("d.qxp"));

  ASSERT_TRUE(document->DoFileSave());
  ASSERT_TRUE(Exists("d.qxp"));
  const std::string first = Read("d.qxp");
  EXPECT_NE(first.find("\"format\""), std::string::npos);
  EXPECT_FALSE(Exists("d.qxp.bak"));
  EXPECT_FALSE(Exists("d.$xp"));

  ASSERT_TRUE(document->DoFileSave());
  EXPECT_EQ(Read("d.qxp.bak"), first);
  EXPECT_FALSE(Exists("d.$xp"));
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
}

TEST_F(SaveTest, AProfileOpenedByARelativeNameIsSavedWhereItWas) {
  m_fake.Uninstall();
  CopyExampleDesign();
  const std::string before = corvant::platform::CurrentDirectory();
  ASSERT_TRUE(SetCurrentDirectory(m_dir.Path().parent_path().string().c_str()));
  // Opening moves the current folder to the profile's; the name given must
  // still mean the profile, not a folder of that name below it.
  CCorvantDoc* document = Open((m_dir.Path().filename() / "d.qxp").string(), "step.sim");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetPathName(), PathOf("d.qxp"));
  EXPECT_TRUE(document->DoFileSave());
  EXPECT_TRUE(Exists("d.qxp"));
  // Earlier tests may have left a current folder that is gone by now.
  SetCurrentDirectory(before.c_str());
}

TEST_F(SaveTest, AReadOnlyProfileIsNeverWrittenBySaveOrByTheAutomationSave) {
  const std::string profile = WriteFile("d.qxp", "saved");
  CCorvantDoc* document = Open(profile);
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(SetFileAttributes(profile.c_str(), FILE_ATTRIBUTE_READONLY));
  document->SetModifiedFlag(TRUE);
  m_fake.ClearCalls();

  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(document->DoFileSave());
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(document->SaveToPath(profile.c_str()), CCorvantDoc::SaveEnd::kNotSaved);

  ASSERT_EQ(m_interaction.MessageBoxes().size(), 2u);
  for (const auto& box : m_interaction.MessageBoxes())
    EXPECT_EQ(box.text, "Error saving Corvant profile - " + profile +
                            ".\nProfile may not have been saved.\nProfile is Read-Only!");
  EXPECT_TRUE(HasLine("Profile is Read-Only!", 3));
  EXPECT_FALSE(m_fake.WasCalled("Server.WriteProfile"));
  EXPECT_EQ(Read("d.qxp"), "saved");
  EXPECT_FALSE(Exists("d.qxp.bak"));
  EXPECT_TRUE(document->IsModified());
  SetFileAttributes(profile.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The server reports a failed write while the settings filter is on; the
// save must fail, not count the write as done. What is said is the server's
// reason when it has one (a folder that may not be written is no full disk),
// the status's text otherwise.
TEST_F(SaveTest, AFailedWriteOfTheServerFailsTheSaveAndIsReported) {
  struct Case {
    const char* reason;
    const char* says;
  };
  const std::string denied = "Cannot write the profile " + PathOf("d.$xp") + ": access is denied";
  for (const Case& c : {Case{"", "Error writing data to file.  Check available disk space."},
                        Case{denied.c_str(), denied.c_str()}}) {
    SCOPED_TRACE(c.says);
    CCorvantDoc* document = Open(WriteFile("d.qxp", "saved"));
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(TRUE);
    m_fake.SetResult("Server.WriteProfile", 10336);
    m_fake.Data().lastErrorText = c.reason;
    m_interaction.ClearShown();
    m_interaction.QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(document->DoFileSave());
    EXPECT_TRUE(HasLine(c.says, 3));
    EXPECT_EQ(HasLine("Error writing data to file.  Check available disk space.", 3), *c.reason == '\0');
    // The box says why too, once.
    ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_interaction.MessageBoxes()[0].text,
              "ERROR(ZKTVRQX-2145):  The profile " + PathOf("d.qxp") + " could not be saved.\n" + c.says);
    EXPECT_EQ(Read("d.qxp"), "saved");
    EXPECT_FALSE(Exists("d.qxp.bak"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(Manager()->IsStatusFilterActive());
    m_fake.SetResult("Server.WriteProfile", 0);
    m_pTemplate->CloseAllDocuments(FALSE);
    ClearOutput();
  }
}

// Monte Carlo rows the open would refuse, as the grid took them from a
// paste before it refused such rows: two rows of one measurement, and two
// rows of a profile without a measurement (which saved a profile that did
// not open again). The save refuses them, naming the row, and every file
// beside the profile stays byte for byte; the work stays to be mended.
TEST_F(SaveTest, RowsTheOpenWouldRefuseAreNotSavedAndNamed) {
  struct Case {
    const char* name;
    const char* measurement;
    const char* named;
  };
  const Case cases[] = {
      {"two rows of one measurement", "Overshoot(V(out))",
       "profile.monteCarlo.specifications[2]: step.sim::Overshoot(V(out)) is listed twice"},
      {"two rows without a measurement", "", "profile.monteCarlo.specifications[3]: step.sim:: is listed twice"},
  };
  m_fake.Uninstall();
  const auto files = [this] {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(m_dir.Path())) {
      if (entry.is_regular_file()) contents[entry.path().string()] = ReadFile(entry.path());
    }
    return contents;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(m_dir / "sallen_key");
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    CCorvantDoc* document = Open(PathOf("sallen_key/sallen_key.qxp"));
    ASSERT_NE(document, nullptr);
    std::vector<CQXMonteCarloData>& rows = Manager()->GetMonteCarloData();
    for (int i = 0; i < 2; ++i) {
      CQXMonteCarloData row;
      row.SetProfileName("step.sim");
      row.SetName(c.measurement);
      rows.push_back(row);
    }
    // As the grid hands its rows to the server after every change.
    ASSERT_TRUE(Manager()->PushMonteCarloSpecs());
    document->SetModifiedFlag(TRUE);
    const std::map<std::string, std::string> before = files();
    m_interaction.ClearShown();
    ClearOutput();
    m_interaction.QueueMessageBoxAnswer(IDOK);

    EXPECT_FALSE(document->DoFileSave());
    bool named = false;
    for (const OutputLine& line : Output()) named = named || line.text.find(c.named) != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(Output());
    ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(document->IsModified());
    m_pTemplate->CloseAllDocuments(FALSE);
  }
}

TEST_F(SaveTest, AFailedStepOfTheExchangeFailsTheSaveAndKeepsTheProfile) {
  CCorvantDoc* document = Open(WriteFile("d.qxp", "saved"));
  ASSERT_NE(document, nullptr);
  WriteFile("d.$xp", "newer");
  FailingFileSteps steps(0);
  document->SetFileSteps(&steps);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(document->OnSaveDocument(PathOf("d.qxp").c_str()));
  document->SetFileSteps(nullptr);
  EXPECT_TRUE(HasLine("WARNING(ZKTVRQX-2136):  The profile and its working copy could not be exchanged (" +
                          PathOf("d.qxp.bak") + ": the disk is full). The files were left as they were.",
                      2))
      << ::testing::PrintToString(Output());
  EXPECT_EQ(Read("d.qxp"), "saved");
  EXPECT_EQ(Read("d.$xp"), "newer");
}

// A disk that fails to sync the folder right after the working copy took
// the profile's place: the profile was replaced, so the save is done and
// the profile no longer modified, with a warning that a power cut may still
// undo it; no box is left to answer.
TEST_F(SaveTest, AFolderThatCannotBeSyncedAfterTheRenameLeavesASaveDoneAndSaysSo) {
  CCorvantDoc* document = Open(WriteFile("d.qxp", "saved"));
  ASSERT_NE(document, nullptr);
  WriteFile("d.$xp", "newer");
  document->SetModifiedFlag(TRUE);
  UnsyncedRename steps(PathOf("d.qxp"));
  document->SetFileSteps(&steps);
  EXPECT_TRUE(document->DoFileSave());
  document->SetFileSteps(nullptr);
  EXPECT_TRUE(steps.Failed());
  EXPECT_EQ(Read("d.qxp"), "newer");
  EXPECT_EQ(Read("d.qxp.bak"), "saved");
  EXPECT_FALSE(document->IsModified());
  const std::string unsynced =
      m_dir.Path().string() + ": " + platform::FileErrorText(platform::Win32ErrorFromErrno(EIO));
  EXPECT_TRUE(HasLine("The profile " + PathOf("d.qxp") + " was saved, but its folder could not be synced to the "
                          "disk (" + unsynced +
                          "): until the system writes it out, a power cut may still bring back the profile as it was "
                          "before this save.",
                      2))
      << ::testing::PrintToString(Output());
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
}

TEST_F(SaveTest, ASaveWithoutAWorkingCopyFails) {
  CCorvantDoc* document = Open(WriteFile("d.qxp", "saved"));
  ASSERT_NE(document, nullptr);
  fs::remove(m_dir / "d.$xp");
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(document->DoFileSave());
  EXPECT_TRUE(
      HasLine("WARNING(ZKTVRQX-2151):  The working copy of the profile is missing, so the profile was not saved.", 2));
  EXPECT_EQ(Read("d.qxp"), "saved");
}

// A save that ended at any step of the exchange (a failure, or the program
// killed there) leaves the saved profile, and the newer working copy beside
// it, which the next open offers to recover.
TEST_F(SaveTest, AfterASaveEndedAtAnyStepTheNextOpenOffersTheNewerWorkingCopy) {
  FailingFileSteps counter(-1);
  WriteFile("d.qxp", "saved");
  WriteFile("d.$xp", "newer");
  ASSERT_EQ(ProfileFiles(PathOf("d.qxp")).PromoteWorkingCopy(counter), ProfileFiles::Promoted::kYes);
  for (int failAt = 0; failAt < counter.Taken(); ++failAt) {
    SCOPED_TRACE("ended at step " + std::to_string(failAt));
    fs::remove(m_dir / "d.qxp.bak");
    WriteFile("d.qxp", "saved");
    WriteFile("d.$xp", "newer");
    // Sealed as the program seals every working copy it writes.
    platform::ReplaceSteps plain;
    ASSERT_EQ(WorkingData(PathOf("d.qxp"), plain).Begin(PathOf("d.$xp"), {"step.sim"}), "");
    FailingFileSteps steps(failAt);
    ProfileFiles(PathOf("d.qxp")).PromoteWorkingCopy(steps);
    const bool promoted = Read("d.qxp") == "newer";
    m_interaction.ClearShown();
    if (!promoted) m_interaction.QueueMessageBoxAnswer(IDYES);
    ASSERT_NE(Open(PathOf("d.qxp")), nullptr);
    EXPECT_EQ(m_interaction.MessageBoxes().size(), promoted ? 0u : 1u);
    EXPECT_EQ(Read("d.qxp"), "newer");
    m_pTemplate->CloseAllDocuments(FALSE);
  }
}

}  // namespace
}  // namespace corvant::app::testing
