// A measurement's results are found by its profile and name, case aside,
// whatever happened to the list since the last search: results added,
// the list replaced by a new run's, the profile read again.

#include "server/profile/SensitivityResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/profile/ProfileContents.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {
namespace {

SensitivityResult Result(const char* profile, const char* name) {
  SensitivityResult result;
  result.profileName = profile;
  result.name = name;
  return result;
}

TEST(SensitivityResults, FindsEachMeasurementAfterAddsReplacementsAndRereads) {
  SensitivityResults results;
  EXPECT_EQ(results.Find("tran.sim", "V(out)"), nullptr);
  results.Add() = Result("tran.sim", "V(out)");
  results.Add() = Result("tran.sim", "v(OUT)");
  const SensitivityResult* first = results.Find("TRAN.SIM", "V(OUT)");
  ASSERT_NE(first, nullptr) << "found after it was added";
  EXPECT_EQ(first, &results[0]) << "the first of two that differ only in case";

  std::vector<SensitivityResult> next;
  next.push_back(Result("ac.sim", "Gain"));
  results.Replace(std::move(next));
  EXPECT_EQ(results.Find("tran.sim", "V(out)"), nullptr) << "the earlier run's results are gone";
  ASSERT_NE(results.Find("ac.sim", "gain"), nullptr);

  ProfileContents contents;
  contents.sensitivity.results.Add() = Result("ac.sim", "Gain");
  ASSERT_NE(contents.sensitivity.results.Find("ac.sim", "Gain"), nullptr);
  ProfileContents reread;
  std::string error;
  ASSERT_TRUE(ParseProfile(FormatProfile(contents, "/p"), "/p", reread, error)) << error;
  EXPECT_NE(reread.sensitivity.results.Find("AC.SIM", "GAIN"), nullptr) << "found in the profile read again";

  SensitivityResults moved = std::move(results);
  ASSERT_NE(moved.Find("ac.sim", "gain"), nullptr);
  results.Add() = Result("dc.sim", "I(V1)");
  EXPECT_NE(results.Find("dc.sim", "i(v1)"), nullptr) << "a list emptied by a move finds what it gets";
}

}  // namespace
}  // namespace corvant::server
