/*
 * Tests the reading of simulation profiles. A '.sim' file holds one .tran, .ac or .dc analysis
 * line plus option lines such as .options and .temp. ReadSimulationProfile reads such a file, and
 * ParseSimulationProfile reads a text, taking the file name to use in errors. Both fill a
 * SimulationProfile with its name, its kind, the joined analysis line and the option lines, from
 * which ScaleName and MeasurementsPath are derived. FindSimulationProfiles lists the profile files
 * of a folder. A refused profile must leave its target unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/testing/Sandbox.h"
#include "server/design/SimulationProfile.h"

namespace corvant::server {
namespace {

TEST(SimulationProfile, ReadsTheAnalysisAndOptionLines) {
  testing::TempDir dir;
  // The continuation '+ 5m' joins the .tran line and its '; stop' comment is dropped, giving
  // '.tran 1u 5m'. The '*' line is skipped.
  auto file = dir.WriteFile("Step.sim", "* step response\n.tran 1u\n+ 5m ; stop\n.options reltol=1e-4\n.temp 50\n");
  SimulationProfile profile;
  std::string error;
  ASSERT_TRUE(ReadSimulationProfile(file, profile, error)) << error;
  // The name is the file name without its extension, and MeasurementsPath puts a .vtl file of that
  // name beside the profile.
  EXPECT_EQ(profile.name, "Step");
  EXPECT_EQ(profile.kind, AnalysisKind::Transient);
  EXPECT_EQ(profile.analysisLine, ".tran 1u 5m");
  EXPECT_EQ(profile.optionLines, (std::vector<std::string>{".options reltol=1e-4", ".temp 50"}));
  EXPECT_EQ(profile.ScaleName(), "time");
  EXPECT_EQ(profile.MeasurementsPath(), dir / "Step.vtl");
}

// The analysis keyword matches in any case. A DC sweep's scale is the swept source's name lowered,
// so VIN gives vin.
TEST(SimulationProfile, EachAnalysisKindAndItsScale) {
  struct Case {
    const char* text;
    AnalysisKind kind;
    const char* scale;
  } cases[] = {
      {".tran 1u 5m 1m 2u uic", AnalysisKind::Transient, "time"},
      {".ac dec 20 1 100meg", AnalysisKind::Ac, "frequency"},
      {".AC lin 100 1k 2k", AnalysisKind::Ac, "frequency"},
      {".dc VIN 0 5 0.1", AnalysisKind::Dc, "vin"},
  };
  for (const Case& c : cases) {
    SimulationProfile profile;
    std::string error;
    ASSERT_TRUE(ParseSimulationProfile(c.text, "p.sim", profile, error)) << c.text << ": " << error;
    EXPECT_EQ(profile.kind, c.kind) << c.text;
    EXPECT_EQ(profile.ScaleName(), c.scale) << c.text;
  }
}

// Each error starts with the file name, then the line number where one applies; a missing analysis
// line has no line to name. Only .tran, .ac and .dc count as analyses, so .op is refused.
TEST(SimulationProfile, BadProfilesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"* nothing\n", "p.sim: the simulation profile has no analysis line"},
      {".tran 1u 1m\n.ac dec 10 1 1k\n", "p.sim:2: a simulation profile holds one analysis line"},
      {".op\n", "p.sim:1: a simulation profile holds an analysis line"},
      {".tran 1u 1m\n.control\n", "p.sim:2:"},
      {"R1 a b 1k\n", "p.sim:1:"},
      {".tran 1u\n", "p.sim:1: .tran needs a step and a stop time"},
      {".tran 0 1m\n", "above 0"},
      {".tran 1u 1m 2m\n", "at or after its stop time"},
      {".tran 1u {t}\n", "plain numbers"},
      {".ac log 10 1 1k\n", "dec, oct or lin"},
      {".ac dec 2.5 1 1k\n", "whole number of points"},
      {".ac dec 10 0 1k\n", "above 0"},
      {".ac dec 10 1k 1\n", "above its stop frequency"},
      {".dc v1 0 5 1 v2 0 1 1\n", "sweeps one source"},
      {".dc 0 5 1 2\n", "swept source first"},
      {".dc v1 0 5 0\n", "step other than 0"},
      {".tran 1u 1m ;@ tol=1%\n", "no ';@' properties"},
  };
  for (const Case& c : cases) {
    SimulationProfile profile;
    // A sentinel name shows that a refused text leaves the profile untouched.
    profile.name = "kept";
    std::string error;
    EXPECT_FALSE(ParseSimulationProfile(c.text, "p.sim", profile, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
    EXPECT_EQ(profile.name, "kept");
  }
}

// The listing matches '.sim' without regard to case and looks only in the folder itself, so
// sub/c.sim is left out. A directory named like a profile is skipped, and the files come sorted by
// name.
TEST(SimulationProfile, FindsTheProfilesOfAFolderSortedByName) {
  testing::TempDir dir;
  dir.WriteFile("b.sim", ".ac dec 1 1 10\n");
  dir.WriteFile("A.SIM", ".tran 1 2\n");
  dir.WriteFile("a.vtl", "[MEASUREMENTS]\n");
  dir.WriteFile("sub/c.sim", ".tran 1 2\n");
  std::filesystem::create_directories(dir / "folder.sim");
  // A FIFO of the name is listed, to be refused for what it is when read.
  ASSERT_EQ(::mkfifo((dir / "fifo.sim").c_str(), 0600), 0);
  auto files = FindSimulationProfiles(dir.Path());
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].filename(), "A.SIM");
  EXPECT_EQ(files[1].filename(), "b.sim");
  EXPECT_EQ(files[2].filename(), "fifo.sim");
  // A folder that does not exist yields an empty list, not an error.
  EXPECT_TRUE(FindSimulationProfiles(dir / "missing").empty());
  SimulationProfile profile;
  std::string error;
  EXPECT_FALSE(ReadSimulationProfile(dir / "missing.sim", profile, error));
  EXPECT_NE(error.find("no such file"), std::string::npos) << error;
  // The FIFO that was listed above is refused only when it is read, by its file type.
  EXPECT_FALSE(ReadSimulationProfile(dir / "fifo.sim", profile, error));
  EXPECT_NE(error.find("it is no regular file (a FIFO, a device or a socket)"), std::string::npos) << error;
}

}  // namespace
}  // namespace corvant::server
