/*
 * Tests how ini folder lists are read expanded and written back. Each test writes a one-key file
 * (K in section S) to the sandbox home through ListFile, reads it with GetExpandedProfileString
 * through Expand, and compares the text. IniFolder names a home copy of Tevra.ini in TEVRAINIPATH,
 * which gives relative entries a folder to resolve against. The cases cover quoting, dropping
 * empty entries and repeats that stand next to each other, variable entries expanding to one entry
 * per folder, cutting only between entries, and WriteExpandedProfileString putting the symbolic
 * entries back.
 */
#include "foundation/ini/IniPathList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ini/SimulatorIni.h"
#include "foundation/ini/tests/EnvironmentSandbox.h"
#include "platform/win32/Environment.h"
#include "platform/win32/Profile.h"

namespace corvant::environment::testing {
namespace {

using corvant::platform::SetEnv;

class IniPathListTest : public EnvironmentSandbox {
 protected:
  // The list file holds one key, K of section S.
  std::string ListFile(const std::string& value) const {
    return WriteHome("lists.ini", "[S]\nK=" + value + "\n");
  }
  struct Read {
    int result;
    std::string text;
  };
  Read Expand(const std::string& value, bool quote, DWORD size = 1024) const {
    std::string file = ListFile(value);
    // Filled with '#' so that a byte the read does not set shows up in the text, instead of
    // passing for an empty result.
    std::vector<char> buffer(size, '#');
    int result = GetExpandedProfileString("S", "K", "", buffer.data(), size, file.c_str(), quote);
    return {result, std::string(buffer.data())};
  }
  // The folder of the simulator's ini file in use: the user's copy.
  std::string IniFolder() const {
    // A variable that names an existing file takes precedence over the installation, so
    // GetSimulatorIniPath returns this file. The folder is the path up to its last '/'.
    SetEnv("TEVRAINIPATH", WriteHome("installed/Tevra.ini", "[TEVRA]\n"));
    std::string path = GetSimulatorIniPath();
    return path.substr(0, path.rfind('/'));
  }
};

struct ListCase {
  const char* value;
  bool quote;
  const char* expected;
};

// Only a repeat next to its twin goes: "a;a;b;a" loses its second "a" but keeps the last one,
// whose neighbour is "b". "A;a" shows the comparison is case-sensitive, and "a;;;b" shows empty
// entries vanish. A lone quote, as in "\"a;b", is left as written.
TEST_F(IniPathListTest, ListsLoseQuotesAndNeighbouringRepeats) {
  for (const ListCase& c : {
           ListCase{"a;a;b;a", false, "a;b;a"},
           ListCase{"A;a", false, "A;a"},
           ListCase{"a;;;b", false, "a;b"},
           ListCase{"\"x\";\"y\";z", false, "x;y;z"},
           ListCase{"x;y", true, "\"x\";\"y\""},
           ListCase{"a; b", true, "\"a\";\" b\""},
           ListCase{"\"a;b", false, "\"a;b"},
           ListCase{"./lib", false, "./lib"},
       }) {
    Read read = Expand(c.value, c.quote);
    EXPECT_EQ(read.result, 1) << c.value;
    EXPECT_EQ(read.text, c.expected) << c.value;
  }
}

TEST_F(IniPathListTest, VariableEntriesGiveOneEntryPerFolderOfTheVariable) {
  // LIBS holds a quoted entry and a trailing empty one. The quotes go and the empty entry adds
  // nothing, so "$LIBS\\models" gives two entries, each ending in "/models".
  SetEnv("LIBS", "/a;\"/b\";");
  for (const ListCase& c : {
           ListCase{"$LIBS\\models", false, "/a/models;/b/models"},
           ListCase{"\"$LIBS\\models\"", false, "/a/models;/b/models"},
           ListCase{"x;\"$LIBS\"", false, "x;/a;/b"},
           ListCase{"$$LIBS/models", true, "\"/a/models\";\"/b/models\""},
           ListCase{"$UNSET;b", false, "b"},
       }) {
    EXPECT_EQ(Expand(c.value, c.quote).text, c.expected) << c.value;
  }
}

TEST_F(IniPathListTest, AListOfOnlyUnsetVariablesComesBackAsWritten) {
  // No entry here expands to anything, so the stored text comes back unchanged and unquoted even
  // though quoting is asked for.
  Read read = Expand("$UNSET\\x", true);
  EXPECT_EQ(read.result, 1);
  EXPECT_EQ(read.text, "$UNSET\\x");
  // Cut to the buffer, as the ini read cuts it.
  Read cut = Expand("$UNSET\\x", true, 5);
  // Size 5 gives four characters and the terminator. This text is cut mid-entry, unlike an
  // expanded list.
  EXPECT_EQ(cut.result, 1);
  EXPECT_EQ(cut.text, "$UNS");
}

TEST_F(IniPathListTest, RelativeEntriesAreResolvedAgainstTheIniFilesFolder) {
  // Each level up is found by dropping the part after the last '/'. "..\\" keeps its trailing
  // separator, as "/".
  const std::string folder = IniFolder();
  const std::string above = folder.substr(0, folder.rfind('/'));
  const std::string twoAbove = above.substr(0, above.rfind('/'));
  EXPECT_EQ(Expand(".\\lib", false).text, folder + "/lib");
  EXPECT_EQ(Expand("..\\..\\lib\\x", false).text, twoAbove + "/lib/x");
  EXPECT_EQ(Expand("..\\", false).text, above + "/");
  EXPECT_EQ(Expand("\".\\a\";..\\.\\b", true).text, "\"" + folder + "/a\";\"" + above + "/b\"");
}

TEST_F(IniPathListTest, RelativeEntriesDisappearWithoutAnIniFile) {
  // The sandbox sets up no ini file, so the relative entry has no folder to resolve against and is
  // dropped.
  EXPECT_EQ(Expand(".\\lib;x", false).text, "x");
}

TEST_F(IniPathListTest, AMissingKeyGivesNothingAndLeavesTheDefault) {
  std::string file = ListFile("x");
  char buffer[32];
  // A missing key with an empty default returns 0. A non-empty default returns 1 and is copied
  // into the buffer.
  EXPECT_EQ(GetExpandedProfileString("S", "Missing", "", buffer, sizeof buffer, file.c_str(), false), 0);
  EXPECT_EQ(GetExpandedProfileString("S", "Missing", "fallback", buffer, sizeof buffer, file.c_str(), false), 1);
  EXPECT_STREQ(buffer, "fallback");
}

TEST_F(IniPathListTest, ALongValueIsReadWholeAndCutOnlyBetweenEntries) {
  SetEnv("LONGLIB", std::string(1500, 'v'));
  // The expanded value is about 1500 characters, longer than the 1024-byte default buffer of
  // Expand, and it is still read whole.
  Read whole = Expand("$LONGLIB\\x;b", false, 4096);
  EXPECT_EQ(whole.text, std::string(1500, 'v') + "/x;b");

  // Size 9 holds "abc;defg" (8 characters) and the terminator. Size 8 cannot, so the cut falls
  // back to "abc". Size 4 cannot hold the first entry at all, so the result is empty.
  EXPECT_EQ(Expand("abc;defg;hij", false, 9).text, "abc;defg");
  EXPECT_EQ(Expand("abc;defg;hij", false, 8).text, "abc");
  EXPECT_EQ(Expand("abcdefgh;b", false, 4).text, "");
}

// When written back, expanded entries that the stored symbolic ones produce turn into those
// symbolic entries: "/a/m;/b/m" becomes "$LIBS\\m" and the ini folder plus "/lib" becomes
// ".\\lib". A new entry such as "other" is kept as given.
TEST_F(IniPathListTest, WritingBackKeepsTheSymbolicEntries) {
  const std::string folder = IniFolder();
  SetEnv("LIBS", "/a;/b");
  std::string file = ListFile("$LIBS\\m;.\\lib;plain");
  const std::string newValue = "/a/m;/b/m;" + folder + "/lib;other;plain";
  ASSERT_TRUE(WriteExpandedProfileString("S", "K", newValue.c_str(), file.c_str(), false));
  char buffer[256];
  GetPrivateProfileString("S", "K", "", buffer, sizeof buffer, file.c_str());
  EXPECT_STREQ(buffer, "$LIBS\\m;.\\lib;other;plain");

  // One folder of the variable is enough to bring back "$LIBS\\m". Because quote is true, the
  // plain "x" is written quoted, while "$UNSET" stays as written.
  ASSERT_TRUE(WriteExpandedProfileString("S", "K", "/b/m;x;$UNSET", file.c_str(), true));
  GetPrivateProfileString("S", "K", "", buffer, sizeof buffer, file.c_str());
  EXPECT_STREQ(buffer, "$LIBS\\m;\"x\";$UNSET");

  // A null value removes the key, and the plain read that follows returns 0.
  ASSERT_TRUE(WriteExpandedProfileString("S", "K", nullptr, file.c_str(), true));
  EXPECT_EQ(GetPrivateProfileString("S", "K", "default", buffer, sizeof buffer, file.c_str()), 0u);
}

// Read either way, a list written back as read reads the same again; the
// quoted way once lost the quotes of its first entry, which the ini reader
// took for a pair around the whole value.
TEST_F(IniPathListTest, AListWrittenBackAsReadReadsTheSame) {
  // Called only so that TEVRAINIPATH names a file, which lets ".\\lib" resolve.
  IniFolder();
  SetEnv("LIBS", "/a;/b");
  for (bool quote : {false, true}) {
    for (const char* value : {"/one;/two", "$LIBS\\m;.\\lib;plain", "\"/one\"", "$LIBS"}) {
      const std::string file = ListFile(value);
      char first[256];
      char again[256];
      GetExpandedProfileString("S", "K", "", first, sizeof first, file.c_str(), quote);
      ASSERT_TRUE(WriteExpandedProfileString("S", "K", first, file.c_str(), quote));
      GetExpandedProfileString("S", "K", "", again, sizeof again, file.c_str(), quote);
      EXPECT_STREQ(again, first) << value << (quote ? " quoted" : "");
    }
  }
}

TEST_F(IniPathListTest, AVariableTextExpandsToItsList) {
  SetEnv("LIBS", "/a;\"/b\"");
  std::string out;
  // A text with no variable comes back unchanged. A quoted variable text loses its quotes. With
  // quote set, each folder of the list is wrapped in quotes. An unset variable is kept as written.
  ExpandPathVariableText("plain\\x", out, true);
  EXPECT_EQ(out, "plain\\x");
  ExpandPathVariableText("\"$LIBS\\m\"", out, false);
  EXPECT_EQ(out, "/a/m;/b/m");
  ExpandPathVariableText("$LIBS", out, true);
  EXPECT_EQ(out, "\"/a\";\"/b\"");
  ExpandPathVariableText("$UNSET\\m", out, true);
  EXPECT_EQ(out, "$UNSET\\m");
}

TEST(PathListText, TrimsAndTestsEnclosingCharacters) {
  std::string text = "\"\"a\"b\"\"";
  // Every leading quote is removed, then every trailing one. "\"\"" trims to empty. A single quote
  // counts as enclosed because it is both first and last character, but an empty text is not.
  TrimLeadingChars(text, '"');
  EXPECT_EQ(text, "a\"b\"\"");
  TrimTrailingChars(text, '"');
  EXPECT_EQ(text, "a\"b");
  std::string quotes = "\"\"";
  TrimTrailingChars(quotes, '"');
  EXPECT_EQ(quotes, "");
  EXPECT_TRUE(IsEnclosedIn("\"", '"'));
  EXPECT_TRUE(IsEnclosedIn("\"x\"", '"'));
  EXPECT_FALSE(IsEnclosedIn("\"x", '"'));
  EXPECT_FALSE(IsEnclosedIn("", '"'));
}

}  // namespace
}  // namespace corvant::environment::testing
