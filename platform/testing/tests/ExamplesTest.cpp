#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"

namespace corvant::testing {
namespace {

namespace fs = std::filesystem;

// The names in the folder, sub-folders marked with a trailing "/".
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
  return names;
}

// An example folder as a checkout has it after a batch run of the program:
// the run's data folder, logs, lock, working copy and backup beside the
// example's own files.
class ExampleAfterARun : public ::testing::Test {
 protected:
  ExampleAfterARun() {
    platform::SetEnv("CORVANT_TEST_SOURCE_DIR", m_source.Path().string());
    for (const char* file : {"f.cir", "models.inc", "f.qxp", "ac.sim", "ac.vtl", "f.qxp.lock", "f.$xp", "f.qxp.bak",
                             "f.sens.log", "f.opt", "f-data/ac/run.dat"})
      m_source.WriteFile(fs::path("examples/filter") / file, "x");
  }

  ScopedEnvironment m_environment;
  TempDir m_source;
  TempDir m_copy;
};

TEST_F(ExampleAfterARun, ACopyHasOnlyTheExamplesOwnFiles) {
  EXPECT_EQ(CopyExample("filter", m_copy / "filter"), m_copy / "filter");
  EXPECT_EQ(Names(m_copy / "filter"), (std::set<std::string>{"f.cir", "models.inc", "f.qxp", "ac.sim", "ac.vtl"}));
}

TEST_F(ExampleAfterARun, ACopyOfNamedFilesHasThoseAlone) {
  CopyExampleFiles("filter", m_copy.Path(), {"f.cir", "ac.sim"});
  EXPECT_EQ(Names(m_copy.Path()), (std::set<std::string>{"f.cir", "ac.sim"}));
}

}  // namespace
}  // namespace corvant::testing
