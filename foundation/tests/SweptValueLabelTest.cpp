// The names the plots give the curves of a sweep's runs.

#include <gtest/gtest.h>

#include "foundation/types/SweptValueLabel.h"

namespace corvant::core {
namespace {

// One row of the table: a parameter's full name as passed to SweptValueLabel, the swept value, and
// the label the plot should show for it.
struct LabelCase {
  const char* fullName;
  double value;
  const char* label;
};

TEST(SweptValueLabelTest, NamesTheParameterAsTheUserKnowsItWithItsValue) {
  // An "x::r" or "x::c" name shows its part before "::" in upper case, and a "PARAM::" or
  // "param::" name shows its part after. "q1::bf" and "rin" stay as given. Values take engineering
  // suffixes, with "meg" for 1e6, and keep six significant digits, so 1234.56789 gives 1.23457k.
  const LabelCase cases[] = {
      {"re::r", 1000, "RE = 1k"},
      {"RE::r", 680, "RE = 680"},
      {"re::r", 1500, "RE = 1.5k"},
      {"c1::c", 2.2e-9, "C1 = 2.2n"},
      {"PARAM::gain", 2, "gain = 2"},
      {"param::Rload", 4.7e3, "Rload = 4.7k"},
      {"q1::bf", 100, "q1::bf = 100"},
      {"rin", 1e6, "rin = 1meg"},
      {"r1::r", -0.5, "R1 = -500m"},
      {"r1::r", 1.23456789e3, "R1 = 1.23457k"},
  };
  for (const LabelCase& c : cases) EXPECT_EQ(SweptValueLabel(c.fullName, c.value), c.label) << c.fullName;
}

}  // namespace
}  // namespace corvant::core
