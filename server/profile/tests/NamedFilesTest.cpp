// The files a profile names, and those its runs read and write, for whoever
// must not write over them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "server/profile/NamedFiles.h"

namespace corvant::server {
namespace {

namespace fs = std::filesystem;

// The design "sub/../filter.cir" is resolved lexically against the folder even though no such file
// exists. Among the other strings anywhere in the document, only those naming an existing file end
// up in files: "gone.sim", "1" and "" do not. The backslashed "tables\\e12.table" resolves as
// tables/e12.table, and the absolute path is kept as given.
TEST(NamedFiles, TheDesignAndEveryTextThatNamesAnExistingFileRelativeToTheFolder) {
  corvant::testing::TempDir dir;
  const std::string folder = dir.Path().string();
  dir.WriteFile("tables/e12.table", "1\n");
  dir.WriteFile("response.sim", ".ac\n");
  const std::string absolute = dir.WriteFile("elsewhere.txt", "x").string();
  const NamedFiles named = FilesNamedInProfile(
      "{\"format\": 1, \"design\": \"sub/../filter.cir\", \"simulationProfiles\": [\"response.sim\", \"gone.sim\"],\n"
      " \"optimizer\": {\"engines\": [{\"discreteTables\": [{\"discreteFile\": \"tables\\\\e12.table\"}]}]},\n"
      " \"later\": {\"deep\": [\"" + absolute + "\", \"1\", \"\"]}}",
      folder);
  EXPECT_EQ(named.design, (dir.Path() / "filter.cir").string()) << "named although it does not exist";
  // Both sides are sorted because the order of files is not part of what is checked.
  std::vector<std::string> files = named.files;
  std::sort(files.begin(), files.end());
  std::vector<std::string> expected = {absolute, (dir.Path() / "response.sim").string(),
                                       (dir.Path() / "tables" / "e12.table").string()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected);
}

// Truncated text, a top-level array and an object nesting 100 arrays all give an empty design and
// no files. The third case shows that a design member read before the deep nesting is dropped as
// well.
TEST(NamedFiles, NoFilesForTextThatIsNoProfileOrNestsTooDeep) {
  for (const std::string& text : {std::string("{\"design\": "), std::string("[\"a.cir\"]"),
                                  "{\"design\": \"a.cir\", \"x\": " + std::string(100, '[') + std::string(100, ']') +
                                      "}"}) {
    const NamedFiles named = FilesNamedInProfile(text, "/p");
    EXPECT_TRUE(named.design.empty()) << text;
    EXPECT_TRUE(named.files.empty()) << text;
  }
}

// The amplifier example keeps its models in an included file, and its
// design in a folder of its own, apart from the profile.
TEST(NamedFiles, ARunsFilesAreTheDesignsWithItsIncludesAndSimulationProfilesAndTheProfilesOwn) {
  corvant::testing::TempDir dir;
  const fs::path design = corvant::testing::CopyExample("ce_amplifier", dir / "design");
  dir.WriteFile("design/sub/nested.inc", "* nothing\n");
  const std::string netlist = corvant::testing::ReadFile(design / "ce_amplifier.cir");
  dir.WriteFile("design/ce_amplifier.cir", netlist + ".include sub/nested.inc\n.include gone.inc\n");
  const std::string profile = (dir / "runs" / "amp.qxp").string();
  // The design is resolved against the profile's folder, runs/../design, and compared after
  // lexically_normal.
  const RunFiles run = FilesOfProfile("{\"format\": 1, \"design\": \"../design/ce_amplifier.cir\"}", profile);
  EXPECT_EQ(run.named.design, (dir / "design" / "ce_amplifier.cir").lexically_normal().string());
  std::vector<std::string> files = run.files;
  std::sort(files.begin(), files.end());
  // Includes are listed whether or not the file exists (gone.inc). The example's .sim and .vtl
  // files sit in the design folder, and the amp.* files are named from the profile's stem beside
  // it. binary_search needs the sorted copy, and only membership is checked, so extra entries
  // still pass.
  for (const char* name : {"design/ce_amplifier.cir", "design/models.inc", "design/sub/nested.inc",
                           "design/gone.inc", "design/gain.sim", "design/gain.vtl", "design/sine.sim",
                           "design/sine.vtl", "runs/amp.opt", "runs/amp.opt.log", "runs/amp.monte.log",
                           "runs/amp.sens.log", "runs/amp.smoke.log", "runs/amp.pplot.log"}) {
    EXPECT_TRUE(std::binary_search(files.begin(), files.end(), (dir / name).lexically_normal().string())) << name;
  }
  // The data folder is the profile's stem plus "-data", beside the profile.
  EXPECT_EQ(run.dataFolder, (dir / "runs" / "amp-data").string());
}

// Text that reads as no profile still has the files named after the profile.
TEST(NamedFiles, TheProfilesOwnFilesWhateverItsTextHolds) {
  // Unreadable text still yields the stem-based logs and data folder, since these come from the
  // profile's path alone.
  const RunFiles run = FilesOfProfile("not a profile", "/p/d.qxp");
  EXPECT_NE(std::find(run.files.begin(), run.files.end(), "/p/d.monte.log"), run.files.end());
  EXPECT_EQ(run.dataFolder, "/p/d-data");
}

}  // namespace
}  // namespace corvant::server
