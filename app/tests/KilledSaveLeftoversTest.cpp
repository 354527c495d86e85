// What a kill in the middle of a save or of a lock's taking leaves beside a
// profile, and which later open or save clears it: a lock's taking or
// clearing killed half way (its files beside the lock), and data files a
// save staged whose record went with the working data. Each program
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
#include "app/tests/RunDataSupport.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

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
