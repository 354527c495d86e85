/*
 * Checks how program-style paths are split into drive, folder, name and extension, joined back
 * from those parts, and turned into native paths. A table of paths runs through _splitpath. Other
 * tests cover null arguments, parts cut to fixed buffers (watched by guard bytes), the separators
 * and dots _makepath adds, a round trip through SplitPath and MakePath, and how ToNativePath maps
 * backslashes and drive letters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/PathName.h"

namespace corvant::platform {
namespace {

// One row of the table: a path and the four parts expected from it, with an empty string where the
// path has no such part.
struct SplitCase {
  const char* path;
  const char* drive;
  const char* dir;
  const char* fname;
  const char* ext;
};

class SplitPathTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTable, SplitsIntoFourParts) {
  const SplitCase& c = GetParam();
  char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
  _splitpath(c.path, drive, dir, fname, ext);
  EXPECT_STREQ(drive, c.drive);
  EXPECT_STREQ(dir, c.dir);
  EXPECT_STREQ(fname, c.fname);
  EXPECT_STREQ(ext, c.ext);
}

// Both kinds of separator count within one path. Only the last dot of the name starts the
// extension, so file.tar.gz gives .gz. A dot in a folder name starts none. A name that begins with
// its only dot, as in .profile, is all extension.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPathTable,
    ::testing::Values(SplitCase{"D:\\a\\b.txt", "D:", "\\a\\", "b", ".txt"},
                      SplitCase{"/home/u/p.qxp", "", "/home/u/", "p", ".qxp"},
                      SplitCase{"C:/mixed\\sep/file.tar.gz", "C:", "/mixed\\sep/", "file.tar", ".gz"},
                      SplitCase{"folder.v1\\name", "", "folder.v1\\", "name", ""},
                      SplitCase{"D:name.ext", "D:", "", "name", ".ext"},
                      SplitCase{".profile", "", "", "", ".profile"},
                      SplitCase{"dir\\", "", "dir\\", "", ""},
                      SplitCase{"", "", "", "", ""}));

// A null path splits as empty, and a null output is skipped while the other outputs are still
// filled.
TEST(SplitPath, NullPathAndNullOutputsAreAccepted) {
  char fname[_MAX_FNAME] = "x";
  _splitpath(nullptr, nullptr, nullptr, fname, nullptr);
  EXPECT_STREQ(fname, "");
  _splitpath("D:\\a\\b.txt", nullptr, nullptr, fname, nullptr);
  EXPECT_STREQ(fname, "b");
}

// Each part is cut to one less than its buffer's size, which leaves room for the terminating zero.
TEST(SplitPath, OverlongPartsAreCutToTheirBuffers) {
  std::string longName(400, 'n');
  std::string longExt = "." + std::string(400, 'e');
  std::string path = "C:\\" + std::string(300, 'd') + "\\" + longName + longExt;
  // Guard bytes after each buffer catch a write past its end.
  struct {
    char drive[_MAX_DRIVE];
    char guard1 = '#';
    char dir[_MAX_DIR];
    char guard2 = '#';
    char fname[_MAX_FNAME];
    char guard3 = '#';
    char ext[_MAX_EXT];
    char guard4 = '#';
  } out;
  _splitpath(path.c_str(), out.drive, out.dir, out.fname, out.ext);
  EXPECT_EQ(std::string(out.dir).size(), _MAX_DIR - 1u);
  EXPECT_EQ(std::string(out.fname), longName.substr(0, _MAX_FNAME - 1));
  EXPECT_EQ(std::string(out.ext), longExt.substr(0, _MAX_EXT - 1));
  EXPECT_EQ(out.guard1, '#');
  EXPECT_EQ(out.guard2, '#');
  EXPECT_EQ(out.guard3, '#');
  EXPECT_EQ(out.guard4, '#');
}

TEST(MakePath, AddsSeparatorsAndDotWhereMissing) {
  char path[_MAX_PATH];
  // A separator missing after the folder and a dot missing before the extension are added. A drive
  // given without its colon gets one.
  _makepath(path, "D:", "\\a", "b", "txt");
  EXPECT_STREQ(path, "D:\\a\\b.txt");
  _makepath(path, "D", "\\a\\", "b", ".txt");
  EXPECT_STREQ(path, "D:\\a\\b.txt");
  // Null parts are left out, and with no extension no dot is added.
  _makepath(path, nullptr, "/home/u", "p", nullptr);
  EXPECT_STREQ(path, "/home/u/p");
  _makepath(path, "", "", "", "");
  EXPECT_STREQ(path, "");
}

TEST(MakePath, RoundTripsASplitPath) {
  auto parts = SplitPath("D:\\a\\b.txt");
  EXPECT_EQ(MakePath(parts.drive, parts.dir, parts.fname, parts.ext), "D:\\a\\b.txt");
}

// The byte past _MAX_PATH is a guard: the result is cut to _MAX_PATH - 1 characters plus its zero,
// so the guard must stay.
TEST(MakePath, CutsAnOverlongResultToMaxPath) {
  char path[_MAX_PATH + 1];
  path[_MAX_PATH] = '#';
  std::string dir(300, 'd');
  _makepath(path, "C", dir.c_str(), "name", "ext");
  EXPECT_EQ(std::string(path).size(), _MAX_PATH - 1u);
  EXPECT_EQ(path[_MAX_PATH], '#');
}

// A drive letter is dropped, backslashes become slashes, a bare drive becomes ".", and a path
// relative to a drive stays relative.
TEST(ToNativePath, ConvertsSeparatorsAndDriveLetters) {
  const std::pair<const char*, const char*> cases[] = {
      {"D:\\a\\b.txt", "/a/b.txt"}, {"c:/x/y", "/x/y"},         {"D:rel\\f", "rel/f"},
      {"D:", "."},                  {"\\a\\b", "/a/b"},         {"/home/u/p.qxp", "/home/u/p.qxp"},
      {"sub\\f.ini", "sub/f.ini"},  {"..\\..\\lib", "../../lib"}, {"", ""},
  };
  for (const auto& [program, native] : cases) EXPECT_EQ(ToNativePath(program), native) << program;
}

}  // namespace
}  // namespace corvant::platform
