// Where a read of run data finds the file: this session's runs' in the
// working data first, then the last save's, unless a run of this session
// removed it, and that only when it is the file the profile's results were
// saved with; never through a link in the saved folder's places.

#include "server/services/RunDataReads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "server/fake/StamplessDataFile.h"
#include "server/services/SimDataFile.h"

namespace corvant::server {
namespace {

namespace fs = std::filesystem;

TEST(RunDataReads, AReadTakesTheSessionsFileThenTheSavedOneUnlessTheSessionRemovedIt) {
  enum class Found { kWorking, kSaved, kNone };
  struct Case {
    const char* what;
    std::function<void(const corvant::testing::TempDir& folder)> plant;
    Found found;
  };
  const auto file = [](const char* name) {
    return [name](const corvant::testing::TempDir& folder) { folder.WriteFile(name, name); };
  };
  const auto both = [](std::function<void(const corvant::testing::TempDir&)> first,
                       std::function<void(const corvant::testing::TempDir&)> second) {
    return [first, second](const corvant::testing::TempDir& folder) {
      first(folder);
      second(folder);
    };
  };
  const auto savedLinkedAt = [](const char* place) {
    return [place](const corvant::testing::TempDir& folder) {
      folder.WriteFile("elsewhere/tran/mc.dat", "elsewhere");
      folder.WriteFile("elsewhere/mc.dat", "elsewhere");
      fs::create_directories((folder / place).parent_path());
      const fs::path target = std::string(place) == "f-data" ? folder / "elsewhere"
                              : std::string(place) == "f-data/tran" ? folder / "elsewhere"
                                                                    : folder / "elsewhere" / "mc.dat";
      fs::create_symlink(target, folder / place);
    };
  };
  const Case cases[] = {
      {"the session's", both(file("f.$xp-data/tran/mc.dat"), file("f-data/tran/mc.dat")), Found::kWorking},
      {"the saved one", file("f-data/tran/mc.dat"), Found::kSaved},
      {"removed by the session", both(file("f.$xp-data/tran/mc.dat.removed"), file("f-data/tran/mc.dat")),
       Found::kNone},
      {"removed, then written again",
       both(both(file("f.$xp-data/tran/mc.dat.removed"), file("f.$xp-data/tran/mc.dat")), file("f-data/tran/mc.dat")),
       Found::kWorking},
      {"another file removed", both(file("f.$xp-data/tran/opt.dat.removed"), file("f-data/tran/mc.dat")),
       Found::kSaved},
      {"none", [](const corvant::testing::TempDir&) {}, Found::kNone},
      {"the saved folder a link", savedLinkedAt("f-data"), Found::kNone},
      {"the simulation profile's saved folder a link", savedLinkedAt("f-data/tran"), Found::kNone},
      {"the saved file a link", savedLinkedAt("f-data/tran/mc.dat"), Found::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir folder;
    c.plant(folder);
    const RunDataFolders folders = RunDataFoldersOf((folder / "f.$xp").string());
    EXPECT_EQ(folders.working, (folder / "f.$xp-data").string());
    EXPECT_EQ(folders.saved, (folder / "f-data").string());
    const fs::path working = folder / "f.$xp-data" / "tran" / "mc.dat";
    const fs::path saved = folder / "f-data" / "tran" / "mc.dat";
    std::string path;
    EXPECT_EQ(FindRunDataFile(folders, "Tran.sim", "mc.dat", path), c.found != Found::kNone);
    EXPECT_EQ(path, (c.found == Found::kSaved ? saved : working).string());
    // A simulation profile's folder of the working data, as the profile
    // object hands it out, leads to the same file.
    EXPECT_EQ(FindRunDataFileIn(folders, working.parent_path().string(), "mc.dat"), path);
  }
}

TEST(RunDataReads, ACopyElsewhereReadsTheProfilesSavedFolderAndNamesAreChecked) {
  corvant::testing::TempDir folder;
  const fs::path saved = folder.WriteFile("project/f-data/tran/mc.dat", "saved");
  const RunDataFolders folders =
      RunDataFoldersOf((folder / "private" / "f.$xp").string(), (folder / "project" / "f-data").string());
  EXPECT_EQ(folders.working, (folder / "private" / "f.$xp-data").string());
  std::string path;
  EXPECT_TRUE(FindRunDataFile(folders, "tran", "mc.dat", path));
  EXPECT_EQ(path, saved.string());
  for (const auto& [profile, file] : {std::pair{"../tran", "mc.dat"}, {"tran", "../mc.dat"}, {"", "mc.dat"}}) {
    EXPECT_FALSE(FindRunDataFile(folders, profile, file, path)) << profile << " " << file;
    EXPECT_TRUE(path.empty());
  }
  // Any other folder is taken as it stands.
  EXPECT_EQ(FindRunDataFileIn(folders, (folder / "other").string(), "mc.dat"), (folder / "other" / "mc.dat").string());
  std::string removed;
  EXPECT_TRUE(IsRemovedRecord(RemovedRecordName("opt.dat"), removed));
  EXPECT_EQ(removed, "opt.dat");
  EXPECT_FALSE(IsRemovedRecord("opt.dat", removed));
  EXPECT_FALSE(IsRemovedRecord(".removed", removed));
}

// A data file of one run at the path, with a stamp of its own, which it gives.
std::string WriteDataFile(const fs::path& path) {
  fs::create_directories(path.parent_path());
  SimDataWriter writer;
  std::string error;
  WaveformSet run;
  run.scale = {"time", {0, 1}, {}};
  EXPECT_TRUE(writer.Begin(path.string(), error) && writer.Append(1, run, error) && writer.Commit(error)) << error;
  std::string stamp;
  EXPECT_TRUE(ReadDataFileStamp(path.string(), stamp));
  return stamp;
}

// What stands at the saved place of "tran/mc.dat", and what the profile
// records of it: a saved file is read only when it is the one recorded, or,
// where none is, one of the former format without a stamp. Every other says
// why the results are without their data, naming the simulation profile
// and the file, and so does the open; this session's own file is read
// whatever stands in the saved folder.
TEST(RunDataReads, ASavedFileIsReadOnlyWhenItIsTheOneTheProfileRecords) {
  enum class Saved { kNone, kRecorded, kAnother, kFormer };
  enum class Working { kNone, kFile, kRemoved };
  enum class Read { kSaved, kWorking, kNone };
  struct Case {
    const char* what;
    bool recorded;
    Saved saved;
    Working working;
    Read read;
    const char* problem;  // in the text; null for none
  };
  const Case cases[] = {
      {"the recorded file", true, Saved::kRecorded, Working::kNone, Read::kSaved, nullptr},
      {"a file of another save", true, Saved::kAnother, Working::kNone, Read::kNone, "written by another save"},
      {"the recorded file missing", true, Saved::kNone, Working::kNone, Read::kNone, "is missing"},
      {"a file of the former format where a stamp is recorded", true, Saved::kFormer, Working::kNone, Read::kNone,
       "written by another save"},
      {"a stamped file where none is recorded", false, Saved::kAnother, Working::kNone, Read::kNone,
       "written by another save"},
      {"a file of the former format where none is recorded", false, Saved::kFormer, Working::kNone, Read::kSaved,
       nullptr},
      {"nothing recorded, nothing there", false, Saved::kNone, Working::kNone, Read::kNone, nullptr},
      {"this session's file over another save's", true, Saved::kAnother, Working::kFile, Read::kWorking, nullptr},
      {"this session's file where the recorded one is missing", true, Saved::kNone, Working::kFile, Read::kWorking,
       nullptr},
      {"removed by this session", true, Saved::kAnother, Working::kRemoved, Read::kNone, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir folder;
    RunDataFolders folders = RunDataFoldersOf((folder / "f.$xp").string());
    const fs::path saved = folder / "f-data" / "tran" / "mc.dat";
    const fs::path working = folder / "f.$xp-data" / "tran" / "mc.dat";
    // The recorded file, whose stamp the profile keeps, is put back when the case has it.
    const std::string recorded = WriteDataFile(saved);
    if (c.recorded) folders.stamps["tran/mc.dat"] = recorded;
    switch (c.saved) {
      case Saved::kNone:
        fs::remove(saved);
        break;
      case Saved::kRecorded:
        break;
      case Saved::kAnother:
        WriteDataFile(saved);
        break;
      case Saved::kFormer:
        ASSERT_TRUE(fake::MakeDataFileStampless(saved.string()));
        break;
    }
    if (c.working == Working::kFile) WriteDataFile(working);
    if (c.working == Working::kRemoved) folder.WriteFile("f.$xp-data/tran/mc.dat.removed", "");

    std::string path;
    EXPECT_EQ(FindRunDataFile(folders, "Tran.sim", "mc.dat", path), c.read != Read::kNone);
    EXPECT_EQ(path, (c.read == Read::kSaved ? saved : working).string());
    EXPECT_EQ(FindRunDataFileIn(folders, working.parent_path().string(), "mc.dat"), path);

    const std::string problem = RunDataProblem(folders, "Tran.sim", "mc.dat");
    EXPECT_EQ(RunDataProblemIn(folders, working.parent_path().string(), "mc.dat", {"Tran.sim"}), problem);
    const std::vector<std::string> said = RunDataProblems(folders, {"Tran.sim", "step.sim"});
    if (!c.problem) {
      EXPECT_EQ(problem, "");
      EXPECT_TRUE(said.empty()) << ::testing::PrintToString(said);
      continue;
    }
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(problem.rfind("The results of the simulation profile Tran.sim are without their data: the data file " +
                                saved.string(),
                            0),
              0u)
        << problem;
    EXPECT_EQ(said, std::vector<std::string>{problem});
  }
}

// A saved folder that is gone, or is no folder of the program's, is said
// once, naming every simulation profile and file the results name there;
// where they name none, nothing is said.
TEST(RunDataReads, TheOpenSaysOnceThatTheSavedFolderIsGone) {
  struct Case {
    const char* what;
    bool recorded;
    std::function<void(const corvant::testing::TempDir&)> plant;
    const char* said;  // null for nothing
  };
  const Case cases[] = {
      {"gone", true, [](const corvant::testing::TempDir&) {}, " is missing."},
      {"a link", true,
       [](const corvant::testing::TempDir& folder) {
         WriteDataFile(folder / "elsewhere" / "tran" / "mc.dat");
         fs::create_symlink(folder / "elsewhere", folder / "f-data");
       },
       " is no folder of the program's."},
      {"gone, the results naming no data", false, [](const corvant::testing::TempDir&) {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir folder;
    c.plant(folder);
    RunDataFolders folders = RunDataFoldersOf((folder / "f.$xp").string());
    if (c.recorded) {
      folders.stamps["tran/mc.dat"] = std::string(32, 'a');
      folders.stamps["step/pp.dat"] = std::string(32, 'b');
      folders.stamps["step/mc.dat"] = std::string(32, 'c');
    }
    const std::vector<std::string> said = RunDataProblems(folders, {"Tran.sim", "step.sim"});
    if (!c.said) {
      EXPECT_TRUE(said.empty()) << ::testing::PrintToString(said);
      continue;
    }
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
    EXPECT_EQ(said[0],
              "The saved results of the simulation profiles step.sim (mc.dat, pp.dat), Tran.sim (mc.dat) are without "
              "their data: the data folder " +
                  (folder / "f-data").string() + c.said);
  }
}

// A profile written records the stamps of the files this session's runs
// wrote, none for a file a run removed, and what it recorded for every
// other place, whatever stands there: a save never vouches for another's file.
TEST(RunDataReads, AProfileWrittenRecordsTheSessionsFilesAndKeepsWhatItRecordedOfTheRest) {
  struct Case {
    const char* what;
    std::function<std::string(const corvant::testing::TempDir&)> plant;  // the stamp recorded after, if any
    bool recordedBefore;
  };
  const auto working = [](const corvant::testing::TempDir& folder) { return folder / "f.$xp-data" / "tran"; };
  const Case cases[] = {
      {"a file of the session", [&](const auto& f) { return WriteDataFile(working(f) / "mc.dat"); }, true},
      {"a file of the session, none recorded before",
       [&](const auto& f) { return WriteDataFile(working(f) / "mc.dat"); }, false},
      {"removed by the session",
       [](const auto& f) {
         f.WriteFile("f.$xp-data/tran/mc.dat.removed", "");
         return std::string();
       },
       true},
      {"removed, then written again",
       [&](const auto& f) {
         f.WriteFile("f.$xp-data/tran/mc.dat.removed", "");
         return WriteDataFile(working(f) / "mc.dat");
       },
       true},
      {"a file of the session of the former format",
       [&](const auto& f) {
         WriteDataFile(working(f) / "mc.dat");
         EXPECT_TRUE(fake::MakeDataFileStampless((working(f) / "mc.dat").string()));
         return std::string();
       },
       true},
      {"another save's file in the saved folder",
       [](const auto& f) {
         WriteDataFile(f / "f-data" / "tran" / "mc.dat");
         return std::string(32, 'a');
       },
       true},
      {"nothing anywhere", [](const auto&) { return std::string(32, 'a'); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir folder;
    RunDataFolders folders = RunDataFoldersOf((folder / "f.$xp").string());
    if (c.recordedBefore) folders.stamps["tran/mc.dat"] = std::string(32, 'a');
    folders.stamps["step/pp.dat"] = std::string(32, 'b');
    const std::string expected = c.plant(folder);
    DataFileStamps stamps = StampsToRecord(folders);
    EXPECT_EQ(stamps["step/pp.dat"], std::string(32, 'b')) << "another place keeps its record";
    EXPECT_EQ(stamps.count("tran/mc.dat") ? stamps["tran/mc.dat"] : std::string(), expected);
  }
}

}  // namespace
}  // namespace corvant::server
