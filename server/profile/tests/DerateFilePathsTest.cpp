// A derate file in the profile's folder is kept relative to it, so that a
// copied or moved project reads its own file; every other stays as it was.

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/Sandbox.h"
#include "server/profile/ProfileContents.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {
namespace {

std::string Setting(const CSmokeSettings& settings, const char* key) {
  std::string value;
  settings.getSmokeSetting(key, value);
  return value;
}

TEST(DerateFilePaths, AFileInTheProfilesFolderMovesWithItAndOthersStayAsTheyWere) {
  corvant::testing::TempDir original;
  corvant::testing::TempDir copy;
  copy.WriteFile("mine.drt", "");
  const std::string a = original.Path().string();
  const std::string b = copy.Path().string();
  struct Case {
    const char* name;
    std::string inMemory;  // as the program holds it in the original folder
    std::string written;   // as the profile file keeps it
    std::string read;      // as the program holds it in the copy
  };
  const Case cases[] = {
      {"beside the profile", a + "/mine.drt", "mine.drt", b + "/mine.drt"},
      {"in a folder of the profile's folder", a + "/derating/x.drt", "derating/x.drt", b + "/derating/x.drt"},
      {"elsewhere", "/lib/derating/x.drt", "/lib/derating/x.drt", "/lib/derating/x.drt"},
      {"a name along the library path", "std.drt", "std.drt", "std.drt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileContents profile;
    profile.smoke.settings.setSmokeSetting("CustomFile0", "/lib/first.drt");
    profile.smoke.settings.setSmokeSetting("CustomFile1", c.inMemory.c_str());
    profile.smoke.settings.setSmokeSetting("ResultsDerateFile", c.inMemory.c_str());
    const std::string text = FormatProfile(profile, a);
    EXPECT_NE(text.find("\"CustomFile1\": \"" + c.written + "\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"ResultsDerateFile\": \"" + c.written + "\""), std::string::npos) << text;
    EXPECT_EQ(Setting(profile.smoke.settings, "CustomFile1"), c.inMemory) << "the profile in memory is unchanged";

    ProfileContents moved;
    std::string error;
    ASSERT_TRUE(ParseProfile(text, b, moved, error)) << error;
    EXPECT_EQ(Setting(moved.smoke.settings, "CustomFile0"), "/lib/first.drt");
    EXPECT_EQ(Setting(moved.smoke.settings, "CustomFile1"), c.read);
    EXPECT_EQ(Setting(moved.smoke.settings, "ResultsDerateFile"), c.read);
  }
}

// A profile saved before kept every derate file by its absolute path: it
// names that file still.
TEST(DerateFilePaths, AnAbsolutePathAnOlderProfileKeptIsReadAsBefore) {
  ProfileContents read;
  std::string error;
  ASSERT_TRUE(ParseProfile(R"({"format": 2, "smoke": {"settings": {"settings": {"CustomFile0": "/old/amp/mine.drt"}}}})",
                           "/new/amp", read, error))
      << error;
  EXPECT_EQ(Setting(read.smoke.settings, "CustomFile0"), "/old/amp/mine.drt");
}

}  // namespace
}  // namespace corvant::server
