/*
 * Writes the optimizer settings record as one engine-data object per engine, and reads one such
 * object back into the record. Writing adds the engines in a fixed order, each option as the
 * record's text under a server key; the Discrete engine gets its tables instead, and the Modified
 * LSQ engine gets an extra one-goal mode option. Reading picks the engine by the object's name. It
 * copies only the options and min/max ranges the server answers with status 0, and leaves every
 * other field of the record as it was. The key and range tables pair a server name with an
 * option's index in the record.
 */
#include "model/exchange/OptimizerSettingsExchange.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace corvant::model::exchange {

namespace {

// The option of the record under a key.
struct KeyedOption {
  // The server's name for the option; index is the option's position in the record's
  // EngineOptions, as passed to Text, Min and Max.
  const char* key;
  std::size_t index;
};

// The server's ranges of an engine: the getter and the option it limits.
struct RangeOf {
  // A const getter of COptEngineData that fills the minimum and maximum and answers 0 on success;
  // index is the option whose Min and Max receive them.
  int (COptEngineData::*get)(double&, double&) const;
  std::size_t index;
};

std::unique_ptr<COptEngineData> NewEngine(const char* name) { return std::make_unique<COptEngineData>(name, nullptr); }

// The order of the keys is the order of the addOption calls. Each text goes as the record holds
// it, unparsed.
template <std::size_t N, class Keys>
void AddOptions(COptEngineData& engine, const EngineOptions<N>& options, const Keys& keys) {
  for (const auto& [key, index] : keys) engine.addOption(key, options.Text(index).GetString());
}

template <std::size_t N, class Keys>
void ReadOptions(const COptEngineData& engine, EngineOptions<N>& options, const Keys& keys) {
  for (const auto& [key, index] : keys) {
    std::string value;
    // A key the server does not answer with 0 leaves that option's text as the record had it.
    if (engine.getOptionValue(key, value) == 0) options.Text(index) = value;
  }
}

template <std::size_t N, class Ranges>
void ReadRanges(const COptEngineData& engine, EngineOptions<N>& options, const Ranges& ranges) {
  for (const RangeOf& range : ranges) {
    double minimum = 0.0;
    double maximum = 0.0;
    // When the getter fails, neither bound is written, so these zeroes never reach the record.
    if ((engine.*range.get)(minimum, maximum) != 0) continue;
    options.Min(range.index) = minimum;
    options.Max(range.index) = maximum;
  }
}

// Every option of a record under its own key, in record order.
template <class Record>
std::vector<KeyedOption> RecordOrder() {
  std::vector<KeyedOption> keys;
  // Pairs the i-th key of kOptionKeys with option i, so the third key names option 2.
  for (std::size_t index = 0; index < Record::kOptionKeys.size(); ++index) {
    keys.push_back({Record::kOptionKeys[index], index});
  }
  return keys;
}

// The server lists the random engine's seed before the number of best runs
// it replays.
const std::array kRandomKeys = {KeyedOption{"NumSteps", 0}, KeyedOption{"NumRuns", 1}, KeyedOption{"RandomSeed", 3},
                                KeyedOption{"ReplayBest", 2}};

// The LSQ run-count limits go to option 7 of the LSQ record.
const std::array kLsqRanges = {RangeOf{&COptEngineData::lsqNumOfRunsMinMax, 7}};
// The indices match kRandomKeys: runs 1, best runs 2, seed 3. NumSteps (0) gets no range.
const std::array kRandomRanges = {RangeOf{&COptEngineData::randomNumOfRunsMinMax, 1},
                                  RangeOf{&COptEngineData::randomBestNRunsMinMax, 2},
                                  RangeOf{&COptEngineData::randomSeedMinMax, 3}};
const std::array kHybridRanges = {RangeOf{&COptEngineData::hybridNumOfRunsMinMax, 1}};

// Only MINIMIZE is sent as "1". Every other mode value is sent as "0", which ReadEngineData reads
// back as LEAST_SQUARES.
const char* OneGoalModeText(std::int32_t mode) { return mode == CQXOptimizerLSQModifiedSettings::MINIMIZE ? "1" : "0"; }

// Makes one table per file, taking the alias and part type at the same index, or empty text where
// those lists are shorter. With three files and two aliases, the third table gets the alias "".
// The engine's answer to setDiscreteTables is returned unchanged.
int AddDiscreteTables(COptEngineData& engine, const CQXOptimizerDiscreteSettings& discrete) {
  OwnedObjects<CDiscreteTable> tables;
  const CZWStringArray& files = discrete.GetTableFiles();
  for (INT_PTR i = 0; i < files.GetSize(); ++i) {
    CDiscreteTable& table = tables.Add(std::make_unique<CDiscreteTable>(
        i < discrete.GetTableAliases().GetSize() ? discrete.GetTableAliases()[i].GetString() : "", nullptr));
    table.setDiscreteFile(files[i].GetString());
    table.setDiscreteType(i < discrete.GetPartTypes().GetSize() ? discrete.GetPartTypes()[i].GetString() : "");
  }
  return engine.setDiscreteTables(tables.Pointers());
}

int ReadDiscreteTables(COptEngineData& engine, CQXOptimizerDiscreteSettings& discrete) {
  std::vector<CDiscreteTable*> tables;
  // A failed read returns before the lists are cleared, so the record keeps its three lists.
  const int status = engine.getDiscreteTables(tables);
  if (status != 0) return status;
  discrete.GetTableFiles().RemoveAll();
  discrete.GetTableAliases().RemoveAll();
  discrete.GetPartTypes().RemoveAll();
  // A null table, or one whose alias, file or type cannot be read, is skipped whole. This keeps
  // the three lists the same length, so index i still names one table. Skipped tables do not
  // change the 0 returned.
  for (const CDiscreteTable* table : tables) {
    std::string alias;
    std::string file;
    std::string type;
    if (table == nullptr || table->aliasName(alias) != 0 || table->getDiscreteFile(file) != 0 ||
        table->getDiscreteType(type) != 0) {
      continue;
    }
    discrete.GetTableAliases().Add(alias.c_str());
    discrete.GetTableFiles().Add(file.c_str());
    discrete.GetPartTypes().Add(type.c_str());
  }
  return 0;
}

}  // namespace

EngineDataForServer EngineDataToServer(const CQXOptimizerSettings& settings) {
  EngineDataForServer result;

  // The Add calls fix the order of the engines in result.engines.
  COptEngineData& lsq = result.engines.Add(NewEngine(CQXOptimizerLSQSettings::kEngineName));
  AddOptions(lsq, settings.GetLSQSettings().GetOptions(), RecordOrder<CQXOptimizerLSQSettings>());

  COptEngineData& random = result.engines.Add(NewEngine(CQXOptimizerRandomSettings::kEngineName));
  AddOptions(random, settings.GetRandomSettings().GetOptions(), kRandomKeys);

  const CQXOptimizerLSQModifiedSettings& modified = settings.GetLSQModifiedSettings();
  COptEngineData& hybrid = result.engines.Add(NewEngine(CQXOptimizerLSQModifiedSettings::kEngineName));
  AddOptions(hybrid, modified.GetOptions(), RecordOrder<CQXOptimizerLSQModifiedSettings>());
  // Added after the record's own options, as one more option of the hybrid engine.
  hybrid.addOption(CQXOptimizerLSQModifiedSettings::kOneGoalModeKey, OneGoalModeText(modified.GetOneGoalMode()));

  COptEngineData& discrete = result.engines.Add(NewEngine(CQXOptimizerDiscreteSettings::kEngineName));
  result.tablesStatus = AddDiscreteTables(discrete, settings.GetDiscreteSettings());

  const CQXOptimizerSimAnnealSettings& annealing = settings.GetSimAnnealSettings();
  COptEngineData& simAnneal = result.engines.Add(NewEngine(CQXOptimizerSimAnnealSettings::kEngineName));
  simAnneal.addOption(CQXOptimizerSimAnnealSettings::kMovesPerTemperatureFactorKey,
                      annealing.GetMovesPerTemperatureFactor().GetString());
  simAnneal.addOption(CQXOptimizerSimAnnealSettings::kConvergenceFactorKey,
                      annealing.GetConvergenceFactor().GetString());
  return result;
}

EngineDataRead ReadEngineData(COptEngineData& object, CQXOptimizerSettings& settings) {
  EngineDataRead result;
  std::string name;
  // The status of name() is not checked; whatever name holds is what strToEngineType judges.
  object.name(name);
  switch (COptEngineData::strToEngineType(name)) {
    case COptEngineData::kLsq: {
      auto& options = settings.GetLSQSettings().GetOptions();
      ReadOptions(object, options, RecordOrder<CQXOptimizerLSQSettings>());
      ReadRanges(object, options, kLsqRanges);
      break;
    }
    case COptEngineData::kRandom: {
      auto& options = settings.GetRandomSettings().GetOptions();
      ReadOptions(object, options, kRandomKeys);
      ReadRanges(object, options, kRandomRanges);
      break;
    }
    case COptEngineData::kHybrid: {
      CQXOptimizerLSQModifiedSettings& modified = settings.GetLSQModifiedSettings();
      ReadOptions(object, modified.GetOptions(), RecordOrder<CQXOptimizerLSQModifiedSettings>());
      ReadRanges(object, modified.GetOptions(), kHybridRanges);
      std::string mode;
      if (object.getOptionValue(CQXOptimizerLSQModifiedSettings::kOneGoalModeKey, mode) == 0) {
        // Compared without regard to case: "1" selects MINIMIZE and any other answered text
        // selects LEAST_SQUARES. Without the option, the mode is left alone.
        modified.GetOneGoalMode() = EqualNoCase(mode.c_str(), "1") ? CQXOptimizerLSQModifiedSettings::MINIMIZE
                                                                   : CQXOptimizerLSQModifiedSettings::LEAST_SQUARES;
      }
      break;
    }
    case COptEngineData::kDiscrete:
      // A nonzero status here means the record's tables were left unchanged.
      result.tablesStatus = ReadDiscreteTables(object, settings.GetDiscreteSettings());
      break;
    case COptEngineData::kSimulatedAnnealing: {
      CQXOptimizerSimAnnealSettings& annealing = settings.GetSimAnnealSettings();
      std::string value;
      // The same string serves both reads; each factor is set only when its own read answers 0.
      if (object.getOptionValue(CQXOptimizerSimAnnealSettings::kMovesPerTemperatureFactorKey, value) == 0) {
        annealing.GetMovesPerTemperatureFactor() = value;
      }
      if (object.getOptionValue(CQXOptimizerSimAnnealSettings::kConvergenceFactorKey, value) == 0) {
        annealing.GetConvergenceFactor() = value;
      }
      break;
    }
    default:
      result.known = false;
      break;
  }
  return result;
}

}  // namespace corvant::model::exchange
