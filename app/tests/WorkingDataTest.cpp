// What a commit makes of the working data beside a profile: the files the
// working copy names, as they were when it was written, go into the saved
// data folder (the sweep table beside the profile), what a run removed goes
// there too, and everything else stays where it is: a file no working copy
// named, a file or link of the user's.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "app/document/WorkingData.h"
#include "platform/testing/Sandbox.h"
#include "server/engines/pplot/files/ValueTable.h"

namespace corvant::app {
namespace {

namespace fs = std::filesystem;

const std::string kOurTable = "* " + std::string(server::pplot::kSweepTableComment) + "\n\"RE::r\"\n680\n";

struct CommitCase {
  const char* what;
  // Done to the project before the working copy is written (and sealed)...
  std::function<void(const corvant::testing::TempDir& folder)> beforeSeal;
  // ...and after it, before the save.
  std::function<void(const corvant::testing::TempDir& folder)> afterSeal;
  // Each file of the folder afterwards with its text; "" for none there.
  std::vector<std::pair<const char*, const char*>> after;
  const char* lost;  // what the commit says it could not keep, or null
  const char* leftAlone;
};

TEST(WorkingData, ACommitKeepsWhatTheWorkingCopyNamesAndLeavesAllElseAsItIs) {
  const auto write = [](const char* file, const char* text) {
    return [file, text](const corvant::testing::TempDir& folder) { folder.WriteFile(file, text); };
  };
  const auto both = [](auto first, auto second) {
    return [first, second](const corvant::testing::TempDir& folder) {
      first(folder);
      second(folder);
    };
  };
  const auto nothing = [](const corvant::testing::TempDir&) {};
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
       [](const corvant::testing::TempDir& folder) {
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
       [](const corvant::testing::TempDir& folder) {
         fs::create_directories(folder / "elsewhere");
         fs::create_directory_symlink(folder / "elsewhere", folder / "p-data");
         folder.WriteFile("p.$xp-data/gain/mc.dat", "new");
       },
       nothing,
       {{"elsewhere/gain/mc.dat", ""}},
       "it is a symbolic link, which Corvant does not write through",
       nullptr},
      {"a link where a data file goes",
       [](const corvant::testing::TempDir& folder) {
         folder.WriteFile("elsewhere/notes.txt", "notes");
         fs::create_directories(folder / "p-data/gain");
         fs::create_symlink(folder / "elsewhere/notes.txt", folder / "p-data/gain/mc.dat");
         folder.WriteFile("p.$xp-data/gain/mc.dat", "new");
       },
       nothing,
       {{"elsewhere/notes.txt", "notes"}},
       "it is a symbolic link, which Corvant does not write through",
       nullptr},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir folder;
    folder.WriteFile("p.qxp", "saved");
    platform::ReplaceSteps steps;
    WorkingData data((folder / "p.qxp").string(), steps);
    c.beforeSeal(folder);
    folder.WriteFile("p.$xp", "the working copy");
    EXPECT_EQ(data.Seal((folder / "p.$xp").string()), "");
    c.afterSeal(folder);
    std::string reason;
    ASSERT_TRUE(data.BeginCommit((folder / "p.$xp").string(), reason)) << reason;
    fs::rename(folder / "p.$xp", folder / "p.qxp");
    const WorkingData::Unkept unkept = data.FinishCommit();
    for (const auto& [file, text] : c.after) {
      EXPECT_EQ(fs::exists(fs::symlink_status(folder / file)), *text != '\0') << file;
      if (*text) EXPECT_EQ(corvant::testing::ReadFile(folder / file), text) << file;
    }
    EXPECT_EQ(unkept.lostData.size(), c.lost ? 1u : 0u) << ::testing::PrintToString(unkept.lostData);
    if (c.lost && !unkept.lostData.empty()) EXPECT_NE(unkept.lostData[0].find(c.lost), std::string::npos);
    EXPECT_EQ(unkept.leftAlone.size(), c.leftAlone ? 1u : 0u) << ::testing::PrintToString(unkept.leftAlone);
    if (c.leftAlone && !unkept.leftAlone.empty()) EXPECT_NE(unkept.leftAlone[0].find(c.leftAlone), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "p.$xp-data/.commit"));
  }
}

// The next open settles what a kill left of a commit: finished when the
// working copy it names is the profile, forgotten when it is not (that copy
// is then still there, with its data, to be offered).
TEST(WorkingData, AnOpenFinishesACommitWhoseCopyIsTheProfileAndForgetsOneWhoseIsNot) {
  for (const bool promoted : {true, false}) {
    SCOPED_TRACE(promoted ? "the copy is the profile" : "the copy is not");
    corvant::testing::TempDir folder;
    folder.WriteFile("p.qxp", "saved");
    folder.WriteFile("p.$xp-data/gain/mc.dat", "new");
    folder.WriteFile("p.$xp", "the working copy");
    platform::ReplaceSteps steps;
    WorkingData data((folder / "p.qxp").string(), steps);
    EXPECT_EQ(data.Seal((folder / "p.$xp").string()), "");
    std::string reason;
    ASSERT_TRUE(data.BeginCommit((folder / "p.$xp").string(), reason)) << reason;
    if (promoted) fs::rename(folder / "p.$xp", folder / "p.qxp");
    WorkingData::Unkept unkept;
    EXPECT_EQ(WorkingData((folder / "p.qxp").string(), steps).SettleLeftCommit(unkept),
              promoted ? WorkingData::LeftCommit::kFinished : WorkingData::LeftCommit::kDropped);
    EXPECT_EQ(fs::exists(folder / "p-data/gain/mc.dat"), promoted);
    // The data stays the working copy's, to go with it when it is offered.
    EXPECT_EQ(fs::exists(folder / "p.$xp"), !promoted);
    EXPECT_TRUE(fs::exists(folder / "p.$xp-data/gain/mc.dat"));
    EXPECT_EQ(data.SettleLeftCommit(unkept), WorkingData::LeftCommit::kNone) << "settled once";
  }
}

// Kept aside, the working data takes the files its copy names to a name
// nothing uses, and leaves what runs wrote after the copy; data sealed for
// another working copy (one written after it, by a session killed before it
// could seal) is not that copy's.
TEST(WorkingData, KeptAsideTheDataMovesWhereNothingStandsWithWhatItsCopyNames) {
  corvant::testing::TempDir folder;
  folder.WriteFile("p.$xp-data/gain/mc.dat", "named");
  folder.WriteFile("p.$xp", "the working copy");
  platform::ReplaceSteps steps;
  WorkingData data((folder / "p.qxp").string(), steps);
  EXPECT_EQ(data.Seal((folder / "p.$xp").string()), "");
  folder.WriteFile("p.$xp-data/gain/pp.dat", "later");
  folder.WriteFile("p.kept-data/mine.txt", "mine");
  EXPECT_FALSE(data.MoveTo((folder / "p.$xp").string(), (folder / "p.kept-data").string()));
  EXPECT_EQ(corvant::testing::ReadFile(folder / "p.kept-data/mine.txt"), "mine");
  EXPECT_TRUE(data.MoveTo((folder / "p.$xp").string(), (folder / "p.other-data").string()));
  EXPECT_EQ(corvant::testing::ReadFile(folder / "p.other-data/gain/mc.dat"), "named");
  EXPECT_FALSE(fs::exists(folder / "p.other-data/gain/pp.dat"));
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder / "p.other-data"), {}), 2) << "gain/mc.dat";
  EXPECT_FALSE(data.Exists());

  folder.WriteFile("p.$xp-data/gain/mc.dat", "named");
  EXPECT_EQ(data.Seal((folder / "p.$xp").string()), "");
  fs::rename(folder.WriteFile("p.$xp.new", "a later working copy"), folder / "p.$xp");
  EXPECT_TRUE(data.MoveTo((folder / "p.$xp").string(), (folder / "p.later-data").string()));
  EXPECT_FALSE(fs::exists(folder / "p.later-data"));
  EXPECT_FALSE(data.Exists());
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
  corvant::testing::TempDir folder;
  folder.WriteFile("p.$xp-data/gain/mc.dat", "named");
  folder.WriteFile("p.$xp", "the working copy");
  platform::ReplaceSteps plain;
  ASSERT_EQ(WorkingData((folder / "p.qxp").string(), plain).Seal((folder / "p.$xp").string()), "");
  folder.WriteFile("p.$xp-data/gain/pp.dat", "later");
  FullDisk full;
  const std::string why = WorkingData((folder / "p.qxp").string(), full).Seal((folder / "p.$xp").string());
  EXPECT_NE(why.find("The data of the runs could not be kept with the working copy"), std::string::npos) << why;
  EXPECT_NE(why.find("disk is full"), std::string::npos) << why;
  EXPECT_TRUE(fs::exists(folder / "p.$xp-data/.named/gain/mc.dat"));
  EXPECT_FALSE(fs::exists(folder / "p.$xp-data/.named/gain/pp.dat"));
}

}  // namespace
}  // namespace corvant::app
