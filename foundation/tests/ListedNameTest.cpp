#include <gtest/gtest.h>

#include "foundation/types/ListedName.h"

namespace {

// Two entries of a list name the same when their compared joined names are
// equal; an entry without either text has no name at all.
TEST(ListedName, EntriesNameTheSameAsTheirKeysSay) {
  struct Case {
    const char* first[2];
    const char* second[2];
    bool same;
  };
  const Case cases[] = {
      {{"response.sim", "HighCutoff(V(out),3)"}, {"Response.SIM", "highcutoff( v(OUT), 3 )"}, true},
      {{"step.sim", "Max(V(out))"}, {"step.sim", "Max(V(out))\t\r\n"}, true},
      {{"R1", "r"}, {"R2", "r"}, false},
      {{"R1", "r"}, {"R1", "rr"}, false},
      {{"", "Max(V(out))"}, {"", "max(v(out))"}, true},
      {{"", "Max(V(out))"}, {"Max(V(out))", ""}, false},
      // Letters beyond ASCII are compared as they are.
      {{"A", "\xc3\x84"}, {"A", "\xc3\xa4"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first[0]) + " " + c.first[1] + " / " + c.second[0] + " " + c.second[1]);
    EXPECT_EQ(corvant::ComparedName(corvant::JoinedName(c.first[0], c.first[1])) ==
                  corvant::ComparedName(corvant::JoinedName(c.second[0], c.second[1])),
              c.same);
  }
  EXPECT_EQ(corvant::JoinedName("", ""), "") << "no name";
  EXPECT_EQ(corvant::JoinedName("C1", "c"), "C1::c");
}

}  // namespace
