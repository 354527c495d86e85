/*
 * Checks the built-in trace function table entry by entry against an expected list, and the lookup
 * that finds an entry's index by name and argument count.
 */
#include "measure/defs/BuiltinTraceFunction.h"

#include <gtest/gtest.h>

#include <iterator>
#include <tuple>

namespace {

// One expected row: name, argument count and first flag.
struct Entry {
  const char* name;
  int arguments;
  bool first;
};

const Entry kExpected[] = {
    {"ABS", 1, true},     {"SGN", 1, true},     {"M", 1, true},       {"P", 1, true},    {"R", 1, true},
    {"IMG", 1, true},     {"DB", 1, true},      {"G", 1, true},       {"EXP", 1, false}, {"LOG", 1, true},
    {"LOG10", 1, true},   {"PWR", 2, false},    {"SQRT", 1, false},   {"SIN", 1, false}, {"COS", 1, false},
    {"TAN", 1, false},    {"ATAN", 1, false},   {"ARCTAN", 1, false}, {"D", 1, false},   {"S", 1, false},
    {"AVG", 1, false},    {"RMS", 1, true},     {"MAX", 1, true},     {"MIN", 1, true},  {"AVGX", 2, false},
    {"ENVMAX", 2, false}, {"ENVMIN", 2, false},
};

TEST(BuiltinTraceFunctionTest, TheTableHoldsTheTwentySevenFunctionsInOrder) {
  const BuiltinTraceFunctionTable& table = BuiltinTraceFunctionTable::Get();
  ASSERT_EQ(table.GetCount(), std::size(kExpected));
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    const BuiltinTraceFunction* function = table.GetAt(i);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->GetName(), kExpected[i].name);
    EXPECT_EQ(function->argumentCount, kExpected[i].arguments) << kExpected[i].name;
    EXPECT_EQ(function->firstFlag, kExpected[i].first) << kExpected[i].name;
    // Every entry has the second flag set.
    EXPECT_TRUE(function->secondFlag) << kExpected[i].name;
  }
  // An index past the end gives null, not the last entry.
  EXPECT_EQ(table.GetAt(table.GetCount()), nullptr);
}

TEST(BuiltinTraceFunctionTest, LookupNeedsTheNameIgnoringCaseAndTheArgumentCount) {
  // Each tuple is a name, an argument count and the expected index; indices are positions in
  // kExpected, so "pwr" with 2 gives 11, while "PWR" with 1, a longer name and an empty name give
  // -1.
  const std::tuple<const char*, int, int> lookups[] = {
      {"ABS", 1, 0}, {"pwr", 2, 11}, {"PWR", 1, -1}, {"max", 1, 22}, {"EnvMin", 2, 26}, {"MAXX", 1, -1}, {"", 0, -1},
  };
  for (const auto& [name, arguments, index] : lookups)
    EXPECT_EQ(FindBuiltinTraceFunction(name, arguments), index) << name << "/" << arguments;
}

}  // namespace
