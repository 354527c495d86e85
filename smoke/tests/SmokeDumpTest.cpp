// The Smoke dump: its file beside the profile, its short status texts and
// colour names, and the text it writes.

#include <filesystem>

#include "platform/testing/Sandbox.h"
#include "smoke/SmokeCommands.h"
#include "smoke/tests/SmokeTestSupport.h"
#include "smoke/view/SmokeDump.h"

namespace corvant::smoke::testing {
namespace {

// The dump's name replaces only the last extension of the profile, in any case, and keeps the
// folders: "amp.qxp.json" keeps ".qxp", and a profile with no extension just gets
// "_Smoke_dump.txt" added.
TEST(SmokeDumpFile, TheDumpTakesThePlaceOfTheProfilesOwnExtensionWhateverItsCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\designs\\amp.qxp", "C:\\designs\\amp_Smoke_dump.txt"},
      {"/work/DESIGN.QXP", "/work/DESIGN_Smoke_dump.txt"},
      {"/work/design1.$xp", "/work/design1_Smoke_dump.txt"},
      {"/work/old.qxp/amp.$XP", "/work/old.qxp/amp_Smoke_dump.txt"},
      {"/work/amp.qxp.json", "/work/amp.qxp_Smoke_dump.txt"},
      {"/work/profile", "/work/profile_Smoke_dump.txt"},
  };
  for (const auto& [profile, dump] : cases) EXPECT_EQ(SmokeDumpPath(profile), dump) << profile;
}

TEST(SmokeDumpFile, StatusTextsAreShortenedAndColoursNamed) {
  // Undefined-limit notices shorten to their type plus "Undef" in any case, "Warning:" becomes
  // "Warn", "Non-Fatal Error:" leaves "NFE " with its space, and dots go while each pair of spaces
  // becomes one: "a..b  c   d" gives "ab c  d".
  const std::pair<const char*, const char*> statuses[] = {
      {"Peak limits are not typically defined for this parameter.\nComparisons may not be valid.", "Peak Undef"},
      {"AVERAGE LIMITS ARE NOT TYPICALLY DEFINED FOR THIS PARAMETER.\nCOMPARISONS MAY NOT BE VALID.", "Avg Undef"},
      {"Warning:\tVoltage exceeds limit", "Warn exceeds limit"},
      {"Non-Fatal Error: Power data not found for Smoke test", "NFE "},
      {"Okay", "Okay"},
      {"a..b  c   d", "ab c  d"},
  };
  for (const auto& [status, shortened] : statuses) EXPECT_EQ(ShortenDumpStatus(status), shortened) << status;
  // Any colour outside the named bar and gray shades, such as RGB(1, 2, 3), is named "default";
  // only red is capitalised.
  const std::pair<COLORREF, const char*> colors[] = {
      {kBarRed, "Red"},       {kBarGreen, "green"},     {kBarAmber, "amber"},
      {kBarDarkGray, "dark gray"}, {kBarSlightlyDarkGray, "slightly dark gray"}, {kBarGray, "gray"},
      {RGB(240, 240, 240), "light gray"}, {RGB(250, 250, 250), "grayish white"}, {RGB(1, 2, 3), "default"},
  };
  for (const auto& [color, name] : colors) EXPECT_STREQ(DumpColorName(color), name);
}

// Resets the shared view settings so each test starts from the defaults rather than whatever an
// earlier test left.
class SmokeDumpTest : public SmokeWindowTest {
 protected:
  SmokeDumpTest() { SmokeViewSettings::Shared() = SmokeViewSettings(); }
  std::string Dumped() { return corvant::testing::ReadFile(PathOf("DESIGN_Smoke_dump.txt")); }

  corvant::testing::ScopedEnvironment environment_;
};

// One dump block: a row per type of Q1's IC rating. Average is green: rated 10 at 80 % gives a
// limit of 8, and measured 4 is 50 % of it. Peak and RMS have undefined limits and show gray.
constexpr const char* kOneDump =
    "*************************************BEGIN**************************************\n"
    "       \u2666 Component Parameter    Type   Rated Value  % Derating  Max Derating Measured Value       % Max"
    "     Color for % Max\n"
    "      Okay        Q1        IC Average            10          80             8              4          50"
    "               green\n"
    "Peak Undef        Q1        IC    Peak            10          80             8              4          50"
    "                gray\n"
    " RMS Undef        Q1        IC     RMS            10          80             8              4          50"
    "                gray\n"
    "**************************************END***************************************\n";

TEST_F(SmokeDumpTest, DumpsGoBesideTheProfileAndAccumulateUnlessOverridden) {
  SetResults({{"Q1", "IC", 2, 10, 50}});
  ASSERT_NE(OpenProfile("DESIGN.QXP"), nullptr);
  ASSERT_TRUE(RunSmoke());
  const std::string profile = corvant::testing::ReadFile(PathOf("DESIGN.QXP"));
  const std::string workingCopy = corvant::testing::ReadFile(PathOf("DESIGN.$xp"));

  struct Case {
    const char* override;
    std::string expected;
  };
  // The cases run in order on one file, so each expected text builds on the last. Unset, "on" and
  // "ONE" all append another block; only "ON" exactly makes the dump start over.
  const Case cases[] = {
      {nullptr, kOneDump},
      {nullptr, std::string(kOneDump) + kOneDump},
      {"on", std::string(kOneDump) + kOneDump + kOneDump},
      {"ONE", std::string(kOneDump) + kOneDump + kOneDump + kOneDump},
      {"ON", kOneDump},
  };
  for (const Case& c : cases) {
    if (c.override) {
      setenv("TEVRA_DUMP_OVERRIDE", c.override, 1);
    } else {
      unsetenv("TEVRA_DUMP_OVERRIDE");
    }
    Command(ID_SMOKE_DUMP);
    EXPECT_EQ(Dumped(), c.expected) << (c.override ? c.override : "(not set)");
  }
  // Dumping writes only its own file: the profile and its working copy stay byte for byte as they
  // were.
  EXPECT_EQ(corvant::testing::ReadFile(PathOf("DESIGN.QXP")), profile);
  EXPECT_EQ(corvant::testing::ReadFile(PathOf("DESIGN.$xp")), workingCopy);
}

// With no check run there are no rows, yet the dump file is still created, empty.
TEST_F(SmokeDumpTest, AGridWithoutRowsLeavesAnEmptyDump) {
  ASSERT_NE(OpenProfile("DESIGN.QXP"), nullptr);
  Command(ID_SMOKE_DUMP);
  EXPECT_TRUE(std::filesystem::exists(PathOf("DESIGN_Smoke_dump.txt")));
  EXPECT_EQ(Dumped(), "");
}

}  // namespace
}  // namespace corvant::smoke::testing
