#include "measure/dialogs/CaretAfterInsert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The expression before the insertion with "|" at the caret, the inserted
// text, and the expression after it with "|" where the caret goes.
struct CaretCase {
  const char* before;
  const char* inserted;
  const char* after;
};

class CaretAfterInsertTest : public ::testing::TestWithParam<CaretCase> {};

TEST_P(CaretAfterInsertTest, PutsTheCaretWhereTheNextArgumentGoes) {
  const CaretCase& c = GetParam();
  std::string whole = c.before;
  const std::size_t at = whole.find('|');
  whole.replace(at, 1, c.inserted);
  const int end = static_cast<int>(at + std::string(c.inserted).size());
  std::string expected = whole;
  std::string shown = c.after;
  const int caret = CaretAfterInsert(end, c.inserted, whole);
  expected.insert(static_cast<std::size_t>(caret), "|");
  EXPECT_EQ(expected, shown) << c.before << " + " << c.inserted;
}

INSTANTIATE_TEST_SUITE_P(
    Insertions, CaretAfterInsertTest,
    ::testing::Values(
        // A call template: into its first argument.
        CaretCase{"|", "PWR(,)", "PWR(|,)"}, CaretCase{"x+|", "()", "x+(|)"}, CaretCase{"|", "F( , )", "F(| , )"},
        CaretCase{"|", "ABS()", "ABS(|)"},
        // An argument: on to the next one, or past the call.
        CaretCase{"PWR(|,)", "V(out)", "PWR(V(out),|)"}, CaretCase{"MAX(|)", "V(out)", "MAX(V(out))|"},
        CaretCase{"PWR(V(a),|)", "V(b)", "PWR(V(a),V(b))|"}, CaretCase{"PWR( |, )", "V(a)", "PWR( V(a),| )"},
        CaretCase{"F(g(|))", "V(a)", "F(g(V(a)))|"},
        // Nothing to move to: the caret stays after the insertion.
        CaretCase{"|", "V(out)", "V(out)|"}, CaretCase{"2*|", "V(out)", "2*V(out)|"},
        CaretCase{"MAX(|+1)", "V(a)", "MAX(V(a)|+1)"}, CaretCase{"(|)", "V(a)", "(V(a)|)"},
        // The text's first character is never looked at.
        CaretCase{"a(|)", "V(a)", "a(V(a)|)"}));

TEST(CaretAfterInsert, AnEndOutsideTheTextLeavesTheCaretAlone) {
  EXPECT_EQ(CaretAfterInsert(9, "V(a)", "V(a)"), 9);
  EXPECT_EQ(CaretAfterInsert(2, "V(a)", "V(a)"), 2);
}

}  // namespace
