/*
 * Converts Monte Carlo measurements and settings between the records and the server's objects by
 * walking tables of member-pointer pairs. Measurements go through the shared pull and push
 * helpers, so a text the server does not give leaves the record's default. Each push builds a
 * fresh object that the caller owns. Settings have their own tables because the record hands out a
 * reference to each text and to each range bound instead of setters. One table therefore drives
 * both reading and sending.
 */
#include "model/exchange/MonteCarloExchange.h"

#include <array>
#include <vector>

#include "model/RecordValues.h"
#include "model/exchange/ExchangeFields.h"

namespace corvant::model::exchange {

namespace {

using DataPull = PulledText<CMonteSpecification, CQXMonteCarloData>;
using DataPush = PushedText<CMonteSpecification, CQXMonteCarloData>;

// Twelve texts, including the statistics and the starting run. Each is handed to its record setter
// only when the server gives it.
const std::array kDataPulls = {
    DataPull{&CMonteSpecification::notes, &CQXMonteCarloData::SetNotes},
    DataPull{&CMonteSpecification::startingRunNum, &CQXMonteCarloData::SetStartingRun},
    DataPull{&CMonteSpecification::profileName, &CQXMonteCarloData::SetProfileName},
    DataPull{&CMonteSpecification::name, &CQXMonteCarloData::SetName},
    DataPull{&CMonteSpecification::yield, &CQXMonteCarloData::SetYield},
    DataPull{&CMonteSpecification::min, &CQXMonteCarloData::SetMin},
    DataPull{&CMonteSpecification::max, &CQXMonteCarloData::SetMax},
    DataPull{&CMonteSpecification::mean, &CQXMonteCarloData::SetMean},
    DataPull{&CMonteSpecification::stdDev, &CQXMonteCarloData::SetStdDev},
    DataPull{&CMonteSpecification::sigma3, &CQXMonteCarloData::Set3Sigma},
    DataPull{&CMonteSpecification::sigma6, &CQXMonteCarloData::Set6Sigma},
    DataPull{&CMonteSpecification::median, &CQXMonteCarloData::SetMedian},
};

// Yield and the five statistics go through SavedNumberText, so they are capped at 14 significant
// digits and sent empty when unset. The Min and Max cursors send their formatted text as it is.
const std::array kDataPushes = {
    DataPush{&CMonteSpecification::setProfileName, [](const CQXMonteCarloData& r) { return r.GetProfileName(); }},
    DataPush{&CMonteSpecification::setName, [](const CQXMonteCarloData& r) { return r.GetName(); }},
    DataPush{&CMonteSpecification::setStartingRunNum, [](const CQXMonteCarloData& r) { return r.GetStartingRun(); }},
    DataPush{&CMonteSpecification::setYield, [](const CQXMonteCarloData& r) { return SavedNumberText(r.GetYield()); }},
    DataPush{&CMonteSpecification::setMin, [](const CQXMonteCarloData& r) { return r.GetMin().FormatText(); }},
    DataPush{&CMonteSpecification::setMax, [](const CQXMonteCarloData& r) { return r.GetMax().FormatText(); }},
    DataPush{&CMonteSpecification::setNotes, [](const CQXMonteCarloData& r) { return r.GetNotes(); }},
    DataPush{&CMonteSpecification::setMedian,
             [](const CQXMonteCarloData& r) { return SavedNumberText(r.GetMedian()); }},
    DataPush{&CMonteSpecification::setMean, [](const CQXMonteCarloData& r) { return SavedNumberText(r.GetMean()); }},
    DataPush{&CMonteSpecification::setStdDev,
             [](const CQXMonteCarloData& r) { return SavedNumberText(r.GetStdDev()); }},
    DataPush{&CMonteSpecification::set3Sigma,
             [](const CQXMonteCarloData& r) { return SavedNumberText(r.Get3Sigma()); }},
    DataPush{&CMonteSpecification::set6Sigma,
             [](const CQXMonteCarloData& r) { return SavedNumberText(r.Get6Sigma()); }},
};

using SettingsText = CString& (CQXMonteCarloSettings::*)();

// One settings text. get and set are the server's accessors. text reads the record's string for
// sending, and edit returns it for assignment when reading. Both record members name the same
// getter, told apart by constness.
struct SettingsField {
  int (CMonteSettings::*get)(std::string&) const;
  int (CMonteSettings::*set)(const char*);
  const CString& (CQXMonteCarloSettings::*text)() const;
  SettingsText edit;
};

const std::array kSettingsTexts = {
    SettingsField{&CMonteSettings::numOfRuns, &CMonteSettings::setNumOfRuns, &CQXMonteCarloSettings::GetRuns,
                  &CQXMonteCarloSettings::GetRuns},
    SettingsField{&CMonteSettings::seed, &CMonteSettings::setSeed, &CQXMonteCarloSettings::GetSeed,
                  &CQXMonteCarloSettings::GetSeed},
    SettingsField{&CMonteSettings::numOfBins, &CMonteSettings::setNumOfBins, &CQXMonteCarloSettings::GetBins,
                  &CQXMonteCarloSettings::GetBins},
    SettingsField{&CMonteSettings::startingRunNum, &CMonteSettings::setStartingRunNum,
                  &CQXMonteCarloSettings::GetStartingRun, &CQXMonteCarloSettings::GetStartingRun},
};

// The server gives integer bounds, which are widened into the record's double fields through
// reference-returning getters.
struct SettingsRange {
  int (CMonteSettings::*get)(int&, int&) const;
  double& (CQXMonteCarloSettings::*minimum)();
  double& (CQXMonteCarloSettings::*maximum)();
};

const std::array kSettingsRanges = {
    SettingsRange{&CMonteSettings::numOfRunsMinMax, &CQXMonteCarloSettings::GetRunsMin,
                  &CQXMonteCarloSettings::GetRunsMax},
    SettingsRange{&CMonteSettings::seedMinMax, &CQXMonteCarloSettings::GetSeedMin, &CQXMonteCarloSettings::GetSeedMax},
    SettingsRange{&CMonteSettings::numOfBinsMinMax, &CQXMonteCarloSettings::GetBinsMin,
                  &CQXMonteCarloSettings::GetBinsMax},
    SettingsRange{&CMonteSettings::startingRunNumMinMax, &CQXMonteCarloSettings::GetStartingRunMin,
                  &CQXMonteCarloSettings::GetStartingRunMax},
};

}  // namespace

// The run values replace the record's only when getResults reports success. The flag and the texts
// follow the shared keep-on-absence rule.
CQXMonteCarloData MonteCarloDataFromServer(const CMonteSpecification& object) {
  CQXMonteCarloData record;
  PullFlag(object, &CMonteSpecification::state, record.GetState());
  PullSeverity(object, record);
  PullTexts(object, record, kDataPulls);
  std::vector<double> runs;
  if (object.getResults(runs) == 0) record.SetResults(std::move(runs));
  return record;
}

std::unique_ptr<CMonteSpecification> MonteCarloDataToServer(CQXMonteCarloData& record) {
  // The yield is recomputed before it is pushed, which is why the record is taken non-const.
  record.ComputeYield();
  auto object = std::make_unique<CMonteSpecification>();
  object->setState(record.GetState() != 0);
  PushTexts(record, *object, kDataPushes);
  object->setSeverity(record.GetSeverity(false));
  object->setResults(record.GetResults());
  return object;
}

void ReadMonteCarloSettings(const CMonteSettings& object, CQXMonteCarloSettings& record) {
  for (const SettingsField& field : kSettingsTexts) {
    std::string text;
    // Only texts the server gives overwrite the record's; the others keep what the record holds.
    if (ReadServerText(object, field.get, text)) (record.*field.edit)() = text;
  }
  for (const SettingsRange& range : kSettingsRanges) {
    int minimum = 0;
    int maximum = 0;
    // A failed range query skips both bounds, so a setting never gets a new minimum without its
    // maximum.
    if ((object.*range.get)(minimum, maximum) != 0) continue;
    (record.*range.minimum)() = minimum;
    (record.*range.maximum)() = maximum;
  }
}

std::unique_ptr<CMonteSettings> MonteCarloSettingsToServer(const CQXMonteCarloSettings& record) {
  auto object = std::make_unique<CMonteSettings>();
  // Only the four texts are sent; the ranges are read from the server but never sent back.
  for (const SettingsField& field : kSettingsTexts) (object.get()->*field.set)((record.*field.text)().GetString());
  return object;
}

}  // namespace corvant::model::exchange
