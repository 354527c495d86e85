#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "platform/win32/Process.h"

namespace corvant::testing {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

// Every file below the folder by its relative path, with its text.
Files FilesBelow(const fs::path& folder) {
  Files files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).generic_string()] = ReadFile(entry.path());
  return files;
}

// Runs a program to its end (a minute at most); its exit code.
DWORD RunToEnd(const std::string& program, const std::vector<std::string>& arguments) {
  const platform::ProcessId process = platform::SpawnProcess({program, arguments});
  EXPECT_NE(process, 0) << program;
  DWORD exitCode = 1;
  EXPECT_EQ(platform::AwaitProcess(process, 60000, &exitCode), WAIT_OBJECT_0) << program;
  return exitCode;
}

// A repository with a filter example, and the build step that takes the
// examples the tests start from out of it.
class CommittedExamples : public ::testing::Test {
 protected:
  CommittedExamples() {
    m_repository.WriteFile("examples/README.md", "two examples\n");
    m_repository.WriteFile("examples/filter/f.cir", "R1 a b 1k\n");
    m_repository.WriteFile("examples/filter/f.qxp", "{\"format\": 1}\n");
    m_repository.WriteFile("examples/filter/ac.sim", ".ac dec 10 1 1meg\n");
  }

  void Git(const std::vector<std::string>& words) {
    std::vector<std::string> arguments = {"-C", m_repository.Path().string(), "-c", "user.name=Test", "-c",
                                          "user.email=test@example.invalid"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    ASSERT_EQ(RunToEnd(CORVANT_GIT, arguments), 0u);
  }

  void Commit() {
    Git({"add", "-A"});
    Git({"commit", "-q", "-m", "examples"});
  }

  // What a run of the program leaves beside the example, and an edit.
  void RunTheProgramInTheCheckout() {
    m_repository.WriteFile("examples/filter/f.qxp", "{\"format\": 1, \"results\": \"laden\"}\n");
    for (const char* file : {"f.qxp.bak", "f.$xp", "f.qxp.lock", "f.sens.log", "f-data/ac/run.dat"})
      m_repository.WriteFile(fs::path("examples/filter") / file, "x");
    fs::remove(m_repository / "examples/filter/ac.sim");
  }

  // The build step; the examples it took.
  Files Take() {
    EXPECT_EQ(RunToEnd(CORVANT_CMAKE, {"-DSOURCE_DIR=" + m_repository.Path().string(),
                                  "-DDESTINATION=" + (m_build / "examples").string(), std::string("-DGIT=") + CORVANT_GIT,
                                  "-P", CORVANT_COMMITTED_EXAMPLES_SCRIPT}),
              0u);
    Files files = FilesBelow(m_build / "examples");
    files.erase(".source");
    return files;
  }

  TempDir m_repository;
  TempDir m_build;
};

TEST_F(CommittedExamples, TestsStartFromTheCommitNotFromWhatARunLeftInTheCheckout) {
  if (std::string_view(CORVANT_GIT).empty()) GTEST_SKIP() << "the build found no git program";
  Git({"init", "-q"});
  Commit();
  const Files committed = {{"README.md", "two examples\n"},
                           {"filter/f.cir", "R1 a b 1k\n"},
                           {"filter/f.qxp", "{\"format\": 1}\n"},
                           {"filter/ac.sim", ".ac dec 10 1 1meg\n"}};
  EXPECT_EQ(Take(), committed);

  RunTheProgramInTheCheckout();
  EXPECT_EQ(Take(), committed) << "a build after the run";

  // A later commit is what the next build takes, files it removed gone.
  Commit();
  const Files later = Take();
  EXPECT_EQ(later.at("filter/f.qxp"), "{\"format\": 1, \"results\": \"laden\"}\n");
  EXPECT_EQ(later.count("filter/ac.sim"), 0u);
  EXPECT_EQ(later.count("filter/f.qxp.bak"), 1u);
}

TEST_F(CommittedExamples, OutsideAGitCheckoutTheExamplesOwnFilesAreTaken) {
  RunTheProgramInTheCheckout();
  m_repository.WriteFile("examples/filter/models.inc", ".model q npn\n");
  EXPECT_EQ(Take(), (Files{{"filter/f.cir", "R1 a b 1k\n"},
                           {"filter/models.inc", ".model q npn\n"},
                           {"filter/f.qxp", "{\"format\": 1, \"results\": \"laden\"}\n"}}));
}

}  // namespace
}  // namespace corvant::testing
