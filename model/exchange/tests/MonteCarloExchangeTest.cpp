/*
 * Tests the Monte Carlo conversions: a measurement read from a server object, a measurement sent
 * to the server, and the settings read and sent. Each test fills one side by hand and checks the
 * other field by field.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "model/exchange/MonteCarloExchange.h"

namespace {

using namespace corvant::model::exchange;

TEST(MonteCarloExchange, AMeasurementTakesItsRunsAndStatistics) {
  CMonteSpecification object;
  object.setState(false);
  object.setSeverity(3);
  object.setNotes("Failed runs");
  object.setStartingRunNum("5");
  object.setProfileName("TRAN");
  object.setName("Max(V(Out))");
  // FLT_MIN, which the number records treat as unset, still arrives unchanged as a run value.
  object.setResults({1.0, FLT_MIN, 3.0});
  object.setYield("50%");
  object.setMin("0.9");
  object.setMax("2");
  object.setMean("2");
  object.setStdDev("1");
  object.set3Sigma("100%");
  object.set6Sigma("100%");
  object.setMedian("2");
  const CQXMonteCarloData record = MonteCarloDataFromServer(object);
  EXPECT_EQ(record.GetState(), 0);
  // Server severity 3 reads as 8192, and the profile name arrives lower-cased.
  EXPECT_EQ(record.GetSeverity(true), 8192);
  EXPECT_EQ(record.GetNotes(), "Failed runs");
  EXPECT_EQ(record.GetStartingRun(), "5");
  EXPECT_EQ(record.GetProfileName(), "tran");
  EXPECT_EQ(record.GetName(), "Max(V(Out))");
  EXPECT_EQ(record.GetResults(), (std::vector<double>{1.0, FLT_MIN, 3.0}));
  // "50%" splits into the value 50 and the unit "%".
  EXPECT_DOUBLE_EQ(record.GetYield().GetValue(), 50.0);
  EXPECT_EQ(record.GetYield().GetUnit(), "%");
  EXPECT_DOUBLE_EQ(record.GetMin().GetValue(), 0.9);
  EXPECT_DOUBLE_EQ(record.GetMax().GetValue(), 2.0);
  EXPECT_DOUBLE_EQ(record.GetMean().GetValue(), 2.0);
  EXPECT_DOUBLE_EQ(record.GetStdDev().GetValue(), 1.0);
  EXPECT_EQ(record.Get3Sigma().GetUnit(), "%");
  EXPECT_DOUBLE_EQ(record.Get6Sigma().GetValue(), 100.0);
  EXPECT_DOUBLE_EQ(record.GetMedian().GetValue(), 2.0);
}

TEST(MonteCarloExchange, AMeasurementGoesWithAFreshYieldAndItsRuns) {
  CQXMonteCarloData record;
  record.SetProfileName(std::string("tran"));
  record.SetName(std::string("m1"));
  record.SetStartingRun("3");
  record.SetResults({1.0, 2.0, 3.0, 4.0});
  record.SetMin("2");
  record.SetMax("3");
  record.SetYield("10");  // stale: the push computes it again
  record.SetMean("2.5");
  record.SetSeverity(4096);
  const std::unique_ptr<CMonteSpecification> object = MonteCarloDataToServer(record);
  std::string text;
  object->yield(text);
  // Two of the four runs, 2 and 3, lie inside the bounds 2 to 3, which matches 50%; the record's
  // own yield text is updated too.
  EXPECT_EQ(text, "50%");
  EXPECT_EQ(record.GetYieldText(), "50%");
  object->min(text);
  EXPECT_EQ(text, "2");
  object->max(text);
  EXPECT_EQ(text, "3");
  object->mean(text);
  EXPECT_EQ(text, "2.5") << "the number as shown, without the padding of its record's text";
  object->median(text);
  // An unset median goes as an empty text.
  EXPECT_EQ(text, "");
  object->startingRunNum(text);
  EXPECT_EQ(text, "3");
  object->profileName(text);
  EXPECT_EQ(text, "tran");
  int severity = 0;
  object->severity(severity);
  // Record severity 4096 goes as 2.
  EXPECT_EQ(severity, 2);
  std::vector<double> runs;
  object->getResults(runs);
  EXPECT_EQ(runs, record.GetResults());
}

TEST(MonteCarloExchange, SettingsTakeTheTextsAndTheServersWholeNumberRanges) {
  CMonteSettings object;
  object.setNumOfRuns("1000");
  object.setSeed("42");
  object.setNumOfBins("20");
  object.setNumOfRunsMinMax(1, 100000);
  object.setStartingRunNumMinMax(1, 99999);
  CQXMonteCarloSettings record;
  record.GetStartingRun() = "7";
  ReadMonteCarloSettings(object, record);
  EXPECT_EQ(record.GetRuns(), "1000");
  EXPECT_EQ(record.GetSeed(), "42");
  EXPECT_EQ(record.GetBins(), "20");
  // The server gives no starting-run text, so the record keeps its "7".
  EXPECT_EQ(record.GetStartingRun(), "7");
  // Ranges come from the server's whole-number limits; those it does not give keep kRangeFloor and
  // kRangeCeiling.
  EXPECT_EQ(record.GetRunsMin(), 1.0);
  EXPECT_EQ(record.GetRunsMax(), 100000.0);
  EXPECT_EQ(record.GetStartingRunMax(), 99999.0);
  EXPECT_EQ(record.GetSeedMin(), corvant::model::kRangeFloor);
  EXPECT_EQ(record.GetBinsMax(), corvant::model::kRangeCeiling);

  // The kept starting run is sent along with the read texts.
  const std::unique_ptr<CMonteSettings> sent = MonteCarloSettingsToServer(record);
  std::string text;
  sent->numOfRuns(text);
  EXPECT_EQ(text, "1000");
  sent->startingRunNum(text);
  EXPECT_EQ(text, "7");
  sent->seed(text);
  EXPECT_EQ(text, "42");
  sent->numOfBins(text);
  EXPECT_EQ(text, "20");
}

}  // namespace
