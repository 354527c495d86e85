// The simulation-profile list handed to the server, the legacy optimizer
// import of a new profile, and the curve-fit values of the optimizer's pull.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/manager/LegacyOptimizerImport.h"
#include "app/tests/ExchangeTestSupport.h"

namespace corvant::app::testing {
namespace {

// Tests three exchanges between the manager and the fake server: sending the list of simulation
// profiles, importing optimizer data from a legacy file when a new profile is opened beside one,
// and reading curve-fit values whose error is blank. Most tests open a profile through the
// ExchangeTest fixture and then clear the fake's recorded calls and the recorded hints. That way
// only what the step under test causes is compared against the fake's call arguments and the
// manager's records. The legacy reader is installed through a free setter, and the destructor sets
// it back to null so a lambda that captures one test's locals is not left in place for later
// tests.
class ManagerProfileExchangeTest : public ExchangeTest {
 protected:
  ~ManagerProfileExchangeTest() override { SetLegacyOptimizerReader(nullptr); }
};

TEST_F(ManagerProfileExchangeTest, ANewListOfSimulationProfilesReplacesTheOldOne) {
  CCorvantManager& manager = OpenFilled();
  manager.ShowAnalysisFrame(AnalysisSensitivity);
  // Clearing after ShowAnalysisFrame keeps the hints and calls of opening the frame out of the
  // comparison.
  RecordedHints().clear();
  m_fake.ClearCalls();
  // The double bar leaves an empty entry between the names, and it never reaches the server: the
  // one recorded call carries exactly the two names, with their case as given.
  ASSERT_TRUE(manager.SetSimulationProfiles("tran.sim||AC.sim"));
  EXPECT_EQ(ArgumentsOf("Server.SetSimulationProfileList"),
            (std::vector<std::vector<std::string>>{{"tran.sim", "AC.sim"}}));
  EXPECT_EQ(manager.GetSimulationProfiles().size(), 3u);
  // Exactly one hint is recorded for the change.
  EXPECT_EQ(RecordedHints(), std::vector<int>{44});
}

// A list the server refuses (one simulation profile named twice) is said,
// and the profile keeps the list it had.
TEST_F(ManagerProfileExchangeTest, AListTheServerRefusesIsSaidAndTheOldOneStays) {
  CCorvantManager& manager = OpenFilled();
  const std::size_t before = manager.GetSimulationProfiles().size();
  RecordedHints().clear();
  ClearOutput();
  // The fake hands back this text as its last error, so the test can check that the server's own
  // reason reaches the output.
  const std::string why = "The simulation profiles response.sim and response are one simulation profile";
  m_fake.Data().lastErrorText = why;
  // Any nonzero result the fake gives for the list call makes it a refusal; the text set above is
  // what the manager reports.
  m_fake.SetResult("Server.SetSimulationProfileList", 10313);
  EXPECT_FALSE(manager.SetSimulationProfiles("response.sim|response"));
  EXPECT_TRUE(HasLine(why, 3)) << ::testing::PrintToString(Output());
  // The manager's list keeps the size it had before the refused call.
  EXPECT_EQ(manager.GetSimulationProfiles().size(), before);
  // A refused list records no hint at all.
  EXPECT_EQ(RecordedHints(), std::vector<int>{});
}

// Opening the already open d.qxp again with a profile name sends a fresh list holding only that
// name.
TEST_F(ManagerProfileExchangeTest, OpeningTheOpenProfileAgainWithAListResetsIt) {
  OpenFilled();
  m_fake.ClearCalls();
  Open(PathOf("d.qxp"), "dc.sim");
  EXPECT_EQ(ArgumentsOf("Server.SetSimulationProfileList"), (std::vector<std::vector<std::string>>{{"dc.sim"}}));
}

TEST_F(ManagerProfileExchangeTest, ANewProfileBesideALegacyFileImportsIt) {
  std::vector<std::string> readPaths;
  // The fake reader records each path it is given, checks that the three simulation profiles of
  // the filled data are handed in, and fills one standard spec, one parameter and a
  // maximum-iterations setting; returning true reports a successful read.
  SetLegacyOptimizerReader([&](const std::string& path, const std::vector<CQXProfile>& profiles,
                               CQXOptimizerLSQModifiedSettings& options, LegacyOptimizerData& data) {
    readPaths.push_back(path);
    EXPECT_EQ(profiles.size(), 3u);
    options.GetMaxIters() = "12";
    CQXOptimizerStdSpecs spec;
    spec.SetProfileName(std::string("ac.sim"));
    spec.SetName("bandwidth");
    data.standardSpecs.push_back(spec);
    CQXOptimizerParams param;
    param.SetRefDes("C1");
    param.SetParamName("c");
    data.params.push_back(param);
    return true;
  });
  WriteFile("new.opt", "@specs\n");
  {
    // The fake's data is changed only while its lock is held, because the fake may be read from
    // another thread while a profile opens.
    auto lock = m_fake.Lock();
    FillProfile(m_fake.Data());
    // Pointing the fake's fourth file path at the written .opt file is what puts a legacy file
    // beside the new profile.
    m_fake.Data().filePaths[3] = PathOf("new.opt");
  }
  CCorvantDoc* document = Open(PathOf("new.qxp"), "tran.sim|AC.sim");
  ASSERT_NE(document, nullptr);
  // The reader runs exactly once, with the path of the legacy file.
  EXPECT_EQ(readPaths, std::vector<std::string>{PathOf("new.opt")});
  CCorvantManager& manager = *document->GetManager();
  ASSERT_EQ(manager.GetOptimizerData().GetStdSpecs().size(), 1u);
  EXPECT_EQ(manager.GetOptimizerData().GetStdSpecs()[0].GetName(), "bandwidth");
  // The reader gave no curve-fit specs, so the imported curve-fit list stays empty.
  EXPECT_TRUE(manager.GetOptimizerData().GetCurveFitSpecs().empty());
  EXPECT_EQ(manager.GetOptimizerSettings().GetLSQModifiedSettings().GetMaxIters(), "12");
  // The imported spec and parameter were also pushed to the server as the inputs of the next run.
  auto& next = m_fake.Data().profile.optimizer.NextRun();
  ASSERT_EQ(next.specifications.size(), 1u);
  EXPECT_EQ(TextOf(next.specifications[0], &COptSpecification::name), "bandwidth");
  ASSERT_EQ(next.parameters.size(), 1u);
  EXPECT_EQ(TextOf(next.parameters[0], &COptParameter::refDes), "C1");
  // An import marks the new document as modified.
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(HasLine("Completed importing Tevra optimizer data", 0));
}

TEST_F(ManagerProfileExchangeTest, AFileThatCannotBeReadChangesNothing) {
  SetLegacyOptimizerReader([](const std::string&, const std::vector<CQXProfile>&, CQXOptimizerLSQModifiedSettings&,
                              LegacyOptimizerData&) { return false; });
  WriteFile("new.opt", "");
  {
    auto lock = m_fake.Lock();
    FillProfile(m_fake.Data());
    m_fake.Data().filePaths[3] = PathOf("new.opt");
  }
  // Clearing here means the count below covers only the calls made by the open.
  m_fake.ClearCalls();
  CCorvantDoc* document = Open(PathOf("new.qxp"), "tran.sim");
  ASSERT_NE(document, nullptr);
  // A failed read pushes no specifications and leaves the document unmodified.
  EXPECT_EQ(CountOf("Optimizer.SetSpecifications"), 0);
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(HasLine("Completed importing Tevra optimizer data", 0));
}

TEST_F(ManagerProfileExchangeTest, AnExistingProfileImportsNothing) {
  int reads = 0;
  // The reader counts its calls and would succeed on each one, so a count of zero shows that it
  // was never called.
  SetLegacyOptimizerReader([&](const std::string&, const std::vector<CQXProfile>&, CQXOptimizerLSQModifiedSettings&,
                               LegacyOptimizerData&) { return ++reads > 0; });
  WriteFile("d.opt", "");
  // OpenFilled opens an existing profile, so the d.opt written beside it is not imported.
  OpenFilled();
  EXPECT_EQ(reads, 0);
}

TEST_F(ManagerProfileExchangeTest, ACurveFitWithoutAnErrorHasNoRelativeError) {
  {
    auto lock = m_fake.Lock();
    FillProfile(m_fake.Data());
    // The error and the second specification text of the second spec are blanked in every run, so
    // neither a past run nor the next run holds a value for them.
    for (auto& run : m_fake.Data().profile.optimizer.runs) {
      run.specifications[1].setError("");
      run.specifications[1].setSpecification2("");
    }
  }
  CCorvantManager& manager = OpenProfile();
  // The first curve-fit entry is read from the second server spec, the one blanked above.
  const CQXOptimizerCurveFitSpecs& curveFit = manager.GetOptimizerData().GetCurveFitSpecs()[0];
  EXPECT_EQ(curveFit.GetErrorRel().FormatText(), "");
  EXPECT_EQ(curveFit.GetTolerance().FormatText(), "");
  // And an empty tolerance goes back empty.
  ASSERT_TRUE(manager.PushOptimizerSpecs(2));
  // The sentinel tells a field that was written empty apart from one the push never touched.
  std::string sent = "<unset>";
  m_fake.Data().profile.optimizer.NextRun().specifications[1].specification2(sent);
  EXPECT_EQ(sent, "");
}

}  // namespace
}  // namespace corvant::app::testing
