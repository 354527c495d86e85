// Numbers in expressions read as the program's engineering values read.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "server/eval/EngineeringNumber.h"

namespace corvant::server::eval {
namespace {

TEST(EngineeringNumberTest, ReadsSuffixesAndSkipsUnits) {
  struct Case {
    const char* text;
    double value;
    std::size_t length;
  };
  const Case cases[] = {
      {"12", 12, 2},           {"1.5k", 1500, 4},         {".5", 0.5, 2},         {"3.", 3, 2},
      {"1e3", 1000, 3},        {"1.25E+3", 1250, 7},      {"2e-3", 0.002, 4},     {"10meg", 10e6, 5},
      {"10MEG", 10e6, 5},      {"1MHz", 1e-3, 4},         {"2mV", 2e-3, 3},       {"4.7kOhm*2", 4700, 7},
      {"3mil", 3 * 25.4e-6, 4}, {"1f", 1e-15, 2},         {"1p", 1e-12, 2},       {"1n", 1e-9, 2},
      {"1u", 1e-6, 2},         {"1g", 1e9, 2},            {"1t", 1e12, 2},        {"5sec", 5, 4},
      {"1e", 1, 2},            {"1e+", 1, 2},             {"2x1", 2, 2},          {"7)", 7, 1},
      {"1e999", HUGE_VAL, 5},  {"1e-999", 0, 6},
  };
  for (const Case& c : cases) {
    double value = -1.0;
    EXPECT_EQ(ScanEngineeringNumber(c.text, value), c.length) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

TEST(EngineeringNumberTest, RefusesWhatIsNoNumber) {
  for (const char* text : {"", ".", "-1", "+1", "k", ".e5", "inf", "nan"}) {
    double value = 42.0;
    EXPECT_EQ(ScanEngineeringNumber(text, value), 0u) << text;
    EXPECT_EQ(value, 42.0) << text;
  }
}

TEST(EngineeringNumberTest, ReadsThePointWhateverTheLocale) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // A locale with a decimal comma, when the system has one.
  const bool changed = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  double value = 0.0;
  EXPECT_EQ(ScanEngineeringNumber("2.5k", value), 4u);
  EXPECT_EQ(value, 2500.0);
  if (changed) std::setlocale(LC_NUMERIC, previous.c_str());
}

}  // namespace
}  // namespace corvant::server::eval
