/*
 * Tests sending optimizer settings to the server as engine objects and reading them back.
 * EngineDataToServer should build five engines in a fixed order with their options as keyed texts.
 * ReadEngineData should route each engine by its name into the matching settings. The helpers
 * reach an engine's options through its field visitor, and TypedSettings builds one fully filled
 * settings value that several tests start from.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/exchange/OptimizerSettingsExchange.h"
#include "server/datamodel/KeyedTexts.h"

namespace {

using namespace corvant::model::exchange;
using Options = std::vector<std::pair<std::string, std::string>>;

// Collects the options of an engine object's fields.
struct CollectOptions {
  // Every option pair met, in the order the visitor and each KeyedTexts give them.
  Options options;
  // Being a non-template exact match, this overload wins over the template for KeyedTexts fields,
  // appending each entry as a pair.
  void operator()(const char*, corvant::server::datamodel::KeyedTexts& texts) {
    for (const auto& [key, value] : texts.Entries()) options.emplace_back(key, value);
  }
  // Every other field type is ignored.
  template <class T>
  void operator()(const char*, T&) {}
};

// The options an engine object holds, in the order they were added.
Options OptionsOf(COptEngineData& engine) {
  CollectOptions collect;
  engine.VisitFields(collect);
  return collect.options;
}

std::string NameOf(const COptEngineData& engine) {
  std::string name;
  engine.name(name);
  return name;
}

CQXOptimizerSettings TypedSettings() {
  CQXOptimizerSettings settings;
  auto& lsq = settings.GetLSQSettings();
  const char* lsqTexts[] = {"0.01", "1e-9", "1e-6", "1e-6", "1e-4", "2", "10", "25"};
  // Option index i takes lsqTexts[i]; the order matches the keys delta, AFCTOL, RFCTOL, XCTOL,
  // XFTOL, INCFAC, RDFCMX, NumRuns that the first engine is expected to carry.
  for (std::size_t i = 0; i < 8; ++i) lsq.GetOptions().Text(i) = lsqTexts[i];
  auto& random = settings.GetRandomSettings();
  random.GetNumSteps() = "40";
  random.GetNumRuns() = "200";
  random.GetReplayBest() = "3";
  random.GetRandomSeed() = "17";
  auto& modified = settings.GetLSQModifiedSettings();
  modified.GetDelta() = "0.02";
  modified.GetMaxIters() = "50";
  modified.GetCutback() = "0.5";
  modified.GetThreshold() = "1e-3";
  settings.GetSimAnnealSettings().GetMovesPerTemperatureFactor() = "4";
  settings.GetSimAnnealSettings().GetConvergenceFactor() = "0.9";
  auto& discrete = settings.GetDiscreteSettings();
  // The defaults are cleared first so the settings hold exactly two tables; the three lists run in
  // parallel, index i of each describing one table.
  discrete.GetTableFiles().RemoveAll();
  discrete.GetTableAliases().RemoveAll();
  discrete.GetPartTypes().RemoveAll();
  for (const char* alias : {"E12", "E24"}) {
    discrete.GetTableAliases().Add(alias);
    discrete.GetTableFiles().Add((std::string("/tables/") + alias + ".table").c_str());
    discrete.GetPartTypes().Add("Resistance");
  }
  return settings;
}

TEST(OptimizerSettingsExchange, EveryEngineGoesUnderItsNameWithItsOptionsInTheServersOrder) {
  EngineDataForServer data = EngineDataToServer(TypedSettings());
  EXPECT_EQ(data.tablesStatus, 0);
  const std::vector<COptEngineData*>& engines = data.engines.Pointers();
  ASSERT_EQ(engines.size(), 5u);
  const char* names[] = {"Lsq", "Random", "Hybrid", "Discrete", "Simulated Annealing"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(NameOf(*engines[i]), names[i]);

  EXPECT_EQ(OptionsOf(*engines[0]), (Options{{"delta", "0.01"},
                                             {"AFCTOL", "1e-9"},
                                             {"RFCTOL", "1e-6"},
                                             {"XCTOL", "1e-6"},
                                             {"XFTOL", "1e-4"},
                                             {"INCFAC", "2"},
                                             {"RDFCMX", "10"},
                                             {"NumRuns", "25"}}));
  // The Random options come in server order, RandomSeed before ReplayBest, though TypedSettings
  // set them the other way.
  EXPECT_EQ(OptionsOf(*engines[1]),
            (Options{{"NumSteps", "40"}, {"NumRuns", "200"}, {"RandomSeed", "17"}, {"ReplayBest", "3"}}));
  // Hybrid carries the modified LSQ settings plus an opt of "0" for the one-goal mode
  // TypedSettings leaves alone.
  EXPECT_EQ(OptionsOf(*engines[2]),
            (Options{{"delta", "0.02"}, {"maxiters", "50"}, {"cutback", "0.5"}, {"threshold", "1e-3"}, {"opt", "0"}}));
  EXPECT_EQ(OptionsOf(*engines[4]), (Options{{"MovesPerTemperatureFactor", "4"}, {"ConvergenceFactor", "0.9"}}));

  // The Discrete engine's tables come as objects, each holding alias, file and part type in list
  // order.
  std::vector<CDiscreteTable*> tables;
  engines[3]->getDiscreteTables(tables);
  ASSERT_EQ(tables.size(), 2u);
  std::string text;
  tables[1]->aliasName(text);
  EXPECT_EQ(text, "E24");
  tables[1]->getDiscreteFile(text);
  EXPECT_EQ(text, "/tables/E24.table");
  tables[1]->getDiscreteType(text);
  EXPECT_EQ(text, "Resistance");
}

TEST(OptimizerSettingsExchange, TheOneGoalModeGoesAsOpt) {
  struct Case {
    std::int32_t mode;
    const char* opt;
  };
  // Only mode 1 sends "1"; 0 and any other mode, such as 2, send "0".
  for (const Case& c : {Case{0, "0"}, Case{1, "1"}, Case{2, "0"}}) {
    SCOPED_TRACE(c.mode);
    CQXOptimizerSettings settings;
    settings.GetLSQModifiedSettings().GetOneGoalMode() = c.mode;
    EngineDataForServer data = EngineDataToServer(settings);
    std::string opt;
    // Index 2 is the Hybrid engine.
    data.engines.Pointers()[2]->getOptionValue("opt", opt);
    EXPECT_EQ(opt, c.opt);
  }
}

TEST(OptimizerSettingsExchange, ADiscreteEngineWithoutTablesSendsNone) {
  CQXOptimizerSettings settings = TypedSettings();
  // With the file list empty while aliases and part types remain, no table goes out at all.
  settings.GetDiscreteSettings().GetTableFiles().RemoveAll();
  EngineDataForServer data = EngineDataToServer(settings);
  // Pre-filled with a null entry so the check proves the getter empties the list rather than
  // leaving it untouched.
  std::vector<CDiscreteTable*> tables{nullptr};
  data.engines.Pointers()[3]->getDiscreteTables(tables);
  EXPECT_TRUE(tables.empty());
}

TEST(OptimizerSettingsExchange, SettingsComeBackAsTheyWentOut) {
  const CQXOptimizerSettings sent = TypedSettings();
  EngineDataForServer data = EngineDataToServer(sent);
  CQXOptimizerSettings read;
  // Each engine is read into the same settings, every one by its name.
  for (COptEngineData* engine : data.engines.Pointers()) {
    const EngineDataRead result = ReadEngineData(*engine, read);
    EXPECT_TRUE(result.known);
    EXPECT_EQ(result.tablesStatus, 0);
  }
  // Compared index by index against what was sent: eight LSQ texts, and four each for Random and
  // Hybrid.
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(read.GetLSQSettings().GetOptions().Text(i), sent.GetLSQSettings().GetOptions().Text(i));
  }
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(read.GetRandomSettings().GetOptions().Text(i), sent.GetRandomSettings().GetOptions().Text(i));
    EXPECT_EQ(read.GetLSQModifiedSettings().GetOptions().Text(i), sent.GetLSQModifiedSettings().GetOptions().Text(i));
  }
  EXPECT_EQ(read.GetSimAnnealSettings().GetConvergenceFactor(), "0.9");
  EXPECT_EQ(read.GetSimAnnealSettings().GetMovesPerTemperatureFactor(), "4");
  const auto& discrete = read.GetDiscreteSettings();
  ASSERT_EQ(discrete.GetTableAliases().GetSize(), 2);
  EXPECT_EQ(discrete.GetTableAliases()[0], "E12");
  EXPECT_EQ(discrete.GetTableFiles()[1], "/tables/E24.table");
  EXPECT_EQ(discrete.GetPartTypes()[1], "Resistance");
}

TEST(OptimizerSettingsExchange, TheOptOptionSetsMinimizeOnlyForOne) {
  struct Case {
    const char* opt;
    std::int32_t mode;
  };
  // Only the exact text "1" sets mode 1; "yes" and " 1" with a leading space read as 0.
  for (const Case& c : {Case{"1", 1}, Case{"0", 0}, Case{"yes", 0}, Case{" 1", 0}}) {
    SCOPED_TRACE(c.opt);
    COptEngineData hybrid("Hybrid");
    hybrid.addOption("opt", c.opt);
    CQXOptimizerSettings settings;
    // Starts at the opposite mode, so each case proves the read writes the value.
    settings.GetLSQModifiedSettings().GetOneGoalMode() = 1 - c.mode;
    ReadEngineData(hybrid, settings);
    EXPECT_EQ(settings.GetLSQModifiedSettings().GetOneGoalMode(), c.mode);
  }
}

TEST(OptimizerSettingsExchange, OptionsTheServerDoesNotGiveKeepTheirTexts) {
  COptEngineData lsq("Lsq");
  lsq.addOption("XCTOL", "5e-7");
  CQXOptimizerSettings settings;
  settings.GetLSQSettings().GetDelta() = "0.01";
  ReadEngineData(lsq, settings);
  // Delta was not in the engine, so its text stays; XCTOL takes the server's.
  EXPECT_EQ(settings.GetLSQSettings().GetDelta(), "0.01");
  EXPECT_EQ(settings.GetLSQSettings().GetXCTOL(), "5e-7");
}

// Each setOptionRange limit becomes that option's min and max in the matching settings.
TEST(OptimizerSettingsExchange, TheServersLimitsBecomeTheRanges) {
  COptEngineData lsq("Lsq");
  lsq.setOptionRange("NumRuns", 1, 500);
  COptEngineData random("Random");
  random.setOptionRange("NumRuns", 2, 1000);
  random.setOptionRange("ReplayBest", 0, 10);
  random.setOptionRange("RandomSeed", 1, 32767);
  COptEngineData hybrid("Hybrid");
  hybrid.setOptionRange("maxiters", 1, 99);
  CQXOptimizerSettings settings;
  for (COptEngineData* engine : {&lsq, &random, &hybrid}) ReadEngineData(*engine, settings);
  EXPECT_EQ(settings.GetLSQSettings().GetNumRunsMin(), 1.0);
  EXPECT_EQ(settings.GetLSQSettings().GetNumRunsMax(), 500.0);
  EXPECT_EQ(settings.GetRandomSettings().GetNumRunsMax(), 1000.0);
  EXPECT_EQ(settings.GetRandomSettings().GetReplayBestMax(), 10.0);
  EXPECT_EQ(settings.GetRandomSettings().GetRandomSeedMin(), 1.0);
  EXPECT_EQ(settings.GetRandomSettings().GetRandomSeedMax(), 32767.0);
  EXPECT_EQ(settings.GetLSQModifiedSettings().GetMaxItersMax(), 99.0);
  // Options the server gives no limit for keep the widest range.
  EXPECT_EQ(settings.GetLSQSettings().GetDeltaMin(), corvant::model::kRangeFloor);
  EXPECT_EQ(settings.GetRandomSettings().GetNumStepsMax(), corvant::model::kRangeCeiling);
}

TEST(OptimizerSettingsExchange, AnUnknownEngineIsReportedAndReadsNothing) {
  COptEngineData unknown("Genetic");
  unknown.addOption("delta", "9");
  CQXOptimizerSettings settings;
  const EngineDataRead result = ReadEngineData(unknown, settings);
  EXPECT_FALSE(result.known);
  // The delta the unknown engine holds lands nowhere: the LSQ delta stays empty.
  EXPECT_EQ(settings.GetLSQSettings().GetDelta(), "");
}

// A table lacking its part type is dropped, and the read replaces TypedSettings' two tables with
// the one whole table, in all three lists.
TEST(OptimizerSettingsExchange, DiscreteTablesReplaceTheListsAndNeedAllThreeTexts) {
  COptEngineData discrete("Discrete");
  CDiscreteTable whole("E12");
  whole.setDiscreteFile("e12.table");
  whole.setDiscreteType("Resistance");
  CDiscreteTable withoutType("E6");
  withoutType.setDiscreteFile("e6.table");
  discrete.setDiscreteTables({&whole, &withoutType});

  CQXOptimizerSettings settings = TypedSettings();
  ReadEngineData(discrete, settings);
  const auto& tables = settings.GetDiscreteSettings();
  ASSERT_EQ(tables.GetTableAliases().GetSize(), 1);
  EXPECT_EQ(tables.GetTableAliases()[0], "E12");
  EXPECT_EQ(tables.GetTableFiles().GetSize(), 1);
  EXPECT_EQ(tables.GetPartTypes().GetSize(), 1);
}

}  // namespace
