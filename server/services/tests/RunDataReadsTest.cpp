// Where a read of run data finds the file: the one whose stamp the results
// name, this session's in the working data or the last save's; a saved file
// of the former format without a stamp where the profile records none;
// never through a link in the saved folder's places.

#include "server/services/RunDataReads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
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

// The places of "tran/mc.dat": a file there (none, of the stamp the results
// name, of another stamp, of the former format), what the results name
// (the working file's stamp, the saved file's, another, none) and whether a
// run of this session left them there. A read takes the file of the stamp
// the results name, wherever it is; every other case says why the results
// are without their data, naming the simulation profile and the file, and
// so does the open for the last save's places.
TEST(RunDataReads, AReadTakesOnlyTheFileWhoseStampTheResultsName) {
  enum class File { kNone, kOwn, kOther, kFormer, kSame };
  enum class Bound { kNone, kWorking, kSaved, kElse };
  enum class Read { kSaved, kWorking, kNone };
  struct Case {
    const char* what;
    File working;
    File saved;
    Bound bound;
    bool written;
    Read read;
    const char* problem;  // in the text; null for none
  };
  const Case cases[] = {
      {"the run's file", File::kOwn, File::kOther, Bound::kWorking, true, Read::kWorking, nullptr},
      {"the run's file, nothing saved", File::kOwn, File::kNone, Bound::kWorking, true, Read::kWorking, nullptr},
      {"the run's file removed since", File::kNone, File::kOther, Bound::kElse, true, Read::kNone,
       "that their run wrote is gone"},
      {"the run's file written over since", File::kOther, File::kOther, Bound::kElse, true, Read::kNone,
       "that their run wrote was replaced or written over"},
      {"the run's file saved, then removed from the working data", File::kNone, File::kOwn, Bound::kSaved, true,
       Read::kSaved, nullptr},
      {"the run's file saved, then written over in place", File::kSame, File::kSame, Bound::kElse, true, Read::kNone,
       "was replaced or written over"},
      {"the run kept no data", File::kNone, File::kFormer, Bound::kNone, true, Read::kNone, nullptr},
      {"the saved file", File::kNone, File::kOwn, Bound::kSaved, false, Read::kSaved, nullptr},
      {"a working file the results do not name", File::kOther, File::kOwn, Bound::kSaved, false, Read::kSaved,
       nullptr},
      {"a saved file of another save", File::kNone, File::kOther, Bound::kElse, false, Read::kNone,
       "written by another save"},
      {"the saved file missing", File::kNone, File::kNone, Bound::kElse, false, Read::kNone, "is missing"},
      {"a file of the former format where a stamp is recorded", File::kNone, File::kFormer, Bound::kElse, false,
       Read::kNone, "written by another save"},
      {"a stamped file where none is recorded", File::kNone, File::kOther, Bound::kNone, false, Read::kNone,
       "written by another save"},
      {"a file of the former format where none is recorded", File::kOther, File::kFormer, Bound::kNone, false,
       Read::kSaved, nullptr},
      {"nothing recorded, nothing there", File::kNone, File::kNone, Bound::kNone, false, Read::kNone, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir folder;
    RunDataFolders folders = RunDataFoldersOf((folder / "f.$xp").string());
    const fs::path saved = folder / "f-data" / "tran" / "mc.dat";
    const fs::path working = folder / "f.$xp-data" / "tran" / "mc.dat";
    const auto plant = [](File file, const fs::path& path) {
      switch (file) {
        case File::kNone:
        case File::kSame:
          return std::string();
        case File::kOwn:
        case File::kOther:
          return WriteDataFile(path);
        case File::kFormer:
          WriteDataFile(path);
          EXPECT_TRUE(fake::MakeDataFileStampless(path.string()));
          return std::string();
      }
      return std::string();
    };
    fs::create_directories(saved.parent_path());
    const std::string workingStamp = plant(c.working, working);
    const std::string savedStamp = plant(c.saved, saved);
    if (c.working == File::kSame) {
      // A save links the run's file into the saved folder; a copy then
      // written over either writes over both.
      WriteDataFile(working);
      fs::create_directories(saved.parent_path());
      fs::create_hard_link(working, saved);
      WriteDataFile(folder / "another.dat");
      fs::copy_file(folder / "another.dat", working, fs::copy_options::overwrite_existing);
    }
    switch (c.bound) {
      case Bound::kNone:
        break;
      case Bound::kWorking:
        folders.stamps["tran/mc.dat"] = workingStamp;
        break;
      case Bound::kSaved:
        folders.stamps["tran/mc.dat"] = savedStamp;
        break;
      case Bound::kElse:
        folders.stamps["tran/mc.dat"] = std::string(32, 'e');
        break;
    }
    if (c.written) folders.written.insert("tran/mc.dat");

    std::string path;
    EXPECT_EQ(FindRunDataFile(folders, "Tran.sim", "mc.dat", path), c.read != Read::kNone);
    EXPECT_EQ(path, (c.read == Read::kSaved ? saved : working).string());
    EXPECT_EQ(FindRunDataFileIn(folders, working.parent_path().string(), "mc.dat"), path);

    const std::string problem = RunDataProblem(folders, "Tran.sim", "mc.dat");
    EXPECT_EQ(RunDataProblemIn(folders, working.parent_path().string(), "mc.dat", {"Tran.sim"}), problem);
    const std::vector<std::string> said = RunDataProblems(folders, {"Tran.sim", "step.sim"});
    const std::vector<QXRunDataFile> bound = BoundRunDataFiles(folders, {"Tran.sim", "step.sim"});
    const auto entry = std::find_if(bound.begin(), bound.end(),
                                    [](const QXRunDataFile& file) { return file.place == "tran/mc.dat"; });
    if (entry != bound.end()) {
      EXPECT_EQ(entry->path, c.read == Read::kNone ? std::string() : path);
      EXPECT_EQ(entry->written, c.written);
      EXPECT_EQ(entry->problem, problem);
    }
    EXPECT_EQ(entry != bound.end(), c.written || c.bound != Bound::kNone || c.read != Read::kNone);
    if (!c.problem) {
      EXPECT_EQ(problem, "");
      if (!c.written) EXPECT_TRUE(said.empty()) << ::testing::PrintToString(said);
      continue;
    }
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(problem.rfind("The results of the simulation profile Tran.sim are without their data: the data file " +
                                (c.written ? working : saved).string(),
                            0),
              0u)
        << problem;
    if (!c.written) EXPECT_EQ(said, std::vector<std::string>{problem});
  }
}

// The saved folder's places are read only where the program made them:
// a link where the folder, a simulation profile's folder or the file goes
// holds no data of the profile's, whatever stamp the file it leads to has.
TEST(RunDataReads, NoReadGoesThroughALinkInTheSavedFolder) {
  for (const char* place : {"f-data", "f-data/tran", "f-data/tran/mc.dat"}) {
    SCOPED_TRACE(place);
    corvant::testing::TempDir folder;
    const std::string stamp = WriteDataFile(folder / "elsewhere" / "tran" / "mc.dat");
    fs::copy_file(folder / "elsewhere" / "tran" / "mc.dat", folder / "elsewhere" / "mc.dat");
    const std::string name = place;
    const fs::path target = name == "f-data"        ? folder / "elsewhere"
                            : name == "f-data/tran" ? folder / "elsewhere"
                                                    : folder / "elsewhere" / "mc.dat";
    fs::create_directories((folder / place).parent_path());
    fs::create_symlink(target, folder / place);
    RunDataFolders folders = RunDataFoldersOf((folder / "f.$xp").string());
    folders.stamps["tran/mc.dat"] = stamp;
    std::string path;
    EXPECT_FALSE(FindRunDataFile(folders, "tran", "mc.dat", path));
    EXPECT_NE(RunDataProblem(folders, "tran", "mc.dat"), "");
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

// What the open says of the saved folder: a data file whose runs do not
// read whole (cut short by a copy or a full disk) is without its data too,
// and places the profile records for simulation profiles it does not list
// are no results it shows: they are not said, however many there are.
TEST(RunDataReads, TheOpenSaysWhatTheListedResultsLack) {
  corvant::testing::TempDir folder;
  RunDataFolders folders = RunDataFoldersOf((folder / "f.$xp").string());
  const fs::path whole = folder / "f-data" / "step" / "pp.dat";
  const fs::path cut = folder / "f-data" / "tran" / "mc.dat";
  folders.stamps["step/pp.dat"] = WriteDataFile(whole);
  folders.stamps["tran/mc.dat"] = WriteDataFile(cut);
  fs::resize_file(cut, fs::file_size(cut) - 3);
  for (int i = 0; i < 2000; ++i) folders.stamps["unlisted" + std::to_string(i) + "/mc.dat"] = std::string(32, 'a');
  const std::vector<std::string> said = RunDataProblems(folders, {"Tran.sim", "step.sim"});
  ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
  EXPECT_EQ(said[0].rfind("The results of the simulation profile Tran.sim are without their data: the data file " +
                              cut.string() + " does not read whole",
                          0),
            0u)
      << said[0];
}

// What a save seals: every place of the listed simulation profiles whose
// results name a file, and every place this session's runs left results
// at, listed or not, with the file a read takes.
TEST(RunDataReads, TheBoundFilesAreThePlacesTheResultsNameAndTheSessionsRuns) {
  corvant::testing::TempDir folder;
  RunDataFolders folders = RunDataFoldersOf((folder / "f.$xp").string());
  folders.stamps["tran/mc.dat"] = WriteDataFile(folder / "f-data" / "tran" / "mc.dat");
  folders.stamps["gone/pp.dat"] = WriteDataFile(folder / "f.$xp-data" / "gone" / "pp.dat");
  folders.written = {"gone/pp.dat", "gone/mc.dat"};
  WriteDataFile(folder / "f-data" / "step" / "opt.dat");
  const std::vector<QXRunDataFile> bound = BoundRunDataFiles(folders, {"Tran.sim", "step.sim"});
  std::vector<std::string> places;
  for (const QXRunDataFile& file : bound) places.push_back(file.place + (file.written ? " written" : ""));
  EXPECT_EQ(places, (std::vector<std::string>{"gone/mc.dat written", "gone/pp.dat written", "tran/mc.dat"}));
  EXPECT_EQ(bound[1].path, (folder / "f.$xp-data" / "gone" / "pp.dat").string());
  EXPECT_EQ(bound[2].path, (folder / "f-data" / "tran" / "mc.dat").string());
  EXPECT_EQ(bound[0].path, "");
  EXPECT_EQ(bound[0].problem, "") << "the run left no data there, and its results name none";
}

}  // namespace
}  // namespace corvant::server
