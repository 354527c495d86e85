// The files a profile names, for whoever must not write over them.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testing/Sandbox.h"
#include "server/profile/NamedFiles.h"

namespace corvant::server {
namespace {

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
  std::vector<std::string> files = named.files;
  std::sort(files.begin(), files.end());
  std::vector<std::string> expected = {absolute, (dir.Path() / "response.sim").string(),
                                       (dir.Path() / "tables" / "e12.table").string()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected);
}

TEST(NamedFiles, NoFilesForTextThatIsNoProfileOrNestsTooDeep) {
  for (const std::string& text : {std::string("{\"design\": "), std::string("[\"a.cir\"]"),
                                  "{\"design\": \"a.cir\", \"x\": " + std::string(100, '[') + std::string(100, ']') +
                                      "}"}) {
    const NamedFiles named = FilesNamedInProfile(text, "/p");
    EXPECT_TRUE(named.design.empty()) << text;
    EXPECT_TRUE(named.files.empty()) << text;
  }
}

}  // namespace
}  // namespace corvant::server
