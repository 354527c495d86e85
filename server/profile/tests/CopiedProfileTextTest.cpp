// A copy of a profile made from its own text reads as the profile reads,
// wherever the copy is; where only a text written anew will do, none is made.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "server/profile/CopiedProfileText.h"
#include "server/profile/ProfileContents.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {
namespace {

// The profile read from the text in the folder, written again in `written`
// to compare what two texts hold.
std::string AsRead(const std::string& text, const std::string& folder, const std::string& written = "/w") {
  ProfileContents contents;
  std::string error;
  EXPECT_TRUE(ParseProfile(text, folder, contents, error)) << error << "\n" << text;
  return FormatProfile(contents, written);
}

TEST(CopiedProfileText, ACopyReadsAsTheProfileWhereverItIsAndKeepsTheProfilesOwnBytesBesideIt) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Texts as a person may have written them: members in any order and
  // spacing, a "design" member deeper down or inside a text, braces in texts.
  const Case cases[] = {
      {"as the program writes it", "{\n  \"format\": 2,\n  \"design\": \"filter.cir\",\n  \"x\": 1\n}\n"},
      {"the design last, after a nested design and braces in texts",
       R"({"format": 2, "later": {"design": "other.cir", "t": "{[\"design\": 1"}, "design"  :  "sub/filter.cir"})"},
      {"an absolute design", R"({"design": "/elsewhere/filter.cir", "format": 1})"},
      {"a design with escapes", R"({"format": 2, "design": "f\u0069lter \"1\".cir"})"},
      {"no design", R"({"format": 2, "sensitivity": {"settings": {"sensVar": "1"}}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileContents contents;
    std::string error;
    ASSERT_TRUE(ParseProfile(c.text, "/p/project", contents, error)) << error;
    const std::optional<std::string> beside = CopiedProfileText(c.text, contents, "/p/project", "/p/project");
    ASSERT_TRUE(beside);
    EXPECT_EQ(*beside, c.text) << "beside the profile, its bytes";
    for (const char* elsewhere : {"/tmp/private", "/p/project/deeper", "/p"}) {
      const std::optional<std::string> copied = CopiedProfileText(c.text, contents, "/p/project", elsewhere);
      ASSERT_TRUE(copied) << elsewhere;
      EXPECT_EQ(AsRead(*copied, elsewhere), AsRead(c.text, "/p/project")) << elsewhere << ":\n" << *copied;
    }
  }
}

TEST(CopiedProfileText, DerateFilesNamedElsewhereNeedATextWrittenAnew) {
  const std::string text =
      R"({"format": 2, "design": "filter.cir", "smoke": {"settings": {"settings": {"CustomFile0": "mine.drt"}}}})";
  ProfileContents contents;
  std::string error;
  ASSERT_TRUE(ParseProfile(text, "/p/project", contents, error)) << error;
  EXPECT_EQ(CopiedProfileText(text, contents, "/p/project", "/p/project"), text);
  EXPECT_FALSE(CopiedProfileText(text, contents, "/p/project", "/tmp/private"));
}

}  // namespace
}  // namespace corvant::server
