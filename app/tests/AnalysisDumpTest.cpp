// The analysis windows' dump file beside the profile, and whether a dump
// replaces it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <tuple>
#include <utility>

#include "app/document/AnalysisDump.h"
#include "platform/testing/FifoGuard.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"

namespace corvant::app {
namespace {

// Only the last extension of the file name is dropped, whatever its case, and dots in folder names
// stay. A name starting with a dot, like ".hidden", counts as having no extension and is kept
// whole, and an empty profile path gives an empty dump path.
TEST(AnalysisDump, TheSuffixTakesThePlaceOfTheFileNamesOwnExtensionWhateverItsCase) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/p/design.$xp", "_MC_dump.txt", "/p/design_MC_dump.txt"},
      {"/p/design.QXP", "_MC_dump.txt", "/p/design_MC_dump.txt"},
      {"/p/design", "_MC_dump.txt", "/p/design_MC_dump.txt"},
      {"/p/x.qxp.d/design", "_MC_dump.txt", "/p/x.qxp.d/design_MC_dump.txt"},
      {"C:\\p.qxp\\design.Qxp", "_MC_dump.txt", "C:\\p.qxp\\design_MC_dump.txt"},
      {"/p/.hidden", "_MC_dump.txt", "/p/.hidden_MC_dump.txt"},
      {"", "_MC_dump.txt", ""},
      {"C:\\designs\\amp.qxp", "_Smoke_dump.txt", "C:\\designs\\amp_Smoke_dump.txt"},
      {"/work/old.qxp/amp.$XP", "_Smoke_dump.txt", "/work/old.qxp/amp_Smoke_dump.txt"},
      {"/work/amp.qxp.json", "_Smoke_dump.txt", "/work/amp.qxp_Smoke_dump.txt"},
  };
  // The profile path is added to each failure message, so a failing case can be told apart from
  // the others.
  for (const auto& [profile, suffix, dump] : cases) EXPECT_EQ(AnalysisDumpPath(profile, suffix), dump) << profile;
}

TEST(AnalysisDump, ReplacesTheFileOnlyWhenTheEnvironmentSaysExactlyOn) {
  corvant::testing::ScopedEnvironment environment;
  // Only the exact upper-case "ON" turns replacing on; lower case, a longer word and an empty
  // value all leave it off.
  for (const auto& [value, overwrites] : {std::pair{"ON", true}, {"on", false}, {"ONE", false}, {"", false}}) {
    platform::SetEnv("TEVRA_DUMP_OVERRIDE", value);
    EXPECT_EQ(AnalysisDumpOverwrites(), overwrites) << value;
  }
}

TEST(AnalysisDump, AppendsUnlessAskedToReplace) {
  corvant::testing::TempDir dir;
  const std::string path = (dir / "d_MC_dump.txt").string();
  // An empty string back means the write succeeded; any other text is the reason it failed.
  ASSERT_EQ(WriteAnalysisDump(path, "one\n", false, {}), "");
  ASSERT_EQ(WriteAnalysisDump(path, "two\n", false, {}), "");
  EXPECT_EQ(corvant::testing::ReadFile(path), "one\ntwo\n");
  // Replacing drops both earlier lines, so the file holds only the new dump.
  ASSERT_EQ(WriteAnalysisDump(path, "three\n", true, {}), "");
  EXPECT_EQ(corvant::testing::ReadFile(path), "three\n");
  ASSERT_EQ(WriteAnalysisDump(path, "", true, {}), "") << "a dump of no rows still empties the file it replaces";
  EXPECT_EQ(corvant::testing::ReadFile(path), "");
}

// The dump is a file of the program's own beside the profile: what stands
// in its place that is no such file is named, and nothing goes through it.
TEST(AnalysisDump, AFileThatCannotTakeTheDumpIsNamedWithTheReason) {
  // Four paths stand where a dump would go: a symbolic link to a real file, a folder, a FIFO and a
  // file inside a folder that does not exist.
  corvant::testing::TempDir dir;
  const std::filesystem::path notes = dir.WriteFile("elsewhere/notes.txt", "notes");
  std::filesystem::create_symlink(notes, dir / "link_MC_dump.txt");
  std::filesystem::create_directory(dir / "folder_MC_dump.txt");
  const std::filesystem::path fifo = dir / "fifo_MC_dump.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {dir / "link_MC_dump.txt", "it is a symbolic link, which Corvant does not write through"},
      {dir / "folder_MC_dump.txt", "it is a folder"},
      {fifo, "it is no regular file (a FIFO, a device or a socket)"},
      {dir / "missing" / "d_MC_dump.txt", "the file does not exist"},
  };
  // Every case is tried both appending and replacing, and each time the message must give the full
  // path and the reason.
  for (const bool replace : {false, true}) {
    for (const auto& [path, why] : cases) {
      SCOPED_TRACE(path);
      const std::string dump = path.string();
      std::string said;
      // The write runs inside ReturnsWithoutWaitingOn with the FIFO, and the test asserts that the
      // call comes back.
      ASSERT_TRUE(
          corvant::testing::ReturnsWithoutWaitingOn(fifo,
                                                    [&] { said = WriteAnalysisDump(dump, "dump\n", replace, {}); }));
      EXPECT_EQ(said, "The dump file " + dump + " cannot be written: " + why + ".");
    }
  }
  // The linked file still reads "notes", so neither mode wrote through the link.
  EXPECT_EQ(corvant::testing::ReadFile(notes), "notes");
}

}  // namespace
}  // namespace corvant::app
