/*
 * Tests CZWWorkspaceManager as a profile store over a sandbox file, comparing the file's text
 * after writes. Every section it reads or writes gets the ZWWorkspace. prefix. A parameter table
 * pins down how integer values are parsed, and one test fixes when a text read fills its output
 * from the value or the default and when it leaves it alone. The last tests cover the case with no
 * file at all and the case where the file comes from the application object because none is named.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/frame/ZWWinApp.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "platform/testing/Sandbox.h"

namespace corvant::testing {
namespace {

class WorkspaceStoreTest : public ::testing::Test {
 protected:
  // Replaces store.wsp on each call and returns its path.
  std::string Write(const std::string& text) { return m_dir.WriteFile("store.wsp", text).string(); }

  TempDir m_dir;
  CZWWorkspaceManager m_manager;
};

TEST_F(WorkspaceStoreTest, WritesGoToThePrefixedSection) {
  std::string file = (m_dir / "store.wsp").string();
  // The file does not exist yet; the first write creates it.
  EXPECT_TRUE(m_manager.WriteProfileInt("ZWChildFrame", "FrmLeft", 10, file.c_str()));
  EXPECT_TRUE(m_manager.WriteProfileString("Grid", "ColumnInfo", "1,2,3", file.c_str()));
  // Sections appear in the order of their first write, with no blank lines between them.
  EXPECT_EQ(ReadFile(file), "[ZWWorkspace.ZWChildFrame]\nFrmLeft=10\n[ZWWorkspace.Grid]\nColumnInfo=1,2,3\n");
  // Overwrites the existing key, and the read that follows shows that a negative value
  // round-trips.
  EXPECT_TRUE(m_manager.WriteProfileInt("ZWChildFrame", "FrmLeft", -4, file.c_str()));
  int value = 0;
  EXPECT_TRUE(m_manager.GetProfileInt("ZWChildFrame", "FrmLeft", &value, 0, file.c_str()));
  EXPECT_EQ(value, -4);
}

struct IntCase {
  // value starts at 99, so a case can tell whether the call changed it.
  const char* stored;  // null: no key
  int defaultValue;
  BOOL result;
  int value;  // the int after the call, which starts as 99
};

class WorkspaceIntRules : public WorkspaceStoreTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(WorkspaceIntRules, ReadIntFollowsTheTextRules) {
  const IntCase& c = GetParam();
  // With stored null only the section header is written, so the key is missing rather than empty.
  std::string file = Write(c.stored ? std::string("[ZWWorkspace.S]\nK=") + c.stored + "\n" : "[ZWWorkspace.S]\n");
  int value = 99;
  EXPECT_EQ(m_manager.GetProfileInt("S", "K", &value, c.defaultValue, file.c_str()), c.result);
  EXPECT_EQ(value, c.value);
}

// "12abc" reads its leading digits as 12. "abc" gives 0 rather than the default 7 and still
// succeeds. Blanks around "8" are ignored. An 11-digit value is clamped to 2147483647.
INSTANTIATE_TEST_SUITE_P(Table, WorkspaceIntRules,
                         ::testing::Values(IntCase{nullptr, -1, TRUE, -1},  // a missing key fills the default
                                           IntCase{"", 5, FALSE, 99},       // an empty value changes nothing
                                           IntCase{"12abc", 0, TRUE, 12}, IntCase{"abc", 7, TRUE, 0},
                                           IntCase{"-30", 0, TRUE, -30}, IntCase{"  8  ", 0, TRUE, 8},
                                           IntCase{"99999999999", 0, TRUE, 2147483647}));

TEST_F(WorkspaceStoreTest, ReadTextFollowsTheTextRules) {
  std::string file = Write("[ZWWorkspace.S]\nEmpty=\nName=grid\nLong=" + std::string(300, 'v') + "\n");
  CString text = "unchanged";
  // An empty value fails and leaves the text unchanged, even when a default is given.
  EXPECT_FALSE(m_manager.GetProfileString("S", "Empty", text, "default", file.c_str()));
  EXPECT_EQ(text, "unchanged");
  // A missing key with an empty or null default fails and leaves the text unchanged; only a
  // non-empty default fills it.
  EXPECT_FALSE(m_manager.GetProfileString("S", "Missing", text, "", file.c_str()));
  EXPECT_FALSE(m_manager.GetProfileString("S", "Missing", text, nullptr, file.c_str()));
  EXPECT_EQ(text, "unchanged");
  EXPECT_TRUE(m_manager.GetProfileString("S", "Missing", text, "default", file.c_str()));
  EXPECT_EQ(text, "default");
  EXPECT_TRUE(m_manager.GetProfileString("S", "Name", text, "", file.c_str()));
  EXPECT_EQ(text, "grid");
  EXPECT_TRUE(m_manager.GetProfileString("S", "Long", text, "", file.c_str()));
  // A 300-character value comes back cut to 259 characters.
  EXPECT_EQ(text.GetLength(), 259);
  // The section name is always prefixed: an unprefixed section is another one.
  EXPECT_FALSE(m_manager.GetProfileString("ZWWorkspace.S", "Name", text, "", file.c_str()));
}

TEST_F(WorkspaceStoreTest, WithoutAnyFileNothingIsReadOrWritten) {
  CString name = "x";
  // With no file known, the name is cleared to empty.
  m_manager.GetWorkspaceFileName(name);
  EXPECT_EQ(name, "");
  int value = 3;
  EXPECT_FALSE(m_manager.WriteProfileInt("S", "K", 1));
  EXPECT_FALSE(m_manager.GetProfileInt("S", "K", &value, -1));
  EXPECT_EQ(value, 3);
  CString text = "kept";
  // An empty file name counts as no file.
  EXPECT_FALSE(m_manager.GetProfileString("S", "K", text, "default", ""));
  EXPECT_EQ(text, "kept");
}

// An application whose workspace file is set by the test.
class CWorkspaceApp : public CZWWinApp {
 public:
  // Sets the workspace file member directly; constructing this object is enough for the manager to
  // use that file when a call names none.
  explicit CWorkspaceApp(const std::string& file) { m_strWorkspaceFile = file.c_str(); }
};

TEST_F(WorkspaceStoreTest, WithoutAFileGivenTheApplicationsWorkspaceFileIsUsed) {
  std::string file = (m_dir / "app.wsp").string();
  CWorkspaceApp app(file);
  CString name;
  m_manager.GetWorkspaceFileName(name);
  EXPECT_EQ(name, file);
  EXPECT_TRUE(m_manager.WriteProfileString("ZWChildFrame", "FrmTop", "4"));
  int value = 0;
  EXPECT_TRUE(m_manager.GetProfileInt("ZWChildFrame", "FrmTop", &value, -1));
  EXPECT_EQ(value, 4);
  EXPECT_EQ(ReadFile(file), "[ZWWorkspace.ZWChildFrame]\nFrmTop=4\n");
  // A file given by name wins.
  std::string other = (m_dir / "other.wsp").string();
  // The explicitly named file receives the write.
  EXPECT_TRUE(m_manager.WriteProfileInt("ZWChildFrame", "FrmTop", 5, other.c_str()));
  EXPECT_EQ(ReadFile(other), "[ZWWorkspace.ZWChildFrame]\nFrmTop=5\n");
}

}  // namespace
}  // namespace corvant::testing
