/*
 * Checks, case by case, that WithMegSuffixes turns a capital M that follows a number into Meg, and
 * that its flag reports whether the text changed.
 */
#include "measure/dialogs/MegSuffix.h"

#include <gtest/gtest.h>

namespace {

struct MegCase {
  const char* measurement;
  const char* imported;
};

class MegSuffixTest : public ::testing::TestWithParam<MegCase> {};

TEST_P(MegSuffixTest, ACapitalMAfterANumberBecomesMegUnlessItBeginsMegOrMil) {
  const MegCase& c = GetParam();
  bool changed = true;
  EXPECT_EQ(WithMegSuffixes(c.measurement, changed), c.imported) << c.measurement;
  // The flag starts true, so each unchanged case proves the function sets it to false rather than
  // leaving it as it was.
  EXPECT_EQ(changed, std::string(c.measurement) != c.imported);
}

// Zero values such as 0M and 0.0M stay as they are. So do a lowercase m, an M already beginning
// MEG or Mil, and an M not after a number. A blank between the number and M still counts.
INSTANTIATE_TEST_SUITE_P(
    Measurements, MegSuffixTest,
    ::testing::Values(MegCase{"max(v(out))*2M", "max(v(out))*2Meg"}, MegCase{"1Meg", "1Meg"},
                      MegCase{"10Mil", "10Mil"}, MegCase{"1MEG", "1MEG"}, MegCase{"0M", "0M"},
                      MegCase{"3MHz", "3MegHz"}, MegCase{"1e3M", "1e3Meg"}, MegCase{"2m", "2m"},
                      MegCase{"GainAt(V(out), 1.5M)", "GainAt(V(out), 1.5Meg)"},
                      MegCase{"x(2 M,3M)", "x(2 Meg,3Meg)"}, MegCase{"V(M1)", "V(M1)"}, MegCase{"", ""},
                      MegCase{"M", "M"}, MegCase{"0.0M", "0.0M"}));

}  // namespace
