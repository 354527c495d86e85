// A new profile made beside a legacy optimizer file: the manager's open
// reads it through the reader the optimizer registers, and names each entry
// it skips with the file's path and the entry's line.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "optimizer/tests/OptimizerSettingsFixture.h"
#include "server/datamodel/ProfileData.h"

namespace corvant::optimizer::testing {
namespace {

// Builds the legacy text with `bound` as the first spec's value, so one test can give it a number
// and another a word; the spec named elsewhere uses the profile dc, which the design does not
// list.
std::string LegacyFile(const char* bound) {
  return std::string("@specs\n"
                     "spec s1 1 1\nsim \"TRAN1\" 0 0 \"Max(V(out))\" 0\nisint 1\nisconstr 0\nint 0 ") +
         bound +
         " 0.5\next \"none\" e3 \"none\" 0\n"
         "spec c1 1 2\nsim \"tran1\" 0 0 \"yatx(V(out),0)\" 0\nisint 0\nisconstr 0\nint 0 0 0\n"
         "ext \"ref.txt\" e3 \"vout\" 5%\n"
         "spec elsewhere 1 1\nsim \"dc\" 0 0 \"V(x)\" 0\nisint 1\nisconstr 0\nint 0 1 1\next n e n 0\n"
         "@params\nparam RVAL 0\nval 1k 1k 500 2k 0\n"
         "@controls\ndelta 2%\nopt 1\n";
}

// Fixture whose design lists two simulation profiles, tran1 and AC, next to a written legacy file.
class LegacyImportTest : public OptimizerSettingsTest {
 protected:
  // A simulation profile as the design lists it: its name and its file.
  void AddDesignProfile(const char* name, const char* file, short kind) {
    // The fake's data is changed only while its lock is held.
    auto lock = m_fake.Lock();
    auto profile = std::make_unique<CProfileData>();
    profile->setName(name);
    profile->setProfileName(file);
    profile->setKind(kind);
    m_fake.Data().simulationProfiles.Add(std::move(profile));
  }

  // A new profile, made with two simulation profiles beside the legacy file.
  CCorvantDoc* OpenBeside(const std::string& legacyText) {
    AddDesignProfile("tran1", "tran1.sim", CProfileData::kTransient);
    AddDesignProfile("AC", "ac.sim", CProfileData::kAc);
    // The legacy file sits beside filter.qxp, which Open is given next.
    m_legacyPath = WriteFile("filter.opt", legacyText);
    {
      // Scoped so that this lock ends before Open runs.
      auto lock = m_fake.Lock();
      m_fake.Data().filePaths[3] = m_legacyPath;
    }
    return Open(PathOf("filter.qxp"), "tran1.sim|ac.sim");
  }

  std::string m_legacyPath;
};

TEST_F(LegacyImportTest, ANewProfileTakesTheSpecificationsParametersAndControlsOfItsLegacyFile) {
  // With the bound 5 and the spread 0.5, the spec reads as Min 4.5 (5 - 0.5) and Max 5.5 (5 +
  // 0.5).
  CCorvantDoc* document = OpenBeside(LegacyFile("5"));
  ASSERT_NE(document, nullptr);
  CCorvantManager& manager = *document->GetManager();
  const CQXOptimizerData& data = manager.GetOptimizerData();
  ASSERT_EQ(data.GetStdSpecs().size(), 1u) << "the profile dc is not the design's";
  CQXOptimizerStdSpecs spec = data.GetStdSpecs()[0];
  // The legacy name TRAN1 matches the design's tran1 regardless of case and takes its file name.
  EXPECT_EQ(spec.GetProfileName(), "tran1.sim");
  EXPECT_EQ(spec.GetName(), "Max(V(out))");
  EXPECT_EQ(spec.GetMin().GetValue(), 4.5);
  EXPECT_EQ(spec.GetMax().GetValue(), 5.5);
  ASSERT_EQ(data.GetCurveFitSpecs().size(), 1u);
  // The reference file name ref.txt is resolved against the profile's folder.
  EXPECT_EQ(data.GetCurveFitSpecs()[0].GetReferenceFile(), PathOf("ref.txt"));
  ASSERT_EQ(data.GetParams().size(), 1u);
  EXPECT_EQ(data.GetParams()[0].GetRefDes(), "OPTPARAM");
  EXPECT_FALSE(data.GetParams()[0].GetState());
  const CQXOptimizerLSQModifiedSettings& options = manager.GetOptimizerSettings().GetLSQModifiedSettings();
  // The delta stays as its text, percent sign and all.
  EXPECT_EQ(options.GetDelta(), "2%");
  EXPECT_EQ(options.GetOneGoalMode(), CQXOptimizerLSQModifiedSettings::MINIMIZE);
  // The import leaves the new profile changed, not yet saved.
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(HasLine("Completed importing Tevra optimizer data", 0));
  auto lock = m_fake.Lock();
  // Two specifications reach the server: the standard one and the curve fit.
  EXPECT_EQ(m_fake.Data().profile.optimizer.NextRun().specifications.size(), 2u) << "sent to the server";
  EXPECT_EQ(m_fake.Data().profile.optimizer.NextRun().parameters.size(), 1u);
}

TEST_F(LegacyImportTest, AnEntryThatDoesNotReadIsNamedWithItsLineAndEveryOtherEntryIsImported) {
  // The word five breaks only the first spec; the curve fit, the parameter and the controls are
  // still read.
  CCorvantDoc* document = OpenBeside(LegacyFile("five"));
  ASSERT_NE(document, nullptr);
  CCorvantManager& manager = *document->GetManager();
  // The message gives the entry's line in the file, 2, and the line within the entry, 6, where the
  // value failed.
  EXPECT_TRUE(HasLine("The optimizer data \"" + m_legacyPath +
                          "\", line 2: \"five\" is not a number (line 6); the entry is skipped.",
                      2));
  EXPECT_TRUE(HasLine("Completed importing Tevra optimizer data", 0));
  EXPECT_TRUE(manager.GetOptimizerData().GetStdSpecs().empty());
  EXPECT_EQ(manager.GetOptimizerData().GetCurveFitSpecs().size(), 1u);
  EXPECT_EQ(manager.GetOptimizerData().GetParams().size(), 1u);
  EXPECT_EQ(manager.GetOptimizerSettings().GetLSQModifiedSettings().GetDelta(), "2%");
  EXPECT_TRUE(document->IsModified());
  auto lock = m_fake.Lock();
  // Only the curve fit is left to send, so the count drops from 2 to 1.
  EXPECT_EQ(m_fake.Data().profile.optimizer.NextRun().specifications.size(), 1u);
}

}  // namespace
}  // namespace corvant::optimizer::testing
