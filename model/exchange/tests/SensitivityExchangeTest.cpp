/*
 * Checks the sensitivity pulls and pushes. These cover a specification with its goals and status,
 * a parameter pulled either as identity and value or as a full result, and the analysis settings.
 * Numbers arrive as texts with engineering suffixes and are stored as numbers. Server severity
 * codes become record status codes and back again, and profile names are lowercased in both
 * directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/exchange/SensitivityExchange.h"

namespace {

using namespace corvant::model::exchange;

// Every field is set, so each test can show which fields its pull copies and which it leaves
// unset.
CSensParameter ServerResult() {
  CSensParameter object;
  object.setRefDes("R1");
  object.setParamName("R");
  object.setParamVal("1k");
  object.setMin("900");
  object.setMax("1.1k");
  object.setAbsSens("2m");
  object.setRelSens("0.5");
  object.setAbsSensLinearBar("20");
  object.setAbsSensLogBar("30");
  object.setRelSensLinearBar("40");
  object.setRelSensLogBar("50");
  return object;
}

TEST(SensitivityExchange, ASpecificationTakesItsStateGoalsAndStatus) {
  CSensSpecification object;
  object.setState(false);
  object.setProfileName("AC.sim");
  object.setName("Gain");
  object.setNominal("10");
  object.setMin("9");
  object.setMax("11");
  object.setSeverity(2);
  object.setNotes("Measurement failed in 3 runs");
  const CQXSensitivitySpecs record = SensitivitySpecFromServer(object);
  EXPECT_EQ(record.GetState(), 0);
  EXPECT_EQ(record.GetProfileName(), "ac.sim");
  EXPECT_EQ(record.GetName(), "Gain");
  EXPECT_DOUBLE_EQ(record.GetNominal().GetValue(), 10.0);
  EXPECT_DOUBLE_EQ(record.GetMin().GetValue(), 9.0);
  EXPECT_DOUBLE_EQ(record.GetMax().GetValue(), 11.0);
  // Server severity 2 is stored as 4096, the records' warning code.
  EXPECT_EQ(record.GetSeverity(true), 4096);
  EXPECT_EQ(record.GetNotes(), "Measurement failed in 3 runs");
  // The pull marks the specification as having results even though the result list stays empty.
  EXPECT_EQ(record.GetHasResults(), 1);
  EXPECT_TRUE(record.GetResults().empty());
}

TEST(SensitivityExchange, TheParameterListHoldsIdentityAndValueOnly) {
  const CQXSensitivityParams parameter = SensitivityParamFromServer(ServerResult());
  EXPECT_EQ(parameter.GetRefDes(), "R1");
  EXPECT_EQ(parameter.GetParamName(), "R");
  EXPECT_DOUBLE_EQ(parameter.GetValue().GetValue(), 1000.0);
  // Min, max and the sensitivities stay unset in the parameter list, as their empty text shows;
  // four of them are sampled.
  for (const CZWDoubleEx* number :
       {&parameter.GetMin(), &parameter.GetMax(), &parameter.GetAbsSens(), &parameter.GetRelSensLogBar()}) {
    EXPECT_EQ(number->FormatText(), "");
  }
}

TEST(SensitivityExchange, AResultTakesRangeAndAllSixSensitivities) {
  const CQXSensitivityParams result = SensitivityResultFromServer(ServerResult());
  EXPECT_EQ(result.GetRefDes(), "R1");
  EXPECT_DOUBLE_EQ(result.GetValue().GetValue(), 1000.0);
  EXPECT_DOUBLE_EQ(result.GetMin().GetValue(), 900.0);
  EXPECT_DOUBLE_EQ(result.GetMax().GetValue(), 1100.0);
  // The text 2m reads as 0.002.
  EXPECT_DOUBLE_EQ(result.GetAbsSens().GetValue(), 0.002);
  EXPECT_DOUBLE_EQ(result.GetRelSens().GetValue(), 0.5);
  EXPECT_DOUBLE_EQ(result.GetAbsSensLinearBar().GetValue(), 20.0);
  EXPECT_DOUBLE_EQ(result.GetAbsSensLogBar().GetValue(), 30.0);
  EXPECT_DOUBLE_EQ(result.GetRelSensLinearBar().GetValue(), 40.0);
  EXPECT_DOUBLE_EQ(result.GetRelSensLogBar().GetValue(), 50.0);
}

TEST(SensitivityExchange, ASpecificationGoesWithWhatTheUserEditsAndItsStatus) {
  CQXSensitivitySpecs record;
  record.SetState(0);
  record.SetProfileName(std::string("TRAN"));
  record.SetName(std::string("max(v(out))"));
  record.SetNominal("5");
  record.SetSeverity(8192);
  record.SetNotes("Bad expression");
  const std::unique_ptr<CSensSpecification> object = SensitivitySpecToServer(record);
  bool state = true;
  object->state(state);
  EXPECT_FALSE(state);
  std::string text;
  object->profileName(text);
  // The profile name is lowercased on the way out too, so TRAN is sent as tran.
  EXPECT_EQ(text, "tran");
  object->name(text);
  EXPECT_EQ(text, "max(v(out))");
  object->notes(text);
  EXPECT_EQ(text, "Bad expression");
  int severity = 0;
  object->severity(severity);
  // 8192, the records' error code, goes to the server as 3.
  EXPECT_EQ(severity, 3);
  EXPECT_NE(object->nominal(text), 0);
}

TEST(SensitivityExchange, SettingsTakeTheVariationAndTheServersRange) {
  CSensSettings object;
  CQXSensitivitySettings record;
  record.GetVariation() = "1";
  ReadSensitivitySettings(object, record);
  EXPECT_EQ(record.GetVariation(), "1");
  // A default server object leaves the variation text as it was and sets the minimum to
  // kRangeFloor.
  EXPECT_EQ(record.GetVariationMin(), corvant::model::kRangeFloor);

  object.setSensVar("2.5");
  object.setSensVarMinMax(0.01, 50);
  ReadSensitivitySettings(object, record);
  EXPECT_EQ(record.GetVariation(), "2.5");
  // Once the server holds a variation and a range, both replace the record's values.
  EXPECT_EQ(record.GetVariationMin(), 0.01);
  EXPECT_EQ(record.GetVariationMax(), 50.0);

  std::string sent;
  SensitivitySettingsToServer(record)->sensVar(sent);
  // The push sends the variation text unchanged.
  EXPECT_EQ(sent, "2.5");
}

}  // namespace
