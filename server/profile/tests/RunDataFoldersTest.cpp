// The names each simulation profile's run data goes under.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/profile/RunDataFolders.h"

namespace corvant::server {
namespace {

// A simulation profile keeps its runs in one folder whichever of its names
// is given; the folders ordinary names have always had stay theirs, and no
// folder begins as the working data's own records do, nor do two names
// that are two simulation profiles share one.
TEST(RunDataFolders, EachSimulationProfileHasAFolderOfItsOwnThatNeverBeginsWithADot) {
  const std::pair<const char*, const char*> cases[] = {
      {"response.sim", "response"}, {"Response.SIM", "response"}, {"response", "response"},
      {"step.sim", "step"},         {"x.y.sim", "x.y"},            {"x.y", "x.y"},
      {".hidden.sim", "%2ehidden"}, {".hidden", "%2ehidden"},      {".named.sim", "%2enamed"},
      {"%2ehidden.sim", "%252ehidden"}, {"%x.sim", "%25x"},        {"..sim", "%2e"},
      {".sim", "%2esim"},           {"a%b.sim", "a%b"},
      {"", ""},                     {".", ""},                     {"..", ""},
      {"../x.sim", ""},             {"a/b.sim", ""},               {"a\\b.sim", ""},
  };
  for (const auto& [name, folder] : cases) {
    EXPECT_EQ(SimulationDataFolderName(name), folder) << name;
    std::string directory;
    EXPECT_EQ(SimulationDataDirectory("/d/f-data", name, directory), *folder != '\0') << name;
    if (*folder != '\0') EXPECT_EQ(directory, std::string("/d/f-data/") + folder) << name;
    EXPECT_NE(SimulationDataFolderName(name).rfind('.', 0), 0u) << name;
  }
  // Two escaped names and their plain look-alikes stay apart.
  EXPECT_NE(SimulationDataFolderName(".hidden.sim"), SimulationDataFolderName("%2ehidden.sim"));
}

// A list that names one simulation profile twice is refused naming both;
// two simulation profiles are kept apart, however alike their names.
TEST(RunDataFolders, AListNamingOneSimulationProfileTwiceIsRefusedNamingBoth) {
  struct Case {
    std::vector<std::string> list;
    const char* first;   // null when the list is taken
    const char* second;
  };
  const Case cases[] = {
      {{"response.sim", "response"}, "response.sim", "response"},
      {{"step.sim", "Response", "response.SIM"}, "Response", "response.SIM"},
      {{"x.y.sim", "x.y"}, "x.y.sim", "x.y"},
      {{".hidden.sim", ".hidden"}, ".hidden.sim", ".hidden"},
      {{"response.sim", "step.sim"}, nullptr, nullptr},
      {{"x.sim", "x.y.sim", "x.y.z"}, nullptr, nullptr},
      {{".hidden.sim", "%2ehidden.sim", "hidden.sim"}, nullptr, nullptr},
      {{}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.list));
    std::string error;
    EXPECT_EQ(SimulationProfilesApart(c.list, error), c.first == nullptr);
    if (!c.first) {
      EXPECT_EQ(error, "");
      continue;
    }
    EXPECT_EQ(error.rfind(std::string("The simulation profiles ") + c.first + " and " + c.second + " are one", 0), 0u)
        << error;
    EXPECT_NE(error.find("(" + SimulationDataFolderName(c.second) + ")"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace corvant::server
