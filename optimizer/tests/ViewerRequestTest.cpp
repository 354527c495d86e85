// The viewer request's six texts, the refusal of texts that would break
// them, and the reference paths the curve-fit grid keeps and converts.

#include <gtest/gtest.h>

#include <filesystem>

#include "optimizer/ViewerRequest.h"
#include "platform/testing/Sandbox.h"

namespace corvant::optimizer {
namespace {

namespace fs = std::filesystem;

TEST(OptimizerViewerRequest, TwoRowsMakeTwoEntriesInEachText) {
  ViewerRequest request;
  ASSERT_TRUE(request.Add({"/d/ac", "db(v(out))", "3", "/w/meas_txt.csd", "V(out)", "/d/ac/opt.dat"}));
  ASSERT_TRUE(request.Add({"/d/tran", "v(out)", "-1", "/w/step_csv.csd", "out", "/d/tran/opt.dat"}));
  const auto& texts = request.Texts();
  EXPECT_EQ(texts[0], "\"/d/ac\";\"/d/tran\"");
  EXPECT_EQ(texts[1], "\"db(v(out))\";\"v(out)\"");
  EXPECT_EQ(texts[2], "\"3\";\"-1\"");
  EXPECT_EQ(texts[3], "\"/w/meas_txt.csd\";\"/w/step_csv.csd\"");
  EXPECT_EQ(texts[4], "\"V(out)\";\"out\"");
  EXPECT_EQ(texts[5], "\"/d/ac/opt.dat\"\"/d/tran/opt.dat\"") << "the data files back to back";
  EXPECT_EQ(request.GetRowCount(), 2);
}

TEST(OptimizerViewerRequest, ATextThatWouldSplitAnEntryIsRefused) {
  for (const char* expression : {"v(a);v(b)", "v(\"a\")"}) {
    ViewerRequest request;
    EXPECT_FALSE(request.Add({"/d/ac", expression, "1", "/w/x.csd", "w", "/d/opt.dat"})) << expression;
    EXPECT_EQ(request.GetRowCount(), 0);
    EXPECT_EQ(request.Texts()[0], "");
  }
}

class ReferencePathTest : public ::testing::Test {
 protected:
  // The folder the test began in may be gone (another test's): then the
  // test ends in its own folder's parent.
  ReferencePathTest() {
    std::error_code error;
    m_previous = fs::current_path(error);
    if (error) m_previous = m_dir.Path().parent_path();
    fs::current_path(m_dir.Path());
  }
  ~ReferencePathTest() override {
    std::error_code error;
    fs::current_path(m_previous, error);
  }

  corvant::testing::TempDir m_dir;
  fs::path m_previous;
};

TEST_F(ReferencePathTest, AFileInsideTheCurrentFolderIsKeptRelative) {
  fs::create_directories(m_dir.Path() / "refs");
  m_dir.WriteFile("refs/meas.txt", "x y\n");
  const std::string inside = (fs::current_path() / "refs" / "meas.txt").string();
  EXPECT_EQ(NormalizeReferencePath(inside), "./refs/meas.txt");
  EXPECT_EQ(NormalizeReferencePath("refs\\meas.txt"), "./refs/meas.txt");
  EXPECT_EQ(NormalizeReferencePath(".\\refs\\meas.txt"), "./refs/meas.txt");
  EXPECT_EQ(NormalizeReferencePath("/elsewhere/ref.csv"), "/elsewhere/ref.csv");
}

// In the working data of the profile file the server opened, among its own
// names: never beside the profile, where the user's files are.
TEST_F(ReferencePathTest, TheConvertedFileLiesInTheWorkingDataOfTheServersProfile) {
  const std::string here = fs::current_path().generic_string();
  EXPECT_EQ(ConvertedReferencePath("/work/filter.$xp", "refs/meas.txt"), "/work/filter.$xp-data/.meas_txt.csd");
  EXPECT_EQ(ConvertedReferencePath("/tmp/copy/filter.$xp", "C:\\data\\a.b.mdp"),
            "/tmp/copy/filter.$xp-data/.a.b_mdp.csd");
  EXPECT_EQ(ConvertedReferencePath("filter.$xp", "./bench.txt"), here + "/filter.$xp-data/.bench_txt.csd");
  EXPECT_EQ(ConvertedReferencePath("/work/filter.$xp", "refs/"), "");
}

}  // namespace
}  // namespace corvant::optimizer
