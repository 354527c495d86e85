// The accessor rules every record shares: number setters from text, text
// setters in both forms, the lower-casing and blank-removing setters, byte
// flags in 32-bit fields and the status codes in and out.

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "model/QXMonteCarloData.h"
#include "model/QXOptimizerErrors.h"
#include "model/QXOptimizerParams.h"
#include "model/QXOptimizerSpecs.h"
#include "model/QXPPlotMeasurementData.h"
#include "model/QXPPlotParameterData.h"
#include "model/QXProfile.h"
#include "model/QXSensitivitySpecs.h"

namespace {

// What a number holds when its text could not be read, or was empty or null.
constexpr double kUnsetValue = FLT_MIN;

// A suffix scales the value, and the text then shows fifteen significant digits with the suffix. A
// unit such as "%" stays with the number, so the text is "95%". Unreadable, empty and null text
// all give the unset value and empty text.
TEST(RecordAccessors, NumberSetterReadsEngineeringText) {
  struct Case {
    const char* text;
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {"1.5k", 1500.0, "1.50000000000000k"},
      {"95.000000%", 95.0, "95%"},  // the unit stays with the number
      {"-4.7u", -4.7e-6, "-4.70000000000000u"},
      {"abc", kUnsetValue, ""},
      {"", kUnsetValue, ""},
      {nullptr, kUnsetValue, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    CQXMonteCarloData record;
    record.SetMin(c.text);
    EXPECT_DOUBLE_EQ(record.GetMin().GetValue(), c.value);
    EXPECT_EQ(record.GetMinText(), c.shown);
  }
}

// SetValue rebuilds the whole number from text. The precision 5, the "Hz" unit and the mega flag
// left from before are all reset to precision 14, no unit and the flag cleared, and "meg" reads as
// a factor of 1e6.
TEST(RecordAccessors, NumberSetterReplacesEveryPartOfTheNumber) {
  CQXOptimizerParams record;
  record.GetValue() = CZWDoubleEx("3MHz", 5);
  record.GetValue().SetMegaFlag(true);
  record.SetValue(std::string("2.2meg"));
  EXPECT_EQ(record.GetValue().GetPrecision(), 14);
  EXPECT_FALSE(record.GetValue().GetMegaFlag());
  EXPECT_EQ(record.GetValue().GetUnit(), "");
  EXPECT_DOUBLE_EQ(record.GetValue().GetValue(), 2.2e6);
  // Text that cannot be read leaves the number showing as empty text.
  record.SetValue("not a number");
  EXPECT_EQ(record.GetValueText(), "");
}

TEST(RecordAccessors, TextSettersInBothForms) {
  CQXOptimizerStdSpecs spec;
  spec.SetName("Max(V(Out))");
  EXPECT_EQ(spec.GetName(), "Max(V(Out))");
  spec.SetName(std::string("Rise Time"));
  EXPECT_EQ(spec.GetName(), "Rise Time");
  // A null char pointer is taken as empty text.
  spec.SetName(static_cast<const char*>(nullptr));
  EXPECT_EQ(spec.GetName(), "");
}

// The setter lower-cases profile names in every record type here, from either text form, while
// measurement names keep their case and spaces.
TEST(RecordAccessors, ProfileNamesAreLowerCasedAndMeasurementNamesKept) {
  CQXProfile profile;
  profile.SetProfileName(std::string("TRAN"));
  EXPECT_EQ(profile.GetProfileName(), "tran");

  CQXSensitivitySpecs sensitivity;
  sensitivity.SetProfileName("TRAN");
  sensitivity.SetName(std::string("Max(V(Out))"));
  EXPECT_EQ(sensitivity.GetProfileName(), "tran");
  EXPECT_EQ(sensitivity.GetName(), "Max(V(Out))");

  CQXMonteCarloData monteCarlo;
  monteCarlo.SetProfileName(std::string("Ac_Sweep"));
  monteCarlo.SetName("Bandwidth(V(Out), 3)");
  EXPECT_EQ(monteCarlo.GetProfileName(), "ac_sweep");
  EXPECT_EQ(monteCarlo.GetName(), "Bandwidth(V(Out), 3)");

  CQXOptimizerSpecs optimizer;
  optimizer.SetProfileName("DC");
  EXPECT_EQ(optimizer.GetProfileName(), "dc");
}

// The plot records lower-case the profile name and the sweep variable but keep the part and
// parameter names as written; the full name joins part and parameter with "::".
TEST(RecordAccessors, ParametricPlotProfileNamesAreNormalisedAndMeasurementsAndPartsKeptAsWritten) {
  CQXPPlotMeasurementData measurement;
  measurement.SetName("Max( V(Out) )");
  measurement.SetProfileName(std::string("TRAN"));
  EXPECT_EQ(measurement.GetName(), "Max( V(Out) )") << "a measurement keeps the user's spelling";
  EXPECT_EQ(measurement.GetProfileName(), "tran");

  CQXPPlotParameterData parameter;
  parameter.SetRefDes("R1");
  parameter.SetParamName(std::string("Value"));
  parameter.SetSweepVariable("Inner2");
  EXPECT_EQ(parameter.GetRefDes(), "R1") << "a swept part keeps the user's spelling";
  EXPECT_EQ(parameter.GetParamName(), "Value");
  EXPECT_EQ(parameter.GetSweepVariable(), "inner2");
  EXPECT_EQ(parameter.GetFullName(), "R1::Value");
}

// A copy of the record reads the same lower-cased profile name.
TEST(RecordAccessors, ErrorCurveProfileNameIsLowerCasedInPlaceOnRead) {
  CQXOptimizerErrors errors;
  errors.SetProfileName(std::string("TRAN"));
  EXPECT_EQ(errors.GetProfileName(), "tran");
  CQXOptimizerErrors copy = errors;
  EXPECT_EQ(copy.GetProfileName(), "tran");
}

// SetState and SetSortLock write the lowest byte only. 0x1202 set to 0 becomes 0x1200, which is
// still non-zero, and set to 1 becomes 0x1201.
TEST(RecordAccessors, ByteSetterChangesOnlyTheLowestByte) {
  CQXPPlotParameterData parameter;
  parameter.GetState() = 0x1202;
  parameter.SetState(0);
  EXPECT_EQ(parameter.GetState(), 0x1200);  // still "on": not zero
  parameter.SetState(1);
  EXPECT_EQ(parameter.GetState(), 0x1201);

  CQXPPlotMeasurementData measurement;
  measurement.SetSortLock(1);
  EXPECT_EQ(measurement.GetSortLock(), 1);
  measurement.SetSortLock(0);
  EXPECT_EQ(measurement.GetSortLock(), 0);
}

// Every record with a status code maps the server's codes the same way.
template <class Record>
class SeverityTest : public ::testing::Test {};
using SeverityRecords = ::testing::Types<CQXSensitivitySpecs, CQXMonteCarloData, CQXOptimizerStdSpecs,
                                         CQXOptimizerCurveFitSpecs, CQXOptimizerParams>;
// Runs CodesInAndOut once for each record type listed.
TYPED_TEST_SUITE(SeverityTest, SeverityRecords);

// One record takes every case in turn, so each SetSeverity must replace whatever code came before.
// Inputs 0 and 1 store 1024, 2 stores 4096 and 3 to 5 store 8192. The codes 1024, 2048, 4096 and
// 8192 are kept as they are, and anything else, such as 6, -1 or 16384, falls back to 1024. Read
// out, 1024 and 2048 give 1, 4096 gives 2 and 8192 gives 3.
TYPED_TEST(SeverityTest, CodesInAndOut) {
  struct Case {
    int in;
    int stored;
    int out;
  };
  const Case cases[] = {
      {0, 1024, 1},     {1, 1024, 1},     {2, 4096, 2},     {3, 8192, 3},     {4, 8192, 3},  {5, 8192, 3},
      {6, 1024, 1},     {-1, 1024, 1},    {1024, 1024, 1},  {2048, 2048, 1},  {4096, 4096, 2},
      {8192, 8192, 3},  {16384, 1024, 1},
  };
  TypeParam record;
  // A new record starts with the stored code 1024.
  EXPECT_EQ(record.GetSeverity(true), 1024);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    record.SetSeverity(c.in);
    EXPECT_EQ(record.GetSeverity(true), c.stored);
    EXPECT_EQ(record.GetSeverity(false), c.out);
  }
}

}  // namespace
