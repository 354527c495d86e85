/*
 * Tests three things on the filter.qxp profile from ServerFixture, opened with tran.sim. First,
 * paths the server hands out can be given back with backslashes and still name the same files.
 * Second, the runs' data files and logs are placed beside the profile. Third, the design
 * properties read the netlist through the fake design source, and a removed or unreadable design
 * is reported with its own status and its file and line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/win32/PathName.h"
#include "server/core/tests/ServerFixture.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {
namespace {

namespace fs = std::filesystem;
using ServerPathsAndDesignTest = testing::ServerFixture;

// What the program does to a path before it hands it back: "/" becomes "\".
std::string Backslashed(std::string path) {
  // Only the separators change, so on a system using slashes the server has to turn the result
  // back into a native path itself.
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

TEST_F(ServerPathsAndDesignTest, PathsStayValidAfterTheProgramTurnsTheirSeparators) {
  auto server = MakeServer();
  ASSERT_EQ(server->OpenProfileWithList(Backslashed(profilePath), {"tran.sim"}), 0)
      << "a profile path given with backslashes opens";
  IQXProfileObject* files = server->GetProfileObject();

  // The plotter's sweep table: file kind 11, named after the profile, in the
  // data the runs write until a save.
  std::string table;
  // Kind 11 answers the table's path. It is handed back with backslashes, and the plotter must
  // receive the slash form under filter.$xp-data.
  ASSERT_EQ(files->GetFilePath(11, table), 0);
  ASSERT_EQ(server->GetPPlotController()->WriteSweepFile(Backslashed(table)), 0);
  ASSERT_EQ(plotterCalls.size(), 1u);
  // The fake plotter recorded "WriteSweepFile <path>", so this comparison shows the separators
  // were converted before the store.
  EXPECT_EQ(plotterCalls[0], "WriteSweepFile " + (fs::path(profilePath).parent_path() / "filter.$xp-data" / "filter.tbl").string());

  // The optimizer's data file of a simulation profile, where the runs write it.
  std::string directory, data;
  ASSERT_EQ(files->GetDataDirectory("tran.sim", directory), 0);
  // The directory goes back with backslashes, and the joined answer must come out in native form
  // under filter.$xp-data/tran, with .sim dropped from the folder name.
  ASSERT_EQ(files->GetDataFilePath(Backslashed(directory), "opt.dat", data), 0);
  EXPECT_EQ(data, (designFolder / "filter.$xp-data" / "tran" / "opt.dat").string());
  // ToNativePath of the backslashed answer equals the answer, so the conversion round-trips.
  EXPECT_EQ(platform::ToNativePath(Backslashed(data)), data);

  // The logs and the legacy data, named after the profile.
  std::string log;
  ASSERT_EQ(files->GetFilePath(7, log), 0);
  EXPECT_EQ(platform::ToNativePath(Backslashed(log)), (designFolder / "filter.monte.log").string());
  // Kind 4 is refused with kBadArguments rather than answering a path.
  EXPECT_EQ(files->GetFilePath(4, log), status::kBadArguments);

  // Writing to a backslashed path writes the same file.
  ASSERT_EQ(server->WriteProfile(Backslashed(profilePath).c_str()), 0);
  // The file exists at the slash path, so the write went to the profile's own file and not to a
  // file with backslashes in its name.
  EXPECT_TRUE(fs::exists(profilePath));
}

TEST_F(ServerPathsAndDesignTest, TheDesignPropertiesListPartsPropertiesAndTheirSixTexts) {
  auto server = MakeServer();
  IQXDesignProperties* design = server->GetDesignProperties();
  std::vector<std::string> parts;
  // Before any profile is open, the design cannot be read.
  EXPECT_EQ(design->GetParts(parts), status::kNoProfile);
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim"}), 0);

  ASSERT_EQ(design->GetParts(parts), 0);
  // The parts come in the order the fake design lists them.
  EXPECT_EQ(parts, (std::vector<std::string>{"R1", "C1", "Q1", "PARAM"}));
  std::vector<std::string> properties;
  ASSERT_EQ(design->GetProperties("param", properties), 0) << "parts are found without regard to case";
  EXPECT_EQ(properties, std::vector<std::string>{"gain"});
  std::vector<std::string> values;
  ASSERT_EQ(design->GetPropertyValues("R1", "R", values), 0);
  // Each property has six texts in the fake's order, and the last one names the netlist file and
  // line, e.g. filter.cir:3.
  EXPECT_EQ(values, (std::vector<std::string>{"10k", "1k", "100k", "5", "gauss", "filter.cir:3"}));
  std::string kind;
  ASSERT_EQ(design->GetPartKind("C1", kind), 0);
  EXPECT_EQ(kind, "C");
  // An unknown part or an unknown property answers kBadArguments rather than an empty list.
  EXPECT_EQ(design->GetProperties("R9", properties), status::kBadArguments);
  EXPECT_EQ(design->GetPropertyValues("R1", "tc1", values), status::kBadArguments);
  // A count of 1 after all these calls shows that the parsed design is kept between calls instead
  // of being read again each time.
  EXPECT_EQ(designs->ReadCount(), 1) << "the design is read once while its file is unchanged";
}

TEST_F(ServerPathsAndDesignTest, AnUnreadableDesignIsReportedWithItsFileAndLine) {
  auto server = MakeServer();
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim"}), 0);
  // The netlist is removed after the open, so the open succeeds and only the next read answers
  // kDesignMissing.
  fs::remove(netlist);
  std::vector<std::string> parts;
  EXPECT_EQ(server->GetDesignProperties()->GetParts(parts), status::kDesignMissing);

  std::string broken = folder.WriteFile("filter/broken.cir", "R1 a\n").string();
  // A minimal profile that names its design relative to the profile's folder.
  std::string text = R"({"format": 1, "design": "broken.cir"})";
  std::string profile = folder.WriteFile("filter/broken.qxp", text).string();
  ASSERT_EQ(server->OpenProfileFile(profile), 0);
  EXPECT_EQ(server->GetDesignProperties()->GetParts(parts), status::kDesignUnreadable);
  std::string error;
  server->GetLastErrorText(error);
  EXPECT_EQ(error, broken + ":1: not a design this test gave");
}

}  // namespace
}  // namespace corvant::server
