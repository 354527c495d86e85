#include <gtest/gtest.h>

#include <string>

#include "core/help/HelpTopics.h"
#include "platform/testing/Sandbox.h"

namespace {

using corvant::testing::TempDir;

class HelpTopicsTest : public ::testing::Test {
 protected:
  // Loads a map file with that text, its paths joined to root.
  void LoadMap(const std::string& text, const char* root = "c:\\app\\help") {
    topics_.Load(folder_.WriteFile("topics.map", text).c_str(), root);
  }
  std::string PathOf(int id) {
    CHelpTopicData* topic = topics_.Find(id);
    return topic ? topic->m_strPath.str() : "<none>";
  }
  int KindOf(int id) {
    CHelpTopicData* topic = topics_.Find(id);
    return topic ? topic->m_nType : -1;
  }

  TempDir folder_;
  CHelpTopics topics_;
};

TEST_F(HelpTopicsTest, ReadsIdsPathsAndKindsSkippingCommentsEmptyLinesAndLinesWithoutPath) {
  // Expected here: lines starting with '#' and blank lines add nothing, and "popup" in any case
  // gives kind 1 while any other kind, or none, gives 0. An empty field before the page is
  // skipped. "12" and "13;" have no path and add no topic. A non-numeric id reads as 0, and spaces
  // before -9 are allowed.
  LoadMap(
      "# the help map\n"
      "\n"
      "3;intro.htm\n"
      "4;tools\\steps.htm;popup\n"
      "7;;page.htm;POPUP\n"
      "8;other.htm;window\n"
      "12\n"
      "13;\n"
      "#14;hidden.htm\n"
      "abc;zero.htm\n"
      "  -9;negative.htm\n");
  EXPECT_EQ(PathOf(3), "c:\\app\\help\\intro.htm");
  EXPECT_EQ(KindOf(3), 0);
  EXPECT_EQ(PathOf(4), "c:\\app\\help\\tools\\steps.htm");
  EXPECT_EQ(KindOf(4), 1);
  EXPECT_EQ(PathOf(7), "c:\\app\\help\\page.htm");
  EXPECT_EQ(KindOf(7), 1);
  EXPECT_EQ(KindOf(8), 0);
  EXPECT_EQ(topics_.Find(12), nullptr);
  EXPECT_EQ(topics_.Find(13), nullptr);
  EXPECT_EQ(topics_.Find(14), nullptr);
  EXPECT_EQ(PathOf(0), "c:\\app\\help\\zero.htm");
  EXPECT_EQ(PathOf(-9), "c:\\app\\help\\negative.htm");
}

TEST_F(HelpTopicsTest, TheFirstLineOfAnIdWins) {
  // The second line's path and its popup kind are both ignored, so the kind stays 0.
  LoadMap("5;first.htm\n5;second.htm;popup\n");
  EXPECT_EQ(PathOf(5), "c:\\app\\help\\first.htm");
  EXPECT_EQ(KindOf(5), 0);
}

struct JoinCase {
  const char* root;
  const char* line;
  const char* path;
};

// Runs the fixture once per JoinCase, loading only the single line for id 7 under that case's
// root.
class HelpTopicsJoin : public HelpTopicsTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(HelpTopicsJoin, JoinsTheRootAndThePageWithOneSeparator) {
  LoadMap(GetParam().line, GetParam().root);
  EXPECT_EQ(PathOf(7), GetParam().path);
}

// A separator is added only when neither side has one, and a trailing '/' on the root counts as
// one. An empty or null root leaves the page path as written.
INSTANTIATE_TEST_SUITE_P(Table, HelpTopicsJoin,
                         ::testing::Values(JoinCase{"c:\\app\\help", "7;page.htm\n", "c:\\app\\help\\page.htm"},
                                           JoinCase{"c:\\app\\help\\", "7;page.htm\n", "c:\\app\\help\\page.htm"},
                                           JoinCase{"c:\\app\\help", "7;\\page.htm\n", "c:\\app\\help\\page.htm"},
                                           // Each side keeps its own separator.
                                           JoinCase{"c:\\app\\help\\", "7;\\page.htm\n", "c:\\app\\help\\\\page.htm"},
                                           JoinCase{"/opt/corvant/help/", "7;page.htm\n", "/opt/corvant/help/page.htm"},
                                           JoinCase{"", "7;page.htm\n", "page.htm"},
                                           JoinCase{nullptr, "7;sub\\page.htm\n", "sub\\page.htm"}));

TEST_F(HelpTopicsTest, ReadsMapFilesWrittenWithWindowsLineEnds) {
  LoadMap("# comment\r\n3;intro.htm\r\n4;steps.htm;popup\r\n");
  EXPECT_EQ(PathOf(3), "c:\\app\\help\\intro.htm");
  EXPECT_EQ(KindOf(4), 1);
}

TEST_F(HelpTopicsTest, ALineLongerThanOneReadIsReadInParts) {
  // The first part carries the id and a path; the rest of the line is a line
  // of its own, here one without a path.
  const std::string longPage(1100, 'p');
  // The root is empty, so the path is the page alone. After the two characters "1;", 1020 of the
  // 1100 'p's land in the first part, and the other 80 form the pathless line.
  LoadMap("1;" + longPage + "\n2;short.htm\n", "");
  ASSERT_NE(topics_.Find(1), nullptr);
  EXPECT_EQ(PathOf(1), std::string(1020, 'p'));
  EXPECT_EQ(PathOf(2), "short.htm");
}

// Each Load drops the earlier topics first, so a missing file, a null name or an empty name leaves
// the map empty rather than keeping the old one.
TEST_F(HelpTopicsTest, ANewLoadReplacesTheMapAndAMissingOrUnnamedFileEmptiesIt) {
  LoadMap("3;intro.htm\n");
  ASSERT_NE(topics_.Find(3), nullptr);
  topics_.Load(folder_.WriteFile("other.map", "4;other.htm\n").c_str(), "");
  EXPECT_EQ(topics_.Find(3), nullptr);
  EXPECT_EQ(PathOf(4), "other.htm");

  // A name in the temporary folder that was never written.
  topics_.Load((folder_ / "missing.map").c_str(), "root");
  EXPECT_EQ(topics_.Find(4), nullptr);

  LoadMap("3;intro.htm\n");
  topics_.Load(nullptr, nullptr);
  EXPECT_EQ(topics_.Find(3), nullptr);
  topics_.Load("", "root");
  EXPECT_EQ(topics_.Find(3), nullptr);
}

}  // namespace
