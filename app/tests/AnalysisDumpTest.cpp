// The analysis windows' dump file beside the profile, and whether a dump
// replaces it.

#include <gtest/gtest.h>

#include <tuple>

#include "app/document/AnalysisDump.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"

namespace corvant::app {
namespace {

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
  for (const auto& [profile, suffix, dump] : cases) EXPECT_EQ(AnalysisDumpPath(profile, suffix), dump) << profile;
}

TEST(AnalysisDump, ReplacesTheFileOnlyWhenTheEnvironmentSaysExactlyOn) {
  corvant::testing::ScopedEnvironment environment;
  for (const auto& [value, overwrites] : {std::pair{"ON", true}, {"on", false}, {"ONE", false}, {"", false}}) {
    platform::SetEnv("TEVRA_DUMP_OVERRIDE", value);
    EXPECT_EQ(AnalysisDumpOverwrites(), overwrites) << value;
  }
}

}  // namespace
}  // namespace corvant::app
