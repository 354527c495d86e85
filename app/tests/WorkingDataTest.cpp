// What a commit makes of the working data beside a profile: the files the
// working copy names, as they were when it was written, go into the saved
// data folder (the sweep table beside the profile), what a run removed goes
// there too, and everything else stays where it is: a file no working copy
// named, a file or link of the user's. Whatever keeps the data from
// following (a link, a read-only folder, a full disk, a kill) leaves the
// profile and its saved data from one save.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/document/WorkingData.h"
#include "app/tests/FailingFileSteps.h"
#include "app/tests/TestMounts.h"
#include "platform/testing/Sandbox.h"
#include "server/engines/pplot/files/ValueTable.h"

namespace corvant::app {
namespace {

namespace fs = std::filesystem;
using corvant::testing::TempDir;
using testing::Mount;
using testing::ReadOnlyFolder;

const std::string kOurTable = "* " + std::string(server::pplot::kSweepTableComment) + "\n\"RE::r\"\n680\n";

// The working copy p.$xp saved as the document saves it: the data prepared,
// the copy renamed over p.qxp, the commit settled.
struct SaveResult {
  bool prepared = false;
  std::string reason;
  std::vector<std::string> leftAlone;
  WorkingData::LeftCommit settled = WorkingData::LeftCommit::kNone;
};

SaveResult Save(const TempDir& folder, platform::ReplaceSteps& steps) {
  WorkingData data((folder / "p.qxp").string(), steps);
  SaveResult result;
  result.prepared = data.PrepareCommit((folder / "p.$xp").string(), result.reason, result.leftAlone);
  if (result.prepared) steps.Rename((folder / "p.$xp").string(), (folder / "p.qxp").string());
  std::string why;
  result.settled = data.SettleCommit(why);
  return result;
}

// The simulation profiles of the working copies.
const std::vector<std::string> kProfiles = {"gain.sim"};

// The working copy written with the data the runs left, and sealed.
void WriteAndSeal(const TempDir& folder, const char* copy = "the working copy") {
  folder.WriteFile("p.$xp", copy);
  fs::create_directories(folder / "p.$xp-data");
  platform::ReplaceSteps steps;
  ASSERT_EQ(WorkingData((folder / "p.qxp").string(), steps).Seal((folder / "p.$xp").string(), kProfiles), "");
}

// Nothing a save stages or records is left in the folder.
void ExpectNothingStaged(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    EXPECT_NE(entry.path().filename(), ".commit") << entry.path();
  }
}

struct CommitCase {
  const char* what;
  // Done to the project before the working copy is written (and sealed)...
  std::function<void(const TempDir& folder)> beforeSeal;
  // ...and after it, before the save.
  std::function<void(const TempDir& folder)> afterSeal;
  // Each file of the folder afterwards with its text; "" for none there.
  std::vector<std::pair<const char*, const char*>> after;
  const char* refused;  // why the save does not happen, or null
  const char* leftAlone;
};

TEST(WorkingData, ACommitKeepsWhatTheWorkingCopyNamesOrDoesNotHappenAndLeavesAllElseAsItIs) {
  const auto write = [](const char* file, const char* text) {
    return [file, text](const TempDir& folder) { folder.WriteFile(file, text); };
  };
  const auto both = [](auto first, auto second) {
    return [first, second](const TempDir& folder) {
      first(folder);
      second(folder);
    };
  };
  const auto nothing = [](const TempDir&) {};
  const char* const kLink = "it is a symbolic link, which Corvant does not write through";
  const CommitCase cases[] = {
      {"a new data file", write("p.$xp-data/gain/mc.dat", "new"), nothing, {{"p-data/gain/mc.dat", "new"}}, nullptr,
       nullptr},
      {"a data file replacing the saved one beside the user's file",
       both(write("p-data/gain/mc.dat", "old"), write("p.$xp-data/gain/mc.dat", "new")),
       write("p-data/gain/mine.txt", "mine"),
       {{"p-data/gain/mc.dat", "new"}, {"p-data/gain/mine.txt", "mine"}},
       nullptr,
       nullptr},
      {"a file removed and written again",
       both(write("p.$xp-data/gain/opt.dat.removed", ""), write("p.$xp-data/gain/opt.dat", "again")),
       nothing,
       {{"p-data/gain/opt.dat", "again"}},
       nullptr,
       nullptr},
      {"a file removed", both(write("p-data/gain/opt.dat", "old"), write("p.$xp-data/gain/opt.dat.removed", "")),
       nothing, {{"p-data/gain/opt.dat", ""}}, nullptr, nullptr},
      {"a file written after the working copy", nothing, write("p.$xp-data/gain/pp.dat", "later"),
       {{"p-data/gain/pp.dat", ""}, {"p.$xp-data/gain/pp.dat", "later"}}, nullptr, nullptr},
      {"a file replaced after the working copy",
       both(write("p-data/gain/pp.dat", "saved"), write("p.$xp-data/gain/pp.dat", "named")),
       [](const TempDir& folder) {
         folder.WriteFile("p.$xp-data/gain/.pp.dat.new", "later");
         fs::rename(folder / "p.$xp-data/gain/.pp.dat.new", folder / "p.$xp-data/gain/pp.dat");
       },
       {{"p-data/gain/pp.dat", "named"}, {"p.$xp-data/gain/pp.dat", "later"}},
       nullptr,
       nullptr},
      {"the sweep table written and removed since",
       both(write("p.tbl", kOurTable.c_str()), write("p.$xp-data/p.tbl.removed", "")), nothing, {{"p.tbl", ""}},
       nullptr, nullptr},
      {"the sweep table removed and written again",
       both(write("p.$xp-data/p.tbl.removed", ""), write("p.$xp-data/p.tbl", kOurTable.c_str())), nothing,
       {{"p.tbl", kOurTable.c_str()}}, nullptr, nullptr},
      {"the user's own file where the sweep table goes",
       both(write("p.tbl", "1 2.2 4.7\n"), write("p.$xp-data/p.tbl", kOurTable.c_str())), nothing,
       {{"p.tbl", "1 2.2 4.7\n"}}, nullptr, "a file that Corvant did not write stands there"},
      {"a link where the data folder goes",
       [](const TempDir& folder) {
         folder.WriteFile("elsewhere/gain/mc.dat", "old");
         fs::create_directory_symlink(folder / "elsewhere", folder / "p-data");
         folder.WriteFile("p.$xp-data/gain/mc.dat", "new");
       },
       nothing,
       {{"elsewhere/gain/mc.dat", "old"}},
       kLink,
       nullptr},
      {"a link where a simulation profile's folder goes",
       [](const TempDir& folder) {
         folder.WriteFile("elsewhere/mc.dat", "old");
         fs::create_directories(folder / "p-data");
         fs::create_directory_symlink(folder / "elsewhere", folder / "p-data/gain");
         folder.WriteFile("p.$xp-data/gain/mc.dat", "new");
       },
       nothing,
       {{"elsewhere/mc.dat", "old"}},
       kLink,
       nullptr},
      {"a link where a data file goes",
       [](const TempDir& folder) {
         folder.WriteFile("elsewhere/notes.txt", "notes");
         folder.WriteFile("p-data/gain/pp.dat", "old");
         fs::create_symlink(folder / "elsewhere/notes.txt", folder / "p-data/gain/mc.dat");
         folder.WriteFile("p.$xp-data/gain/pp.dat", "new");
         folder.WriteFile("p.$xp-data/gain/mc.dat", "new");
       },
       nothing,
       {{"elsewhere/notes.txt", "notes"}, {"p-data/gain/pp.dat", "old"}},
       kLink,
       nullptr},
      {"a folder where a data file goes",
       [](const TempDir& folder) {
         fs::create_directories(folder / "p-data/gain/mc.dat");
         folder.WriteFile("p.$xp-data/gain/mc.dat", "new");
       },
       nothing,
       {},
       "it is a folder",
       nullptr},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    folder.WriteFile("p.qxp", "saved");
    c.beforeSeal(folder);
    WriteAndSeal(folder);
    c.afterSeal(folder);
    platform::ReplaceSteps steps;
    const SaveResult saved = Save(folder, steps);
    EXPECT_EQ(saved.prepared, c.refused == nullptr) << saved.reason;
    if (c.refused) {
      EXPECT_NE(saved.reason.find(c.refused), std::string::npos) << saved.reason;
      EXPECT_NE(saved.reason.find("The profile was not saved"), std::string::npos) << saved.reason;
    }
    EXPECT_EQ(corvant::testing::ReadFile(folder / "p.qxp"), c.refused ? "saved" : "the working copy");
    EXPECT_NE(saved.settled, WorkingData::LeftCommit::kUnfinished);
    for (const auto& [file, text] : c.after) {
      EXPECT_EQ(fs::exists(fs::symlink_status(folder / file)), *text != '\0') << file;
      if (*text) EXPECT_EQ(corvant::testing::ReadFile(folder / file), text) << file;
    }
    EXPECT_EQ(saved.leftAlone.size(), c.leftAlone ? 1u : 0u) << ::testing::PrintToString(saved.leftAlone);
    if (c.leftAlone && !saved.leftAlone.empty())
      EXPECT_NE(saved.leftAlone[0].find(c.leftAlone), std::string::npos);
    ExpectNothingStaged(folder.Path());
  }
}

// A read-only data folder, or one of its simulation profiles' folders,
// refuses the save before the profile is replaced.
TEST(WorkingData, AReadOnlySavedFolderRefusesTheSaveAndLeavesTheProfile) {
  for (const char* readOnly : {"p-data", "p-data/gain"}) {
    SCOPED_TRACE(readOnly);
    TempDir folder;
    folder.WriteFile("p.qxp", "saved");
    folder.WriteFile("p-data/gain/mc.dat", "old");
    folder.WriteFile("p.$xp-data/gain/mc.dat", "new");
    WriteAndSeal(folder);
    SaveResult saved;
    {
      const ReadOnlyFolder locked(folder / readOnly);
      platform::ReplaceSteps steps;
      saved = Save(folder, steps);
    }
    EXPECT_FALSE(saved.prepared);
    EXPECT_TRUE(saved.reason.find("the file system is read-only") != std::string::npos ||
                saved.reason.find("access is denied") != std::string::npos)
        << saved.reason;
    EXPECT_EQ(corvant::testing::ReadFile(folder / "p.qxp"), "saved");
    EXPECT_EQ(corvant::testing::ReadFile(folder / "p-data/gain/mc.dat"), "old");
    EXPECT_TRUE(fs::exists(folder / "p.$xp"));
    ExpectNothingStaged(folder.Path());
  }
}

// A save that fails at any file step (a full disk where the data is staged,
// synced or renamed, on the profile's file system or another one), then the
// next open: the profile and its data from one save, nothing staged left.
TEST(WorkingData, AFailureAtAnyStepLeavesTheProfileAndItsDataFromOneSave) {
  for (const bool otherFileSystem : {false, true}) {
    SCOPED_TRACE(otherFileSystem ? "the data folder on another file system" : "one file system");
    int steps = 0;
    for (int failAt = -1; failAt < steps; ++failAt) {
      SCOPED_TRACE("failing step " + std::to_string(failAt));
      TempDir folder;
      folder.WriteFile("p.qxp", "saved");
      folder.WriteFile("p-data/gain/mc.dat", "old");
      folder.WriteFile("p-data/gain/opt.dat", "old");
      std::unique_ptr<Mount> mount;
      if (otherFileSystem && !(mount = Mount::Tmpfs(folder / "p-data", "1m")))
        GTEST_SKIP() << "no file system can be mounted here (that needs root)";
      folder.WriteFile("p.tbl", kOurTable);
      folder.WriteFile("p.$xp-data/gain/mc.dat", "new");
      folder.WriteFile("p.$xp-data/gain/pp.dat", "new");
      folder.WriteFile("p.$xp-data/gain/opt.dat.removed", "");
      folder.WriteFile("p.$xp-data/p.tbl", kOurTable + "1k\n");
      WriteAndSeal(folder);
      testing::FailingFileSteps failing(failAt);
      const SaveResult saved = Save(folder, failing);
      if (failAt < 0) steps = failing.Taken();
      // The next open.
      platform::ReplaceSteps plain;
      std::string why;
      WorkingData((folder / "p.qxp").string(), plain).SettleLeftCommit(why);
      EXPECT_EQ(why, "");
      const bool isNew = corvant::testing::ReadFile(folder / "p.qxp") == "the working copy";
      EXPECT_TRUE(isNew || saved.settled != WorkingData::LeftCommit::kFinished);
      EXPECT_EQ(corvant::testing::ReadFile(folder / "p-data/gain/mc.dat"), isNew ? "new" : "old");
      EXPECT_EQ(fs::exists(folder / "p-data/gain/pp.dat"), isNew);
      EXPECT_EQ(fs::exists(folder / "p-data/gain/opt.dat"), !isNew);
      EXPECT_EQ(corvant::testing::ReadFile(folder / "p.tbl"), isNew ? kOurTable + "1k\n" : kOurTable);
      if (!isNew) EXPECT_TRUE(fs::exists(folder / "p.$xp")) << "the copy is there to be offered";
      ExpectNothingStaged(folder.Path());
    }
    EXPECT_GT(steps, otherFileSystem ? 8 : 4);
  }
}

// A data folder on a file system too small for the data: the save is
// refused before the profile is replaced.
TEST(WorkingData, AFullDiskWhereTheDataGoesRefusesTheSave) {
  TempDir folder;
  folder.WriteFile("p.qxp", "saved");
  folder.WriteFile("p-data/gain/mc.dat", "old");
  const std::unique_ptr<Mount> mount = Mount::Tmpfs(folder / "p-data", "64k");
  if (!mount) GTEST_SKIP() << "no file system can be mounted here (that needs root)";
  folder.WriteFile("p.$xp-data/gain/mc.dat", std::string(256 * 1024, 'x'));
  WriteAndSeal(folder);
  platform::ReplaceSteps steps;
  const SaveResult saved = Save(folder, steps);
  EXPECT_FALSE(saved.prepared);
  EXPECT_NE(saved.reason.find("the disk is full"), std::string::npos) << saved.reason;
  EXPECT_EQ(corvant::testing::ReadFile(folder / "p.qxp"), "saved");
  EXPECT_EQ(corvant::testing::ReadFile(folder / "p-data/gain/mc.dat"), "old");
  ExpectNothingStaged(folder.Path());
}

// The next open settles what a kill left of a commit: finished when the
// profile holds what the working copy held, taken back when it does not
// (the copy is then still there, with its data, to be offered, or the
// profile was put back from the backup with cp, which keeps its inode).
TEST(WorkingData, AnOpenFinishesACommitWhoseCopyIsTheProfileAndTakesBackOneWhoseIsNot) {
  enum class Then { kPromoted, kNotPromoted, kBackupRestored };
  for (const Then then : {Then::kPromoted, Then::kNotPromoted, Then::kBackupRestored}) {
    SCOPED_TRACE(static_cast<int>(then));
    TempDir folder;
    folder.WriteFile("p.qxp", "saved");
    folder.WriteFile("p-data/gain/mc.dat", "old");
    folder.WriteFile("p.$xp-data/gain/mc.dat", "new");
    WriteAndSeal(folder);
    platform::ReplaceSteps steps;
    {
      WorkingData data((folder / "p.qxp").string(), steps);
      std::string reason;
      std::vector<std::string> alone;
      ASSERT_TRUE(data.PrepareCommit((folder / "p.$xp").string(), reason, alone)) << reason;
    }
    if (then != Then::kNotPromoted) fs::rename(folder / "p.$xp", folder / "p.qxp");
    if (then == Then::kBackupRestored) fs::copy_file(folder / "p.qxp", folder / "p.qxp.bak");
    if (then == Then::kBackupRestored) corvant::testing::WriteFile(folder / "p.qxp", "saved");
    std::string why;
    WorkingData data((folder / "p.qxp").string(), steps);
    EXPECT_EQ(data.SettleLeftCommit(why),
              then == Then::kPromoted ? WorkingData::LeftCommit::kFinished : WorkingData::LeftCommit::kDropped);
    EXPECT_EQ(corvant::testing::ReadFile(folder / "p-data/gain/mc.dat"), then == Then::kPromoted ? "new" : "old");
    EXPECT_EQ(fs::exists(folder / "p.$xp"), then == Then::kNotPromoted);
    // The data stays the working copy's, to go with it when it is offered.
    EXPECT_TRUE(fs::exists(folder / "p.$xp-data/gain/mc.dat"));
    EXPECT_EQ(data.SettleLeftCommit(why), WorkingData::LeftCommit::kNone) << "settled once";
    ExpectNothingStaged(folder.Path());
  }
}

// A working copy is known by what it holds: one put back with cp (the
// same inode, other contents), or a folder copied with cp -a (other inodes,
// the same contents).
TEST(WorkingData, AWorkingCopyIsKnownByItsContentsNotWhereItIsStored) {
  TempDir folder;
  folder.WriteFile("p.$xp-data/gain/mc.dat", "new");
  WriteAndSeal(folder, "the working copy");
  platform::ReplaceSteps steps;
  EXPECT_TRUE(WorkingData((folder / "p.qxp").string(), steps).IsSealedFor((folder / "p.$xp").string()));
  corvant::testing::WriteFile(folder / "p.$xp", "another copy");
  EXPECT_FALSE(WorkingData((folder / "p.qxp").string(), steps).IsSealedFor((folder / "p.$xp").string()));
  corvant::testing::WriteFile(folder / "p.$xp", "the working copy");

  TempDir copied;
  fs::copy(folder.Path(), copied.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  EXPECT_TRUE(WorkingData((copied / "p.qxp").string(), steps).IsSealedFor((copied / "p.$xp").string()));
  // Without its working data (removed by a user or a cleaner) a copy has no
  // seal: it may name runs whose data went with it.
  fs::remove_all(copied / "p.$xp-data");
  EXPECT_FALSE(WorkingData((copied / "p.qxp").string(), steps).IsSealedFor((copied / "p.$xp").string()));
}

// Kept aside, the working data takes the files its copy names, those of
// earlier saves included, to a name nothing uses, and leaves what runs
// wrote after the copy and the user's files; data sealed for another
// working copy (one written after it, by a session killed before it could
// seal), or none at all, is not that copy's.
TEST(WorkingData, KeptAsideTheDataMovesWhereNothingStandsWithAllItsCopyNames) {
  TempDir folder;
  folder.WriteFile("p-data/gain/opt.dat", "saved before");
  folder.WriteFile("p-data/gain/smoke.dat", "removed since");
  folder.WriteFile("p-data/gain/mc.dat", "replaced since");
  folder.WriteFile("p.$xp-data/gain/mc.dat", "named");
  folder.WriteFile("p.$xp-data/gain/smoke.dat.removed", "");
  WriteAndSeal(folder);
  folder.WriteFile("p.$xp-data/gain/pp.dat", "later");
  folder.WriteFile("p.kept-data/mine.txt", "mine");
  // The user's: never the copy's data.
  folder.WriteFile("p-data/gain/notes.txt", "notes");
  folder.WriteFile("p-data/archive/mc.dat", "archived");
  platform::ReplaceSteps steps;
  WorkingData data((folder / "p.qxp").string(), steps);
  EXPECT_FALSE(data.MoveTo((folder / "p.$xp").string(), (folder / "p.kept-data").string()));
  EXPECT_EQ(corvant::testing::ReadFile(folder / "p.kept-data/mine.txt"), "mine");
  EXPECT_TRUE(data.MoveTo((folder / "p.$xp").string(), (folder / "p.other-data").string()));
  EXPECT_EQ(corvant::testing::ReadFile(folder / "p.other-data/gain/mc.dat"), "named");
  EXPECT_EQ(corvant::testing::ReadFile(folder / "p.other-data/gain/opt.dat"), "saved before");
  EXPECT_FALSE(fs::exists(folder / "p.other-data/gain/pp.dat"));
  EXPECT_FALSE(fs::exists(folder / "p.other-data/gain/smoke.dat"));
  EXPECT_FALSE(fs::exists(folder / "p.other-data/gain/smoke.dat.removed"));
  EXPECT_FALSE(fs::exists(folder / "p.other-data/gain/notes.txt"));
  EXPECT_FALSE(fs::exists(folder / "p.other-data/archive"));
  EXPECT_EQ(WorkingData::KeptAsideFingerprint((folder / "p.other-data").string()),
            WorkingData::FingerprintOf((folder / "p.$xp").string()))
      << "until the copy is beside it";
  WorkingData::ForgetKeptAsideFingerprint((folder / "p.other-data").string());
  EXPECT_EQ(WorkingData::KeptAsideFingerprint((folder / "p.other-data").string()), std::nullopt);
  EXPECT_FALSE(data.Exists());
  EXPECT_EQ(corvant::testing::ReadFile(folder / "p-data/gain/opt.dat"), "saved before") << "the saved data stays";

  folder.WriteFile("p.$xp-data/gain/mc.dat", "named");
  WriteAndSeal(folder);
  fs::rename(folder.WriteFile("p.$xp.new", "a later working copy"), folder / "p.$xp");
  EXPECT_TRUE(data.MoveTo((folder / "p.$xp").string(), (folder / "p.later-data").string()));
  EXPECT_FALSE(fs::exists(folder / "p.later-data"));
  EXPECT_FALSE(data.Exists());
  // Nor does a copy whose working data is gone take the saved data as its own.
  EXPECT_TRUE(data.MoveTo((folder / "p.$xp").string(), (folder / "p.gone-data").string()));
  EXPECT_FALSE(fs::exists(folder / "p.gone-data"));
}

// The data of a private profile kept aside is as private as the profile:
// the seal's folders become the kept-aside folder as they stand.
TEST(WorkingData, KeptAsideDataFoldersTakeTheProfilesAccess) {
  TempDir folder;
  fs::permissions(folder.WriteFile("p.qxp", "the profile"), fs::perms::owner_read | fs::perms::owner_write);
  folder.WriteFile("p-data/gain/opt.dat", "saved before");
  folder.WriteFile("p.$xp-data/gain/mc.dat", "named");
  WriteAndSeal(folder);
  platform::ReplaceSteps steps;
  ASSERT_TRUE(WorkingData((folder / "p.qxp").string(), steps)
                  .MoveTo((folder / "p.$xp").string(), (folder / "p.recovered-data").string()));
  for (const fs::path& kept : {folder / "p.recovered-data", folder / "p.recovered-data/gain"}) {
    ASSERT_TRUE(fs::is_directory(kept)) << kept;
    EXPECT_EQ(fs::status(kept).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << kept;
  }
}

// A full disk.
class FullDisk : public platform::ReplaceSteps {
 public:
  bool Write(int, std::string_view) override {
    errno = ENOSPC;
    return false;
  }
};

// Data the working copy cannot be sealed with is said, and the seal it had
// stays: a save then fails rather than keep the profile without its data.
TEST(WorkingData, ASealThatCannotBeMadeSaysWhyAndKeepsTheOneBefore) {
  TempDir folder;
  folder.WriteFile("p.$xp-data/gain/mc.dat", "named");
  WriteAndSeal(folder);
  folder.WriteFile("p.$xp-data/gain/pp.dat", "later");
  folder.WriteFile("p.$xp", "a later working copy");
  FullDisk full;
  const std::string why =
      WorkingData((folder / "p.qxp").string(), full).Seal((folder / "p.$xp").string(), kProfiles);
  EXPECT_NE(why.find("The data of the runs could not be kept with the working copy"), std::string::npos) << why;
  EXPECT_NE(why.find("disk is full"), std::string::npos) << why;
  EXPECT_TRUE(fs::exists(folder / "p.$xp-data/.named/gain/mc.dat"));
  EXPECT_FALSE(fs::exists(folder / "p.$xp-data/.named/gain/pp.dat"));
  platform::ReplaceSteps steps;
  const SaveResult saved = Save(folder, steps);
  EXPECT_FALSE(saved.prepared);
  EXPECT_NE(saved.reason.find("was not kept with the working copy"), std::string::npos) << saved.reason;
}

// File steps that note which files and folders were synced, by what they
// are on the disk (a file linked under another name is the same file).
class NotedSyncs : public platform::ReplaceSteps {
 public:
  bool Sync(int fd) override {
    struct stat info {};
    if (::fstat(fd, &info) == 0) synced_.insert({info.st_dev, info.st_ino});
    return ReplaceSteps::Sync(fd);
  }
  bool SyncFolder(const std::string& folder) override {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) synced_.insert({info.st_dev, info.st_ino});
    return ReplaceSteps::SyncFolder(folder);
  }
  bool Synced(const fs::path& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && synced_.count({info.st_dev, info.st_ino}) != 0;
  }

 private:
  std::set<std::pair<dev_t, ino_t>> synced_;
};

// A seal, and a keep-aside that takes the saved files its copy names along,
// trust only what is on the disk: every file they keep (the runs' files
// linked, or copied from another file system) and every folder they make
// is synced before the seal is made or the data kept aside, so that after a
// power cut recovery never takes a sealed file that is empty or cut short.
TEST(WorkingData, ASealAndAKeepAsideSyncEveryFileAndFolderTheyKeep) {
  for (const bool otherFileSystem : {false, true}) {
    SCOPED_TRACE(otherFileSystem ? "the saved folder on another file system" : "one file system");
    TempDir folder;
    folder.WriteFile("p.qxp", "saved");
    folder.WriteFile("p-data/gain/opt.dat", "saved before");
    std::unique_ptr<Mount> mount;
    if (otherFileSystem && !(mount = Mount::Tmpfs(folder / "p-data", "1m")))
      GTEST_SKIP() << "no file system can be mounted here (that needs root)";
    folder.WriteFile("p.$xp-data/gain/mc.dat", "named");
    folder.WriteFile("p.$xp-data/p.tbl", kOurTable);
    folder.WriteFile("p.$xp", "the working copy");
    NotedSyncs noted;
    WorkingData data((folder / "p.qxp").string(), noted);
    ASSERT_EQ(data.Seal((folder / "p.$xp").string(), kProfiles), "");
    for (const char* kept : {"", "gain", "gain/mc.dat", "p.tbl", ".copy"})
      EXPECT_TRUE(noted.Synced(folder / "p.$xp-data/.named" / kept)) << kept;
    EXPECT_TRUE(noted.Synced(folder / "p.$xp-data"));

    ASSERT_TRUE(data.MoveTo((folder / "p.$xp").string(), (folder / "p.recovered-data").string()));
    for (const char* kept : {"gain", "gain/mc.dat", "gain/opt.dat", "p.tbl"})
      EXPECT_TRUE(noted.Synced(folder / "p.recovered-data" / kept)) << kept;
    EXPECT_TRUE(noted.Synced(folder.Path())) << "the folder the kept data was moved into";
  }
}

// A save to another name over an earlier save of that other profile: the
// data files that profile's save left in the folders of the copy's
// simulation profiles and the copy does not name go with the commit, and so
// does its sweep table, as a save under the profile's own name removes what
// its runs removed. Only the program's data files go, come or are replaced:
// the user's files of either profile stay as they are, in the simulation
// profiles' folders too, and so does every folder of no simulation profile
// of the copy (an archive, a profile's former one), whatever data files it
// holds, and a table the program did not write.
TEST(WorkingData, ASaveToAnotherNameCarriesOnlyTheDataItNamesAndRemovesOnlyThatProfilesOlderData) {
  for (const bool userTable : {false, true}) {
    SCOPED_TRACE(userTable ? "a table of the user's where the other's goes" : "the other's own sweep table");
    TempDir folder;
    folder.WriteFile("p.qxp", "saved");
    folder.WriteFile("p-data/gain/mc.dat", "saved runs");
    folder.WriteFile("p-data/gain/mine.txt", "the source's own");
    folder.WriteFile("p-data/archive/mc.dat", "the source's archive");
    folder.WriteFile("p.$xp-data/gain/pp.dat", "new runs");
    folder.WriteFile("o.qxp", "older");
    folder.WriteFile("o-data/gain/mc.dat", "older runs");
    folder.WriteFile("o-data/gain/opt.dat", "older runs");
    folder.WriteFile("o-data/gain/opt.live.dat", "older run");
    folder.WriteFile("o-data/old/smoke.dat", "older runs");
    folder.WriteFile("o-data/archive/mc.dat", "the other's archive");
    folder.WriteFile("o-data/gain/mine.txt", "mine");
    folder.WriteFile("o-data/old/mine.dat", "mine");
    folder.WriteFile("o-data/notes.txt", "notes");
    folder.WriteFile("o.tbl", userTable ? "1 2.2 4.7\n" : kOurTable);
    WriteAndSeal(folder);
    platform::ReplaceSteps steps;
    WorkingData other((folder / "o.qxp").string(), steps);
    ASSERT_EQ(WorkingData((folder / "p.qxp").string(), steps).SealFor(other, kProfiles), "");
    folder.WriteFile("o.$xp", "the copy");
    ASSERT_EQ(other.SealPrepared((folder / "o.$xp").string()), "");
    std::string reason;
    std::vector<std::string> leftAlone;
    ASSERT_TRUE(other.PrepareCommit((folder / "o.$xp").string(), reason, leftAlone)) << reason;
    steps.Rename((folder / "o.$xp").string(), (folder / "o.qxp").string());
    std::string why;
    EXPECT_EQ(other.SettleCommit(why), WorkingData::LeftCommit::kFinished) << why;
    other.Drop();
    const std::pair<const char*, const char*> after[] = {
        {"o.qxp", "the copy"},
        {"o-data/gain/mc.dat", "saved runs"},
        {"o-data/gain/pp.dat", "new runs"},
        {"o-data/gain/opt.dat", ""},
        {"o-data/gain/opt.live.dat", ""},
        {"o-data/old/smoke.dat", "older runs"},
        {"o-data/archive/mc.dat", "the other's archive"},
        {"o-data/gain/mine.txt", "mine"},
        {"o-data/old/mine.dat", "mine"},
        {"o-data/notes.txt", "notes"},
        {"p-data/gain/mc.dat", "saved runs"},
        {"p-data/gain/mine.txt", "the source's own"},
        {"p-data/archive/mc.dat", "the source's archive"}};
    for (const auto& [file, text] : after) {
      EXPECT_EQ(fs::exists(folder / file), *text != '\0') << file;
      if (*text) EXPECT_EQ(corvant::testing::ReadFile(folder / file), text) << file;
    }
    EXPECT_FALSE(fs::equivalent(folder / "o-data/gain/mine.txt", folder / "p-data/gain/mine.txt"));
    EXPECT_EQ(fs::exists(folder / "o.tbl"), userTable);
    EXPECT_EQ(leftAlone.size(), 0u) << ::testing::PrintToString(leftAlone);
    ExpectNothingStaged(folder.Path());
  }
}

// What stands where the working data goes, once the profile is open, keeps
// the next seal from being made, and says what it is: gone (removed by the
// user or a cleaner, with the data of the runs since the last save), a
// link, or a file.
TEST(WorkingData, ASealSaysWhatStandsWhereTheWorkingDataGoes) {
  const std::pair<std::function<void(const fs::path& place)>, const char*> cases[] = {
      {[](const fs::path& place) { fs::remove_all(place); }, "was removed while the profile was open"},
      {[](const fs::path& place) {
         fs::remove_all(place);
         fs::create_directory_symlink(place.parent_path(), place);
       },
       "it is a symbolic link, which Corvant does not write through"},
      {[](const fs::path& place) {
         fs::remove_all(place);
         corvant::testing::WriteFile(place, "a file");
       },
       "a file stands where a folder is needed"},
  };
  for (const auto& [put, said] : cases) {
    SCOPED_TRACE(said);
    TempDir folder;
    folder.WriteFile("p.$xp-data/gain/mc.dat", "named");
    WriteAndSeal(folder);
    put(folder / "p.$xp-data");
    platform::ReplaceSteps steps;
    const WorkingData data((folder / "p.qxp").string(), steps);
    const std::string why = data.Seal((folder / "p.$xp").string(), kProfiles);
    EXPECT_NE(why.find(said), std::string::npos) << why;
  }
}

// The working data removed while the profile is open (by the user or a
// cleaner): the results of the runs since the last save have no data, and
// neither the next seal nor the save takes them.
TEST(WorkingData, WorkingDataRemovedWhileOpenRefusesTheSave) {
  TempDir folder;
  folder.WriteFile("p.qxp", "saved");
  folder.WriteFile("p.$xp-data/gain/mc.dat", "named");
  WriteAndSeal(folder);
  fs::remove_all(folder / "p.$xp-data");
  platform::ReplaceSteps steps;
  WorkingData data((folder / "p.qxp").string(), steps);
  EXPECT_NE(data.Seal((folder / "p.$xp").string(), kProfiles).find("was removed while the profile was open"),
            std::string::npos);
  const SaveResult saved = Save(folder, steps);
  EXPECT_FALSE(saved.prepared);
  EXPECT_NE(saved.reason.find("was removed while the profile was open"), std::string::npos) << saved.reason;
  EXPECT_EQ(corvant::testing::ReadFile(folder / "p.qxp"), "saved");
  EXPECT_FALSE(data.IsSealedFor((folder / "p.$xp").string()));
  // Once dropped (the profile closed), the next open begins it anew.
  data.Drop();
  EXPECT_EQ(data.Begin((folder / "p.$xp").string(), kProfiles), "");
  EXPECT_TRUE(data.IsSealedFor((folder / "p.$xp").string()));
}

}  // namespace
}  // namespace corvant::app
