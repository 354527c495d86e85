/*
 * Checks the profile functions against ini text. It covers reading keys, defaults and name lists
 * as Windows does, reading named sections once with ProfileSections, reading integers, and edits
 * that change only the lines concerned. Each test writes its file into a temporary folder and
 * checks it with ReadFile or the reading functions. The writes are checked for quoting that reads
 * back unchanged, refusing texts that would add lines or sections, keeping mode, byte order mark
 * and line ends, leaving an unchanged file alone, going through links, finding bare names and
 * program-style paths, and losing no keys under two threads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/testing/Sandbox.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Profile.h"

namespace corvant::platform {
namespace {

using testing::ReadFile;

// Lines cover trailing blanks, each kind of quote, an empty value, indenting with tabs, a key with
// no '=', a commented key, and a second section whose name differs only in case. Only the first
// [General] counts, so Name reads "Value with blanks".
constexpr const char* kSample =
    "; settings\n"
    "[General]\n"
    "Name = Value with blanks   \n"
    "Quoted = \"  spaced  \"\n"
    "Single='x'\n"
    "Mismatched=\"x'\n"
    "Empty=\n"
    "  Indented\t=\t1\n"
    "NoEquals\n"
    "; Commented=yes\n"
    "\n"
    "[general]\n"
    "Name=second copy of the section\n"
    "[Other]\n"
    "name=lower\n";

// A double-zero-terminated list of names.
std::string List(std::initializer_list<const char*> names) {
  // Each name is followed by a zero and one more zero ends the list: {"A", "B"} gives "A\0B\0\0".
  std::string list;
  for (const char* name : names) list += std::string(name) + '\0';
  return list + '\0';
}

class ProfileTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  std::string Write(const char* name, const std::string& text) const { return dir_.WriteFile(name, text).string(); }
  std::string Read(const std::string& file, const char* section, const char* key, const char* fallback = nullptr,
                   DWORD size = 260) const {
    // The buffer starts filled with '#', so bytes that are not written show. The returned length
    // must match the string up to the first zero.
    std::string buffer(size, '#');
    DWORD length = GetPrivateProfileString(section, key, fallback, buffer.data(), size, file.c_str());
    EXPECT_EQ(length, std::string(buffer.c_str()).size());
    return buffer.c_str();
  }
};

struct ReadCase {
  const char* section;
  const char* key;
  const char* fallback;
  const char* expected;
};

// Section and key names match without regard to case. Blanks around a value are taken off, but
// those inside a matching pair of quotes are kept. A mismatched pair stays as it is. A key with no
// '=' reads as empty, and a commented line is no key, so the fallback comes back. The fallback
// loses trailing blanks but keeps leading ones, and a null fallback gives an empty string.
const ReadCase kReadCases[] = {
    {"GENERAL", "NAME", "d", "Value with blanks"},
    {"general", "quoted", "d", "  spaced  "},
    {"General", "Single", "d", "x"},
    {"General", "Mismatched", "d", "\"x'"},
    {"General", "Empty", "d", ""},
    {"General", "indented", "d", "1"},
    {"General", "NoEquals", "d", ""},
    {"General", "; Commented", "d", "d"},
    {"Other", "NAME", "d", "lower"},
    {"General", "Missing", "default  \t", "default"},
    {"Missing", "Name", nullptr, ""},
    {"Missing", "Name", " keep leading", " keep leading"},
};

class ProfileReadTable : public ProfileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTable, ReadsAsWindowsDoes) {
  const ReadCase& c = GetParam();
  std::string file = Write("sample.ini", kSample);
  EXPECT_EQ(Read(file, c.section, c.key, c.fallback), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ProfileReadTable, ::testing::ValuesIn(kReadCases));

// The sections a reader names, read once, give what each read of the file
// gives, in a file that holds a thousand other sections, one of them of the
// same name as a named one but later (the first counts), with a byte order
// mark and CRLF line ends; a section not named reads as missing.
TEST_F(ProfileTest, TheSectionsReadOnceReadAsEachReadOfTheFile) {
  std::string others;
  for (int i = 0; i < 1000; ++i) others += "[Bar" + std::to_string(i) + "]\nVisible=no\n";
  // The sample comes first, then after a byte order mark and a thousand sections with a later
  // [OTHER], and the third text uses CRLF line ends.
  const std::string texts[] = {std::string(kSample) + others, "\xEF\xBB\xBF" + others + kSample + "[OTHER]\nname=x\n",
                               "[General]\r\nName=crlf \r\n\r\n[Other]\r\nname=lower\r\n" + others};
  for (const std::string& text : texts) {
    const std::string file = Write("sections.ini", text);
    // Only the named sections are read, and a named section absent from the file reads as missing.
    const ProfileSections sections(file.c_str(), {"general", "OTHER", "Missing"});
    for (const ReadCase& c : kReadCases) {
      SCOPED_TRACE(std::string(c.section) + "/" + c.key);
      EXPECT_EQ(sections.Text(c.section, c.key, c.fallback),
                GetPrivateProfileText(c.section, c.key, c.fallback, file.c_str()));
    }
    EXPECT_EQ(GetPrivateProfileText("Bar7", "Visible", "d", file.c_str()), "no");
    // Bar7 is in the file, but it was not named, so the sections give the fallback.
    EXPECT_EQ(sections.Text("Bar7", "Visible", "d"), "d");
  }
  const ProfileSections missing((dir_ / "none.ini").string().c_str(), {"General"});
  // A missing file reads as missing, and its fallback still loses its trailing blanks.
  EXPECT_EQ(missing.Text("General", "Name", "fallback  "), "fallback");
}

TEST_F(ProfileTest, AMissingFileGivesTheDefault) {
  EXPECT_EQ(Read((dir_ / "none.ini").string(), "A", "b", "fallback"), "fallback");
  // The default still comes back, and the last error says the file was not found.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(ProfileTest, ValuesAndDefaultsAreCutToTheCallersBuffer) {
  std::string longValue(300, 'v');
  std::string file = Write("long.ini", "[A]\nkey=" + longValue + "\n");
  // A buffer of 260 holds 259 characters plus the zero.
  EXPECT_EQ(Read(file, "A", "key"), longValue.substr(0, 259));
  // The default is cut as well: a buffer of 10 keeps 9 characters.
  EXPECT_EQ(Read(file, "A", "missing", longValue.c_str(), 10), longValue.substr(0, 9));
  char one = '#';
  // A buffer of one byte holds only the zero, so the length is 0.
  EXPECT_EQ(GetPrivateProfileString("A", "key", nullptr, &one, 1, file.c_str()), 0u);
  EXPECT_EQ(one, '\0');
}

TEST_F(ProfileTest, NullKeyListsTheSectionsKeysAndNullSectionTheSections) {
  std::string file = Write("sample.ini", kSample);
  char buffer[260];
  // Keys come in file order, including the one with no '=', while the commented line is no key.
  // The length leaves out the last zero, hence length + 1.
  DWORD length = GetPrivateProfileString("general", nullptr, "", buffer, sizeof buffer, file.c_str());
  EXPECT_EQ(std::string(buffer, length + 1),
            List({"Name", "Quoted", "Single", "Mismatched", "Empty", "Indented", "NoEquals"}));

  // The section that repeats General in other case is listed only once.
  length = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, file.c_str());
  EXPECT_EQ(std::string(buffer, length + 1), List({"General", "Other"}));
  EXPECT_EQ(GetPrivateProfileSectionNames(buffer, sizeof buffer, file.c_str()), length);

  // A missing section lists nothing: two zeros and length 0, and the default is not used.
  length = GetPrivateProfileString("Missing", nullptr, "default", buffer, sizeof buffer, file.c_str());
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
}

TEST_F(ProfileTest, AListTooLongForTheBufferEndsInTwoZeros) {
  std::string file = Write("list.ini", "[S]\nalpha=1\nbeta=2\n");
  char buffer[10];
  DWORD length = GetPrivateProfileString("S", nullptr, "", buffer, sizeof buffer, file.c_str());
  // "alpha\0beta\0\0" needs 12 bytes, so the list is cut to "alpha\0be\0\0" and still ends in two
  // zeros, with length 10 - 2 = 8.
  EXPECT_EQ(length, sizeof buffer - 2);
  EXPECT_EQ(std::string(buffer, sizeof buffer), std::string("alpha\0be\0\0", 10));
}

struct IntCase {
  const char* stored;  // null: key missing
  int expected;
};

TEST_F(ProfileTest, IntegersReadTheirLeadingDigits) {
  // A sign is read and digits count up to the first other character, with blanks around taken off.
  // 0x10 reads as 0, an empty value or a missing key gives the default -1, and values out of range
  // stop at INT_MAX or INT_MIN.
  const IntCase cases[] = {{"42", 42},   {"-7", -7},       {"+3", 3},           {"12abc", 12},
                           {"abc", 0},   {"  9  ", 9},     {"", -1},            {nullptr, -1},
                           {"0x10", 0},  {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
  for (const auto& c : cases) {
    std::string file = Write("int.ini", c.stored ? std::string("[S]\nk=") + c.stored + "\n" : "[S]\n");
    // Section and key are given in other case than in the file.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("s", "K", -1, file.c_str())), c.expected)
        << (c.stored ? c.stored : "(missing)");
  }
}

struct WriteCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

class ProfileWriteTable : public ProfileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWriteTable, ChangesOnlyTheLinesConcerned) {
  const WriteCase& c = GetParam();
  std::string file = Write("edit.ini", c.before);
  ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, file.c_str()));
  EXPECT_EQ(ReadFile(file), c.after);
}

// A rewritten line is written bare, as "x=5", and loses its blanks and trailing text. A new key
// goes after the section's last key, before blank lines and comments. A new section goes at the
// end, after a line end added to the last line. Deleting a section takes the comment before the
// next one too. Line ends and a byte order mark are kept, and only the first of two same-named
// sections changes.
INSTANTIATE_TEST_SUITE_P(
    Edits, ProfileWriteTable,
    ::testing::Values(
        WriteCase{"ReplaceKeepsTheRest", "; c\n[A]\n  x = 1 ; not a comment\n\n[B]\ny=2\n", "a", "X", "5",
                  "; c\n[A]\nx=5\n\n[B]\ny=2\n"},
        WriteCase{"NewKeyAfterTheLastKey", "[A]\nx=1\n\n; about B\n[B]\n", "A", "z", "3",
                  "[A]\nx=1\nz=3\n\n; about B\n[B]\n"},
        WriteCase{"NewKeyInEmptySection", "[A]\n[B]\nk=1\n", "A", "z", "3", "[A]\nz=3\n[B]\nk=1\n"},
        WriteCase{"NewSectionAtTheEnd", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        WriteCase{"DeleteKey", "[A]\nx=1\ny=2\n", "A", "X", nullptr, "[A]\ny=2\n"},
        WriteCase{"DeleteSection", "[A]\nx=1\n; note\n[B]\ny=2\n", "a", nullptr, nullptr, "[B]\ny=2\n"},
        WriteCase{"KeepsCrLf", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"KeepsByteOrderMark", "\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "2", "\xEF\xBB\xBF[A]\nx=2\n"},
        WriteCase{"FirstOfTwoSections", "[A]\nx=1\n[a]\nx=2\n", "A", "x", "3", "[A]\nx=3\n[a]\nx=2\n"},
        WriteCase{"EmptyValue", "[A]\nx=1\n", "A", "x", "", "[A]\nx=\n"},
        WriteCase{"BlanksAroundAreQuoted", "[A]\nx=1\n", "A", "x", " a ", "[A]\nx=\" a \"\n"},
        WriteCase{"QuotesAroundAreQuoted", "[A]\n", "A", "x", "\"\"", "[A]\nx=\"\"\"\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value read and written back must read the same: the reader takes off
// blanks and a pair of quotes, so the writer keeps them in quotes.
TEST_F(ProfileTest, EveryValueReadsBackAsItWasWritten) {
  std::string file = Write("values.ini", "[S]\n");
  // Each value is written over the last one and read straight back.
  for (const char* value : {"", "plain", " a ", "trail\t", "\"\"", "\"quoted\"", "'single'", "\"", "\"open",
                            "a \"b\" c", "\" padded \""}) {
    ASSERT_TRUE(WritePrivateProfileString("S", "k", value, file.c_str()));
    EXPECT_EQ(Read(file, "S", "k"), value);
  }
}

TEST_F(ProfileTest, WritingCreatesTheFileAndEveryCallReadsTheFileAgain) {
  std::string file = (dir_ / "new.ini").string();
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", file.c_str()));
  EXPECT_EQ(ReadFile(file), "[S]\nk=v\n");
  Write("new.ini", "[S]\nk=changed outside\n");
  // The change made outside is seen, so no earlier read is kept between calls.
  EXPECT_EQ(Read(file, "S", "k"), "changed outside");
}

TEST_F(ProfileTest, DeletingWhatIsNotThereSucceedsWithoutCreatingTheFile) {
  std::string file = (dir_ / "absent.ini").string();
  // Deleting a key or a section in a missing file returns true and creates no file.
  EXPECT_TRUE(WritePrivateProfileString("S", "k", nullptr, file.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, file.c_str()));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ProfileTest, AValueWrittenAgainAsItStandsLeavesTheFileAlone) {
  std::string file = Write("settled.ini", "[S]\nk=1\n");
  // The same inode means the file was not replaced. A changed value brings a new inode, so the new
  // text is written as a new file put in the old one's place.
  auto inode = [&] {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_ino;
  };
  const ino_t before = inode();
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "1", file.c_str()));
  EXPECT_EQ(inode(), before);
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", file.c_str()));
  EXPECT_NE(inode(), before);
  EXPECT_EQ(ReadFile(file), "[S]\nk=2\n");
}

TEST_F(ProfileTest, AReadOnlyFileIsNotChanged) {
  std::string file = Write("ro.ini", "[S]\nk=1\n");
  ::chmod(file.c_str(), 0444);
  // The refusal sets ERROR_ACCESS_DENIED and leaves the text as it was.
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "2", file.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(ReadFile(file), "[S]\nk=1\n");
}

TEST_F(ProfileTest, TextsThatWouldChangeTheFilesStructureAreRefused) {
  std::string file = Write("safe.ini", "[S]\nk=1\n");
  // A value with line ends would add a section. A key with '=' or a section with ']' would change
  // how the line reads, and a key needs a section.
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "1\n[Injected]\nx=1", file.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(WritePrivateProfileString("S", "a=b", "1", file.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("S]x", "k", "1", file.c_str()));
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "1", file.c_str()));
  EXPECT_EQ(ReadFile(file), "[S]\nk=1\n");
}

TEST_F(ProfileTest, ReplacingKeepsModeAndLeavesNoTemporaryFiles) {
  std::string file = Write("mode.ini", "[S]\nk=1\n");
  ::chmod(file.c_str(), 0640);
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", file.c_str()));
  struct stat info {};
  ::stat(file.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.Path())) ++entries;
  // The only entry left in the folder is the file itself, so no temporary file stays behind.
  EXPECT_EQ(entries, 1);
}

TEST_F(ProfileTest, WritingThroughASymbolicLinkChangesTheLinkedFile) {
  std::string target = Write("real.ini", "[S]\nk=1\n");
  std::filesystem::create_symlink(target, dir_ / "link.ini");
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", (dir_ / "link.ini").c_str()));
  // The link stays a link, and the file it names gets the change.
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.ini"));
  EXPECT_EQ(ReadFile(target), "[S]\nk=2\n");
}

TEST_F(ProfileTest, ProgramStylePathsAndBareNamesFindTheirFiles) {
  testing::ScopedEnvironment environment;
  // A bare name is put into the folder this variable names.
  SetEnv("CORVANT_WINDOWS_DIR", (dir_ / "windows").string());
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "bare", "app.ini"));
  EXPECT_EQ(ReadFile(dir_ / "windows" / "app.ini"), "[S]\nk=bare\n");

  // A drive prefix and a backslash before the name map to dir/sub/x.ini. The folder is made first.
  std::string programPath = "D:" + (dir_ / "sub").string() + "\\x.ini";
  std::filesystem::create_directory(dir_ / "sub");
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", programPath.c_str()));
  EXPECT_EQ(ReadFile(dir_ / "sub" / "x.ini"), "[S]\nk=v\n");
}

TEST_F(ProfileTest, ConcurrentWritersInOneProcessLoseNoKey) {
  std::string file = (dir_ / "threads.ini").string();
  // Two threads each write 25 keys into a section of their own. Afterwards every key must be
  // there, so neither thread's write undid the other's.
  auto writer = [&](const char* section) {
    for (int i = 0; i < 25; ++i)
      WritePrivateProfileString(section, ("k" + std::to_string(i)).c_str(), "v", file.c_str());
  };
  std::thread first(writer, "One");
  std::thread second(writer, "Two");
  first.join();
  second.join();
  for (const char* section : {"One", "Two"})
    for (int i = 0; i < 25; ++i) EXPECT_EQ(Read(file, section, ("k" + std::to_string(i)).c_str()), "v");
}

}  // namespace
}  // namespace corvant::platform
