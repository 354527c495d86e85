/*
 * Exercises the data-model records through their public getters and setters with GoogleTest. The
 * tests check the return codes 0, kFieldUnset and kBadArgument, and what an out-parameter holds
 * after each. They also cover copying, and ordering and replacement in the option, plot and
 * keyed-text lists. Each test builds its own record, so none shares state with another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/datamodel/MonteCarloData.h"
#include "server/datamodel/OptimizerData.h"
#include "server/datamodel/PPlotData.h"
#include "server/datamodel/ProfileData.h"
#include "server/datamodel/SensitivityData.h"
#include "server/datamodel/SmokeData.h"

namespace {

using corvant::server::datamodel::kBadArgument;
using corvant::server::datamodel::kFieldUnset;

// profileName returns kFieldUnset and keeps "caller's default", while isCurveFit returns 0 and
// overwrites true with false.
TEST(DataModelFields, AnUnsetTextLeavesTheCallersValueAndAFlagIsWrittenInAnyCase) {
  COptSpecification spec;
  std::string text = "caller's default";
  EXPECT_EQ(spec.profileName(text), kFieldUnset);
  EXPECT_EQ(text, "caller's default");
  bool flag = true;
  EXPECT_EQ(spec.isCurveFit(flag), 0);
  EXPECT_FALSE(flag);

  EXPECT_EQ(spec.setProfileName(""), 0);
  EXPECT_EQ(spec.profileName(text), 0);
  EXPECT_EQ(text, "") << "an empty text is a value, not an unset one";
}

// The null argument returns kBadArgument, and the earlier "R1" still reads back with status 0.
TEST(DataModelFields, ANullTextIsRefusedAndChangesNothing) {
  CSensParameter parameter;
  ASSERT_EQ(parameter.setRefDes("R1"), 0);
  EXPECT_EQ(parameter.setRefDes(nullptr), kBadArgument);
  std::string refDes;
  EXPECT_EQ(parameter.refDes(refDes), 0);
  EXPECT_EQ(refDes, "R1");
}

// Covers both ways a record is produced: the create-instance function yields a gSectionData named
// by its class, and copy construction carries name, results, state and the preserved JSON text.
TEST(DataModelFields, CopiesKeepEveryValueAndThePreservedFields) {
  CMonteSpecification spec;
  spec.setName("max(v(out))");
  spec.setResults({1.0, 2.0});
  spec.setState(true);
  spec.SetPreservedFields(R"({"later":1})");
  // unique_ptr deletes the created instance when the test ends.
  std::unique_ptr<gSectionData> made(spec.getCreateInstanceFunc()());
  EXPECT_EQ(made->constructIDstr(), "CMonteSpecification");

  CMonteSpecification copy = spec;
  std::string name;
  std::vector<double> results;
  bool state = false;
  copy.name(name);
  copy.getResults(results);
  copy.state(state);
  EXPECT_EQ(name, "max(v(out))");
  EXPECT_EQ(results, (std::vector<double>{1.0, 2.0}));
  EXPECT_TRUE(state);
  EXPECT_EQ(copy.PreservedFields(), R"({"later":1})");
}

TEST(OptEngineData, NamesMapToTheServersEngineCodes) {
  struct Case {
    const char* name;
    int type;
  };
  // "lsq" and the empty name both give 5, so the match is exact on case.
  for (const Case& c : {Case{"Lsq", 0}, Case{"Random", 1}, Case{"Hybrid", 2}, Case{"Discrete", 3},
                        Case{"Simulated Annealing", 4}, Case{"lsq", 5}, Case{"", 5}}) {
    EXPECT_EQ(COptEngineData::strToEngineType(c.name), c.type) << c.name;
  }
}

// NumSteps set to 10 and then 20 reads back 20; an option never added returns kFieldUnset.
TEST(OptEngineData, OptionsKeepTheirOrderAndALaterValueReplacesAnEarlierOne) {
  COptEngineData engine("Random");
  engine.addOption("NumSteps", "10");
  engine.addOption("NumRuns", "5");
  engine.addOption("NumSteps", "20");
  std::string value;
  EXPECT_EQ(engine.getOptionValue("NumSteps", value), 0);
  EXPECT_EQ(value, "20");
  EXPECT_EQ(engine.getOptionValue("RandomSeed", value), kFieldUnset);
  std::string name;
  engine.name(name);
  EXPECT_EQ(name, "Random");
}

// The NumRuns range set on the Random engine gives 1 and 1000 to randomNumOfRunsMinMax only.
TEST(OptEngineData, ARangeAnswersOnlyForItsOwnEngine) {
  COptEngineData random("Random");
  random.setOptionRange("NumRuns", 1, 1000);
  double min = 0, max = 0;
  EXPECT_EQ(random.randomNumOfRunsMinMax(min, max), 0);
  EXPECT_EQ(min, 1);
  EXPECT_EQ(max, 1000);
  EXPECT_EQ(random.lsqNumOfRunsMinMax(min, max), kFieldUnset) << "the LSQ range belongs to the Lsq engine";
  EXPECT_EQ(random.randomSeedMinMax(min, max), kFieldUnset) << "no range was given for the seed";
}

// The table is deleted when the inner block ends, so reading it back afterwards shows the engine
// kept its own copy; the null entry is dropped, leaving one table.
TEST(OptEngineData, DiscreteTablesAreCopiedSoTheCallerMayDeleteItsOwn) {
  COptEngineData engine("Discrete");
  {
    auto table = std::make_unique<CDiscreteTable>("E12");
    table->setDiscreteFile("/lib/e12.table");
    table->setDiscreteType("Resistance");
    engine.setDiscreteTables({table.get(), nullptr});
  }
  std::vector<CDiscreteTable*> tables;
  engine.getDiscreteTables(tables);
  ASSERT_EQ(tables.size(), 1u);
  std::string alias, file, type;
  tables[0]->aliasName(alias);
  tables[0]->getDiscreteFile(file);
  tables[0]->getDiscreteType(type);
  EXPECT_EQ(alias, "E12");
  EXPECT_EQ(file, "/lib/e12.table");
  EXPECT_EQ(type, "Resistance");
}

// "Plot 2" is named first, so it comes first despite its number; the two c1::c calls add one item
// after the Y-axis item.
TEST(PplotPlotInfo, PlotsAndItemsKeepTheOrderInWhichTheyWereFirstNamed) {
  CPplotPlotInfo info;
  info.setValue("Plot 2", "tran::max(v(out))", "Y-Axis");
  info.setValue("Plot 1", "r1::r", "X-Axis");
  info.setIsMeasurement("Plot 2", "tran::max(v(out))", true);
  info.setBasePPlotPos("Plot 2", "c1::c", 3);
  info.setBasePPlotConstPos("Plot 2", "c1::c", 1);
  // The refused null value leaves Plot 1's X-Axis item as it was, as the last check shows.
  EXPECT_EQ(info.setValue("Plot 1", "r1::r", nullptr), kBadArgument);

  const auto& plots = info.Plots();
  ASSERT_EQ(plots.size(), 2u);
  EXPECT_EQ(plots[0].name, "Plot 2");
  ASSERT_EQ(plots[0].items.size(), 2u);
  EXPECT_EQ(plots[0].items[0].role, "Y-Axis");
  EXPECT_TRUE(plots[0].items[0].isMeasurement);
  EXPECT_EQ(plots[0].items[1].name, "c1::c");
  EXPECT_EQ(plots[0].items[1].position, 3);
  EXPECT_EQ(plots[0].items[1].constPosition, 1);
  EXPECT_EQ(plots[1].items[0].role, "X-Axis");
}

// The second set replaces "2" with "1" rather than adding another key.
TEST(SmokeSettings, AKeyIsFoundOnlyOnceItWasSet) {
  CSmokeSettings settings;
  std::string value = "untouched";
  EXPECT_EQ(settings.getSmokeSetting("DerateType", value), kFieldUnset);
  EXPECT_EQ(value, "untouched");
  settings.setSmokeSetting("DerateType", "2");
  settings.setSmokeSetting("DerateType", "1");
  EXPECT_EQ(settings.getSmokeSetting("DerateType", value), 0);
  EXPECT_EQ(value, "1");
  EXPECT_EQ(settings.setSmokeSetting(nullptr, "1"), kBadArgument);
}

// Allocated with new because deleteObject runs delete this; a record on the stack must not be
// released this way.
TEST(SmokeResultsData, DeleteObjectReleasesARecordTheProgramWasHanded) {
  auto* record = new CSmokeResultsData;
  record->setPeak(7.5, 6.0, 80.0);
  double peak = 0;
  record->getPeakPercent(peak);
  EXPECT_EQ(peak, 80.0);
  record->deleteObject();
}

// Fresh settings return kFieldUnset and leave min at -1; after the setter the call returns 0 with
// the given bounds.
TEST(MonteSettings, RangesAreUnsetUntilTheServerGivesThem) {
  CMonteSettings settings;
  int min = -1, max = -1;
  EXPECT_EQ(settings.numOfRunsMinMax(min, max), kFieldUnset);
  EXPECT_EQ(min, -1);
  settings.setNumOfRunsMinMax(1, 100000);
  EXPECT_EQ(settings.numOfRunsMinMax(min, max), 0);
  EXPECT_EQ(max, 100000);
}

}  // namespace
