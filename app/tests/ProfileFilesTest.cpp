// The working copy and the backup of a profile: their names, the exchange
// of working copy and profile when a step of it fails, and a working copy
// kept aside whose last step fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/document/ProfileFiles.h"
#include "app/document/WorkingData.h"
#include "app/tests/FailingFileSteps.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/LastError.h"

namespace corvant::app {
namespace {

using corvant::app::testing::FailingFileSteps;
using corvant::testing::ReadFile;
using corvant::testing::TempDir;

TEST(ProfileFileNames, WorkingCopyReplacesTheExtensionAndTheBackupAddsOne) {
  EXPECT_EQ(ProfileFiles::WorkingCopyOf("/a/b/d.qxp"), "/a/b/d.$xp");
  EXPECT_EQ(ProfileFiles::BackupOf("/a/b/d.qxp"), "/a/b/d.qxp.bak");
  EXPECT_EQ(ProfileFiles::WorkingCopyOf("C:\\a\\d.v2.qxp"), "/a/d.v2.$xp");
  EXPECT_EQ(ProfileFiles::WorkingCopyOf("/a/b/d.v2"), "/a/b/d.v2.$xp") << "another extension is kept";
}

// A working copy kept aside is named as a profile from the profile's base,
// under a name nothing uses yet.
TEST(ProfileFileNames, AWorkingCopyKeptAsideIsAProfileNamedAfterItsOwn) {
  struct Case {
    const char* profile;
    ProfileFiles::Aside why;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"d.qxp", ProfileFiles::Aside::kRecovered, "d.recovered.qxp", "d.recovered-2.qxp"},
      {"d.v2", ProfileFiles::Aside::kUnsaved, "d.v2.unsaved.qxp", "d.v2.unsaved-2.qxp"},
      {".qxp", ProfileFiles::Aside::kUnreadable, ".qxp.unreadable.qxp", ".qxp.unreadable-2.qxp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    TempDir dir;
    const std::string profile = (dir / c.profile).string();
    for (const char* aside : {c.first, c.second}) {
      dir.WriteFile(std::filesystem::path(ProfileFiles::WorkingCopyOf(profile)).filename(), aside);
      platform::ReplaceSteps steps;
      EXPECT_EQ(ProfileFiles(profile).KeepWorkingCopyAside(c.why, steps), (dir / aside).string());
      EXPECT_EQ(ReadFile(dir / aside), aside);
      EXPECT_TRUE(ProfileFiles::IsKeptAside(profile, (dir / aside).string()));
    }
    EXPECT_FALSE(ProfileFiles::IsKeptAside(profile, (dir / "other.recovered.qxp").string()));
  }
}

// The keep-aside's rename of the copy beside its data is synced before the
// data forgets whose it is: where that sync fails, a power cut that undoes
// the rename leaves the copy where it was, and the next keep-aside takes it
// to its data again, under the same name.
TEST(KeptAside, ACopyWhoseRenameWasNotSyncedFindsItsDataAgainAfterAPowerCut) {
  // A working copy sealed with the data of a run.
  const auto lay = [](const TempDir& dir) {
    const std::string copy = dir.WriteFile("d.$xp", "copy").string();
    platform::ReplaceSteps plain;
    const WorkingData data((dir / "d.qxp").string(), plain);
    ASSERT_EQ(data.Begin(copy, {"response.sim"}), "");
    const std::string runs = dir.WriteFile("d.$xp-data/response/mc.dat", "runs").string();
    ASSERT_EQ(data.Seal(copy, {"response.sim"}, {{"response/mc.dat", runs, true, {}}}), "");
  };
  TempDir counted;
  lay(counted);
  FailingFileSteps counter(-1);
  ASSERT_EQ(ProfileFiles((counted / "d.qxp").string()).KeepWorkingCopyAside(ProfileFiles::Aside::kRecovered, counter),
            (counted / "d.recovered.qxp").string());

  TempDir dir;
  lay(dir);
  const std::string aside = (dir / "d.recovered.qxp").string();
  // The last step is the sync after the copy's rename.
  FailingFileSteps unsynced(counter.Taken() - 1);
  EXPECT_EQ(ProfileFiles((dir / "d.qxp").string()).KeepWorkingCopyAside(ProfileFiles::Aside::kRecovered, unsynced),
            aside);
  EXPECT_EQ(unsynced.Taken(), counter.Taken());
  EXPECT_EQ(ReadFile(aside), "copy");
  std::filesystem::rename(aside, dir / "d.$xp");
  platform::ReplaceSteps plain;
  EXPECT_EQ(ProfileFiles((dir / "d.qxp").string()).KeepWorkingCopyAside(ProfileFiles::Aside::kRecovered, plain), aside);
  EXPECT_EQ(ReadFile(aside), "copy");
  EXPECT_EQ(ReadFile(dir / "d.recovered-data/response/mc.dat"), "runs");
  EXPECT_FALSE(std::filesystem::exists(dir / "d.recovered-2.qxp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "d.$xp-data"));
}

class PromoteTest : public ::testing::Test {
 protected:
  void Lay(const char* profile, const char* working, const char* backup) {
    if (profile) dir_.WriteFile("d.qxp", profile);
    if (working) dir_.WriteFile("d.$xp", working);
    if (backup) dir_.WriteFile("d.qxp.bak", backup);
  }
  std::string Profile() const { return (dir_ / "d.qxp").string(); }
  bool Exists(const char* name) const { return std::filesystem::exists(dir_ / name); }
  std::string Read(const char* name) const { return ReadFile(dir_ / name); }

  TempDir dir_;
};

TEST_F(PromoteTest, TheWorkingCopyBecomesTheProfileAndTheProfileTheBackup) {
  Lay("saved", "newer", "older");
  platform::ReplaceSteps steps;
  ASSERT_EQ(ProfileFiles(Profile()).PromoteWorkingCopy(steps), ProfileFiles::Promoted::kYes);
  EXPECT_EQ(Read("d.qxp"), "newer");
  EXPECT_EQ(Read("d.qxp.bak"), "saved");
  EXPECT_FALSE(Exists("d.$xp"));
}

TEST_F(PromoteTest, ANewProfileNeedsNoBackup) {
  Lay(nullptr, "first", nullptr);
  platform::ReplaceSteps steps;
  ASSERT_EQ(ProfileFiles(Profile()).PromoteWorkingCopy(steps), ProfileFiles::Promoted::kYes);
  EXPECT_EQ(Read("d.qxp"), "first");
  EXPECT_FALSE(Exists("d.qxp.bak"));
}

// Whatever step fails, the last saved profile stays whole at its own path,
// and the newer working copy stays beside it until it is the profile.
TEST_F(PromoteTest, AFailureAtAnyStepLeavesTheSavedProfileWholeAndTheWorkingCopyFindable) {
  FailingFileSteps counter(-1);
  Lay("saved", "newer", "older");
  ASSERT_EQ(ProfileFiles(Profile()).PromoteWorkingCopy(counter), ProfileFiles::Promoted::kYes);
  const int stepCount = counter.Taken();
  ASSERT_GE(stepCount, 4);
  for (int failAt = 0; failAt < stepCount; ++failAt) {
    SCOPED_TRACE("failing step " + std::to_string(failAt));
    Lay("saved", "newer", "older");
    FailingFileSteps steps(failAt);
    const ProfileFiles::Promoted promoted = ProfileFiles(Profile()).PromoteWorkingCopy(steps);
    EXPECT_NE(promoted, ProfileFiles::Promoted::kYes);
    const std::string profile = Read("d.qxp");
    ASSERT_TRUE(profile == "saved" || profile == "newer") << profile;
    // A step that failed once the profile was replaced says so.
    EXPECT_EQ(promoted == ProfileFiles::Promoted::kNo, profile == "saved");
    if (profile == "saved") {
      EXPECT_EQ(Read("d.$xp"), "newer");
      EXPECT_TRUE(Read("d.qxp.bak") == "older" || Read("d.qxp.bak") == "saved");
    } else {
      EXPECT_EQ(Read("d.qxp.bak"), "saved");
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "d.qxp" || name == "d.$xp" || name == "d.qxp.bak") << "left behind: " << name;
    }
    std::filesystem::remove(dir_ / "d.$xp");
  }
}

TEST_F(PromoteTest, TheWorkingCopyMatchesOnlyAProfileOfTheSameBytes) {
  Lay("same", "same", nullptr);
  EXPECT_TRUE(ProfileFiles(Profile()).WorkingCopyMatchesProfile());
  Lay("same", "samE", nullptr);
  EXPECT_FALSE(ProfileFiles(Profile()).WorkingCopyMatchesProfile());
  std::filesystem::remove(dir_ / "d.qxp");
  EXPECT_FALSE(ProfileFiles(Profile()).WorkingCopyMatchesProfile());
}

// The working copy and the backup are the program's own files: a link that
// someone who may write the folder put in their place is refused, and the
// file it names (one of the user's, elsewhere) keeps its bytes.
TEST_F(PromoteTest, ALinkWhereTheWorkingCopyOrTheBackupGoesIsRefusedAndTheFileItNamesKept) {
  const std::filesystem::path notes = dir_.WriteFile("elsewhere/notes.txt", "notes");
  struct Case {
    const char* link;
    bool (*step)(const ProfileFiles&, platform::ReplaceSteps&);
  };
  const Case cases[] = {
      {"d.$xp",
       [](const ProfileFiles& files, platform::ReplaceSteps& steps) { return files.CopyProfileToWorkingCopy(steps); }},
      {"d.qxp.bak",
       [](const ProfileFiles& files, platform::ReplaceSteps& steps) {
         return files.PromoteWorkingCopy(steps) != ProfileFiles::Promoted::kNo;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    std::filesystem::remove_all(dir_ / "d.$xp");
    Lay("saved", std::string(c.link) == "d.$xp" ? nullptr : "newer", nullptr);
    std::filesystem::remove(dir_ / c.link);
    std::filesystem::create_symlink(notes, dir_ / c.link);
    platform::ReplaceSteps steps;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(c.step(ProfileFiles(Profile()), steps));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_STOPPED_ON_SYMLINK});
    EXPECT_EQ(ReadFile(notes), "notes");
    EXPECT_EQ(Read("d.qxp"), "saved");
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / c.link));
    std::filesystem::remove(dir_ / c.link);
  }
  // The exchange names the file that kept it and why.
  Lay("saved", "newer", nullptr);
  std::filesystem::create_symlink(notes, dir_ / "d.qxp.bak");
  platform::ReplaceSteps steps;
  std::string reason;
  EXPECT_EQ(ProfileFiles(Profile()).PromoteWorkingCopy(steps, true, &reason), ProfileFiles::Promoted::kNo);
  EXPECT_EQ(reason, (dir_ / "d.qxp.bak").string() + ": it is a symbolic link, which Corvant does not write through");
}

// A link in the working copy's place is no working copy left behind: nothing
// is offered for recovery or read through it.
TEST_F(PromoteTest, ALinkInTheWorkingCopysPlaceIsNoWorkingCopy) {
  Lay("saved", nullptr, nullptr);
  const std::filesystem::path notes = dir_.WriteFile("elsewhere/d.qxp", "saved");
  std::filesystem::create_symlink(notes, dir_ / "d.$xp");
  EXPECT_FALSE(ProfileFiles(Profile()).WorkingCopyExists());
  std::filesystem::remove(dir_ / "d.$xp");
  Lay(nullptr, "newer", nullptr);
  EXPECT_TRUE(ProfileFiles(Profile()).WorkingCopyExists());
}

}  // namespace
}  // namespace corvant::app
