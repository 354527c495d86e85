/*
 * Tests the derate file reader: the shipped standard file, which type answers for a category, the
 * line and message of each parse error, files that cannot be read, and a text of tens of thousands
 * of types. ParseDerateText works on text and reports a line number; ReadDerateFile adds the path
 * to the message. Every failure case also checks that a failed read leaves the table as it was.
 */
#include "server/engines/smoke/DerateFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/testing/Sandbox.h"

namespace corvant::server {
namespace {

TEST(DerateFile, TheShippedStandardFileHoldsEveryDeviceCategoryWithItsFactors) {
  DerateTable table;
  std::string error;
  ASSERT_TRUE(ReadDerateFile((testing::SourceDir() / "install/tools/tevra/lib/standard.drt").string(), table, error))
      << error;
  EXPECT_EQ(table.comment, "This is the standard deration file: no vendor specific");
  ASSERT_EQ(table.types.size(), 25u);
  // FindType matches names without case, so xfrm finds XFRM.
  ASSERT_NE(table.FindType("xfrm"), nullptr);
  EXPECT_EQ(table.FindType("XFRM")->factors.size(), 7u);
  EXPECT_EQ(table.FindType("SWITCH")->factors.size(), 3u);
  // A type's name and its category need not be spelled alike: N-CHANNEL's category is N_CHANNEL.
  EXPECT_EQ(table.FindType("N-CHANNEL")->category, "N_CHANNEL");
  EXPECT_EQ(table.FindType("P-CHANNEL")->category, "P-CHANNEL");

  struct Factor {
    const char* category;
    const char* key;
    double value;
  };
  // Each factor is found through ForCategory, which is how a part's category leads to its
  // derating.
  for (const Factor& f : {Factor{"RES", "PDM", 0.55}, Factor{"RES", "RV", 0.9}, Factor{"CAP", "CV", 0.9},
                          Factor{"NPN", "VCE", 0.5}, Factor{"NPN", "IC", 0.8}, Factor{"P-CHANNEL", "PDM", 0.75},
                          Factor{"SWITCH", "SV", 0.75}, Factor{"PMOS", "VDG", 0.9}}) {
    const DerateType* type = table.ForCategory(f.category);
    ASSERT_NE(type, nullptr) << f.category;
    ASSERT_NE(type->Find(f.key), nullptr) << f.category << " " << f.key;
    EXPECT_DOUBLE_EQ(type->Find(f.key)->value, f.value) << f.category << " " << f.key;
  }
}

TEST(DerateFile, ACategoryTakesTheTypeNamedAfterItElseTheFirstOfThatCategory) {
  DerateTable table;
  int line = 0;
  std::string error;
  ASSERT_TRUE(ParseDerateText("(\"FILE_TYPE\" \"Derate File\"\n"
                              " (\"Hot\" (\"Category\" \"RES\") (\"PDM\" \"0.3\"))\n"
                              " (\"Cool\" (\"Category\" \"RES\") (\"PDM\" \"0.6\"))\n"
                              " (\"CAP\" (\"Category\" \"CAP\"))\n"
                              " (\"Caps\" (\"Category\" \"CAP\") (\"CV\" \"0.5\")))\n",
                              table, line, error))
      << line << ": " << error;
  // Hot and Cool are both RES and neither is named RES, so the first in the file answers.
  EXPECT_EQ(table.ForCategory("res")->name, "Hot");
  EXPECT_EQ(table.ForCategory("CAP")->name, "CAP") << "the type named after the category wins";
  // The type named after the category wins even when it has no factors, so CV from Caps is not
  // reached.
  EXPECT_EQ(table.ForCategory("CAP")->Find("CV"), nullptr);
  EXPECT_EQ(table.ForCategory("NPN"), nullptr);
}

TEST(DerateFile, ErrorsNameTheLineAndWhatIsWrong) {
  const std::string head = "(\"FILE_TYPE\" \"Derate File\"\n";
  struct Case {
    std::string text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"", 1, "holds no derate list"},
      {"\n\n(\"FILE_TYPE\" \"Something\")", 3, "not \"Derate File\""},
      {"(\"RES\" (\"Category\" \"RES\"))", 1, "begins with (\"FILE_TYPE\""},
      {head + " (\"RES\"\n  (\"Category\" \"RES\")\n  (\"PDM\" \".55\"\n", 4, "pair holds exactly two texts"},
      {head + " (\"RES\" (\"Category\" \"RES\")\n  (PDM \".55\"))\n)", 3, "unexpected 'P'"},
      {head + " (\"RES\" (\"Category\" \"RES\")\n  (\"PDM\" \"lots\"))\n)", 3, "\"lots\", not a number"},
      {head + " (\"RES\" (\"Category\" \"RES\") (\"PDM\" \"-0.5\")))", 2, "not a number of zero or more"},
      {head + " (\"RES\" (\"Category\" \"RES\") (\"PDM\" \"1k\")))", 2, "not a number"},
      {head + " (\"RES\" (\"PDM\" \".5\")))", 2, "has no (\"Category\""},
      {head + " (\"RES\" (\"Category\" \"RES\") (\"pdm\" \".5\")\n (\"PDM\" \".6\")))", 3, "given twice"},
      {head + " (\"RES\" (\"Category\" \"RES\"))\n\n (\"res\" (\"Category\" \"RES\")))", 4, "defined twice (first on line 2)"},
      {head + " (\"RES\" (\"Category\" \"RES\") (\"Category\" \"CAP\")))", 2, "two categories"},
      {head + " (\"RES\" (\"Category\" \"RES\")))\n(\"more\")", 3, "after the end"},
      {head + " (\"RES\" (\"Category\" \"RES\"))\n", 2, "not closed at the end of the file"},
      {head + " (\"Comment\" \"runs on\nover lines\")\n)", 2, "not closed on its line"},
      {head + " ((\"RES\"))\n)", 2, "begins with its name"},
      // Saved by an editor as "Unicode".
      {std::string("\xff\xfe(\0\"\0F\0", 8), 1, "the file is UTF-16, not UTF-8: save it as UTF-8"},
      {std::string("(\0\0\0\"\0\0\0", 8), 1, "the file is UTF-32, not UTF-8: save it as UTF-8"},
      // A NUL or a control character in a text is shown, and the message goes on after it.
      {head + " (\"RES\" (\"Category\" \"RES\") (\"PDM\" \"0." + std::string(1, '\0') + "5\")))", 2,
       "the factor \"PDM\" of the derate type \"RES\" is \"0.\\x005\", not a number of zero or more"},
      {head + " (\"R\x1b]0;T\aS\" (\"Category\" \"RES\") (\"PDM\" \"x\")))", 2,
       "the derate type \"R\\x1B]0;T\\x07S\" is \"x\""},
  };
  for (const Case& c : cases) {
    DerateTable table;
    // The sentinel shows that a failed parse leaves the table's comment untouched.
    table.comment = "kept";
    int line = 0;
    std::string error;
    EXPECT_FALSE(ParseDerateText(c.text, table, line, error)) << c.text;
    EXPECT_EQ(line, c.line) << c.text << "\n" << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(table.comment, "kept") << "a failed parse leaves the table as it was";
  }
}

TEST(DerateFile, ReadingNamesTheFileAndTheLine) {
  testing::TempDir folder;
  auto path = folder.WriteFile("bad.drt", "(\"FILE_TYPE\" \"Derate File\"\r\n\t(\"RES\"\r\n\t\t(\"PDM\")\r\n\t)\r\n)\r\n");
  DerateTable table;
  std::string error;
  EXPECT_FALSE(ReadDerateFile(path.string(), table, error));
  EXPECT_NE(error.find(path.string() + ", line 3:"), std::string::npos) << error;
  EXPECT_FALSE(ReadDerateFile((folder / "missing.drt").string(), table, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// A file that is no derate file to read says why, whatever it is: it is
// never waited on, nor read whole when it passes the reader's limit.
TEST(DerateFile, AFileThatCannotBeReadSaysWhy) {
  testing::TempDir folder;
  const std::string fifo = (folder / "fifo.drt").string();
  // Opening a FIFO that has no writer would block, so the reader must refuse it without opening
  // it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder.drt");
  // A derate list padded with blanks to the limit reads; a blank more does not.
  const std::string head = "(\"FILE_TYPE\" \"Derate File\"";
  // The header, padding of kMaxDerateFileSize - head.size() - 1 blanks and the closing ")" make
  // exactly kMaxDerateFileSize bytes; large.drt adds one blank more.
  const std::string atLimit = head + std::string(kMaxDerateFileSize - head.size() - 1, ' ') + ")";
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {(folder / "missing.drt").string(), "the file does not exist"},
      {fifo, "it is no regular file (a FIFO, a device or a socket)"},
      {(folder / "folder.drt").string(), "it is a folder"},
      {folder.WriteFile("large.drt", atLimit + " ").string(), "it is larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    DerateTable table;
    table.comment = "kept";
    std::string error;
    EXPECT_FALSE(ReadDerateFile(c.path, table, error)) << c.path;
    // The whole message is fixed: the path, then the reason for that kind of file.
    EXPECT_EQ(error, "The derate file " + c.path + " cannot be read: " + c.why + ".");
    EXPECT_EQ(table.comment, "kept");
  }
  DerateTable table;
  std::string error;
  EXPECT_TRUE(ReadDerateFile(folder.WriteFile("limit.drt", atLimit).string(), table, error)) << error;
}

// A file of as many types as the limit allows is read whole, and a type
// given twice is still found, however far from the first, in any case.
TEST(DerateFile, AFileOfManyTypesIsReadWholeAndItsDuplicatesFound) {
  std::string text = "(\"FILE_TYPE\" \"Derate File\"\n";
  int types = 0;
  // Types are added until the text is within 100 bytes of the limit, so the text still fits once
  // the closing ")" is added.
  for (; text.size() < kMaxDerateFileSize - 100; ++types) {
    text += "(\"Part" + std::to_string(types) + "\" (\"Category\" \"RES\") (\"PDM\" \"0.5\"))\n";
  }
  DerateTable table;
  int line = 0;
  std::string error;
  ASSERT_TRUE(ParseDerateText(text + ")", table, line, error)) << line << ": " << error;
  ASSERT_EQ(table.types.size(), static_cast<std::size_t>(types));
  EXPECT_EQ(table.types.back().name, "Part" + std::to_string(types - 1));
  EXPECT_GT(types, 20000);

  EXPECT_FALSE(ParseDerateText(text + "(\"PART0\" (\"Category\" \"RES\")))", table, line, error));
  EXPECT_EQ(line, types + 2);
  EXPECT_NE(error.find("the derate type \"PART0\" is defined twice (first on line 2)"), std::string::npos) << error;
}

}  // namespace
}  // namespace corvant::server
