#include "server/profile/ProfileReads.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/Sandbox.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {
namespace {

std::string Profile(const std::string& design, const std::string& simulationProfile) {
  return "{\"format\": 1, \"design\": \"" + design + "\", \"simulationProfiles\": [\"" + simulationProfile + "\"]}\n";
}

// What was read before stands in for a read only where it is the same text
// read the same way: anything else is read from the file as it is now.
TEST(ProfileReads, AReadTakesWhatACheckReadOnlyForTheSameTextInTheSameFolder) {
  struct Case {
    const char* what;
    // The second file, written after the check of the first.
    const char* file;
    std::string text;
    bool reads;
    const char* design;
    const char* simulationProfile;
  };
  const Case cases[] = {
      {"the working copy, the same text beside the profile", "a/filter.$xp", Profile("filter.cir", "tran"), true,
       "a/filter.cir", "tran"},
      {"a copy of the same text elsewhere, its design beside it", "b/filter.qxp", Profile("filter.cir", "tran"),
       true, "b/filter.cir", "tran"},
      {"the profile changed since its check", "a/filter.qxp", Profile("filter.cir", "ac"), true, "a/filter.cir",
       "ac"},
      {"the profile spoilt since its check", "a/filter.qxp", "{\"format\": 1, \"design\": ", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir dir;
    const std::string checked = dir.WriteFile("a/filter.qxp", Profile("filter.cir", "tran")).string();
    ProfileReads reads;
    ProfileOutline outline;
    std::string error;
    ASSERT_TRUE(reads.Check(checked, outline, error)) << error;
    EXPECT_EQ(outline.designPath, (dir / "a/filter.cir").string());
    const std::string second = dir.WriteFile(c.file, c.text).string();
    ProfileContents contents;
    ASSERT_EQ(reads.Read(second, contents, error), c.reads) << error;
    if (!c.reads) {
      EXPECT_NE(error.find(second), std::string::npos) << "the fault names the file read: " << error;
      continue;
    }
    EXPECT_EQ(contents.designPath, (dir / c.design).string());
    EXPECT_EQ(contents.simulationProfiles, std::vector<std::string>{c.simulationProfile});
  }
}

// A check of a file that still holds a text read or written before knows its
// outline without reading it again; a file spoilt since is read, and refused.
TEST(ProfileReads, ACheckKnowsATextReadOrWrittenBeforeAndStillReadsAChangedFile) {
  corvant::testing::TempDir dir;
  ProfileReads reads;
  ProfileContents contents;
  contents.designPath = (dir / "filter.cir").string();
  contents.simulationProfiles = {"tran"};
  const std::string text = FormatProfile(contents, dir.Path().string());
  const std::string saved = dir.WriteFile("filter.qxp", text).string();
  reads.Wrote(saved, text, ProfileOutline::Of(contents));
  ProfileOutline outline;
  std::string error;
  ASSERT_TRUE(reads.Check(saved, outline, error)) << error;
  EXPECT_EQ(outline.designPath, contents.designPath);
  EXPECT_EQ(outline.simulationProfiles, contents.simulationProfiles);

  corvant::testing::WriteFile(saved, text.substr(0, text.size() / 2));
  EXPECT_FALSE(reads.Check(saved, outline, error));
  EXPECT_NE(error.find(saved), std::string::npos) << error;
}

}  // namespace
}  // namespace corvant::server
