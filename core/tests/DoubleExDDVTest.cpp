#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/dialogs/DoubleExDDV.h"
#include "foundation/types/ZWDoubleEx.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/WinUser.h"

namespace {

constexpr UINT kRangePrompt = 26845;

class RangeCheck : public ::testing::Test {
 protected:
  // Runs one check inside a saving exchange and tells whether it failed it.
  template <typename Check>
  bool Fails(Check check) {
    CDataExchange dx(nullptr, TRUE);
    try {
      check(&dx);
    } catch (const CUserException&) {
      return true;
    }
    return false;
  }

  void ExpectOneBox(const char* text) {
    ASSERT_EQ(interaction_.MessageBoxes().size(), 1u);
    const auto& box = interaction_.MessageBoxes().front();
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.style, MB_ICONEXCLAMATION);
    EXPECT_EQ(box.helpId, kRangePrompt);
    interaction_.ClearShown();
  }

  corvant::testing::ScriptedInteraction interaction_;
};

// The refusals of a field's text, without a dialog to name the field.
std::string NotInRange(const std::string& text, const std::string& range) {
  return text + " is not a number " + range + ", so it was not taken: type a number " + range +
         ", with a decimal point, not a comma, and no unit.";
}
std::string NotWholeInRange(const std::string& text, const std::string& range) {
  return text + " is not a whole number " + range + ", so it was not taken: type a whole number " + range +
         ", with no decimal point, comma, unit or percent sign.";
}

struct TextCase {
  const char* text;
  double min;
  double max;
};

TEST_F(RangeCheck, ValuesInsideTheRangePass) {
  for (const TextCase& c : {TextCase{"50", 0, 100}, TextCase{"0", 0, 100}, TextCase{"100", 0, 100},
                            TextCase{"0.1k", 0, 100}, TextCase{"100000m", 0, 100}, TextCase{"-1u", -1e-6, 0},
                            // Not given: the unset value, which lies inside this range.
                            TextCase{"", 0, 1}}) {
    SCOPED_TRACE(c.text);
    for (BOOL engineering : {FALSE, TRUE}) {
      EXPECT_FALSE(Fails([&](CDataExchange* dx) { DDV_MinMaxDoubleExText(dx, c.text, c.min, c.max, engineering); }));
    }
  }
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

TEST_F(RangeCheck, ValueOutsideTheRangeShowsTheLimitsAndFails) {
  interaction_.QueueMessageBoxAnswer(IDOK);
  EXPECT_TRUE(Fails([](CDataExchange* dx) { DDV_MinMaxDoubleExText(dx, "150", 0, 100, FALSE); }));
  ExpectOneBox(NotInRange("150", "from 0 to 100").c_str());
}

TEST_F(RangeCheck, SuffixesCountInTheValue) {
  struct Case {
    const char* text;
    bool fails;
  };
  for (const Case& c : {Case{"0.2k", true}, Case{"99999m", false}, Case{"100001m", true}, Case{"100.001", true},
                        Case{"-1n", true}, Case{"1MEG", true}, Case{"1M", false}, Case{"100f", false}}) {
    SCOPED_TRACE(c.text);
    if (c.fails) interaction_.QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(Fails([&](CDataExchange* dx) { DDV_MinMaxDoubleExText(dx, c.text, 0, 100, FALSE); }), c.fails);
    if (c.fails) ExpectOneBox(NotInRange(c.text, "from 0 to 100").c_str());
  }
}

TEST_F(RangeCheck, UnsetValueFailsARangeThatExcludesIt) {
  interaction_.QueueMessageBoxAnswer(IDOK);
  EXPECT_TRUE(Fails([](CDataExchange* dx) { DDV_MinMaxDoubleExText(dx, "", 1, 100, FALSE); }));
  ExpectOneBox("Nothing is typed, so nothing was taken: type a number from 1 to 100.");
}

// A text the number rule cannot read is refused by name whatever the range
// holds: read as a number, "0,3" would be 0 and "abc" unset, both inside
// it. It is refused in the words of a number outside the range, which say
// what the field takes. A setting's number may be a percentage: "40%" is 40
// there.
TEST_F(RangeCheck, ATextThatReadsAsNoNumberIsRefusedByNameWithTheRange) {
  struct Case {
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"4 0%", true}, {"abc", true}, {"0,3", true}, {"2 k", true}, {"40%%", true},
      {"-0.5", true}, {"800m", false}, {"40%", false}, {" 40% ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.refused) interaction_.QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(Fails([&](CDataExchange* dx) { DDV_MinMaxDoubleExText(dx, c.text, 0, 100, FALSE); }), c.refused);
    if (c.refused) ExpectOneBox(NotInRange(CString(c.text).Trim().str(), "from 0 to 100").c_str());
  }
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

// The caller names the field where no label before it does; the field's
// words lead the one message of every refusal.
TEST_F(RangeCheck, AFieldNamedByItsCallerLeadsTheMessage) {
  interaction_.QueueMessageBoxAnswer(IDOK);
  EXPECT_TRUE(
      Fails([](CDataExchange* dx) { DDV_MinMaxDoubleExText(dx, "Relative Tolerances +", "0,3", 0, 1, FALSE); }));
  ExpectOneBox(("Relative Tolerances +: " + NotInRange("0,3", "from 0 to 1")).c_str());
  interaction_.QueueMessageBoxAnswer(IDOK);
  EXPECT_TRUE(Fails([](CDataExchange* dx) { DDV_MinMaxCountText(dx, "Number of Runs", "", 1, 1000000); }));
  ExpectOneBox("Number of Runs: Nothing is typed, so nothing was taken: type a whole number from 1 to 1000000.");
}

struct LimitsCase {
  double min;
  double max;
  BOOL engineering;
  const char* message;
};

TEST_F(RangeCheck, LimitTexts) {
  for (const LimitsCase& c : {LimitsCase{1e-9, 0.5, TRUE, "Please enter a value between 1n and 500m."},
                              LimitsCase{2.5, 4700, TRUE, "Please enter a value between 2.50000 and 4.70000k."},
                              LimitsCase{0, 1e6, TRUE, "Please enter a value between 0 and 1meg."},
                              LimitsCase{-0.0047, 2e15, TRUE, "Please enter a value between -4.70000m and 2e+15."},
                              LimitsCase{2.5, 100, FALSE, "Please enter a value between 2.5 and 100."},
                              LimitsCase{1e-9, 123456.7, FALSE, "Please enter a value between 1e-09 and 1.2346e+05."},
                              LimitsCase{0.333333333, 1000, FALSE, "Please enter a value between 0.33333 and 1000."}}) {
    SCOPED_TRACE(c.message);
    interaction_.QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(
        Fails([&](CDataExchange* dx) { DDV_MinMaxDoubleEx(dx, CZWDoubleEx(1e300, 14), c.min, c.max, c.engineering); }));
    ExpectOneBox(c.message);
  }
}

// The widest range of a record bounds nothing a person types: its floor
// reads "0" and its ceiling is left out.
TEST_F(RangeCheck, TheWidestRangesEndsAreNoLimitsInTheMessage) {
  const double floor = -2.2250738585072014e-308;
  const double ceiling = 1.7976931348623157e308;
  for (const LimitsCase& c : {LimitsCase{floor, ceiling, TRUE, "Please enter a number of 0 or more."},
                              LimitsCase{floor, ceiling, FALSE, "Please enter a number of 0 or more."},
                              LimitsCase{floor, 0.99, TRUE, "Please enter a value between 0 and 990m."},
                              LimitsCase{1e-9, ceiling, TRUE, "Please enter a number of 1n or more."},
                              LimitsCase{0, ceiling, FALSE, "Please enter a number of 0 or more."}}) {
    SCOPED_TRACE(c.message);
    interaction_.QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(
        Fails([&](CDataExchange* dx) { DDV_MinMaxDoubleEx(dx, CZWDoubleEx(-1.0, 14), c.min, c.max, c.engineering); }));
    ExpectOneBox(c.message);
  }
}

struct CountCase {
  const char* text;
  double min;
  double max;
  const char* range;  // the range as a refusal words it; empty: taken
};

TEST_F(RangeCheck, ACountIsAWholeNumberWithinItsRange) {
  const double floor = -2.2250738585072014e-308;
  const double ceiling = 1.7976931348623157e308;
  const CountCase cases[] = {
      {"25", 1, 100000, ""},
      {"2k", 1, 100000, ""},
      {"0", floor, ceiling, ""},
      // Not given: the unset value, which this range holds.
      {"", floor, ceiling, ""},
      {"2.5", 1, 100000, "from 1 to 100000"},
      {"1.5k", 1, 1000, "from 1 to 1000"},
      {"0", 1, 100000, "from 1 to 100000"},
      // "0,3" once suggested 0.25 before asking for a whole number.
      {"0,3", 1, 1000000, "from 1 to 1000000"},
      {"abc", floor, ceiling, "of 0 or more"},
      {"800m", floor, ceiling, "of 0 or more"},
      // A count is no percentage: "40%" is not 40 runs.
      {"40%", floor, ceiling, "of 0 or more"},
      {"-1", floor, ceiling, "of 0 or more"},
      {"0.5", 1, ceiling, "of 1 or more"},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.text);
    if (*c.range) interaction_.QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(Fails([&](CDataExchange* dx) { DDV_MinMaxCountText(dx, c.text, c.min, c.max); }), *c.range != '\0');
    if (*c.range) ExpectOneBox(NotWholeInRange(c.text, c.range).c_str());
  }
}

TEST_F(RangeCheck, NotANumberPasses) {
  CZWDoubleEx number(0.0, 14);
  number.SetValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(Fails([&](CDataExchange* dx) { DDV_MinMaxDoubleEx(dx, number, 0, 100, TRUE); }));
}

TEST_F(RangeCheck, NanTextIsRefusedByName) {
  // A NaN read from the text would slip through every range.
  interaction_.QueueMessageBoxAnswer(IDOK);
  EXPECT_TRUE(Fails([](CDataExchange* dx) { DDV_MinMaxDoubleExText(dx, "nan", 1, 100, FALSE); }));
  ExpectOneBox(NotInRange("nan", "from 1 to 100").c_str());
}

TEST_F(RangeCheck, LoadingExchangeIsNotChecked) {
  CDataExchange dx(nullptr, FALSE);
  DDV_MinMaxDoubleExText(&dx, "150", 0, 100, TRUE);
  DDV_FailDoubleExRange(&dx, 0, 100, 5, kRangePrompt, TRUE);
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

TEST_F(RangeCheck, FailureReportTakesItsPrecision) {
  interaction_.QueueMessageBoxAnswer(IDOK);
  EXPECT_TRUE(Fails([](CDataExchange* dx) { DDV_FailDoubleExRange(dx, 2.5, 1.0 / 3.0, 2, kRangePrompt, TRUE); }));
  ExpectOneBox("Please enter a value between 2.50 and 333.33m.");
}

}  // namespace
