// Editing derate files through the server: the derate object's changes,
// the writer's text, loading and the safe save.

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "server/engines/smoke/DerateEditing.h"
#include "server/engines/smoke/DerateWriter.h"
#include "server/interface/IQXServer.h"

namespace corvant::server {
namespace {

using Names = std::vector<std::string>;
using Values = std::vector<double>;

// The return codes the server calls below give: a refused argument, a failed write, an absent file
// and a file that does not parse.
constexpr int kBadArguments = 10313;
constexpr int kWriteFailed = 10336;
constexpr int kMissing = 10356;
constexpr int kUnreadable = 10360;

// Two types written with spaces, LF line ends and a value without a leading zero (.55), so the
// writer test shows the layout and the number spelling it produces instead.
const char* kSample =
    "(\"FILE_TYPE\" \"Derate File\"\n"
    " (\"Comment\" \"mine\")\n"
    " (\"RES\" (\"Category\" \"RES\") (\"PDM\" \".55\") (\"RV\" \"0.9\"))\n"
    " (\"Caps\" (\"Category\" \"CAP\") (\"CV\" \"0.125\")))\n";

// A parse failure is recorded without stopping the test, and the table is still returned so the
// caller goes on.
DerateTable Parsed(const std::string& text) {
  DerateTable table;
  int line = 0;
  std::string error;
  EXPECT_TRUE(ParseDerateText(text, table, line, error)) << line << ": " << error;
  return table;
}

// Types, categories, keys and values of two tables are the same.
void ExpectSameTypes(const DerateTable& a, const DerateTable& b) {
  // ASSERT leaves the function when the counts differ, so the indexed loops below never read past
  // the end of b.
  ASSERT_EQ(a.types.size(), b.types.size());
  for (std::size_t i = 0; i < a.types.size(); ++i) {
    EXPECT_EQ(a.types[i].name, b.types[i].name);
    EXPECT_EQ(a.types[i].category, b.types[i].category);
    ASSERT_EQ(a.types[i].factors.size(), b.types[i].factors.size()) << a.types[i].name;
    for (std::size_t j = 0; j < a.types[i].factors.size(); ++j) {
      EXPECT_EQ(a.types[i].factors[j].key, b.types[i].factors[j].key);
      EXPECT_EQ(a.types[i].factors[j].value, b.types[i].factors[j].value) << a.types[i].factors[j].key;
    }
  }
}

// The exact bytes: a tab between a key and its text, CRLF line ends, each type's closing
// parenthesis on its own line, a blank line before the last one, and .55 written as 0.55.
TEST(DerateWriter, TheTextIsTheInstalledLayoutAndReadsBackToTheSameTable) {
  DerateTable table = Parsed(kSample);
  std::string text;
  ASSERT_TRUE(FormatDerateText(table, text));
  EXPECT_EQ(text,
            "(\"FILE_TYPE\"\t\"Derate File\"\r\n"
            "\t(\"Comment\"\t\"mine\")\r\n"
            "\t(\"RES\"\r\n"
            "\t\t(\"Category\"\t\"RES\")\r\n"
            "\t\t(\"PDM\"\t\"0.55\")\r\n"
            "\t\t(\"RV\"\t\"0.9\")\r\n"
            "\t)\r\n"
            "\t(\"Caps\"\r\n"
            "\t\t(\"Category\"\t\"CAP\")\r\n"
            "\t\t(\"CV\"\t\"0.125\")\r\n"
            "\t)\r\n"
            "\r\n"
            ")\r\n");
  DerateTable again = Parsed(text);
  EXPECT_EQ(again.comment, "mine");
  ExpectSameTypes(table, again);

  // Values that have no short decimal form come back exactly too.
  table.types[0].factors[0].value = 1.0 / 3.0;
  // These need every significant digit, and ExpectSameTypes compares with EXPECT_EQ and no
  // tolerance, so the second parse must give back the same doubles.
  table.types[1].factors[0].value = 1e-300;
  ASSERT_TRUE(FormatDerateText(table, text));
  ExpectSameTypes(table, Parsed(text));
}

// Each case spoils one field of a table that would otherwise be written, and FormatDerateText must
// refuse it.
TEST(DerateWriter, ATableNoDerateFileCanHoldIsNotWritten) {
  struct Case {
    const char* what;
    void (*spoil)(DerateTable&);
  };
  const Case cases[] = {
      {"quote in a name", [](DerateTable& t) { t.types[0].name = "R\"1"; }},
      {"line break in a category", [](DerateTable& t) { t.types[0].category = "RES\n"; }},
      {"quote in a key", [](DerateTable& t) { t.types[0].factors[0].key = "P\"DM"; }},
      {"negative factor", [](DerateTable& t) { t.types[0].factors[0].value = -0.5; }},
      {"factor not a number", [](DerateTable& t) { t.types[0].factors[0].value = std::nan(""); }},
      {"infinite factor", [](DerateTable& t) { t.types[0].factors[0].value = INFINITY; }},
      {"line break in the comment", [](DerateTable& t) { t.comment = "a\r\nb"; }},
  };
  for (const Case& c : cases) {
    DerateTable table = Parsed(kSample);
    c.spoil(table);
    // The sentinel shows that a refused table leaves the output string as it was, not half
    // written.
    std::string text = "untouched";
    EXPECT_FALSE(FormatDerateText(table, text)) << c.what;
    EXPECT_EQ(text, "untouched") << c.what;
  }
}

class DerateObjectTest : public ::testing::Test {
 protected:
  // Each test starts from kSample's two types, RES and Caps; the path is only stored, and no file
  // is read or written.
  DerateObject object{Parsed(kSample), "/x/mine.drt"};

  Names TypeNames() {
    Names names;
    EXPECT_EQ(object.GetTypeNames(names), 0);
    return names;
  }
};

TEST_F(DerateObjectTest, ATypeIsAddedAtTheEndOrReplacedInItsPlace) {
  // Mode 0 adds, and the new type goes after the two from kSample.
  EXPECT_EQ(object.SetType("Hot", "RES", {"PDM"}, {0.3}, 0), 0);
  EXPECT_EQ(TypeNames(), (Names{"RES", "Caps", "Hot"}));
  // Names are matched without case, so caps collides with Caps and mode 0 refuses it.
  EXPECT_EQ(object.SetType("caps", "CAP", {"CV", "CI"}, {0.8, 1}, 0), kBadArguments)
      << "a name it holds, without replace";
  // Mode 1 replaces the type in its own slot; the blanks are trimmed and the new spelling caps
  // takes the place of Caps.
  EXPECT_EQ(object.SetType(" caps ", "CAP", {"CV", "CI"}, {0.8, 1}, 1), 0);
  EXPECT_EQ(TypeNames(), (Names{"RES", "caps", "Hot"}));
  Names keys;
  Values values;
  ASSERT_EQ(object.GetTypeFactors("CAPS", keys, values), 0);
  EXPECT_EQ(keys, (Names{"CV", "CI"}));
  EXPECT_EQ(values, (Values{0.8, 1}));
  std::string category;
  EXPECT_EQ(object.GetTypeCategory("hot", category), 0);
  EXPECT_EQ(category, "RES");
  EXPECT_EQ(object.GetTypeCategory("gone", category), kBadArguments);
  // An empty name is no error here: it returns 0 with both lists emptied.
  EXPECT_EQ(object.GetTypeFactors("", keys, values), 0);
  EXPECT_TRUE(keys.empty() && values.empty()) << "no type, no factors";
}

TEST_F(DerateObjectTest, WhatNoFileCouldHoldIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    std::string name;
    std::string category;
    Names keys;
    Values values;
  };
  // A NaN value is refused like a negative one, because no file could hold it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {"empty name", "  ", "RES", {}, {}},
      {"empty category", "New", "", {}, {}},
      {"quote in the name", "New\"", "RES", {}, {}},
      {"line break in the category", "New", "R\nES", {}, {}},
      {"key given twice", "New", "RES", {"PDM", "pdm"}, {1, 1}},
      {"empty key", "New", "RES", {" "}, {1}},
      {"negative value", "New", "RES", {"PDM"}, {-1}},
      {"value not a number", "New", "RES", {"PDM"}, {nan}},
      {"lists of unequal length", "New", "RES", {"PDM", "RV"}, {1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(object.SetType(c.name, c.category, c.keys, c.values, 1), kBadArguments) << c.what;
  }
  // After all nine refusals the list is the one the test started with, so no case added even part
  // of a type.
  EXPECT_EQ(TypeNames(), (Names{"RES", "Caps"}));
  std::string text;
  EXPECT_TRUE(FormatDerateText(object.Table(), text)) << "the object stays writable";
}

// A name that matches no type is skipped and the call still returns 0.
TEST_F(DerateObjectTest, RemovingIgnoresCaseAndNamesItDoesNotHold) {
  EXPECT_EQ(object.RemoveTypes({"caps", "nothing"}), 0);
  EXPECT_EQ(TypeNames(), (Names{"RES"}));
}

TEST_F(DerateObjectTest, CategoriesAndTheirFactorsComeFromTheTypes) {
  // Hot's category is given as lower-case res, and it must not show up as a third category.
  ASSERT_EQ(object.SetType("Hot", "res", {"PDM"}, {0.3}, 0), 0);
  Names categories;
  ASSERT_EQ(object.GetCategories(categories), 0);
  EXPECT_EQ(categories, (Names{"RES", "CAP"})) << "each category once, in file order";
  Names keys;
  Values values;
  ASSERT_EQ(object.GetCategoryFactors("RES", keys, values), 0);
  // The RES factors come from the type named RES, not from Hot, which was added later and shares
  // the category.
  EXPECT_EQ(keys, (Names{"PDM", "RV"})) << "the type named after the category";
  // cap, written in lower case, finds Caps, the only CAP type.
  ASSERT_EQ(object.GetCategoryFactors("cap", keys, values), 0);
  EXPECT_EQ(keys, (Names{"CV"}));
  // A category that no type has is refused.
  EXPECT_EQ(object.GetCategoryFactors("IND", keys, values), kBadArguments);
}

// The last step of a safe save fails, as a lost device would end it.
class RenameFails : public platform::ReplaceSteps {
 public:
  // Sets errno as a real failed rename would, so the save has a system reason to put in its
  // message.
  bool Rename(const std::string&, const std::string&) override {
    errno = EIO;
    return false;
  }
};

class DerateEditingTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) { return folder.WriteFile(name, text).string(); }

  corvant::testing::TempDir folder;
  DerateEditing editing;
  std::string error;
};

TEST_F(DerateEditingTest, LoadingGivesTheObjectOrSaysWhatIsWrongAndWhere) {
  // A null path with flag 1 opens an empty object with no path.
  EXPECT_EQ(editing.Load(nullptr, 1, error), 0);
  ASSERT_NE(editing.Object(), nullptr);
  EXPECT_TRUE(editing.Object()->Table().types.empty());
  EXPECT_EQ(editing.Object()->Path(), "");

  const std::string missing = (folder / "new.drt").string();
  // With flag 0 a missing file is an error, and the message names the file.
  EXPECT_EQ(editing.Load(missing.c_str(), 0, error), kMissing);
  EXPECT_EQ(editing.Object(), nullptr);
  EXPECT_NE(error.find("new.drt"), std::string::npos) << error;
  EXPECT_EQ(editing.Load(missing.c_str(), 1, error), 0) << "flag 1 starts the missing file";
  ASSERT_NE(editing.Object(), nullptr);
  EXPECT_EQ(editing.Object()->Path(), missing);
  EXPECT_TRUE(error.empty());

  const std::string broken =
      Write("broken.drt", "(\"FILE_TYPE\" \"Derate File\"\n (\"RES\" (\"Category\" \"RES\")\n  (\"PDM\" .55))\n)\n");
  EXPECT_EQ(editing.Load(broken.c_str(), 0, error), kUnreadable);
  EXPECT_EQ(editing.Object(), nullptr) << "a failed load leaves no object";
  EXPECT_NE(error.find("broken.drt, line 3"), std::string::npos) << error;

  const std::string good = Write("good.drt", kSample);
  EXPECT_EQ(editing.Load(good.c_str(), 0, error), 0);
  ASSERT_NE(editing.Object(), nullptr);
  EXPECT_EQ(editing.Object()->Table().types.size(), 2u);
}

TEST_F(DerateEditingTest, ASavedFileReadsBackWithTheEditsAndAFailedSaveKeepsTheOldFile) {
  // The object is loaded from a real file, so Save(nullptr, ...) writes back to that same path.
  const std::string path = Write("mine.drt", kSample);
  ASSERT_EQ(editing.Load(path.c_str(), 0, error), 0);
  ASSERT_EQ(editing.Object()->SetType("RES", "RES", {"PDM"}, {0.8}, 1), 0);
  ASSERT_EQ(editing.Save(nullptr, error), 0) << error;
  DerateEditing reread;
  ASSERT_EQ(reread.Load(path.c_str(), 0, error), 0);
  ExpectSameTypes(editing.Object()->Table(), reread.Object()->Table());

  // A save whose last step fails leaves the old file as it was, and the
  // object keeps its edits for another try.
  const std::string saved = corvant::testing::ReadFile(path);
  // A third type gives the failing save an unsaved edit that must not be lost.
  ASSERT_EQ(editing.Object()->SetType("Hot", "RES", {}, {}, 0), 0);
  RenameFails failing;
  // This Save overload goes through the given replace steps, so its last step, the rename, fails.
  EXPECT_EQ(editing.Save(nullptr, failing, error), kWriteFailed);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(corvant::testing::ReadFile(path), saved);
  // Only mine.drt is left in the folder, so the temporary copy was removed after the failure.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary file left";
  // A retry with the default steps succeeds and writes all three types.
  EXPECT_EQ(editing.Save(nullptr, error), 0) << error;
  ASSERT_EQ(reread.Load(path.c_str(), 0, error), 0);
  EXPECT_EQ(reread.Object()->Table().types.size(), 3u);
}

TEST_F(DerateEditingTest, SavingNeedsAnObjectAndAFile) {
  // With nothing loaded there is no object to save.
  EXPECT_EQ(editing.Save(nullptr, error), kBadArguments);
  // An empty path with flag 1 gives an object that has no file name.
  ASSERT_EQ(editing.Load("", 1, error), 0);
  EXPECT_EQ(editing.Save(nullptr, error), kBadArguments) << "a new file without a name";
  const std::string path = (folder / "named.drt").string();
  // Passing a path gives the unnamed object a file to write to.
  EXPECT_EQ(editing.Save(path.c_str(), error), 0);
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(DerateServer, TheServerReportsTheFaultyLineAsItsLastError) {
  corvant::testing::TempDir folder;
  const std::string path = folder.WriteFile("bad.drt", "(\"FILE_TYPE\" \"Derate File\"\n\n  oops\n)").string();
  std::unique_ptr<IQXServer> server(createInterface());
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->LoadDerateFile(path.c_str(), 0), kUnreadable);
  EXPECT_EQ(server->GetDerateObject(), nullptr);
  std::string text;
  server->GetLastErrorText(text);
  EXPECT_NE(text.find("line 3"), std::string::npos) << text;
  // A later load that succeeds clears the server's last error text.
  EXPECT_EQ(server->LoadDerateFile(nullptr, 1), 0);
  ASSERT_NE(server->GetDerateObject(), nullptr);
  server->GetLastErrorText(text);
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace corvant::server
