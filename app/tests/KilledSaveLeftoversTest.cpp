// What a kill in the middle of a save or of a lock's taking leaves beside a
// profile, and which later open or save clears it: a save to a new name
// killed before its rename (that name's working copy and data), a lock's
// taking or clearing killed half way (its files beside the lock), and data
// files a save staged whose record went with the working data. Each program
// run is the program as a user starts it: a batch in a process of its own,
// or the window in this process, where a kill is the files as they stand at
// that instant.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/document/ProfileLock.h"
#include "app/tests/LockTexts.h"
#include "app/tests/ProgramRuns.h"
#include "app/tests/RenameHook.h"
#include "app/tests/RunDataSupport.h"
#include "core/output/ZWStdOut.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/WinUser.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;
using corvant::testing::ReadFile;

// The filter example's design with the filter profile, whose Monte Carlo
// runs keep their data, in a folder of its own (what a kill leaves is put
// beside it).
class KilledSaveLeftovers : public ::testing::Test {
 protected:
  KilledSaveLeftovers() {
    corvant::testing::CopyExampleFiles("sallen_key", Folder(), {"sallen_key.cir", "response.sim", "response.vtl"});
    corvant::testing::WriteFile(Folder() / "filter.qxp", kFilterRunsProfile);
  }

  fs::path Folder() const { return m_dir / "project"; }
  // A file of the folder, with its folders.
  fs::path Write(const std::string& name, const std::string& text) const {
    return m_dir.WriteFile(fs::path("project") / name, text);
  }

  // A batch on the profile of the folder that saves nothing.
  static void OpenInABatch(const fs::path& profile) {
    const ProgramRun run = RunProgram({QString::fromStdString(profile.string()), "-Exit:NoSave"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
  }

  corvant::testing::TempDir m_dir;
};

// The texts of a save's warnings, one a line.
std::string Lines(const std::vector<std::string>& texts) {
  std::string lines;
  for (const std::string& text : texts) lines += text + "\n";
  return lines;
}

// A save to a name where no profile is yet, killed just before its working
// copy took that name, leaves the working copy and the data it names there.
// The same save again keeps them aside as a recovered copy, says where,
// and saves; where a profile of that name stands, a working copy left
// beside it is still the user's to recover by opening it.
TEST_F(KilledSaveLeftovers, ASaveToANewNameKilledBeforeItsRenameIsMadeAgainAndKeepsTheLeftCopyAside) {
  fs::path left;
  {
    corvant::testing::ScriptedInteraction interaction;
    SessionInTheWindow(Folder(), [&](CCorvantDoc& document) {
      RunInTheWindow(document, AnalysisMonteCarlo);
      RenameHook killed(Folder() / "other.qxp", RenameHook::When::kBefore, [&] { left = KilledHere(Folder()); });
      document.SetFileSteps(&killed);
      EXPECT_EQ(document.SaveToPath((Folder() / "other.qxp").c_str()), CCorvantDoc::SaveEnd::kSaved);
      document.SetFileSteps(nullptr);
    });
  }
  ASSERT_FALSE(left.empty());
  ASSERT_FALSE(fs::exists(left / "other.qxp"));
  const std::string leftCopy = ReadFile(left / "other.$xp");
  const std::size_t leftRuns = ValuesAt(left / "other.$xp", "/monteCarlo/specifications/0/results");
  ASSERT_GT(leftRuns, 0u);

  corvant::testing::ScriptedInteraction interaction;
  // The killed session's own working copy of the filter: not taken.
  interaction.QueueMessageBoxAnswer(IDNO);
  // The save to the name where a profile stands now, refused.
  interaction.QueueMessageBoxAnswer(IDOK);
  SessionInTheWindow(left, [&](CCorvantDoc& document) {
    const CZWOutputCapture said;
    EXPECT_EQ(document.SaveToPath((left / "other.qxp").c_str()), CCorvantDoc::SaveEnd::kSaved);
    const std::string kept = "The working copy " + (left / "other.$xp").string() +
                             " that a session which ended early left where " + (left / "other.qxp").string() +
                             " is saved was kept as " + (left / "other.recovered.qxp").string() +
                             ", with the data of its runs beside it.";
    EXPECT_NE(Lines(said.Texts()).find(kept), std::string::npos) << Lines(said.Texts());

    corvant::testing::WriteFile(left / "other.$xp", "a working copy left beside a profile");
    EXPECT_EQ(document.SaveToPath((left / "other.qxp").c_str()), CCorvantDoc::SaveEnd::kNotSaved);
  });
  ASSERT_EQ(interaction.MessageBoxes().size(), 2u);
  EXPECT_NE(interaction.MessageBoxes()[1].text.find("open that profile to recover or drop it first"),
            std::string::npos)
      << interaction.MessageBoxes()[1].text;
  EXPECT_EQ(ReadFile(left / "other.$xp"), "a working copy left beside a profile");

  EXPECT_TRUE(fs::exists(left / "other.qxp"));
  EXPECT_EQ(ReadFile(left / "other.recovered.qxp"), leftCopy);
  EXPECT_EQ(RunsIn(left / "other.recovered-data/response/mc.dat"), leftRuns);
  EXPECT_FALSE(fs::exists(left / "other.$xp-data"));
  EXPECT_FALSE(fs::exists(left / "other.recovered-2.qxp"));
  std::error_code none;
  for (auto entry = fs::recursive_directory_iterator(left / "other-data", none);
       entry != fs::recursive_directory_iterator(); ++entry)
    EXPECT_NE(entry->path().extension(), ".tmp") << "staged by the killed save: " << entry->path();
}

// What a lock's taking killed between writing its file and linking it
// leaves (.<lock>.<random>.tmp), and what a lock's clearing killed between
// moving the stale lock aside and deleting it leaves (<lock>.<clearer>.stale),
// goes with the next lock taken there, by an open of the profile or by a
// save to it, once every process it names has ended; a live one's stays.
TEST_F(KilledSaveLeftovers, WhatAKilledLocksTakingOrClearingLeftGoesWithTheNextLockTakenThere) {
  const std::string host = ProfileLock::ThisProcess().host;
  const long dead = NoSuchProcess();
  struct Way {
    const char* what;
    const char* profile;
    std::function<void(const fs::path& folder)> take;
  };
  const Way ways[] = {
      {"the next open of the profile", "filter.qxp",
       [](const fs::path& folder) { OpenInABatch(folder / "filter.qxp"); }},
      {"a save to the profile", "other.qxp",
       [](const fs::path& folder) {
         corvant::testing::ScriptedInteraction interaction;
         SessionInTheWindow(folder, [&](CCorvantDoc& document) {
           EXPECT_EQ(document.SaveToPath((folder / "other.qxp").c_str()), CCorvantDoc::SaveEnd::kSaved);
         });
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    const std::string lock = std::string(way.profile) + ".lock";
    struct Left {
      std::string name;
      std::string text;
      bool stays;
    };
    const Left leftovers[] = {
        {"." + lock + ".AbCdEfGhIjKl.tmp", LockText(host, dead, 0), false},
        {"." + lock + ".MnOpQrStUvWx.tmp", LockText(host, 1, 0), true},
        {lock + "." + std::to_string(dead) + ".stale", LockText(host, dead, 0), false},
        // Its clearer lives.
        {lock + ".1.stale", LockText(host, dead, 0), true},
        // A live program's lock, which its clearer moved aside for a stale one.
        {lock + "." + std::to_string(dead + 1) + ".stale", LockText(host, 1, 0), true},
    };
    for (const Left& left : leftovers) corvant::testing::WriteFile(Folder() / left.name, left.text);
    way.take(Folder());
    for (const Left& left : leftovers) EXPECT_EQ(fs::exists(Folder() / left.name), left.stays) << left.name;
    EXPECT_FALSE(fs::exists(Folder() / lock)) << "released";
  }
}

// A save killed once it had staged its data files beside their places in
// the saved data folder, whose working data (which held the record of that
// save) a user or a cleaner then removed: nothing names those files any
// more, and the next open that holds the lock removes them, and only them:
// a file of the user's, a data file's temporary in a folder that is a link,
// and a link named as a temporary stay.
TEST_F(KilledSaveLeftovers, DataFilesAKilledSaveStagedGoWithTheNextOpenOnceNoRecordNamesThem) {
  RunOptions options;
  // Killed after the record of its commit and the backup were written,
  // the data files staged, before the profile's rename.
  options.environment = WithFileFault({Folder(), ".commit", 2, SIGKILL, {}});
  const ProgramRun killed =
      RunProgram({QString::fromStdString((Folder() / "filter.qxp").string()), "-Run:MonteCarlo", "-Exit"}, options);
  EXPECT_EQ(killed.exitCode, -1) << killed.errors;
  const fs::path response = Folder() / "filter-data/response";
  std::vector<fs::path> staged;
  for (const fs::directory_entry& entry : fs::directory_iterator(response)) staged.push_back(entry.path());
  ASSERT_EQ(staged.size(), 1u) << killed.errors;
  ASSERT_TRUE(staged[0].filename().string().starts_with(".mc.dat.")) << staged[0];
  fs::remove_all(Folder() / "filter.$xp-data");
  // Another data file's, as a save of other analyses stages it.
  const fs::path smoke = Write("filter-data/response/.smoke.dat.QwErTyUiOpAs.tmp", "staged");
  const std::vector<fs::path> users = {
      Write("filter-data/response/notes.txt", "notes"),
      Write("filter-data/response/.notes.txt.AbCdEfGhIjKl.tmp", "an editor's"),
      Write("elsewhere/.mc.dat.AbCdEfGhIjKl.tmp", "behind a link"),
  };
  fs::create_directory_symlink("../elsewhere", Folder() / "filter-data/linked");
  fs::create_symlink("notes.txt", response / ".pp.dat.MnOpQrStUvWx.tmp");

  OpenInABatch(Folder() / "filter.qxp");
  EXPECT_FALSE(fs::exists(staged[0]));
  EXPECT_FALSE(fs::exists(smoke));
  for (const fs::path& user : users) EXPECT_TRUE(fs::exists(user)) << user;
  EXPECT_TRUE(fs::is_symlink(response / ".pp.dat.MnOpQrStUvWx.tmp"));
  EXPECT_TRUE(fs::is_symlink(Folder() / "filter-data/linked"));
}

}  // namespace
}  // namespace corvant::app::testing
