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
#include <fstream>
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
#include "server/profile/RunDataFolders.h"
#include "server/services/SimDataCodec.h"
#include "server/services/SimDataFile.h"

namespace corvant::app {
namespace {

namespace fs = std::filesystem;
using corvant::testing::TempDir;
using testing::Mount;
using testing::ReadOnlyFolder;

// The file at its name in the folder: a data file the program wrote, its
// text after the header, where the name is a run data file's, as the
// program tells the runs' files from the user's; else the text alone.
fs::path Put(const TempDir& folder, const std::string& file, const std::string& text) {
  if (!server::IsRunDataFileName(fs::path(file).filename().string())) return folder.WriteFile(file, text);
  return folder.WriteFile(file, server::simdata::EncodeHeader(server::simdata::NewStamp()) + text);
}

// What a file holds, less the header of a data file the program wrote.
std::string Text(const fs::path& path) {
  std::string text = corvant::testing::ReadFile(path);
  std::string stamp;
  if (server::ReadDataFileStamp(path.string(), stamp)) text.erase(0, server::simdata::kHeaderSize);
  return text;
}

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

// What the server says the results of p.qxp name, as its runs bound them:
// each data file a run of this session left in the working data (where a
// record says a run removed it, no file), else the saved one.
std::vector<QXRunDataFile> BoundFiles(const TempDir& folder) {
  std::vector<QXRunDataFile> files;
  for (const std::string& profile : kProfiles) {
    const std::string name = server::SimulationDataFolderName(profile);
    for (const std::string& file : server::ResultDataFileNames()) {
      const std::string place = name + "/" + file;
      const fs::path working = folder / "p.$xp-data" / place;
      const fs::path saved = folder / "p-data" / place;
      if (fs::exists(working))
        files.push_back({place, working.string(), true, {}});
      else if (fs::exists(working.string() + ".removed"))
        files.push_back({place, {}, true, {}});
      else if (fs::exists(saved))
        files.push_back({place, saved.string(), false, {}});
    }
  }
  return files;
}

// The working copy written with the data the runs left, and sealed.
void WriteAndSeal(const TempDir& folder, const char* copy = "the working copy") {
  Put(folder, "p.$xp", copy);
  fs::create_directories(folder / "p.$xp-data");
  platform::ReplaceSteps steps;
  ASSERT_EQ(WorkingData((folder / "p.qxp").string(), steps)
                .Seal((folder / "p.$xp").string(), kProfiles, BoundFiles(folder)),
            "");
}

// p.qxp, its working copy sealed, saved to another name as the document
// does it: its data sealed for o.qxp, o.qxp's working copy written and made
// o.qxp with that data, or not when the commit is refused (the reason then).
SaveResult SaveToOther(const TempDir& folder, platform::ReplaceSteps& steps) {
  WorkingData other((folder / "o.qxp").string(), steps);
  SaveResult result;
  result.reason = WorkingData((folder / "p.qxp").string(), steps).SealFor(other, kProfiles, BoundFiles(folder));
  if (!result.reason.empty()) return result;
  Put(folder, "o.$xp", "the copy");
  result.reason = other.SealPrepared((folder / "o.$xp").string());
  result.prepared = result.reason.empty() &&
                    other.PrepareCommit((folder / "o.$xp").string(), result.reason, result.leftAlone);
  if (result.prepared) steps.Rename((folder / "o.$xp").string(), (folder / "o.qxp").string());
  std::string why;
  result.settled = other.SettleCommit(why);
  other.Drop();
  return result;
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
    return [file, text](const TempDir& folder) { Put(folder, file, text); };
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
         Put(folder, "p.$xp-data/gain/.pp.dat.new", "later");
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
         Put(folder, "elsewhere/gain/mc.dat", "old");
         fs::create_directory_symlink(folder / "elsewhere", folder / "p-data");
         Put(folder, "p.$xp-data/gain/mc.dat", "new");
       },
       nothing,
       {{"elsewhere/gain/mc.dat", "old"}},
       kLink,
       nullptr},
      {"a link where a simulation profile's folder goes",
       [](const TempDir& folder) {
         Put(folder, "elsewhere/mc.dat", "old");
         fs::create_directories(folder / "p-data");
         fs::create_directory_symlink(folder / "elsewhere", folder / "p-data/gain");
         Put(folder, "p.$xp-data/gain/mc.dat", "new");
       },
       nothing,
       {{"elsewhere/mc.dat", "old"}},
       kLink,
       nullptr},
      {"a link where a data file goes",
       [](const TempDir& folder) {
         Put(folder, "elsewhere/notes.txt", "notes");
         Put(folder, "p-data/gain/pp.dat", "old");
         fs::create_symlink(folder / "elsewhere/notes.txt", folder / "p-data/gain/mc.dat");
         Put(folder, "p.$xp-data/gain/pp.dat", "new");
         Put(folder, "p.$xp-data/gain/mc.dat", "new");
       },
       nothing,
       {{"elsewhere/notes.txt", "notes"}, {"p-data/gain/pp.dat", "old"}},
       kLink,
       nullptr},
      {"a folder where a data file goes",
       [](const TempDir& folder) {
         fs::create_directories(folder / "p-data/gain/mc.dat");
         Put(folder, "p.$xp-data/gain/mc.dat", "new");
       },
       nothing,
       {},
       "it is a folder",
       nullptr},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    Put(folder, "p.qxp", "saved");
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
    EXPECT_EQ(Text(folder / "p.qxp"), c.refused ? "saved" : "the working copy");
    EXPECT_NE(saved.settled, WorkingData::LeftCommit::kUnfinished);
    for (const auto& [file, text] : c.after) {
      EXPECT_EQ(fs::exists(fs::symlink_status(folder / file)), *text != '\0') << file;
      if (*text) EXPECT_EQ(Text(folder / file), text) << file;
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
    Put(folder, "p.qxp", "saved");
    Put(folder, "p-data/gain/mc.dat", "old");
    Put(folder, "p.$xp-data/gain/mc.dat", "new");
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
    EXPECT_EQ(Text(folder / "p.qxp"), "saved");
    EXPECT_EQ(Text(folder / "p-data/gain/mc.dat"), "old");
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
      Put(folder, "p.qxp", "saved");
      Put(folder, "p-data/gain/mc.dat", "old");
      Put(folder, "p-data/gain/opt.dat", "old");
      std::unique_ptr<Mount> mount;
      if (otherFileSystem && !(mount = Mount::Tmpfs(folder / "p-data", "1m")))
        GTEST_SKIP() << "no file system can be mounted here (that needs root)";
      Put(folder, "p.tbl", kOurTable);
      Put(folder, "p.$xp-data/gain/mc.dat", "new");
      Put(folder, "p.$xp-data/gain/pp.dat", "new");
      Put(folder, "p.$xp-data/gain/opt.dat.removed", "");
      Put(folder, "p.$xp-data/p.tbl", kOurTable + "1k\n");
      WriteAndSeal(folder);
      testing::FailingFileSteps failing(failAt);
      const SaveResult saved = Save(folder, failing);
      if (failAt < 0) steps = failing.Taken();
      // The next open.
      platform::ReplaceSteps plain;
      std::string why;
      WorkingData((folder / "p.qxp").string(), plain).SettleLeftCommit(why);
      EXPECT_EQ(why, "");
      const bool isNew = Text(folder / "p.qxp") == "the working copy";
      EXPECT_TRUE(isNew || saved.settled != WorkingData::LeftCommit::kFinished);
      EXPECT_EQ(Text(folder / "p-data/gain/mc.dat"), isNew ? "new" : "old");
      EXPECT_EQ(fs::exists(folder / "p-data/gain/pp.dat"), isNew);
      EXPECT_EQ(fs::exists(folder / "p-data/gain/opt.dat"), !isNew);
      EXPECT_EQ(Text(folder / "p.tbl"), isNew ? kOurTable + "1k\n" : kOurTable);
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
  Put(folder, "p.qxp", "saved");
  Put(folder, "p-data/gain/mc.dat", "old");
  const std::unique_ptr<Mount> mount = Mount::Tmpfs(folder / "p-data", "64k");
  if (!mount) GTEST_SKIP() << "no file system can be mounted here (that needs root)";
  Put(folder, "p.$xp-data/gain/mc.dat", std::string(256 * 1024, 'x'));
  WriteAndSeal(folder);
  platform::ReplaceSteps steps;
  const SaveResult saved = Save(folder, steps);
  EXPECT_FALSE(saved.prepared);
  EXPECT_NE(saved.reason.find("the disk is full"), std::string::npos) << saved.reason;
  EXPECT_EQ(Text(folder / "p.qxp"), "saved");
  EXPECT_EQ(Text(folder / "p-data/gain/mc.dat"), "old");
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
    Put(folder, "p.qxp", "saved");
    Put(folder, "p-data/gain/mc.dat", "old");
    Put(folder, "p.$xp-data/gain/mc.dat", "new");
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
    EXPECT_EQ(Text(folder / "p-data/gain/mc.dat"), then == Then::kPromoted ? "new" : "old");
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
  Put(folder, "p.$xp-data/gain/mc.dat", "new");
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
  Put(folder, "p-data/gain/opt.dat", "saved before");
  Put(folder, "p-data/gain/smoke.dat", "removed since");
  Put(folder, "p-data/gain/mc.dat", "replaced since");
  Put(folder, "p.$xp-data/gain/mc.dat", "named");
  Put(folder, "p.$xp-data/gain/smoke.dat.removed", "");
  WriteAndSeal(folder);
  Put(folder, "p.$xp-data/gain/pp.dat", "later");
  Put(folder, "p.kept-data/mine.txt", "mine");
  // The user's: never the copy's data.
  Put(folder, "p-data/gain/notes.txt", "notes");
  Put(folder, "p-data/archive/mc.dat", "archived");
  platform::ReplaceSteps steps;
  WorkingData data((folder / "p.qxp").string(), steps);
  EXPECT_FALSE(data.MoveTo((folder / "p.$xp").string(), (folder / "p.kept-data").string()));
  EXPECT_EQ(Text(folder / "p.kept-data/mine.txt"), "mine");
  EXPECT_TRUE(data.MoveTo((folder / "p.$xp").string(), (folder / "p.other-data").string()));
  EXPECT_EQ(Text(folder / "p.other-data/gain/mc.dat"), "named");
  EXPECT_EQ(Text(folder / "p.other-data/gain/opt.dat"), "saved before");
  EXPECT_FALSE(fs::equivalent(folder / "p.other-data/gain/opt.dat", folder / "p-data/gain/opt.dat"))
      << "a copy kept aside is a profile of its own";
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
  EXPECT_EQ(Text(folder / "p-data/gain/opt.dat"), "saved before") << "the saved data stays";

  Put(folder, "p.$xp-data/gain/mc.dat", "named");
  WriteAndSeal(folder);
  fs::rename(Put(folder, "p.$xp.new", "a later working copy"), folder / "p.$xp");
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
  fs::permissions(Put(folder, "p.qxp", "the profile"), fs::perms::owner_read | fs::perms::owner_write);
  Put(folder, "p-data/gain/opt.dat", "saved before");
  Put(folder, "p.$xp-data/gain/mc.dat", "named");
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
  Put(folder, "p.$xp-data/gain/mc.dat", "named");
  WriteAndSeal(folder);
  Put(folder, "p.$xp-data/gain/pp.dat", "later");
  Put(folder, "p.$xp", "a later working copy");
  FullDisk full;
  const std::string why =
      WorkingData((folder / "p.qxp").string(), full).Seal((folder / "p.$xp").string(), kProfiles, BoundFiles(folder));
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
    Put(folder, "p.qxp", "saved");
    Put(folder, "p-data/gain/opt.dat", "saved before");
    std::unique_ptr<Mount> mount;
    if (otherFileSystem && !(mount = Mount::Tmpfs(folder / "p-data", "1m")))
      GTEST_SKIP() << "no file system can be mounted here (that needs root)";
    Put(folder, "p.$xp-data/gain/mc.dat", "named");
    Put(folder, "p.$xp-data/p.tbl", kOurTable);
    Put(folder, "p.$xp", "the working copy");
    NotedSyncs noted;
    WorkingData data((folder / "p.qxp").string(), noted);
    ASSERT_EQ(data.Seal((folder / "p.$xp").string(), kProfiles, BoundFiles(folder)), "");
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
    Put(folder, "p.qxp", "saved");
    Put(folder, "p-data/gain/mc.dat", "saved runs");
    Put(folder, "p-data/gain/mine.txt", "the source's own");
    Put(folder, "p-data/archive/mc.dat", "the source's archive");
    Put(folder, "p.$xp-data/gain/pp.dat", "new runs");
    Put(folder, "o.qxp", "older");
    Put(folder, "o-data/gain/mc.dat", "older runs");
    Put(folder, "o-data/gain/opt.dat", "older runs");
    Put(folder, "o-data/gain/opt.live.dat", "older run");
    Put(folder, "o-data/old/smoke.dat", "older runs");
    Put(folder, "o-data/archive/mc.dat", "the other's archive");
    Put(folder, "o-data/gain/mine.txt", "mine");
    Put(folder, "o-data/old/mine.dat", "mine");
    Put(folder, "o-data/notes.txt", "notes");
    Put(folder, "o.tbl", userTable ? "1 2.2 4.7\n" : kOurTable);
    WriteAndSeal(folder);
    platform::ReplaceSteps steps;
    const SaveResult saved = SaveToOther(folder, steps);
    ASSERT_TRUE(saved.prepared) << saved.reason;
    EXPECT_EQ(saved.settled, WorkingData::LeftCommit::kFinished);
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
      if (*text) EXPECT_EQ(Text(folder / file), text) << file;
    }
    EXPECT_FALSE(fs::equivalent(folder / "o-data/gain/mine.txt", folder / "p-data/gain/mine.txt"));
    // Each profile's data is its own: a tool that writes one file in place
    // leaves the other profile's as it was.
    for (const char* data : {"gain/mc.dat", "gain/pp.dat"}) {
      std::ofstream(folder / "o-data" / data, std::ios::trunc) << "written over";
      EXPECT_NE(Text(folder / "p-data" / data), "written over") << data;
      EXPECT_NE(Text(folder / "p.$xp-data" / data), "written over") << data;
    }
    EXPECT_EQ(fs::exists(folder / "o.tbl"), userTable);
    EXPECT_EQ(saved.leftAlone.size(), 0u) << ::testing::PrintToString(saved.leftAlone);
    ExpectNothingStaged(folder.Path());
  }
}

// A save to another name replaces or removes in the other profile's folder
// only data files the program wrote: a user's file where a data file the
// copy names goes refuses the save, naming it, before anything moves; a
// user's file where an older data file would be removed stays.
TEST(WorkingData, ASaveToAnotherNameLeavesTheUsersFilesThatHaveADataFilesName) {
  for (const bool inTheWay : {false, true}) {
    SCOPED_TRACE(inTheWay ? "where a data file goes" : "where an older data file would go");
    TempDir folder;
    Put(folder, "p.qxp", "saved");
    Put(folder, "p.$xp-data/gain/mc.dat", "new runs");
    Put(folder, "o.qxp", "older");
    folder.WriteFile("o-data/gain/opt.dat", "the user's notes");
    folder.WriteFile("o-data/gain/pp.dat", "the user's table");
    folder.WriteFile("o-data/gain/smoke.dat", "the user's");
    if (inTheWay) folder.WriteFile("o-data/gain/mc.dat", "the user's own runs");
    WriteAndSeal(folder);
    platform::ReplaceSteps steps;
    const SaveResult saved = SaveToOther(folder, steps);
    EXPECT_EQ(saved.prepared, !inTheWay) << saved.reason;
    if (inTheWay) {
      EXPECT_NE(saved.reason.find((folder / "o-data/gain/mc.dat").string() + ": a file that Corvant did not write"),
                std::string::npos)
          << saved.reason;
      EXPECT_EQ(Text(folder / "o.qxp"), "older");
      EXPECT_EQ(Text(folder / "o-data/gain/mc.dat"), "the user's own runs");
    } else {
      EXPECT_EQ(saved.settled, WorkingData::LeftCommit::kFinished);
      EXPECT_EQ(Text(folder / "o-data/gain/mc.dat"), "new runs");
    }
    for (const char* mine : {"o-data/gain/opt.dat", "o-data/gain/pp.dat", "o-data/gain/smoke.dat"})
      EXPECT_TRUE(fs::exists(folder / mine)) << mine;
    ExpectNothingStaged(folder.Path());
  }
}

// What stands where the working data goes, once the profile is open, keeps
// the next seal from being made, and says what it is: a link, or a file.
// Nothing is written through either.
TEST(WorkingData, ASealSaysWhatStandsWhereTheWorkingDataGoes) {
  const std::pair<std::function<void(const fs::path& place)>, const char*> cases[] = {
      {[](const fs::path& place) { fs::create_directory_symlink(place.parent_path() / "elsewhere", place); },
       "it is a symbolic link, which Corvant does not write through"},
      {[](const fs::path& place) { corvant::testing::WriteFile(place, "a file"); },
       "a file stands where a folder is needed"},
  };
  for (const auto& [put, said] : cases) {
    SCOPED_TRACE(said);
    TempDir folder;
    Put(folder, "p.$xp-data/gain/mc.dat", "named");
    WriteAndSeal(folder);
    fs::create_directories(folder / "elsewhere");
    fs::remove_all(folder / "p.$xp-data");
    put(folder / "p.$xp-data");
    platform::ReplaceSteps steps;
    const WorkingData data((folder / "p.qxp").string(), steps);
    const std::string why = data.Seal((folder / "p.$xp").string(), kProfiles, {{"gain/mc.dat", {}, true, {}}});
    EXPECT_NE(why.find(said), std::string::npos) << why;
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
  }
}

// The working data removed while the profile is open (by the user or a
// cleaner), or a run's file in it: the results of the runs since are
// without their data, as on a full disk. The folder is made again, and the
// save goes ahead: it keeps the files still there, and removes the saved
// file of each place whose run's file is gone, which the results no longer
// name, never a file of the user's there. The saved files of earlier saves
// the results still name stay.
TEST(WorkingData, WorkingDataRemovedWhileOpenIsSavedWithoutIt) {
  for (const bool wholeFolder : {true, false}) {
    SCOPED_TRACE(wholeFolder ? "the whole folder" : "one file");
    TempDir folder;
    Put(folder, "p.qxp", "saved");
    Put(folder, "p-data/gain/mc.dat", "older runs");
    Put(folder, "p-data/gain/opt.dat", "saved runs");
    folder.WriteFile("p-data/gain/pp.dat", "the user's");
    Put(folder, "p.$xp-data/gain/mc.dat", "named");
    Put(folder, "p.$xp-data/gain/smoke.dat", "kept");
    WriteAndSeal(folder);
    if (wholeFolder)
      fs::remove_all(folder / "p.$xp-data");
    else
      fs::remove(folder / "p.$xp-data/gain/mc.dat");
    platform::ReplaceSteps steps;
    WorkingData data((folder / "p.qxp").string(), steps);
    std::vector<QXRunDataFile> bound = {{"gain/mc.dat", {}, true, "gone"},
                                        {"gain/opt.dat", (folder / "p-data/gain/opt.dat").string(), false, {}},
                                        {"gain/pp.dat", {}, true, {}}};
    if (!wholeFolder) bound.push_back({"gain/smoke.dat", (folder / "p.$xp-data/gain/smoke.dat").string(), true, {}});
    Put(folder, "p.$xp", "the working copy");
    ASSERT_EQ(data.Seal((folder / "p.$xp").string(), kProfiles, bound), "");
    EXPECT_TRUE(data.Exists());
    EXPECT_TRUE(data.IsSealedFor((folder / "p.$xp").string()));
    const SaveResult saved = Save(folder, steps);
    EXPECT_TRUE(saved.prepared) << saved.reason;
    EXPECT_EQ(saved.settled, WorkingData::LeftCommit::kFinished);
    EXPECT_EQ(Text(folder / "p.qxp"), "the working copy");
    EXPECT_FALSE(fs::exists(folder / "p-data/gain/mc.dat")) << "no results name the older runs";
    EXPECT_EQ(Text(folder / "p-data/gain/opt.dat"), "saved runs");
    EXPECT_EQ(Text(folder / "p-data/gain/pp.dat"), "the user's");
    EXPECT_EQ(fs::exists(folder / "p-data/gain/smoke.dat"), !wholeFolder);
    ExpectNothingStaged(folder.Path());
  }
}

// A file of the user's where a run's data file goes refuses the save,
// naming it, before anything moves: only a file the program wrote is its
// to replace.
TEST(WorkingData, AUsersFileWhereADataFileGoesRefusesTheSave) {
  TempDir folder;
  Put(folder, "p.qxp", "saved");
  folder.WriteFile("p-data/gain/mc.dat", "the user's");
  Put(folder, "p-data/gain/opt.dat", "saved runs");
  Put(folder, "p.$xp-data/gain/mc.dat", "named");
  Put(folder, "p.$xp-data/gain/opt.dat", "new runs");
  WriteAndSeal(folder);
  platform::ReplaceSteps steps;
  const SaveResult saved = Save(folder, steps);
  EXPECT_FALSE(saved.prepared);
  EXPECT_NE(saved.reason.find((folder / "p-data/gain/mc.dat").string() + ": a file that Corvant did not write"),
            std::string::npos)
      << saved.reason;
  EXPECT_EQ(Text(folder / "p.qxp"), "saved");
  EXPECT_EQ(Text(folder / "p-data/gain/mc.dat"), "the user's");
  EXPECT_EQ(Text(folder / "p-data/gain/opt.dat"), "saved runs");
  ExpectNothingStaged(folder.Path());
}

}  // namespace
}  // namespace corvant::app
